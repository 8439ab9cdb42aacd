/*
 * Turns the filled form into one line of the bank journal, and appends it, puts it in place of the
 * opened row, or deletes that row. The caption of EnterButton picks between appending and
 * replacing. Each path checks first, then changes the journal, and only then touches what depends
 * on it: new accounts, the print queue, the chart title and the form. A refusal on the way returns
 * with the journal unchanged and the typed item still in the fields.
 */
#include "entry/EntryWindow.h"
#include "entry/EntryWindowShared.h"

#include "accounts/ChartAccounts.h"
#include "book/DateText.h"
#include "book/Money.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "entry/EntryMenus.h"
#include "entry/EntryValues.h"
#include "entry/GenEntry.h"
#include "entry/TypeAhead.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "ui/FigureField.h"
#include "ui/Form.h"
#include "ui/dialogs/Confirmations.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QPlainTextEdit>

using namespace entry;

namespace {
// Street and city from the address text: its first two lines.
QStringList addressLines(const QString& address) {
    if (address.isEmpty()) return {QString(), QString()};
    QString text = address;
    // The pair goes first: replacing a lone \r first would make two breaks of one \r\n and leave
    // the city empty. "12 Elm St\r\nDover\r\nUpstairs" gives "12 Elm St" and "Dover"; the third
    // line is dropped.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QStringList lines = text.split(u'\n');
    // Gives two strings even for a one-line address, because value() returns an empty one past the
    // end; itemLine reads both with at().
    return {lines.value(0), lines.value(1)};
}
} // namespace

using entry_window::mainWindow;
using entry_window::proposedCheckNumber;

// ------------------------------------------------------------------ posting

bool EntryWindow::valuesPostable() {
    // The checks run in this order and stop at the first that fails, so one problem is told at a
    // time.
    if (refusedAccount(AccountField->currentText(), true)) return false;
    if (!readsAsDate(DateField->text())) {
        showNotice(QStringLiteral("Enter a valid Date for this Entry."), notADate(DateField->text()));
        return false;
    }
    if (!amountFits(CheckAmt, QStringLiteral("Check Amount")) ||
        !amountFits(DepAmt, QStringLiteral("Deposit Amount")))
        return false;
    // Tested on each side before the zero check: a check of -5.00 is told as negative, while a
    // check of 0.00 with a deposit of 50.00 passes both.
    if (readTypedAmount(CheckAmt->text()).isNegative() || readTypedAmount(DepAmt->text()).isNegative()) {
        showNotice(QStringLiteral("A Check or Deposit Amount cannot be negative."),
                   QStringLiteral("Enter money paid out as a Check and money paid in as a Deposit."));
        return false;
    }
    // A row with no amount posts nothing a bank statement would show.
    if (readTypedAmount(CheckAmt->text()).isZero() && readTypedAmount(DepAmt->text()).isZero()) {
        showNotice(QStringLiteral("A Check or Deposit Amount must be above zero."),
                   QStringLiteral("Enter the amount paid out or paid in."));
        return false;
    }
    return true;
}

JournalLine EntryWindow::itemLine() const {
    // Read afresh from the fields at each call, so the form must not be cleared until the last use
    // of the line. A check goes to the debit and a deposit to the credit, because the line names
    // the other account: a check of 40.00 for rent debits rent by 40.00.
    JournalLine l;
    l.date = parseDate(DateField->text());
    l.description = DescriptionField->currentText();
    l.ref = RefField->text();
    l.account = AccountField->currentText();
    l.debit = readTypedAmount(CheckAmt->text());
    l.credit = readTypedAmount(DepAmt->text());
    l.jnl = JnlField->text();
    l.title = TitleField->text();
    l.memo = JobRef->text();
    const QStringList address = addressLines(AddressField->toPlainText());
    l.street = address.at(0);
    l.city = address.at(1);
    return l;
}

