/*
 * Gives trade documents their shared handlers and leaves the sums and the item editing to the
 * subclass. A change in a discount or paid field reaches the callback set in watchTotals, which
 * notes the field in m_changed, may turn a typed amount into a percent, and then calls workTotals;
 * showDiscountAmount reads m_changed to decide whether it may write. The form has to set
 * m_itemList, and watchTotals has to run, before the handlers that use them are called.
 */
#include "documents/TradeDocumentWindow.h"

#include "book/SalesTaxRates.h"
#include "documents/DocumentSteps.h"
#include "documents/DocumentWindows.h"
#include "entry/EntryMenus.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "ui/FigureField.h"
#include "ui/ItemListBox.h"
#include "ui/LogoView.h"
#include "ui/dialogs/Questions.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TradeDocumentWindow::TradeDocumentWindow(Kind kind) : m_kind(std::move(kind)) {}

const JnlBox* TradeDocumentWindow::journal() const {
    return LedgerWindow::instance()->*m_kind.journal;
}

int TradeDocumentWindow::selectedItem() const {
    const QModelIndexList rows = m_itemList->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

QColor TradeDocumentWindow::getColor(const QString& rgb) {
    return colourFromText(rgb);
}

void TradeDocumentWindow::showTax(const TaxRateEntry& tax) {
    StaticText16->setText(tax.name.isEmpty() ? QStringLiteral("Sales Tax:") : tax.name);
    Tax->setText(tax.rate);
}

void TradeDocumentWindow::Customer_TextChanged() {
    checkForBlanks();
}

void TradeDocumentWindow::ImageViewer1_DropObject(const QString& path) {
    // Only a file that reads as a picture becomes the logo.
    if (ImageViewer1->showFile(path)) takeLogo(path);
}

// Stores the path, not the picture, and marks the main window changed.
void TradeDocumentWindow::takeLogo(const QString& path) {
    LedgerWindow* main = LedgerWindow::instance();
    main->LogoFile = path;
    main->setChanged(true);
}

void TradeDocumentWindow::CheckBox1_ValueChanged() {
    documents::mailBoxToggled(*this, journal());
}

void TradeDocumentWindow::JobBtn_Pressed() {
    entry::showJobList();
}

void TradeDocumentWindow::AcctsButton_Pressed() {
    documents::showSalesAccounts();
}

void TradeDocumentWindow::Prices_Pressed() {
    // The opener is a hook that may be unset; the button then does nothing.
    if (const auto& open = pendingWindows().loadPriceList) open(*LedgerWindow::instance());
}

bool TradeDocumentWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content() && event->type() == QEvent::Paint) {
        paintPanels();
        // Returning false lets the content widget go on to its own paint handling after the panels
        // are drawn.
        return false;
    }
    if (watched == JobRef && event->type() == QEvent::FocusOut) checkForBlanks();
    return KWindow::eventFilter(watched, event);
}

void TradeDocumentWindow::Entry_SelectionChanged(int row) {
    documents::followSelection(BevelButton2, BevelButton3, row);
}

void TradeDocumentWindow::BevelButton3_Pressed() {
    if (const int r = selectedItem(); r >= 0) editItem(r);
}

void TradeDocumentWindow::Entry_DoublePressed() {
    BevelButton3_Pressed();
}

void TradeDocumentWindow::BevelButton2_Pressed() {
    // The row is read once, before the question, so the row removed is the one that was selected
    // when the button was pressed.
    const int r = selectedItem();
    if (r < 0) return;
    if (!documents::confirmItemRemoval(QStringLiteral("this ") + documentWord())) return;
    removeItem(r);
    // Runs after the removal because the totals are worked from the items still in the list.
    m_totals->rework();
    checkForBlanks();
    Changed = true;
}

void TradeDocumentWindow::paintPanels() {
    documents::paintWells(content(), *this, *this);
}

QuestionDialog& TradeDocumentWindow::questions() const {
    return *InvMessage::instance();
}

bool TradeDocumentWindow::agreesToDelete() {
    // Outside replace mode EditFlag is false, so the answer is no without a question being asked.
    return EditFlag && documents::agreesToDelete(questions(), documentWord());
}

void TradeDocumentWindow::watchTotals(bool takesPaid) {
    // Named by the captions beside the fields ("Sales Discount:", "Amount Paid:").
    auto caption = [](const QLabel* label) { return label->text().remove(u':').trimmed(); };
    m_totals = new FigureFields(this, [this](QLineEdit* changed) {
        m_changed = changed;
        // A blank, unreadable or invalid amount leaves the percent as it stands, but the totals
        // are still worked below.
        if (changed == SalesDiscount && !SalesDiscount->text().trimmed().isEmpty())
            if (const std::optional<Money> amount = m_totals->figure(SalesDiscount);
                amount && amount->isValid())
                discountFromAmount(*amount);
        workTotals();
        // Cleared so that a later call of showDiscountAmount does not take this field for one
        // still being typed in.
        m_changed = nullptr;
    });
    const QList<QLabel*> discounted{NetSale, TaxableSale, SalesTax, Balance};
    // A discount takes at most the whole of the total: a larger percent would turn the
    // sale into a payment to the customer.
    m_totals->add(Discount,
                  {caption(StaticText6) + QStringLiteral(" %"), QStringLiteral("#####0.0#"), 4, true,
                   Money::fromWhole(100), QStringLiteral("A discount is at most 100 percent of the total.")},
                  discounted);
    m_totals->add(SalesDiscount, {caption(StaticText6), QStringLiteral("#####0.00")}, discounted);
    // The payment touches the balance alone, while a discount also moves the net, taxable and tax
    // figures.
    if (takesPaid) m_totals->add(Paid, {caption(StaticText11), QStringLiteral("#####0.00")}, {Balance});
}

void TradeDocumentWindow::Discount_FocusLost() {
    m_totals->leave(Discount);
}

void TradeDocumentWindow::SalesDiscount_FocusLost() {
    m_totals->leave(SalesDiscount);
}

void TradeDocumentWindow::Paid_FocusLost() {
    m_totals->leave(Paid);
}

QString TradeDocumentWindow::percentWorked() const {
    return typedNumberText(Discount->text()).value_or(QString());
}

QString TradeDocumentWindow::percentKept() const {
    return m_totals->recorded(Discount);
}

Money TradeDocumentWindow::paidWorked() const {
    // A form set up without takesPaid never adds Paid to the figure fields, so holds is asked
    // first and the payment counts as zero.
    return m_totals->holds(Paid) ? m_totals->figureOr0(Paid) : Money();
}

void TradeDocumentWindow::showDiscountAmount(const QString& amount) {
    // While 12.5 is being typed as the amount, the worked 12.50 must not replace it under the
    // cursor.
    if (m_changed == SalesDiscount) return;
    // If Paid changed, unreadable text in the amount field stays for the user to correct; if
    // Discount changed, the worked amount overwrites it.
    if (m_changed != Discount && !m_totals->reads(SalesDiscount)) return;
    // Setting even equal text would drop the field's selection and undo history.
    if (SalesDiscount->text() != amount) SalesDiscount->setText(amount);
}

bool TradeDocumentWindow::totalsFiguresAccepted() {
    return m_totals->accepted();
}
