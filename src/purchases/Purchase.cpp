/*
 * Runs the purchase window once its controls exist: it proposes defaults, loads a posted purchase
 * back from the journal, keeps the totals in step with the lines and hands lines to the item
 * dialog. The fields and the item list are the working copy; order() reads them into a
 * PurchaseOrder, from which workTotals writes the displayed figures. Working the totals marks the
 * window changed, so code that merely loads data must clear that mark afterwards. A tick in the Tx
 * column goes further than the window, since it also updates the book's chart of accounts. The
 * main window reaches all this through slots installed once.
 */
#include "purchases/Purchase.h"

#include "accounts/Chart.h"
#include "accounts/ChartAccounts.h"
#include "app/App.h"
#include "app/DragPayload.h"
#include "app/MenuBar.h"
#include "app/Pictures.h"
#include "app/PlainText.h"
#include "book/Book.h"
#include "book/DateText.h"
#include "book/EntryPlacement.h"
#include "book/Invoice.h"
#include "book/Money.h"
#include "book/ShownFigure.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "documents/DocumentSteps.h"
#include "documents/DocumentWindows.h"
#include "entry/EntryMenus.h"
#include "entry/EntryValues.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "purchases/PurchAccts.h"
#include "purchases/PurchEntry.h"
#include "ui/EdgeAnchors.h"
#include "ui/FigureField.h"
#include "ui/Form.h"
#include "ui/WaitCursor.h"
#include "ui/dialogs/Confirmations.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QAction>
#include <QCheckBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace {

// Serves both as the journal code a row must carry and as the code by which the re-editing slot
// recognises a purchase.
const QString kJournal = QStringLiteral("Purchases");
const QStringView kShown = u"######0.00;(######0.00)";

LedgerWindow* mainWindow() {
    return LedgerWindow::instance();
}

} // namespace

// Dates are compared as dates, so two spellings of one day match. The isValid() test is needed
// because two invalid QDates compare equal: without it, an unreadable date would match each row
// whose own date cannot be read.
bool isPurchaseRow(const ListBox* journal, int row, const QDate& date, const QString& reference) {
    return textEq(journal->cell(row, JnlBox::Jnl), kJournal) &&
           textEq(journal->cell(row, JnlBox::Ref), reference) &&
           parseDate(journal->cell(row, JnlBox::Date)) == date && date.isValid();
}

// ------------------------------------------------------------------ opening

void Purchase::Event_Opening() {
    LedgerWindow* main = mainWindow();
    // Without purchase settings nothing below runs: no logo, no proposed reference, no tax row, no
    // focus and no drops.
    if (main->PurchaseAccts.isEmpty()) return;
    ImageViewer1->showFile(main->LogoFile);
    Reference->setText(nextPurchaseReference(main->book()));
    if (textEq(field(main->InvoiceAccts, 8), u"VATon")) {
        // The first tax choice names the tax, even when it is the only one.
        if (!main->SalesTaxRates.isEmpty()) {
            // A tax choice is split at "-": "VAT-20" gives the name "VAT" for the label and the
            // rate "20" for Tax. SalesTaxBtn_Pressed splits the same way.
            StaticText16->setText(field(main->SalesTaxRates.first(), 1, u"-"));
            Tax->setText(field(main->SalesTaxRates.first(), 2, u"-"));
        }
        for (QWidget* w :
             std::initializer_list<QWidget*>{StaticText16, Tax, StaticText15, SalesTax, SalesTaxBtn})
            w->setVisible(true);
    }
    // The date and the reference come before the supplier in the tab order, but typing starts at
    // the supplier, for which nothing is proposed here.
    Customer->setFocus();
    setAcceptDrops(true);
}

// Needs the list to exist, so it runs after buildForm. The text size comes from the book, not from
// the window.
void Purchase::Entry_Opening() {
    Entry->applyTextSize(mainWindow()->book().listTextSize());
    Entry->model()->setRightAligned({PurchaseItemList::Price, PurchaseItemList::Debit});
}

void Purchase::SalesTaxBtn_Opening() {
    m_taxMenu = new QMenu(SalesTaxBtn);
    const QStringList choices = mainWindow()->SalesTaxRates;
    for (int i = 0; i < choices.size(); ++i) {
        QAction* a = m_taxMenu->addAction(plainCaption(choices.at(i)));
        // The index is captured by value because i moves on. The handler gets the index and not
        // the caption, which plainCaption may have altered from the stored choice.
        connect(a, &QAction::triggered, this, [this, i] { SalesTaxBtn_Pressed(i); });
    }
    SalesTaxBtn->setMenu(m_taxMenu);
}

