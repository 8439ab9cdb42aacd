/*
 * Builds the small dialog for one folio line and hands the finished line to its FolioItemTarget.
 * Each change of the description searches the Folios, Sales and Retail journals for item names
 * that fit, and an exact name brings its account and title along. The fields' change signals keep
 * the Add button in step with what is filled in. Adding checks and normalizes the fields, writes
 * the line through the target, then closes. Add, Cancel and the close box all end with one report
 * to the target.
 */
#include "folios/FolioEntry.h"

#include "accounts/ChartAccounts.h"
#include "app/App.h"
#include "book/Book.h"
#include "book/DateText.h"
#include "book/Money.h"
#include "book/Text.h"
#include "entry/EntryValues.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ui/FigureField.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/QtyEntry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

namespace {
// The text before the first "-" of a journal description: an item's own name.
QString firstField(const QString& description) {
    return field(description, 1, u"-");
}

// Replaces a combo box's list without touching what is typed in it.
void replaceOffers(QComboBox* box, const QStringList& offers) {
    // Text and cursor are saved first because clear() empties the edit line and filling an empty
    // box can select its first entry. Putting the cursor back lets typing go on in the middle of a
    // word.
    const QString typed = box->currentText();
    const int cursor = box->lineEdit() ? box->lineEdit()->cursorPosition() : 0;
    // Without the block, the changes below would emit editTextChanged and run
    // Description_TextChanged again from inside itself.
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(offers);
    box->setCurrentIndex(-1);
    box->setEditText(typed);
    if (box->lineEdit()) box->lineEdit()->setCursorPosition(cursor);
}

// The order counts: isThere takes the first journal that knows a name, so Folios goes before Sales
// and Sales before Retail. Without a ledger window the list is empty and the searches find
// nothing.
QList<JnlBox*> salesSide() {
    LedgerWindow* main = LedgerWindow::existing();
    if (!main) return {};
    return {main->Folios, main->Sales, main->Retail};
}
} // namespace

FolioEntry::FolioEntry() : ItemDialog(TitleInAccount::ShowsTitle) {
    setObjectName(QStringLiteral("FolioEntry"));
    setBackground(QColor(208, 221, 194), QColor(108, 121, 104));
    setAttribute(Qt::WA_DeleteOnClose);
    buildForm();
    // The line's date starts as today.
    DateField->setText(shortDate(QDate::currentDate()));
    checkForBlanks();
}

