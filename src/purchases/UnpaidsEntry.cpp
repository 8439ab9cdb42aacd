#include "purchases/Unpaids.h"
#include "purchases/UnpaidsShared.h"

#include "accounts/ChartAccounts.h"
#include "app/App.h"
#include "app/DragPayload.h"
#include "book/DateText.h"
#include "book/Money.h"
#include "book/Text.h"
#include "entry/EntryValues.h"
#include "entry/TypeAhead.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "purchases/Bills.h"
#include "ui/FigureField.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QPlainTextEdit>

using namespace entry;

namespace {
// The mailing address as the address area shows it: one line per line.
QString shownAddress(const QString& mailing) {
    QString text = mailing;
    return text.replace(u'\r', u'\n');
}

} // namespace

using unpaids_window::mainWindow;

// ------------------------------------------------------------------ adding, changing, deleting

bool Unpaids::validateEntry() const {
    return !DateField->text().isEmpty() && !Description->currentText().isEmpty() &&
           !AccountField->currentText().isEmpty() && !Amount->text().isEmpty();
}

void Unpaids::Amount_SelectionChanged() {
    if (m_filling) return;
    PushButton2->setEnabled(validateEntry());
}

void Unpaids::PushButton2_Pressed() {
    // The user's number form, "$" and grouping commas allowed; text that is no number is
    // refused where it was typed.
    const std::optional<Money> amount = typedFigure(Amount, QStringLiteral("Amount"));
    if (!amount) return;
    const Bill bill = Bill{DateField->text(),
                           Description->currentText(),
                           *amount,
                           AccountField->currentText(),
                           TitleField->text(),
                           Memo->text(),
                           CheckBox1->isChecked() ? AddressField->toPlainText() : QString()}
                          .cleaned();
    if (const QString lack = bill.lack(); !lack.isEmpty()) {
        showNotice(lack, QStringLiteral("The bill was not added."));
        return;
    }
    // A bill is paid by a bank row on its account.
    if (refusedAccount(bill.account, true)) return;
    // The bill is stored in the book here: an account the chart lacks is asked about now,
    // while its number can still be mended, and never joins the chart unseen when the
    // bill is paid.
    Book& book = LedgerWindow::instance()->book();
    const QList<TypedAccount> fresh = book.accountsToCreate({TypedAccount{bill.account, bill.title}});
    if (!agreeToCreateAccounts(fresh)) {
        AccountField->setFocus();
        return;
    }
    book.createAccounts(fresh);
    Bills list = bills();
    const int at = m_changing ? findBill(list, *m_changing) : -1;
    if (at >= 0)
        list[at] = bill;
    else
        list.append(bill);
    setBills(list);
    endChange();
    storeBills();
    totalBills();
    clearEntry();
}

void Unpaids::clearEntry() {
    Description->setEditText(QString());
    AccountField->setEditText(QString());
    TitleField->clear();
    Amount->clear();
    Memo->clear();
    CheckBox1->setChecked(false);
    AddressField->clear();
    AddressField->setEnabled(false);
    PushButton2->setEnabled(false);
    Description->setFocus();
    m_typed = false;
}

void Unpaids::endChange() {
    m_changing.reset();
    PushButton2->setText(QStringLiteral("Add"));
}

void Unpaids::editEntry() {
    const int row = ListBox1->listIndex();
    if (row < 0) return;
    // The bill takes the entry fields: one typed there is asked about first.
    if (!mayDiscard()) return;
    const Bill bill = Bill::fromCells(ListBox1->model()->row(row).cells);
    // The bill stays in the list; Add puts the changed bill in its place.
    m_changing = bill;
    m_filling = true;
    DateField->setText(bill.date);
    Description->setEditText(bill.description);
    QString amount = billAmountText(bill.amount);
    Amount->setText(amount.remove(u','));
    AccountField->setEditText(bill.account);
    setComboItems(AccountField, {});
    setComboItems(Description, {});
    TitleField->setText(bill.title);
    Memo->setText(bill.memo);
    // The bill's own address, or none: no look-up replaces it.
    CheckBox1->blockSignals(true);
    CheckBox1->setChecked(!bill.mailing.isEmpty());
    CheckBox1->blockSignals(false);
    setAddressText(bill.mailing);
    AddressField->setEnabled(!bill.mailing.isEmpty());
    m_filling = false;
    PushButton2->setText(QStringLiteral("Change"));
    PushButton2->setEnabled(true);
    m_typed = false;
}