Purchase* Purchase::openForReplace(const QString& date, const QString& reference) {
    LedgerWindow* main = mainWindow();
    JnlBox* purchases = main->Purchases;
    // Parsed once here, then compared with the parsed date of each row in isPurchaseRow.
    const QDate day = parseDate(date);
    JournalLines lines;
    for (int r = 0; r < purchases->rowCount(); ++r)
        if (isPurchaseRow(purchases, r, day, reference))
            lines.append(
                JournalLine::fromCells(purchases->model()->row(r).cells, purchases->cellCheck(r), false));
    // The rows are gathered before the user is asked about an open purchase. An identity that is
    // not in the journal therefore returns here without disturbing unposted work.
    if (lines.isEmpty()) return nullptr;
    if (!documents::letGoOfOpen<Purchase>()) return nullptr;
    Purchase* w = instance();
    const PurchaseAccounts settings = PurchaseAccounts::fromRecord(main->PurchaseAccts);
    // The same lines are read twice: once to fill the form, and once to learn whether the form can
    // represent them completely. The second answer goes to showReopened, which is told when the
    // entry is partial.
    w->fill(purchaseFromLines(lines, settings, taxAccount()));
    w->partialEntry = !purchaseReadsWhole(lines, settings, taxAccount());
    // fill() sets neither date nor reference. Both come from the caller and replace the reference
    // proposed when the window was opened.
    w->DateField->setText(date);
    w->Reference->setText(reference);
    w->totalPurchase();
    w->PrintButton->setEnabled(true);
    w->keepReopened(date, reference);
    // Must come after the filling and the totals, because workTotals sets Changed; otherwise a
    // purchase just opened would count as edited.
    w->Changed = false;
    documents::showReopened(w, w->partialEntry, QStringLiteral("entry"), QStringLiteral("purchase"));
    return w;
}

void Purchase::fill(const PurchaseOrder& order) {
    // The boxes are the ones posted; only an entry taxed without any marked item (posted
    // before items carried the mark) takes them from the chart.
    const bool marked =
        std::any_of(order.items.begin(), order.items.end(), [](const PurchaseItem& i) { return i.taxable; });
    // Three cases follow. One marked item is enough for all boxes to stand as posted; no mark and
    // no tax rate leaves them unticked; no mark but a rate, say "5", has each line looked up in
    // the chart.
    const bool fromChart = !marked && !order.taxRate.isEmpty();
    for (const PurchaseItem& item : order.items) {
        // The cells follow PurchaseItemList::Cell. The empty text is the Tx cell, whose state
        // travels as the separate check argument.
        Entry->addRow({item.quantity, item.description, item.price,
                       formatMask(item.amount, u"#####0.00;(#####0.00)"), item.account, item.title, QString(),
                       item.job},
                      item.taxable);
        // isTaxable looks at the last line alone, so it must run straight after each addRow; after
        // the loop it would reach just the final item.
        if (fromChart) isTaxable();
    }
    Customer->setText(order.supplier);
    if (!order.street.isEmpty()) {
        // With signals blocked, ticking the box does not run CheckBox1_ValueChanged, so the
        // address field has to be enabled by hand.
        const QSignalBlocker block(CheckBox1);
        CheckBox1->setChecked(true);
        AddressField->setEnabled(true);
        // Street and city go on two lines because order() splits them at the line break again.
        AddressField->setPlainText(order.street + u'\n' + order.city);
    }
    Discount->setText(order.discountPercent);
    // An order with neither name nor rate leaves the tax texts already in the window.
    if (!order.taxName.isEmpty() || !order.taxRate.isEmpty()) {
        StaticText16->setText(order.taxName);
        Tax->setText(order.taxRate);
    }
    if (!order.paid.isZero()) Paid->setText(formatMask(order.paid, u"#####0.00"));
    Entry->applyColumnShares();
}

// ------------------------------------------------------------------ values

