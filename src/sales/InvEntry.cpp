/*
 * Runs the item window through which a line is added to an invoice, purchase or receipts form, or
 * changed there. theWindow names the calling form and decides the rule for Amount, whether a
 * quantity is required, which accounts are refused and which columns are written. Each text change
 * runs checkForBlanks, which enables Add. Add then checks the figures and the account, and place
 * writes the row, closes the window and has the form total its items. Typing a description also
 * offers earlier item names and looks up the account last used with one.
 */
#include "sales/InvEntry.h"

#include "accounts/ChartAccounts.h"
#include "book/Invoice.h"
#include "book/ItemDescription.h"
#include "book/Money.h"
#include "book/PurchaseOrder.h"
#include "book/ShownFigure.h"
#include "book/Text.h"
#include "entry/EntryValues.h"
#include "entry/TypeAhead.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "sales/ItemForm.h"
#include "ui/FigureField.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace entry;

namespace {
const QStringView kQuantityMask = u"#####0.0##";
// A return's negative price keeps its minus sign; the item description reads it back.
const QStringView kPriceMask = u"#####0.00#";

FigureRule quantityRule() {
    return {QStringLiteral("Quantity"), kQuantityMask.toString(), 4, true};
}
FigureRule priceRule() {
    return {QStringLiteral("Price Each"), kPriceMask.toString(), 4, true};
}
// The receipts form's item is an amount, to the cent.
FigureRule amountRule() {
    return {QStringLiteral("Amount"), QStringLiteral("#####0.00"), 2};
}
} // namespace

InvEntry::InvEntry() : ItemDialog(TitleInAccount::BecomesNumber) {
    setObjectName(QStringLiteral("InvEntry"));
    form::frame(this, 510, 125, QStringLiteral("Invoice Item"));
    // A title bar to move it by, and no close box: Add or Cancel ends it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setBackground(QColor(208, 221, 194), QColor(108, 121, 104));
    buildForm();
    form::centreOverFront(this);
    Show();
}

void InvEntry::buildForm() {
    StaticText2 =
        form::label(this, "StaticText2", QRect(20, 12, 120, 17), QStringLiteral("Description:"), false, 11);
    StaticText4 = form::label(this, "StaticText4", QRect(290, 12, 80, 17), QStringLiteral("Qty:"), false, 11);
    StaticText3 =
        form::label(this, "StaticText3", QRect(385, 12, 110, 17), QStringLiteral("Price Each:"), false, 11);
    StaticText1 = form::label(this, "StaticText1", QRect(6, 80, 44, 20), QStringLiteral("Acct:"), false, 11);
    Description = form::comboBox(this, "Description", QRect(20, 32, 255, 24), true);
    Qty = form::field(this, "Qty", QRect(290, 33, 80, 24));
    Amount = form::field(this, "Amount", QRect(385, 33, 105, 24));
    Account = form::comboBox(this, "Account", QRect(52, 77, 108, 24), true);
    TitleField = form::field(this, "TitleField", QRect(168, 78, 160, 24));
    CancelButton = form::button(this, "CancelButton", QRect(340, 78, 69, 24), QStringLiteral("Cancel"));
    CancelButton->setToolTip(QStringLiteral("Return to entry"));
    AddButton = form::button(this, "AddButton", QRect(421, 78, 69, 24), QStringLiteral("Add"));
    AddButton->setToolTip(QStringLiteral("Add to entry"));
    AddButton->setDefault(true);
    // Starts disabled, since the fields are empty; checkForBlanks enables it once the needed ones
    // are filled.
    AddButton->setEnabled(false);
    for (QLineEdit* f : {Qty, Amount})
        f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    prepareFields({Qty, Amount, TitleField});
    watchFigures({{Qty, quantityRule()}, {Amount, priceRule()}}, Amount);
    // No backspace rule: Backspace in the invoice item's title edits the title alone.
    connectLookups(false);
    setTabOrder(Description, Qty);
    setTabOrder(Qty, Amount);
    setTabOrder(Amount, Account);
    setTabOrder(Account, TitleField);
    setTabOrder(TitleField, CancelButton);
    setTabOrder(CancelButton, AddButton);
    setCancelButton(CancelButton);

    connect(Description, &QComboBox::editTextChanged, this, &InvEntry::Description_TextChanged);
    connect(Qty, &QLineEdit::textChanged, this, &InvEntry::Qty_TextChanged);
    connect(Amount, &QLineEdit::textChanged, this, &InvEntry::Amount_TextChanged);
    connect(TitleField, &QLineEdit::textChanged, this, &InvEntry::TitleField_TextChanged);
    connect(AddButton, &QPushButton::clicked, this, &InvEntry::AddButton_Pressed);
    connect(CancelButton, &QPushButton::clicked, this, &InvEntry::CancelButton_Pressed);
}