void FolioEntry::buildForm() {
    form::frame(this, 507, 152, QStringLiteral("Folio Item"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    Description = form::comboBox(this, "Description", QRect(20, 36, 302, 24), true);
    Qty = form::field(this, "Qty", QRect(340, 36, 60, 24));
    Qty->setAlignment(Qt::AlignRight);
    Amount = form::field(this, "Amount", QRect(407, 36, 80, 24));
    Amount->setAlignment(Qt::AlignRight);
    CalBtn = form::bevel(this, "CalBtn", QRect(23, 72, 34, 24), QStringLiteral("Date"), nullptr,
                         QStringLiteral("Choose Date"));
    CalBtn->setFocusPolicy(Qt::NoFocus);
    DateField = form::field(this, "DateField", QRect(60, 72, 85, 24));
    Account = form::comboBox(this, "Account", QRect(181, 72, 111, 24), true);
    TitleField = form::field(this, "TitleField", QRect(340, 72, 150, 24));
    CancelButton = form::button(this, "CancelButton", QRect(340, 108, 69, 24), QStringLiteral("Cancel"));
    CancelButton->setToolTip(QStringLiteral("Return to entry"));
    AddButton = form::button(this, "AddButton", QRect(421, 108, 69, 24), QStringLiteral("Add"));
    AddButton->setToolTip(QStringLiteral("Add to entry"));
    AddButton->setDefault(true);
    AddButton->setEnabled(false);
    StaticText2 =
        form::label(this, "StaticText2", QRect(23, 16, 120, 18), QStringLiteral("Description:"), false, 11);
    StaticText4 = form::label(this, "StaticText4", QRect(340, 16, 60, 18), QStringLiteral("Qty:"), false, 11);
    StaticText3 =
        form::label(this, "StaticText3", QRect(407, 16, 96, 18), QStringLiteral("Price Each:"), false, 11);
    StaticText1 =
        form::label(this, "StaticText1", QRect(140, 72, 40, 24), QStringLiteral("Acct:"), false, 11);
    StaticText6 = form::label(this, "StaticText6", QRect(300, 72, 38, 24), QStringLiteral("Title:"), false);
    // The captions show whole in the dialog's fixed width.
    for (QLabel* l : {StaticText1, StaticText2, StaticText3, StaticText4, StaticText6}) {
        QFont f = l->font();
        // Shrinks by half points until the text and 2 spare pixels fit: a caption 60 pixels wide
        // needs text of at most 58. At 7 points it stops, fitting or not.
        while (f.pointSizeF() > 7 && l->fontMetrics().horizontalAdvance(l->text()) + 2 > l->width()) {
            f.setPointSizeF(f.pointSizeF() - 0.5);
            l->setFont(f);
        }
    }
    StaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* l : {StaticText3, StaticText4}) {
        l->installEventFilter(this);
        l->setCursor(Qt::PointingHandCursor);
    }
    watchFigures({{Qty, {QStringLiteral("Quantity"), QStringLiteral("#####0.0##"), 4, true}},
                  {Amount, {QStringLiteral("Price Each"), QStringLiteral("#####0.00#"), 4, true}}},
                 Amount);
    setCancelButton(CancelButton);

    setTabOrder(Description, Qty);
    setTabOrder(Qty, Amount);
    setTabOrder(Amount, DateField);
    setTabOrder(DateField, Account);
    setTabOrder(Account, TitleField);
    setTabOrder(TitleField, CancelButton);
    setTabOrder(CancelButton, AddButton);

    for (QLineEdit* f : {DateField, Qty, Amount, TitleField})
        connect(f, &QLineEdit::textChanged, this, &FolioEntry::checkForBlanks);
    connect(Description, &QComboBox::editTextChanged, this, &FolioEntry::Description_TextChanged);
    connectLookups(true, Completion::InPlace);
    connect(AddButton, &QPushButton::clicked, this, &FolioEntry::AddButton_Pressed);
    connect(CancelButton, &QPushButton::clicked, this, &FolioEntry::CancelButton_Pressed);
    connect(CalBtn, &QPushButton::clicked, this, &FolioEntry::CalBtn_Pressed);
    Description->setFocus();
}

// Date, description, account and title are required. Quantity and price may both be empty, and a
// quantity may stand alone, but a price needs a quantity: price 25 with no quantity keeps Add
// disabled.
void FolioEntry::checkForBlanks() {
    const bool complete = !DateField->text().isEmpty() && !Description->currentText().isEmpty() &&
                          !Account->currentText().isEmpty() && !TitleField->text().isEmpty() &&
                          (Amount->text().isEmpty() || !Qty->text().isEmpty());
    AddButton->setEnabled(complete);
}

// ------------------------------------------------------------------ description type-ahead

void FolioEntry::Description_TextChanged() {
    const QString text = Description->currentText();
    // An emptied description leaves the offers, account and title as they were; only the Add
    // button is checked again.
    if (text.isEmpty()) {
        checkForBlanks();
        return;
    }
    nameChars = text;
    QStringList offers;
    for (JnlBox* journal : salesSide()) {
        for (int r = 0; r < journal->rowCount(); ++r) {
            const QString cell = journal->cell(r, JnlBox::Description);
            // The typed text is compared with the start of the whole cell, while just the item
            // name is offered. Typing "Labor-Ju" therefore still matches a cell "Labor-June" and
            // offers "Labor". Names that textEq holds equal are offered once, in the spelling met
            // first.
            if (!cell.startsWith(nameChars, Qt::CaseInsensitive)) continue;
            const QString name = firstField(cell);
            if (name.isEmpty()) continue;
            const bool taken = std::any_of(offers.cbegin(), offers.cend(),
                                           [&](const QString& o) { return textEq(o, name); });
            if (!taken) offers.append(name);
        }
    }
    std::stable_sort(offers.begin(), offers.end(),
                     [](const QString& a, const QString& b) { return textLess(a, b); });
    replaceOffers(Description, offers);
    isThere(nameChars);
    checkForBlanks();
}

// Fills account and title from the last row whose item name equals the whole description. Rows are
// read from the bottom up, so a lower row wins within a journal, but any match in Folios wins over
// Sales and Retail. With no match both fields are cleared, which happens while a name is still
// half typed.
void FolioEntry::isThere(const QString& description) {
    if (description.isEmpty()) return;
    for (JnlBox* journal : salesSide()) {
        for (int r = journal->rowCount() - 1; r >= 0; --r) {
            if (!textEq(firstField(journal->cell(r, JnlBox::Description)), description)) continue;
            Account->setEditText(journal->cell(r, JnlBox::Acct));
            TitleField->setText(journal->cell(r, JnlBox::Title));
            return;
        }
    }
    Account->setEditText(QString());
    TitleField->setText(QString());
}

// ------------------------------------------------------------------ fields

void FolioEntry::CalBtn_Pressed() {
    DateField->setText(App::instance()->showCalendar(DateField->text()));
}

void FolioEntry::Qty_FocusLost() {
    figures()->show(Qty);
}

void FolioEntry::Amount_FocusLost(bool altDown) {
    // The quantity question runs before the price is shown again in its format, so the prompt gets
    // the price as it was typed.
    priceOnLeaving(altDown);
    figures()->show(Amount);
}

void FolioEntry::priceByQuantity() {
    quantityPrompt();
}

void FolioEntry::quantityPrompt() {
    QString description = Description->currentText();
    if (askQuantityInto(description, Amount->text())) Description->setEditText(description);
}

// ------------------------------------------------------------------ writing the line

void FolioEntry::AddButton_Pressed() {
    checkForBlanks();
    if (!AddButton->isEnabled() || !target) return;
    // Figures are checked before any field is rewritten. A refusal here or at the account below
    // returns with the dialog open and no line written.
    if (!figures()->accepted() || !entry::quantityAccepted(Qty)) return;
    if (!Qty->text().isEmpty()) Qty->setText(folioQuantityText(Qty->text()));
    Amount->setText(folioPriceText(Amount->text()));

    const QString account = Account->currentText();
    if (refusesAccount()) return;
    ListBox* chart = accountChart();
    // An account the chart lacks stays out of it until the folio is posted: the item
    // keeps the title typed, and a discarded folio leaves the chart as it was.
    if (const int row = findAccount(account); row >= 0 && chart->cell(row, 1) != TitleField->text() &&
                                              !textEq(chart->cell(row, 1), TitleField->text()))
        TitleField->setText(chart->cell(row, 1));

    // The caption alone does not decide: itemline must also name an existing line. With 3 items,
    // itemline 2 changes the last one, while itemline 3 appends a new line.
    const bool change =
        textEq(AddButton->text(), u"Change") && itemline >= 0 && itemline < target->itemCount();
    // A changed line starts from the stored item, so whatever this dialog does not set, such as an
    // earlier taxable mark, is kept.
    FolioItem item = change ? target->itemAt(itemline) : FolioItem();
    item.date = DateField->text();
    item.quantity = Qty->text();
    item.description = Description->currentText();
    item.price = Amount->text();
    // Worked out from the item's normalized quantity and price, so the credit agrees with the
    // figures stored beside it.
    item.credit = folioLineCredit(item.quantity, item.price);
    item.account = account;
    item.title = TitleField->text();
    // The chart's taxable mark is taken over, never cleared.
    for (int r = 0; r < chart->rowCount(); ++r)
        if (textEq(chart->cell(r, 0), account) && chart->cellCheck(r)) item.taxable = true;
    target->writeItem(change ? itemline : -1, item);
    finish(true);
}

void FolioEntry::CancelButton_Pressed() {
    finish(false);
}

void FolioEntry::finish(bool written) {
    if (m_finished) return;
    // Set before close(), because closeEvent runs inside that call and would otherwise report to
    // the target that nothing was written. It also makes a second call do nothing. The target
    // hears of the end only after the close.
    m_finished = true;
    FolioItemTarget* to = target;
    close();
    if (to) to->itemDialogClosed(written);
}

void FolioEntry::closeEvent(QCloseEvent* event) {
    KDialog::closeEvent(event);
    // A refused close leaves the dialog in use, so nothing is reported and m_finished stays unset.
    if (!event->isAccepted()) return;
    // The close box writes nothing.
    if (!m_finished) {
        m_finished = true;
        if (target) target->itemDialogClosed(false);
    }
}

bool FolioEntry::eventFilter(QObject* watched, QEvent* event) {
    // Labels have no clicked signal, so the release of the mouse button stands for one; returning
    // true ends the event here.
    if ((watched == StaticText3 || watched == StaticText4) && event->type() == QEvent::MouseButtonRelease) {
        quantityPrompt();
        return true;
    }
    return ItemDialog::eventFilter(watched, event);
}