PurchaseOrder Purchase::order() const {
    PurchaseOrder p;
    p.date = parseDate(DateField->text());
    p.ref = Reference->text();
    p.supplier = Customer->text();
    // The first line becomes the street and the second the city. Further lines are not carried:
    // "A", "B", "C" gives street "A" and city "B".
    QString address = AddressField->toPlainText();
    address.replace(u'\r', u'\n');
    p.street = address.section(u'\n', 0, 0);
    p.city = address.section(u'\n', 1, 1);
    p.items = Entry->items(&PurchaseItem::job);
    p.discountPercent = percentKept();
    p.taxName = StaticText16->text();
    p.taxRate = Tax->text();
    p.paid = paidWorked();
    return p;
}

// Can tick the box but does not clear it. The whole chart is searched, so one ticked row is enough
// if the account appears more than once. An empty list has no last line and returns at once.
void Purchase::isTaxable() {
    const int last = Entry->lastIndex();
    if (last < 0) return;
    ListBox* chart = accountChart();
    const QString account = Entry->cell(last, PurchaseItemList::Acct);
    for (int r = 0; r < chart->rowCount(); ++r)
        if (textEq(chart->cell(r, 0), account) && chart->cellCheck(r)) Entry->setCellCheck(last, true);
}

void Purchase::totalPurchase() {
    totalsFields()->rework();
}

void Purchase::workTotals() {
    PurchaseOrder p = order();
    // order() carries percentKept(); the totals on screen are worked with percentWorked() instead.
    // The replacement is made in the local copy and leaves the Discount field alone.
    p.discountPercent = percentWorked();
    const PurchaseTotals t = purchaseTotals(p);
    // All labels are written from the same PurchaseTotals, so they cannot disagree with one
    // another. A missing discount or tax shows as blank rather than as zero.
    ItemCount->setText(QString::number(t.itemCount) + QStringLiteral(" item(s)"));
    TotalSale->setText(formatMask(t.total, kShown));
    showDiscountAmount(t.hasDiscount ? formatMask(t.discount, kShown) : QString());
    NetSale->setText(formatMask(t.net, kShown));
    TaxableSale->setText(formatMask(t.taxable, kShown));
    SalesTax->setText(t.hasTax ? formatMask(t.tax, kShown) : QString());
    Balance->setText(formatMask(t.balance, kShown));
    // Set on each run, whether a user's edit or a loading step caused it; openForReplace clears it
    // again for that reason.
    Changed = true;
}

// Turns an amount into a percentage of the total: 5.00 on a total of 200.00 is 2.5 percent. The
// total is read from the TotalSale label, so that label must be up to date when this is called.
void Purchase::discountFromAmount(Money amount) {
    // Without a total there is no percent to take; the amount stands as no discount.
    if (const std::optional<Money> percent = discountPercentFor(amount, readAmount(TotalSale->text())))
        Discount->setText(formatMask(*percent, u"#0.0#"));
    else
        Discount->clear();
}

void Purchase::checkForBlanks() {
    // A purchase without lines has nothing to post or print.
    const bool complete = Entry->rowCount() > 0 && !DateField->text().isEmpty() &&
                          !Reference->text().isEmpty() && !Customer->text().isEmpty();
    // Print and Post share one condition. It tests that the texts are present, not whether the
    // date can be read or posted.
    PrintButton->setEnabled(complete);
    PostButton->setEnabled(complete);
}

// ------------------------------------------------------------------ fields

void Purchase::SalesTaxBtn_Pressed(int choice) {
    const QStringList choices = mainWindow()->SalesTaxRates;
    // The rates are read anew at each press while the menu was built when the window opened, so an
    // index from the menu may lie outside a list that has since become shorter.
    if (choice < 0 || choice >= choices.size()) return;
    const QString element = choices.at(choice);
    StaticText16->setText(field(element, 1, u"-"));
    Tax->setText(field(element, 2, u"-"));
    totalPurchase();
}

void Purchase::AcctsButton_Pressed() {
    PurchAccts* a = PurchAccts::instance();
    showInFront(a);
}

// ------------------------------------------------------------------ the item list

void Purchase::BevelButton1_Pressed() {
    PurchEntry::instance()->ShowModal();
}

void Purchase::editItem(int row) {
    PurchEntry* d = PurchEntry::instance();
    documents::editItem(d, row,
                        {Entry->cell(row, PurchaseItemList::Qty),
                         Entry->cell(row, PurchaseItemList::Description),
                         Entry->cell(row, PurchaseItemList::Price), Entry->cell(row, PurchaseItemList::Acct),
                         Entry->cell(row, PurchaseItemList::Title)},
                        QStringLiteral("Update item in purchase"));
    // The job is not among the values passed above. It is set before the dialog is shown and
    // replaces the last job proposed there, even when this line has none.
    d->JobRef->setText(Entry->cell(row, PurchaseItemList::Job));
    d->ShowModal();
}