void EntryWindow::EnterButton_Pressed() {
    FigureFields::leaveFocused(this);
    DescriptionField->setFocus();
    LedgerWindow* main = mainWindow();
    JnlBox* cash = main->Cash;
    bool refused = false;
    int replacedRow = -1;
    if (textEq(EnterButton->text(), u"Enter")) {
        if (!checkForBlanks()) {
            showNotice(errMsg);
            refused = true;
        } else if (!valuesPostable()) {
            refused = true;
        } else if (const QList<TypedAccount> fresh = main->book().accountsToCreate({itemLine()});
                   !agreeToCreateAccounts(fresh)) {
            AccountField->setFocus();
            refused = true;
        } else if (main->book().post(main->book().Cash, {itemLine()}, Book::Balance::BankItem) !=
                   Book::PostResult::Posted) {
            refused = true;
        } else {
            // Comes after the posting, so a line the book refuses leaves no new account behind.
            main->book().createAccounts(fresh);
            clearItem();
        }
        // A refused item stays as it is, with its buttons, for the user to mend or cancel.
        if (refused) {
            checkForBlanks();
            return;
        }
    } else if (replaceMode()) {
        // The row is searched for at each press, because rows may have moved since the window
        // opened on it.
        const int row = keptRow();
        if (row < 0) {
            showNotice(QStringLiteral("The bank item being replaced is no longer in the bank journal."),
                       QStringLiteral("Nothing was changed."));
            return;
        }
        if (!checkForBlanks()) {
            showNotice(errMsg);
            return;
        }
        if (!valuesPostable()) return;
        const QList<TypedAccount> fresh = main->book().accountsToCreate({itemLine()});
        if (!agreeToCreateAccounts(fresh)) {
            AccountField->setFocus();
            return;
        }
        if (main->book().replaceLine(main->book().Cash, row, itemLine()) != Book::PostResult::Posted) return;
        main->book().createAccounts(fresh);
        // A queued check of the row now shows its new date, number and payee.
        if (pendingWindows().printQueueChanged) pendingWindows().printQueueChanged();
        replacedRow = row;
        const QString account = AccountField->currentText();
        const QString title = TitleField->text();
        // Looked up after createAccounts, so an account made just now is found as well.
        const int chartRow = findAccount(account);
        ListBox* chart = accountChart();
        // A title changed in the form renames the account: the chart row takes it, and so does
        // each bank journal row with that account, not only the replaced one.
        if (chartRow >= 0 && !textEq(chart->cell(chartRow, 1), title)) {
            chart->setCell(chartRow, 0, account);
            chart->setCell(chartRow, 1, title);
            for (int r = 0; r < cash->rowCount(); ++r)
                if (textEq(cash->cell(r, JnlBox::Acct), account)) cash->setCell(r, JnlBox::Title, title);
        }
        // Both the kept row and the caption must go back, or the next press would still count as a
        // replacement.
        forgetRow();
        clearItem();
        EnterButton->setText(QStringLiteral("Enter"));
    }
    // A refused item keeps the reference the user typed.
    if (!refused && textEq(PopupMenu1->currentText(), u"Chk")) RefField->setText(proposedCheckNumber(cash));
    CancelButton->setEnabled(false);
    DeleteButton->setEnabled(false);
    EnterButton->setEnabled(false);
    // The list shows the row just posted, or the one just replaced.
    const int shown = replacedRow >= 0 && replacedRow < cash->rowCount() ? replacedRow : cash->lastIndex();
    cash->setListIndex(shown);
    if (shown >= 0) cash->scrollTo(cash->model()->index(shown, 0), QAbstractItemView::EnsureVisible);
}

// ------------------------------------------------------------------ deletion

void EntryWindow::DeleteButton_Pressed() {
    if (!replaceMode() || m_keptCells.isEmpty()) {
        showNotice(QStringLiteral("There is no posted bank item to delete."),
                   QStringLiteral("Open the item from the bank journal to delete it."));
        return;
    }
    const bool confirmed = DeleteRecord::confirm();
    // Declining the deletion also closes the window.
    if (!confirmed) {
        close();
        return;
    }
    const int row = keptRow();
    if (row < 0) {
        showNotice(QStringLiteral("The bank item is no longer in the bank journal."),
                   QStringLiteral("Nothing was deleted."));
        return;
    }
    LedgerWindow* main = mainWindow();
    // Copied before the removal, since the queue below is matched by this date and reference and
    // the row can no longer be read by then.
    const QString date = main->Cash->cell(row, JnlBox::Date);
    const QString ref = main->Cash->cell(row, JnlBox::Ref);
    if (main->book().removeLine(main->book().Cash, row) != Book::PostResult::Posted) {
        showNotice(QStringLiteral("A cleared bank item has been reconciled with the bank."),
                   QStringLiteral("Nothing was deleted."));
        return;
    }
    // The check cannot be printed once it is gone: every queued copy of it goes too.
    for (qsizetype i = main->checkList.size() - 1; i >= 1; --i) {
        const QString& queued = main->checkList.at(i);
        if (textEq(field(queued, 1, u";"), date) && textEq(field(queued, 2, u";"), ref))
            main->checkList.removeAt(i);
    }
    // The hook may be unset, so it is tested before the call; it runs after the removals, when the
    // queue is already up to date.
    if (pendingWindows().printQueueChanged) pendingWindows().printQueueChanged();
    main->checksToPrintIndication();
    forgetRow();
    close();
}
