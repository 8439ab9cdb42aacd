/*
 * Runs the dialog in which one item of the general entry is typed or changed, and hands the result
 * to the entry window's list. Each edit of the description, an amount or the title ends in
 * checkForBlanks, which decides whether Add is enabled. An item being changed has been taken out
 * of the list and lives in cancelValues and itemLine until Add appends its new form or the dialog
 * puts the old one back. m_finished records that one of these has happened, so that closing does
 * not do it again.
 */
#include "entry/GenItem.h"

#include "book/Money.h"
#include "entry/EntryValues.h"
#include "entry/GenEntry.h"
#include "entry/TypeAhead.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ui/FigureField.h"
#include "ui/Form.h"
#include "ui/dialogs/Notices.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace entry;

namespace {
// Two decimals and at least one digit before the point, so 12.5 becomes 12.50.
const QStringView kAmountMask = u"#####0.00";

GenEntry* entryWindow() {
    return GenEntry::instance();
}
} // namespace

GenItem::GenItem() : ItemDialog(TitleInAccount::ShowsTitle) {
    setObjectName(QStringLiteral("GenItem"));
    form::frame(this, 510, 125, QStringLiteral("General Entry Item"));
    // A title bar to move it by, and no close box: Add or Cancel ends it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(242, 242, 242));
    setPalette(p);
    setBackground(QColor(212, 212, 212), QColor(60, 60, 60));
    buildForm();
    form::centreOverFront(this);
    Show();
}

void GenItem::buildForm() {
    StaticText1 =
        form::label(this, "StaticText1", QRect(20, 16, 90, 15), QStringLiteral("Description:"), false, 11);
    StaticText2 =
        form::label(this, "StaticText2", QRect(298, 16, 60, 15), QStringLiteral("Debit:"), false, 11);
    StaticText3 =
        form::label(this, "StaticText3", QRect(400, 13, 100, 20), QStringLiteral("Credit:"), false, 11);
    StaticText4 = form::label(this, "StaticText4", QRect(14, 83, 34, 14), QStringLiteral("Acct:"), false);
    QFont small = StaticText4->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    StaticText4->setFont(small);
    Description = form::comboBox(this, "Description", QRect(20, 33, 253, 24), true);
    Debit = form::field(this, "Debit", QRect(298, 36, 90, 24));
    Credit = form::field(this, "Credit", QRect(400, 36, 90, 24));
    Account = form::comboBox(this, "Account", QRect(49, 77, 111, 24), true);
    TitleField = form::field(this, "TitleField", QRect(172, 79, 150, 24));
    TitleField->setToolTip(QStringLiteral("Account Title\r\n"));
    CancelButton = form::button(this, "CancelButton", QRect(340, 79, 69, 24), QStringLiteral("Cancel"));
    CancelButton->setToolTip(QStringLiteral("Return to entry"));
    AddButton = form::button(this, "AddButton", QRect(421, 79, 69, 24), QStringLiteral("Add"));
    AddButton->setToolTip(QStringLiteral("Add to entry"));
    AddButton->setDefault(true);
    AddButton->setEnabled(false);
    for (QLineEdit* f : {Debit, Credit})
        f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    prepareFields({Debit, Credit, TitleField});
    watchFigures({{Debit, {QStringLiteral("Debit"), kAmountMask.toString()}},
                  {Credit, {QStringLiteral("Credit"), kAmountMask.toString()}}},
                 Credit);
    connectLookups(true);
    setTabOrder(Description, Debit);
    setTabOrder(Debit, Credit);
    setTabOrder(Credit, Account);
    setTabOrder(Account, TitleField);
    setTabOrder(TitleField, CancelButton);
    setTabOrder(CancelButton, AddButton);
    setCancelButton(CancelButton);

    // Connected only after all the controls exist, because these handlers reach checkForBlanks,
    // which reads the fields and sets AddButton.
    connect(Description, &QComboBox::editTextChanged, this, &GenItem::Description_TextChanged);
    connect(Debit, &QLineEdit::textChanged, this, &GenItem::Debit_TextChanged);
    connect(Credit, &QLineEdit::textChanged, this, &GenItem::Credit_TextChanged);
    connect(TitleField, &QLineEdit::textChanged, this, &GenItem::TitleField_TextChanged);
    connect(AddButton, &QPushButton::clicked, this, &GenItem::AddButton_Pressed);
    connect(CancelButton, &QPushButton::clicked, this, &GenItem::CancelButton_Pressed);
}

// The order matters, as setting a field runs its change handler. The description goes first
// because its lookup may bring in an account, which the account and title set last then overwrite.
// A debit of 50.00 with an empty credit survives, since an empty credit clears nothing; were both
// filled, the credit would clear the debit.
void GenItem::fill(const QString& description, const QString& debit, const QString& credit,
                   const QString& account, const QString& title) {
    Description->setEditText(description);
    Debit->setText(debit);
    Credit->setText(credit);
    Account->setEditText(account);
    setTitleText(title);
}

// ------------------------------------------------------------------ the blanks rule