void Purchase::removeItem(int row) {
    Entry->removeRow(row);
}

void Purchase::Entry_CellAction(int row, int column) {
    if (column == PurchaseItemList::Tx && row >= 0 && row < Entry->rowCount()) {
        const QString account = Entry->cell(row, PurchaseItemList::Acct);
        const bool on = Entry->cellCheck(row);
        const int r = findAccount(account);
        // The chart is written just when its mark differs, so a tick that already agrees does not
        // mark the book as changed. An account missing from the chart gives a negative row and is
        // passed over. Other lines with the same account keep their ticks, but a line added later
        // starts from the new mark.
        if (r >= 0 && accountChart()->cellCheck(r) != on) {
            // The chart window is a view of the book's chart: it shows the change at once.
            accountChart()->setCellCheck(r, on);
            // The chart belongs to the book: its flag is saved with it.
            mainWindow()->setChanged(true);
        }
    }
    // Reworked for any cell action, since a changed tick moves the line in or out of the taxable
    // sum.
    totalPurchase();
}

QString Purchase::dragPayload(int row) const {
    // The order is a contract with whoever receives the drag: source, date, quantity and
    // description, separated by tabs and read by position with field().
    return QStringList{QStringLiteral("fromPurchase"), DateField->text(),
                       Entry->cell(row, PurchaseItemList::Qty),
                       Entry->cell(row, PurchaseItemList::Description)}
        .join(u'\t');
}

bool Purchase::Entry_DragRow(int row) {
    if (row < 0 || row >= Entry->rowCount()) return false;
    startPayloadDrag(Entry, dragPayload(row));
    return true;
}

// ------------------------------------------------------------------ drops, keys, painting

void Purchase::enterDropItem(const QString& payload) {
    if (textEq(field(payload, 1), u"fromPriceList")) {
        showInFront(this);
        // The invoice item dialog is not part of this window; the purchase's own item
        // dialog takes the product in its place.
        PurchEntry* d = PurchEntry::instance();
        // The description goes first because its change handler runs isThere, which looks for an
        // account in the journal. The price list's account is set after it and so has the last
        // word.
        d->Description->setEditText(field(payload, 2));
        d->Amount->setText(field(payload, 4));
        d->Account->setEditText(field(payload, 6));
        d->checkForBlanks();
        // The price is already filled in, and a price without a quantity keeps Add disabled, so
        // the quantity is what the user has to type next.
        d->Qty->setFocus();
        checkForBlanks();
        d->ShowModal();
        return;
    }
    checkForBlanks();
}

void Purchase::changeEvent(QEvent* event) {
    KWindow::changeEvent(event);
    // Coming back from a dialog or another window activates this one, which brings Post and Print
    // up to date with whatever changed meanwhile.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) checkForBlanks();
}

void Purchase::PrintButton_Pressed() {
    printOrder();
}

// ------------------------------------------------------------------ slots of the main window

void installPurchaseWindows() {
    // A second run would wrap the re-editing slot around itself once more, adding a layer with
    // each call.
    static bool installed = false;
    if (installed) return;
    installed = true;
    PendingWindows& pending = pendingWindows();
    pending.purchaseAccountSettings = [] { PurchAccts::instance()->ShowModal(); };
    pending.blankPurchase = [](const QDate& today) { Purchase::blankOpening(today); };
    // The re-editing slot serves several journals: the others keep what was there.
    auto others = pending.reopenEntry;
    // The previous handler is captured by value before the slot is overwritten and may be empty,
    // hence the test before calling it. The row is not used for purchases: openForReplace finds
    // them by date and reference.
    pending.reopenEntry = [others](const QString& code, int row, const QString& date, const QString& ref) {
        if (textEq(code, kJournal))
            Purchase::openForReplace(date, ref);
        else if (others)
            others(code, row, date, ref);
    };
    pending.purchase = [](const QString& name) {
        mainWindow()->purchaseForm();
        Purchase* w = Purchase::existing();
        // The window may be absent or hidden after the request, and then the name is dropped. A
        // null name leaves the supplier alone, whereas an empty but non-null one clears it.
        if (w && w->isVisible() && !name.isNull()) w->Customer->setText(name);
    };
}