// The constructor has already shown the window with the caption "Price Each:", so the caption and
// the account are changed on the open window. Amount's figure rule is not touched here;
// followTheForm sets it from theWindow before the figure is next handled.
InvEntry* InvEntry::forReceiptsAccount(const QString& account) {
    InvEntry* d = instance();
    // The item is the receipts form's, so it needs that form as its caller.
    d->theWindow = QStringLiteral("Receipts");
    d->StaticText3->setText(QStringLiteral("Amount:"));
    d->Account->setEditText(account);
    return d;
}

// ------------------------------------------------------------------ the blanks check

void InvEntry::checkForBlanks() {
    bool ok = !Description->currentText().isEmpty() && !Amount->text().isEmpty() &&
              !Account->currentText().isEmpty() && !TitleField->text().isEmpty();
    // Quantity is required only on forms with priced items. Elsewhere it is optional, and place
    // merely works it into the description.
    if (pricedItems(theWindow) && Qty->text().isEmpty()) ok = false;
    AddButton->setEnabled(ok);
}

void InvEntry::Qty_TextChanged() {
    checkForBlanks();
}

void InvEntry::Amount_TextChanged() {
    checkForBlanks();
}

void InvEntry::TitleField_TextChanged() {
    checkForBlanks();
}

void InvEntry::Qty_FocusLost() {
    followTheForm();
    figures()->show(Qty);
}

void InvEntry::Amount_FocusLost(bool altDown) {
    // A total split by a quantity: the description records the quantity and the unit
    // price; the amount stays the total that was typed.
    followTheForm();
    // The rule for Amount has to fit the form before the figure is split or shown, so
    // followTheForm comes first.
    priceOnLeaving(altDown);
    figures()->show(Amount);
}

void InvEntry::figureLeaving(QLineEdit* field) {
    followTheForm();
    ItemDialog::figureLeaving(field);
}

void InvEntry::followTheForm() {
    // buildForm gives Amount the price rule before theWindow is known to be another form's. The
    // steps that handle the figures therefore call this first; without it a receipts amount would
    // be held to the price mask, with its optional third decimal, instead of the cent.
    figures()->setRule(Amount, pricedItems(theWindow) ? priceRule() : amountRule());
}

// ------------------------------------------------------------------ Add and Cancel

bool InvEntry::refused(const QString& account, QString* why) const {
    // True means refused. `why` is filled before the decision is made, so it can hold text for an
    // accepted account too, and the caller should read it only on true.
    const LedgerWindow* main = LedgerWindow::instance();
    if (textEq(theWindow, u"Purchase")) {
        *why = QStringLiteral("Enter purchase accounts for these items.");
        return !isPurchaseLineAccount(account, PurchaseAccounts::fromRecord(main->PurchaseAccts));
    }
    // A form under any other name takes every account, and `why` is then left untouched.
    if (!textEq(theWindow, u"Invoice") && !textEq(theWindow, u"Receipts")) return false;
    *why = QStringLiteral("Enter income accounts for these items.");
    const InvoiceAccounts a = InvoiceAccounts::fromSettings(main->InvoiceAccts);
    // The receivables and tax payable accounts are always welcome; the other reserved
    // accounts never are; any other account by its class, income (4) or liability (2).
    for (const QString& welcome : {a.receivables, a.taxPayable})
        if (!welcome.isEmpty() && textEq(account, welcome)) return false;
    // Runs after the welcome accounts, so a number set both as receivables and as a reserved
    // account passes. The isEmpty tests keep a setting left blank from matching anything.
    for (const QString& reserved : {a.cash, a.discounts, a.shortOver, a.refunds})
        if (!reserved.isEmpty() && textEq(account, reserved)) return true;
    // With the starting numbers of the Invoice Accounts dialog, 110 has passed above although it
    // begins with 1, and 411 has been refused although it begins with 4. Of the rest, 405 passes
    // here and 500 is refused.
    return !account.startsWith(u'4') && !account.startsWith(u'2');
}