bool GenItem::complete() const {
    // One of the two amounts is enough. The test is on text and not on value, so a typed 0 counts
    // as filled.
    return !Description->currentText().isEmpty() && (!Debit->text().isEmpty() || !Credit->text().isEmpty()) &&
           !Account->currentText().isEmpty() && !TitleField->text().isEmpty();
}

void GenItem::checkForBlanks() {
    AddButton->setEnabled(complete());
}

// ------------------------------------------------------------------ Add and Cancel

void GenItem::AddButton_Pressed() {
    if (!complete()) return;
    if (refusesAccount()) return;
    if (!amountFits(Debit, QStringLiteral("Debit")) || !amountFits(Credit, QStringLiteral("Credit"))) return;
    const Money debit = readTypedAmount(Debit->text());
    const Money credit = readTypedAmount(Credit->text());
    if ((!Debit->text().isEmpty() && debit.isNegative()) ||
        (!Credit->text().isEmpty() && credit.isNegative())) {
        showNotice(
            QStringLiteral("An entry amount cannot be negative."),
            QStringLiteral("Enter money the account receives as a Debit and money it gives as a Credit."));
        return;
    }
    // An empty side stays empty, so its cell in the list is blank and not 0.00. Rewriting the
    // filled side clears the other one through the change handler, which loses nothing because the
    // two are not filled together.
    if (!Debit->text().isEmpty()) Debit->setText(formatMask(debit, kAmountMask));
    if (!Credit->text().isEmpty()) Credit->setText(formatMask(credit, kAmountMask));

    const QString account = Account->currentText();
    // A known account goes into the entry under its chart title; a title typed in other
    // letter case keeps the case typed.
    takeChartTitle(Qt::CaseInsensitive);

    GenEntry* entry = entryWindow();
    entry->Entry->addRow(
        {Description->currentText(), account, Debit->text(), Credit->text(), TitleField->text()});
    entry->entryBalance();
    // Set before close(), or closing() would put the old item back beside the one just added.
    // After close() only the local entry pointer is used, not the dialog's own members.
    m_finished = true;
    close();
    entry->checkForBlanks();
    entry->Changed = true;
    entry->Entry->scrollToBottom();
}

void GenItem::CancelButton_Pressed() {
    GenEntry* entry = entryWindow();
    // Empty cancelValues means a new item, so there is nothing to return to the list.
    if (cancelValues.isEmpty()) {
        hide();
        entry->checkForBlanks();
        m_finished = true;
        close();
        return;
    }
    putBackItem(entry);
    m_finished = true;
    close();
    entry->checkForBlanks();
}

void GenItem::putBackItem(GenEntry* entry) {
    // The saved text runs description, debit, credit, account, title, while the list wants the
    // account second. "Rent", "50.00", "", "510", "Rent" thus goes in as Rent, 510, 50.00, blank,
    // Rent; split keeps the empty part, so later values do not shift.
    const QStringList f = cancelValues.split(u'\t');
    const int at = std::clamp(itemLine, 0, entry->Entry->rowCount());
    entry->Entry->insertRow(at, {f.value(0), f.value(3), f.value(1), f.value(2), f.value(4)});
    entry->entryBalance();
}

void GenItem::closing() {
    // Closed some other way than by Add or Cancel: an item taken out to be changed
    // goes back where it was rather than being lost.
    if (m_finished) return;
    m_finished = true;
    if (cancelValues.isEmpty()) return;
    // The entry window may be gone by now, in which case there is no list to put the item into.
    if (GenEntry* entry = GenEntry::existing()) {
        putBackItem(entry);
        entry->checkForBlanks();
    }
}

// ------------------------------------------------------------------ amounts

void GenItem::Debit_TextChanged() {
    // An item has one side only, so typing a debit wipes the credit. That clear() runs
    // Credit_TextChanged with an empty text, which leaves the debit alone, so the two handlers do
    // not chase each other.
    if (!Debit->text().isEmpty()) Credit->clear();
    checkForBlanks();
}

void GenItem::Credit_TextChanged() {
    if (!Credit->text().isEmpty()) Debit->clear();
    checkForBlanks();
}

void GenItem::Debit_FocusLost() {
    figures()->show(Debit);
}

void GenItem::Credit_FocusLost(bool altDown) {
    // Runs first so that the figure shown is the one the field holds afterwards.
    priceOnLeaving(altDown);
    figures()->show(Credit);
}

// ------------------------------------------------------------------ type-ahead

void GenItem::Description_TextChanged() {
    // A copy is kept because the combo box's items are replaced below, and the lookups must work
    // on what was typed.
    namechars = Description->currentText();
    setComboItems(Description, {});
    if (!namechars.isEmpty()) {
        setComboItems(Description, descriptionsBeginning(LedgerWindow::instance()->General, namechars));
        isThere(namechars);
        if (namechars.size() == 1 && Description->lineEdit()) Description->lineEdit()->setCursorPosition(1);
    }
    checkForBlanks();
}

void GenItem::isThere(const QString& name) {
    if (name.isEmpty()) return;
    const JnlBox* general = LedgerWindow::instance()->General;
    // Uses the last matching row in General, so a later use of a description outweighs an earlier
    // one.
    takeAccountFrom(general, lastRowDescribed(general, name));
}

void GenItem::TitleField_TextChanged() {
    checkForBlanks();
}