void Unpaids::setAddressText(const QString& mailing) {
    AddressField->setPlainText(shownAddress(mailing));
}

void Unpaids::PushButton4_Pressed() {
    const int row = ListBox1->listIndex();
    if (row < 0) return;
    const Bill bill = Bill::fromCells(ListBox1->model()->row(row).cells);
    removeBillRow(row);
    if (m_changing && *m_changing == bill && findBill(bills(), bill) < 0) endChange();
    storeBills();
    totalBills();
    ListBox1_SelectionChanged();
}

void Unpaids::ListBox1_SelectionChanged() {
    const bool selected = ListBox1->listIndex() >= 0;
    PushButton3->setEnabled(selected);
    PushButton4->setEnabled(selected);
}

void Unpaids::ListBox1_FocusLost() {
    if (ListBox1->listIndex() < 0) ListBox1_SelectionChanged();
}

// ------------------------------------------------------------------ dragging bills out

bool Unpaids::ListBox1_DragRow(int row) {
    if (row < 0 || row >= ListBox1->rowCount()) return false;
    // The drag carries the bill itself: whatever is selected when it lands, the drop acts
    // on this bill.
    startPayloadDrag(ListBox1, Bill::fromCells(ListBox1->model()->row(row).cells).payload());
    return true;
}

void Unpaids::ListBox1_DragReorderRows(const QString& payload, int newPosition) {
    Bills list = bills();
    const int from = findBill(list, Bill::fromPayload(payload));
    if (from < 0 || newPosition == from || newPosition == from + 1) return;
    const Bill moved = list.takeAt(from);
    const int to = std::clamp(newPosition > from ? newPosition - 1 : newPosition, 0, int(list.size()));
    list.insert(to, moved);
    setBills(list);
    ListBox1->setListIndex(to);
    storeBills();
}

// ------------------------------------------------------------------ look-ups

void Unpaids::AccountField_TextChanged() {
    if (m_filling) return;
    const QString text = AccountField->currentText();
    ListBox* chart = accountChart();
    if (!isNumberText(text)) {
        // A title typed or chosen from the menu: its title as the chart writes it.
        const int r = lastRowTitled(chart, text);
        if (r >= 0) TitleField->setText(chart->cell(r, 1));
        return;
    }
    acctChars = text;
    const AccountCompletion c = completeAccount(chart, acctChars);
    if (c.matched) TitleField->setText(c.title);
    offerAccountTitles(AccountField, c);
}

void Unpaids::AccountField_SelectionChanged() {
    if (m_filling) return;
    const QString text = AccountField->currentText();
    if (isNumberText(text)) return;
    ListBox* chart = accountChart();
    const int r = lastRowTitled(chart, text);
    if (r < 0) return;
    const QString title = chart->cell(r, 1);
    AccountField->setEditText(chart->cell(r, 0));
    TitleField->setText(title);
}

void Unpaids::Description_TextChanged() {
    if (m_filling) return;
    namechars = Description->currentText();
    if (namechars.isEmpty()) {
        setComboItems(Description, {});
        return;
    }
    JnlBox* cash = mainWindow()->Cash;
    setComboItems(Description, descriptionsBeginning(cash, namechars));
    const int r = lastRowDescribed(cash, namechars);
    if (r >= 0) {
        AccountField->setEditText(cash->cell(r, JnlBox::Acct));
        TitleField->setText(cash->cell(r, JnlBox::Title));
    }
    if (namechars.size() == 1 && Description->lineEdit()) Description->lineEdit()->setCursorPosition(1);
}

void Unpaids::CheckBox1_ValueChanged() {
    if (m_filling) return;
    if (CheckBox1->checkState() == Qt::Checked) {
        const QString name = Description->currentText();
        JnlBox* cash = mainWindow()->Cash;
        for (int r = cash->rowCount() - 1; r >= 0; --r) {
            if (textEq(cash->cell(r, JnlBox::Description), name) &&
                !cash->cell(r, cash->streetCell()).isEmpty()) {
                setAddressText(cash->cell(r, cash->streetCell()) + u'\r' + cash->cell(r, cash->cityCell()));
                break;
            }
        }
        AddressField->setEnabled(true);
    } else {
        AddressField->clear();
        AddressField->setEnabled(false);
    }
}

void Unpaids::CalBtn_Pressed() {
    DateField->setText(App::instance()->showCalendar(DateField->text()));
}