void InvEntry::AddButton_Pressed() {
    checkForBlanks();
    if (!AddButton->isEnabled()) return;
    followTheForm();
    // Both figures must be accepted before they are shown again and read. Enter can press Add
    // while a field still has the focus, so the show calls of Qty_FocusLost and Amount_FocusLost
    // are repeated here.
    if (!figures()->accepted() || !quantityAccepted(Qty)) return;
    figures()->show(Qty);
    figures()->show(Amount);

    const QString account = Account->currentText();
    QString why;
    if (refused(account, &why)) {
        // Emptied before the notice comes up, so the refused number and its title are gone when
        // the user returns to the window.
        Account->setEditText(QString());
        setTitleText(QString());
        showNotice(QStringLiteral("You're entering an account that is reserved or not used for this form."),
                   why);
        // The user types the account again where it was refused.
        Account->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The form's own rule has been applied above; this is the check shared through ItemDialog.
    // Only an account that passes both has its chart title taken.
    if (refusesAccount()) return;
    takeChartTitle(Qt::CaseSensitive);

    ItemForm* form = itemForm(theWindow);
    // With no form under that name nothing is written, and the window stays open with what was
    // typed.
    if (!form) return;
    place(form);
}

void InvEntry::place(ItemForm* form) {
    ListBox* list = form->itemList();
    // A row is overwritten only if the button says "Change" and itemLine still points into the
    // list. If the list has become shorter than that, the item is added as a new row instead of
    // being written to a row that does not exist.
    const bool change = textEq(AddButton->text(), u"Change") && itemLine >= 0 && itemLine < list->rowCount();
    int row = itemLine;
    const QString account = Account->currentText();
    // The two layouts differ: priced items fill six columns (quantity, description, price, line
    // amount, account, title), the others four (description, account, amount, title). The cell
    // numbers must agree with the columns of the form's list.
    if (pricedItems(theWindow)) {
        if (!change) {
            // A row of empty texts, as wide as the list, is added first so that the setCell calls
            // have cells to fill.
            list->addRow(QStringList(list->columnCount()));
            row = list->lastIndex();
        }
        list->setCell(row, 0, Qty->text());
        list->setCell(row, 1, cellText(Description->currentText()));
        list->setCell(row, 2, Amount->text());
        list->setCell(row, 3, formatMask(lineAmount(Qty->text(), Amount->text()), Mask::Entry));
        list->setCell(row, 4, account);
        list->setCell(row, 5, cellText(TitleField->text()));
    } else {
        const QString name = cellText(Description->currentText());
        QString d = name;
        if (!Qty->text().isEmpty()) {
            // The price is the one that gives back, at the quantity as written, the
            // amount the line posts (19.99 for 2 is "9.995", not 10.00).
            const QString q = formatMask(readTypedAmount(Qty->text(), 4), Mask::Quantity);
            d = joinItemDescription(name, q, itemPriceText(readTypedAmount(Amount->text()), q));
        }
        // A payment received on account is no sale of goods.
        const QString receivables = field(LedgerWindow::instance()->InvoiceAccts, 2);
        // Puts the plain name back even if a quantity was typed; the amount of the line is not
        // affected. Part 2 of the record is the receivables account, the second of the dialog's
        // account fields.
        if (!receivables.isEmpty() && textEq(account, receivables)) d = name;
        if (!change) {
            list->addRow(QStringList(list->columnCount()));
            row = list->lastIndex();
        }
        list->setCell(row, 0, d);
        list->setCell(row, 1, account);
        list->setCell(row, 2, formatMask(readTypedAmount(Amount->text(), 4), Mask::Entry));
        list->setCell(row, 3, cellText(TitleField->text()));
    }
    // The taxable mark follows the item's account, also when a change moved it to
    // another account.
    list->setCellCheck(row, accountTaxable(account));
    list->clearSelection();
    list->scrollTo(list->model()->index(row, 0));
    // From here on only `form` is used and no member of this window, so the lines below do not
    // depend on what closing does to it.
    close();
    form->totalItems();
    form->checkForBlanks();
}

void InvEntry::CancelButton_Pressed() {
    if (ItemForm* form = itemForm(theWindow)) {
        ListBox* list = form->itemList();
        // Clears the selection only if it is still on the line this window was opened for; a row
        // selected since then stays selected.
        if (itemLine >= 0 && itemLine < list->rowCount() && list->listIndex() == itemLine)
            list->clearSelection();
    }
    close();
}

// ------------------------------------------------------------------ type-ahead

void InvEntry::Description_TextChanged() {
    // Kept in nameChars before the drop-down list is emptied and filled again, so the search and
    // the account lookup work from the text as typed.
    nameChars = Description->currentText();
    setComboItems(Description, {});
    if (!nameChars.isEmpty()) {
        const LedgerWindow* main = LedgerWindow::instance();
        setComboItems(Description, itemNamesBeginning({main->Sales, main->Retail}, nameChars));
        isThere(nameChars);
        // After the first letter the cursor is set behind it, so the second letter typed cannot
        // land in front of the first.
        if (nameChars.size() == 1 && Description->lineEdit()) Description->lineEdit()->setCursorPosition(1);
    }
    // An emptied description must not leave Add enabled.
    checkForBlanks();
}

void InvEntry::isThere(const QString& description) {
    if (description.isEmpty()) return;
    // A Sales row wins over any Retail row.
    const LedgerWindow* main = LedgerWindow::instance();
    const JnlBox* journal = main->Sales;
    int r = lastRowWithItem(journal, description);
    // A negative row means that Sales has no such item. If Retail has none either, takeAccountFrom
    // still gets the negative row.
    if (r < 0) {
        journal = main->Retail;
        r = lastRowWithItem(journal, description);
    }
    takeAccountFrom(journal, r);
}
