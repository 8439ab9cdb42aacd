/*
 * Drives the bank item entry window against a small chart of accounts and reads the outcome back
 * from the ledger's Cash list, the chart and the window's own fields. A typical test seeds rows
 * with addBankRow, opens the window with blankOpening or replaceOpening, fills its fields, then
 * calls a button's handler or simulates keys and clicks. A modal question or notice holds up the
 * call that raises it, so its answer has to be queued beforehand. The ledger, the application
 * object and the entry window are reached through static accessors and shared between tests, so
 * state is set up before and checked after each one.
 */
#include "EntryFixture.h"

#include "accounts/Chart.h"
#include "app/App.h"
#include "app/MenuBar.h"
#include "book/DateText.h"
#include "entry/EntryWindow.h"
#include "folios/JobWindow.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "support/Harness.h"
#include "ui/ListBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>

using namespace entrytest;

namespace {
// The order matters as well as the content. Account 6200 sits at index 5, which
// replaceRetitlesTheAccount reads directly, and 6200 is also the highest number, so a created 6300
// comes last. 101 serves as the bank's own account in the refusal tests, and no account of class 5
// exists, so 5100 counts as unknown.
const QList<Account> kChart{{"101", "Cash"},   {"102", "Checking"},      {"110", "Petty Cash"},
                            {"4100", "Sales"}, {"6100", "Rent Expense"}, {"6200", "Utilities"}};

// Answers the next notice with OK and keeps its first line.
void noteNext(QString* text) {
    // The handler keeps the pointer until a modal window appears, so the string must outlive it.
    // If nothing appears the handler stays queued and the string stays untouched. Several tests
    // use that as proof of silence and then call clearModalActions.
    whenModal([text](QWidget* w) {
        *text = labelText(w, QStringLiteral("StaticText1"));
        // The label is read first because this click ends the notice.
        click(w, QStringLiteral("OKButton"));
    });
}

// Fills the item in the order the look-ups need. A change of name can replace or empty the account
// and title, and an exact account number brings its own title, so the name goes first and the
// title last. Filled the other way round, the values a test passed in would be overwritten.
void fillItem(EntryWindow* w, const QString& name, const QString& account, const QString& title,
              const QString& check, const QString& deposit = {}) {
    w->DescriptionField->setEditText(name);
    w->AccountField->setEditText(account);
    w->CheckAmt->setText(check);
    // An amount typed on one side empties the other, so the deposit is written only when a test
    // gives one. If both were passed, the deposit would win, because it is set after the check.
    if (!deposit.isEmpty()) w->DepAmt->setText(deposit);
    w->TitleField->setText(title);
}

// Returns a copy of the row's cells, so a row taken before an action can be compared with the same
// row after it. By index the cells are 0 date, 1 description, 2 reference, 3 account, 4 check, 5
// deposit, 6 journal, 7 title, 8 the date's sort key, 9 taxable mark, 10 memo, and 11 and 12 the
// address. The cleared mark is not among them and is read with cellCheck.
QStringList cashRow(int row) {
    return rowCells(QStringLiteral("Cash"), row);
}
} // namespace

// Qt Test runs the private slots as tests, feeds each slot from the slot of the same name ending
// in _data where there is one, and runs init and cleanup around every data row. Rows posted for
// one data row are therefore not there for the next.
class BankWindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The tests count rows and accounts from this starting point: an empty bank journal, and a
    // chart with exactly the accounts of kChart. A test that needs other accounts calls setChart
    // itself.
    void init() { freshBook(kChart); }
    void cleanup() {
        // A queued answer still waiting here means that an expected question never came up, so the
        // test fails even if its other checks passed. A test that queues a handler to prove that
        // nothing is shown has to clear it before it ends.
        QCOMPARE(pendingModalActions(), 0);
        closeEntryWindows();
    }

    // ------------------------------------------------------------ openings

    void blankOpeningProposesTheNextCheck() {
        // Row order decides the proposal, not size or date. The references read 1005, 1002, Dep
        // from top to bottom. The last one that is a check number is 1002, so 1003 is proposed,
        // where the largest would have given 1006 and the deposit is passed over.
        addBankRow("3/1/2026", "Landlord", "1005", "6100", "900.00", "", "Rent Expense");
        addBankRow("3/2/2026", "Power Co", "1002", "6200", "80.00", "", "Utilities");
        addBankRow("3/3/2026", "Deposit", "Dep", "4100", "", "500.00", "Sales");
        EntryWindow* w = EntryWindow::blankOpening();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Bank Account Item"));
        QCOMPARE(w->DateField->text(), shortDate(QDate::currentDate()));
        // From the last check written, not the largest.
        QCOMPARE(w->RefField->text(), QStringLiteral("1003"));
        QCOMPARE(w->EnterButton->text(), QStringLiteral("Enter"));
        QVERIFY(!w->EnterButton->isEnabled());
        QVERIFY(!w->DeleteButton->isEnabled());
        QCOMPARE(w->JnlField->text(), QStringLiteral("Bank"));
    }

    // ------------------------------------------------------------ posting

    void postsOneRow_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("deposit");
        QTest::addColumn<QString>("address");
        // Amounts are given as typed and expected as posted, so 125.5 becomes 125.50 and 300
        // becomes 300.00. The side not used must stay an empty cell, not 0.00.
        QTest::addColumn<QStringList>("amounts"); // cells 4 and 5
        QTest::addColumn<QStringList>("street");  // cells 11 and 12
        QTest::addColumn<QString>("balance");
        // Every balance in this table starts from the cleared check of 900.00 that the test seeds,
        // which puts the account at -900.00. A check of 125.50 takes it to -1,025.50, shown in
        // parentheses as (1,025.50).
        QTest::newRow("check") << "Chk"
                               << "125.5"
                               << ""
                               << "" << QStringList{"125.50", ""} << QStringList{"", ""}
                               << "Cash Balance:  $ (1,025.50)";
        // A deposit adds to the balance: -900.00 + 300.00 = -600.00. The reference for this kind
        // is the word Dep rather than a number.
        QTest::newRow("deposit") << "Dep"
                                 << ""
                                 << "300"
                                 << "" << QStringList{"", "300.00"} << QStringList{"", ""}
                                 << "Cash Balance:  $ (600.00)";
        QTest::newRow("bank charge") << "Bnk"
                                     << "12.00"
                                     << ""
                                     << "" << QStringList{"12.00", ""} << QStringList{"", ""}
                                     << "Cash Balance:  $ (912.00)";
        QTest::newRow("point of sale")
            << "POS"
            << "40"
            << ""
            << "" << QStringList{"40.00", ""} << QStringList{"", ""} << "Cash Balance:  $ (940.00)";
        QTest::newRow("cash machine")
            << "ATM"
            << "60"
            << ""
            << "" << QStringList{"60.00", ""} << QStringList{"", ""} << "Cash Balance:  $ (960.00)";
        QTest::newRow("one address line") << "Chk"
                                          << "10"
                                          << ""
                                          << "12 Main St" << QStringList{"10.00", ""}
                                          << QStringList{"12 Main St", ""} << "Cash Balance:  $ (910.00)";
        // A row has just two address cells. The first typed line goes into cell 11, and the lines
        // after it are joined with a comma and a blank in cell 12, so Springfield and USA become
        // "Springfield, USA".
        QTest::newRow("three address lines")
            << "Chk"
            << "10"
            << ""
            << "12 Main St\nSpringfield\nUSA" << QStringList{"10.00", ""}
            << QStringList{"12 Main St", "Springfield, USA"} << "Cash Balance:  $ (910.00)";
    }
    // Posts one new item and follows it everywhere it shows: the row's cells, the balance text,
    // the changed flag, the selection, and the window emptied for the next item. The posted row
    // lands after the seeded one, at index 1, which is also where the selection must end up.
    void postsOneRow() {
        QFETCH(QString, kind);
        QFETCH(QString, check);
        QFETCH(QString, deposit);
        QFETCH(QString, address);
        QFETCH(QStringList, amounts);
        QFETCH(QStringList, street);
        QFETCH(QString, balance);
        App::instance()->currencySymbol = QStringLiteral("$ ");
        LedgerWindow* main = LedgerWindow::instance();
        addBankRow("3/1/2026", "Landlord", "1041", "6100", "900.00", "", "Rent Expense", {}, {}, true);
        // Marks the older row so that a value carried over from it would show. The new row's cell
        // 9 is expected to be blank.
        main->Cash->setCell(0, JnlBox::Taxable, QStringLiteral("x"));
        main->cashTotal();
        EntryWindow* w = EntryWindow::blankOpening();
        // The kind is chosen before the reference is looked at, because choosing a kind writes a
        // new reference into the field.
        w->PopupMenu1->setCurrentText(kind);
        w->DateField->setText(QStringLiteral("3/15/2026"));
        fillItem(w, QStringLiteral("Acme"), QStringLiteral("6200"), QStringLiteral("Utilities"), check,
                 deposit);
        if (!address.isEmpty()) {
            w->CheckBox1->setChecked(true);
            w->AddressField->setPlainText(address);
        }
        w->JobRef->setText(QStringLiteral("J-7"));
        // Read just before posting, since posting moves the field on. With the seeded check 1041 a
        // Chk item posts as 1042, and the check further down expects 1043 in the field afterwards.
        // For the other kinds it is the kind's own word.
        const QString ref = w->RefField->text();
        QVERIFY(w->EnterButton->isEnabled());
        w->EnterButton_Pressed();

        QCOMPARE(main->Cash->rowCount(), 2);
        const QStringList row = cashRow(1);
        QCOMPARE(row.mid(0, 4), (QStringList{"3/15/2026", "Acme", ref, "6200"}));
        QCOMPARE(row.mid(4, 2), amounts);
        QCOMPARE(row.at(6), QStringLiteral("Bank"));
        QVERIFY(!main->Cash->cellCheck(1));
        QCOMPARE(row.at(7), QStringLiteral("Utilities"));
        QCOMPARE(row.at(8), secondsKey(QDate(2026, 3, 15)));
        QCOMPARE(row.at(9), QString());
        QCOMPARE(row.at(10), QStringLiteral("J-7"));
        QCOMPARE(row.mid(11, 2), street);
        QCOMPARE(main->CashBalance->text(), balance);
        QVERIFY(main->Changed);
        QCOMPARE(main->Cash->listIndex(), 1);
        // Cleared for the next item on the same date.
        QCOMPARE(w->DescriptionField->currentText(), QString());
        QCOMPARE(w->CheckAmt->text(), QString());
        QCOMPARE(w->TitleField->text(), QString());
        QCOMPARE(w->JobRef->text(), QString());
        QVERIFY(!w->CheckBox1->isChecked());
        QCOMPARE(w->DateField->text(), QStringLiteral("3/15/2026"));
        QCOMPARE(w->PopupMenu1->currentText(), kind);
        // Only checks count upwards. The other kinds carry a word, for which toInt would give 0,
        // so they are left out of this comparison.
        if (kind == u"Chk") QCOMPARE(w->RefField->text(), QString::number(ref.toInt() + 1));
        QVERIFY(!w->EnterButton->isEnabled() && !w->CancelButton->isEnabled() &&
                !w->DeleteButton->isEnabled());
    }

    // Shows that one label serves two balances. With the bank button on, only rows marked as
    // cleared count; with it off, all rows do. Posting must refresh the label in whichever mode is
    // set.
    void balanceFollowsTheBankButton() {
        LedgerWindow* main = LedgerWindow::instance();
        App::instance()->currencySymbol = QStringLiteral("$ ");
        addBankRow("3/1/2026", "Opening", "Dep", "3000", "", "1000.00", "Capital", {}, {}, true);
        addBankRow("3/2/2026", "Uncleared", "Dep", "4100", "", "50.00", "Sales");
        main->BankButton->setChecked(true);
        EntryWindow* w = EntryWindow::blankOpening();
        fillItem(w, QStringLiteral("Landlord"), QStringLiteral("6100"), QStringLiteral("Rent Expense"),
                 QStringLiteral("100"));
        w->RefField->setText(QStringLiteral("1001"));
        w->EnterButton_Pressed();
        // The new row is not cleared yet: the bank balance counts only the opening deposit.
        QCOMPARE(main->CashBalance->text(), QStringLiteral("Bank Balance:  $ 1,000.00"));
        main->BankButton->setChecked(false);
        fillItem(w, QStringLiteral("Landlord"), QStringLiteral("6100"), QStringLiteral("Rent Expense"),
                 QStringLiteral("100"));
        w->EnterButton_Pressed();
        // All four rows count now: 1,000.00 + 50.00 - 100.00 - 100.00 = 850.00. The button was
        // switched by setChecked alone, and the second posting brings the label into the new mode.
        QCOMPARE(main->CashBalance->text(), QStringLiteral("Cash Balance:  $ 850.00"));
    }

    // Follows the chart through three cases of Enter: an unknown account turned down, the same
    // account created, and a known account left as it is. The accounts are counted after each
    // step, so an account added twice or too early would show.
    void accountUpkeepOnEnter() {
        EntryWindow* w = EntryWindow::blankOpening();
        w->RefField->setText(QStringLiteral("1"));
        // A new account is asked about first: Cancel (the default, so Return too) keeps the
        // item for the number to be mended, with nothing posted and the focus on the
        // account; Create adds it to the chart, in its place by number, with the typed title.
        fillItem(w, QStringLiteral("Hardware Co"), QStringLiteral("6300"), QStringLiteral("Repairs"),
                 QStringLiteral("10"));
        // The returned string is filled when the question appears, so it is read after the
        // handler. It holds the question, a bar and the word Cancel. That word is the same in the
        // tests that answer with OK, so it does not tell which button was pressed.
        auto asked = answerNewAccount(QString());
        w->EnterButton_Pressed();
        QCOMPARE(*asked, QStringLiteral("The account 6300 \"Repairs\" does not exist. Create it?|Cancel"));
        QCOMPARE(chartAccounts().size(), kChart.size());
        QCOMPARE(LedgerWindow::instance()->Cash->rowCount(), 0);
        QCOMPARE(w->AccountField->currentText(), QStringLiteral("6300"));
        QCOMPARE(w->focusWidget(), w->AccountField);
        // The item is not typed again. The refusal left all of it in the window, so a second Enter
        // with a different answer is enough to post it.
        asked = answerNewAccount(QStringLiteral("OKButton"));
        w->EnterButton_Pressed();
        QVERIFY(!asked->isEmpty());
        QCOMPARE(LedgerWindow::instance()->Cash->rowCount(), 1);
        QCOMPARE(chartAccounts().size(), kChart.size() + 1);
        // 6300 follows 6200, the highest number in kChart, so its place by number is the end of
        // the list.
        QCOMPARE(chartAccounts().last().number, QStringLiteral("6300"));
        QCOMPARE(chartAccounts().last().title, QStringLiteral("Repairs"));
        // A known account is found, and Enter does not retitle it after a title typed in
        // other letter case.
        setChart(kChart + QList<Account>{{"1500", "Advances"}});
        // The typed title differs from the chart's only in its capital letter, so the two count as
        // the same title. The chart keeps "Advances", while the posted row takes the title as
        // typed, "advances".
        fillItem(w, QStringLiteral("Staff"), QStringLiteral("1500"), QStringLiteral("advances"),
                 QStringLiteral("5"));
        w->RefField->setText(QStringLiteral("2"));
        w->EnterButton_Pressed();
        QCOMPARE(chartAccounts().size(), kChart.size() + 1);
        QCOMPARE(chartAccounts().last().title, QStringLiteral("Advances"));
        QCOMPARE(cashRow(1).at(7), QStringLiteral("advances"));
    }

    // ------------------------------------------------------------ completeness and refusals

    void blankCheckMessages_data() {
        // The numbers used below are positions in this list. Position 5, the deposit, is empty
        // even in the complete item, because one amount is enough, so no case leaves it out.
        QTest::addColumn<QStringList>("fields"); // date, ref, name, account, check, deposit, title
        QTest::addColumn<QString>("message");
        const QStringList full{"3/5/2026", "1001", "Landlord", "6100", "900", "", "Rent Expense"};
        // Works on a copy, so full stays complete for the cases that follow. It captures by
        // reference, which holds because the lambda is used only while full exists.
        auto without = [&](int i) {
            QStringList f = full;
            f[i].clear();
            return f;
        };
        QTest::newRow("complete") << full << "";
        QTest::newRow("date") << without(0) << "Enter a Date for this Entry.";
        QTest::newRow("reference") << without(1) << "Enter a Reference for this Entry.";
        QTest::newRow("description") << without(2) << "Enter a Description for this Entry.";
        QTest::newRow("account") << without(3) << "Enter a Account Number for this Entry.";
        QTest::newRow("amount") << without(4) << "Enter a Check or Deposit Amount for this Entry.";
        QTest::newRow("title") << without(6) << "Enter an Account Title for this Entry.";
        // With two fields missing, one message is shown, and it names the date, so the date is
        // checked before the reference.
        QStringList both = without(0);
        both[1].clear();
        QTest::newRow("date before reference") << both << "Enter a Date for this Entry.";
        // The title stays "Rent Expense", which belongs to 6100, while the number becomes 6200.
        // Nothing is blank, yet the item counts as incomplete because the title names another
        // account.
        QStringList other = full;
        other[3] = QStringLiteral("6200");
        QTest::newRow("title of another account")
            << other << "Another account already uses this Account Title.";
        QStringList blanks = full;
        blanks[2] = QStringLiteral("  ");
        QTest::newRow("blanks count as text") << blanks << "";
    }
    // Checks that checkForBlanks returns its verdict, leaves the reason in errMsg and sets the
    // buttons, all in one call. The title is written after the name and the account so that their
    // look-ups cannot replace the text under test. For a complete item errMsg is not compared.
    void blankCheckMessages() {
        QFETCH(QStringList, fields);
        QFETCH(QString, message);
        EntryWindow* w = EntryWindow::blankOpening();
        w->DescriptionField->setEditText(fields[2]);
        w->AccountField->setEditText(fields[3]);
        w->CheckAmt->setText(fields[4]);
        w->DepAmt->setText(fields[5]);
        w->TitleField->setText(fields[6]);
        w->DateField->setText(fields[0]);
        w->RefField->setText(fields[1]);
        const bool complete = w->checkForBlanks();
        QCOMPARE(complete, message.isEmpty());
        if (!complete) QCOMPARE(w->errMsg, message);
        QCOMPARE(w->EnterButton->isEnabled(), complete);
        QCOMPARE(w->CancelButton->isEnabled(), complete);
    }

    // For a new item Cancel goes grey together with Enter while something is missing. In replace
    // mode it must stay usable, because it is the way out of editing a posted row whether or not
    // the fields are complete.
    void incompleteReplaceKeepsCancel() {
        addBankRow("3/1/2026", "Landlord", "1001", "6100", "900.00", "", "Rent Expense");
        EntryWindow* w = EntryWindow::replaceOpening(0);
        QVERIFY(w->EnterButton->isEnabled() && w->CancelButton->isEnabled());
        w->CheckAmt->clear();
        QVERIFY(!w->EnterButton->isEnabled());
        QVERIFY(w->CancelButton->isEnabled());
    }

    // A refused item must come through untouched. The number 2000 is far from the 1002 that would
    // be proposed after check 1001, so a field filled anew would be noticed. The account is not
    // typed at all: the name brought 6100 from the posted row.
    void refusedEnterKeepsTheTypedReference() {
        addBankRow("3/1/2026", "Landlord", "1001", "6100", "900.00", "", "Rent Expense");
        EntryWindow* w = EntryWindow::blankOpening();
        w->RefField->setText(QStringLiteral("2000"));
        w->DescriptionField->setEditText(QStringLiteral("Landlord"));
        w->CheckAmt->clear();
        QString shown;
        noteNext(&shown);
        // The handler is called directly, since a click on a button that is disabled for an
        // incomplete item would do nothing. Enter therefore has to make its own check and show the
        // reason.
        w->EnterButton_Pressed();
        QCOMPARE(shown, QStringLiteral("Enter a Check or Deposit Amount for this Entry."));
        QCOMPARE(LedgerWindow::instance()->Cash->rowCount(), 1);
        QVERIFY(!LedgerWindow::instance()->Changed);
        QCOMPARE(w->RefField->text(), QStringLiteral("2000"));
        QCOMPARE(w->DescriptionField->currentText(), QStringLiteral("Landlord"));
        QCOMPARE(w->AccountField->currentText(), QStringLiteral("6100"));
    }

    void unpostableValuesAreRefused_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("message");
        // What the field shows once left: a number in "######0.00", anything else (and an
        // amount beyond the book) as typed.
        QTest::addColumn<QString>("left");
        QTest::newRow("date not a date") << "3/45/2026"
                                         << "10"
                                         << "Enter a valid Date for this Entry."
                                         << "10.00";
        QTest::newRow("date words") << "tomorrow"
                                    << "10"
                                    << "Enter a valid Date for this Entry."
                                    << "10.00";
        QTest::newRow("negative check") << "3/5/2026"
                                        << "-10.00"
                                        << "A Check or Deposit Amount cannot be negative."
                                        << "-10.00";
        // Parentheses are read as a minus sign, as in the balances. (10.00) is a number, -10.00,
        // so it gets the message about negative amounts and is rewritten as -10.00 when the field
        // is left.
        QTest::newRow("parenthesised check") << "3/5/2026"
                                             << "(10.00)"
                                             << "A Check or Deposit Amount cannot be negative."
                                             << "-10.00";
        // This is an amount, but one too large, so it has its own message. It is left as typed
        // instead of being put into the mask.
        QTest::newRow("check beyond the book") << "3/5/2026"
                                               << "999999999999999"
                                               << "The Check Amount is more than the book can hold."
                                               << "999999999999999";
        QTest::newRow("check beyond, grouped") << "3/5/2026"
                                               << "$1,000,000,000,000,000"
                                               << "The Check Amount is more than the book can hold."
                                               << "$1,000,000,000,000,000";
        // The exponent form is refused as text. 1e14 would be 100,000,000,000,000 if it were read
        // as a number, but the message says that it is not an amount, not that it is too large.
        QTest::newRow("check by exponent") << "3/5/2026"
                                           << "1e14"
                                           << "The Check Amount \"1e14\" is not an amount."
                                           << "1e14";
        QTest::newRow("check in words") << "3/5/2026"
                                        << "abc"
                                        << "The Check Amount \"abc\" is not an amount."
                                        << "abc";
        // A comma may only set off groups of three digits, as in the grouped amount above. 10,5
        // has one digit after the comma, and is refused instead of being read as 105 or 10.5.
        QTest::newRow("check with a comma for a point") << "3/5/2026"
                                                        << "10,5"
                                                        << "The Check Amount \"10,5\" is not an amount."
                                                        << "10,5";
        // The group after the comma has three digits, but the group before it is only a zero, so
        // 0,500 is not taken as 500 either.
        QTest::newRow("a first group of zeros") << "3/5/2026"
                                                << "0,500"
                                                << "The Check Amount \"0,500\" is not an amount."
                                                << "0,500";
        // Zero passes as a number and keeps its text in the mask, but an item must move money, so
        // it is refused with a message of its own.
        QTest::newRow("check at zero") << "3/5/2026"
                                       << "0.00"
                                       << "A Check or Deposit Amount must be above zero."
                                       << "0.00";
    }
    // Enter and leaving a field are two separate steps. Enter refuses the value and leaves the
    // text exactly as typed, so check is compared first. Only amount_FocusLost may rewrite the
    // field, and left is what it shows after that.
    void unpostableValuesAreRefused() {
        QFETCH(QString, date);
        QFETCH(QString, check);
        QFETCH(QString, message);
        QFETCH(QString, left);
        EntryWindow* w = EntryWindow::blankOpening();
        w->RefField->setText(QStringLiteral("1001"));
        w->DateField->setText(date);
        fillItem(w, QStringLiteral("Landlord"), QStringLiteral("6100"), QStringLiteral("Rent Expense"),
                 check);
        QString shown;
        noteNext(&shown);
        w->EnterButton_Pressed();
        QCOMPARE(shown, message);
        QCOMPARE(LedgerWindow::instance()->Cash->rowCount(), 0);
        QCOMPARE(w->DateField->text(), date);
        QCOMPARE(w->CheckAmt->text(), check);
        QCOMPARE(w->RefField->text(), QStringLiteral("1001"));
        // The window stays usable: the item can be mended and entered, or cancelled.
        QVERIFY(w->EnterButton->isEnabled() && w->CancelButton->isEnabled());
        // Leaving the field says nothing: a number shows in the mask, anything else stays
        // as typed for Enter to refuse.
        noteNext(&shown);
        w->amount_FocusLost(w->CheckAmt);
        // The handler queued above is still waiting, which proves that leaving the field raised no
        // notice. It has to be cleared next, or cleanup would count it as an unused answer.
        QCOMPARE(pendingModalActions(), 1);
        clearModalActions();
        QCOMPARE(w->CheckAmt->text(), left);
    }

    // An account of no class, or the bank itself, is refused with a notice that names
    // it; nothing is posted and nothing joins the chart. Entered and replaced alike.
    void accountsABankRowCannotName_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("headline");
        const QString noClass = QStringLiteral("Enter an account number of class 1 to 9.");
        QTest::newRow("leading zero") << "0500" << noClass;
        QTest::newRow("letters") << "Misc" << noClass;
        const QString control = QStringLiteral("Enter the account number without tabs or line breaks.");
        QTest::newRow("a tab") << "61\t00" << control;
        QTest::newRow("a line break") << "6100\n" << control;
        QTest::newRow("the bank account") << "101"
                                          << "Enter the account on the other side of the bank item.";
    }
    // Runs the same refusal twice, first on a new item with an empty journal and then on a posted
    // row opened for replacing. The number of accounts is taken at the start, so an account added
    // by either path would show.
    void accountsABankRowCannotName() {
        QFETCH(QString, account);
        QFETCH(QString, headline);
        const int accounts = int(chartAccounts().size());
        // The rows argument is the count expected to stay: 0 for the new item, 1 once a row has
        // been seeded. The title is written after the account because 101 is a known number and
        // would bring the title Cash with it.
        auto refused = [&](EntryWindow* w, int rows) {
            w->AccountField->setEditText(account);
            w->TitleField->setText(QStringLiteral("Other"));
            QString line1, line2;
            whenModal([&](QWidget* n) {
                line1 = labelText(n, QStringLiteral("StaticText1"));
                line2 = labelText(n, QStringLiteral("StaticText2"));
                click(n, QStringLiteral("OKButton"));
            });
            w->EnterButton_Pressed();
            QCOMPARE(line1, headline);
            // The second line must quote the text in full, which holds for the tab and the line
            // break too.
            QVERIFY2(line2.contains(u'"' + account + u'"'), qPrintable(line2));
            QCOMPARE(LedgerWindow::instance()->Cash->rowCount(), rows);
            QCOMPARE(int(chartAccounts().size()), accounts);
        };
        EntryWindow* w = EntryWindow::blankOpening();
        w->RefField->setText(QStringLiteral("1001"));
        fillItem(w, QStringLiteral("Landlord"), account, QStringLiteral("Other"), QStringLiteral("88.01"));
        refused(w, 0);
        // The refused item is still typed in: closing asks before it lets it go.
        answerNext(QStringLiteral("OKButton"));
        w->close();
        // A zero here shows that closing did ask and used up the answer. The item had been
        // refused, not posted, so it still counted as work that could be lost.
        QCOMPARE(pendingModalActions(), 0);

        addBankRow("3/1/2026", "Landlord", "1001", "6100", "900.00", "", "Rent Expense");
        w = EntryWindow::replaceOpening(0);
        refused(w, 1);
        QCOMPARE(cashRow(0).at(3), QStringLiteral("6100"));
    }

    // A number whose first character is its class is an account, whatever follows: it
    // posts and joins the chart.
    void accountNumbersBeyondDigitsPost_data() {
        QTest::addColumn<QString>("account");
        QTest::newRow("a letter after") << "6100A";
        QTest::newRow("a decimal point") << "1010.1";
        QTest::newRow("a hyphen") << "4000-01";
        QTest::newRow("a blank inside") << "61 00";
    }
    // The counterpart of the refusals above. Only the first character has to be a digit from 1 to
    // 9, so 6100A and "61 00" go through like any new number, and the row keeps the text
    // unchanged.
    void accountNumbersBeyondDigitsPost() {
        QFETCH(QString, account);
        EntryWindow* w = EntryWindow::blankOpening();
        w->DateField->setText(QStringLiteral("3/15/2026"));
        w->RefField->setText(QStringLiteral("1001"));
        fillItem(w, QStringLiteral("Landlord"), account, QStringLiteral("Other"), QStringLiteral("88.01"));
        // The question about the new account, then no notice.
        const auto asked = answerNewAccount(QStringLiteral("OKButton"));
        QString shown;
        noteNext(&shown);
        w->EnterButton_Pressed();
        QCOMPARE(*asked, QStringLiteral("The account ") + account +
                             QStringLiteral(" \"Other\" does not exist. Create it?|Cancel"));
        // The string was never written to, so the question about the account was the only window
        // to appear. The notice handler is then dropped, as nothing used it.
        QCOMPARE(shown, QString());
        clearModalActions();
        QCOMPARE(LedgerWindow::instance()->Cash->rowCount(), 1);
        QCOMPARE(cashRow(0).at(3), account);
        const QList<Account> chart = chartAccounts();
        // The whole chart is searched because the new account's place depends on its number.
        // 4000-01 belongs before 4100, for instance, so looking at the last entry would not do.
        QVERIFY(std::any_of(chart.cbegin(), chart.cend(), [&account](const Account& a) {
            return a.number == account && a.title == u"Other";
        }));
    }

    void depositInWordsIsRefused() {
        EntryWindow* w = EntryWindow::blankOpening();
        // The kind is set before the amounts, and the check amount passed on the next line is
        // empty, so only the deposit can cause the refusal.
        w->PopupMenu1->setCurrentText(QStringLiteral("Dep"));
        fillItem(w, QStringLiteral("Customer"), QStringLiteral("4100"), QStringLiteral("Sales"), QString(),
                 QStringLiteral("abc"));
        // Leaving the field says nothing; Enter refuses the text, once.
        QString shown;
        noteNext(&shown);
        w->amount_FocusLost(w->DepAmt);
        QCOMPARE(pendingModalActions(), 1);
        clearModalActions();
        QCOMPARE(w->DepAmt->text(), QStringLiteral("abc"));
        noteNext(&shown);
        w->EnterButton_Pressed();
        QCOMPARE(shown, QStringLiteral("The Deposit Amount \"abc\" is not an amount."));
        QCOMPARE(LedgerWindow::instance()->Cash->rowCount(), 0);
        QVERIFY(w->EnterButton->isEnabled() && w->CancelButton->isEnabled());
    }

    void firstCheckOfANewBookIsOne() {
        EntryWindow* w = EntryWindow::blankOpening();
        QCOMPARE(w->RefField->text(), QStringLiteral("1"));
        fillItem(w, QStringLiteral("Landlord"), QStringLiteral("6100"), QStringLiteral("Rent Expense"),
                 QStringLiteral("900"));
        QVERIFY(w->EnterButton->isEnabled());
    }

    // The kind shown is worked out from the posted row. The words Dep and Bnk name it directly.
    // The row with reference 77 has a number like a check, but its amount is a deposit, so it
    // opens as Dep, and the field must still show 77 and not the word.
    void reEditShowsTheKindAndReplaceHighlightsTheRow() {
        addBankRow("3/1/2026", "Landlord", "1001", "6100", "900.00", "", "Rent Expense");
        addBankRow("3/2/2026", "Customer", "Dep", "4100", "", "500.00", "Sales");
        addBankRow("3/3/2026", "Bank fee", "Bnk", "6100", "5.00", "", "Rent Expense");
        addBankRow("3/4/2026", "Customer", "77", "4100", "", "20.00", "Sales");
        EntryWindow* w = EntryWindow::replaceOpening(1);
        QCOMPARE(w->PopupMenu1->currentText(), QStringLiteral("Dep"));
        QCOMPARE(w->RefField->text(), QStringLiteral("Dep"));
        w = EntryWindow::replaceOpening(2);
        QCOMPARE(w->PopupMenu1->currentText(), QStringLiteral("Bnk"));
        w = EntryWindow::replaceOpening(3);
        QCOMPARE(w->PopupMenu1->currentText(), QStringLiteral("Dep"));
        QCOMPARE(w->RefField->text(), QStringLiteral("77"));
        // Row 1 is opened again after rows 2 and 3, so the replacement must go to the row opened
        // last. Its deposit changes from 500.00 to 550.00 and the selection follows to that row.
        w = EntryWindow::replaceOpening(1);
        w->DepAmt->setText(QStringLiteral("550.00"));
        w->EnterButton_Pressed();
        JnlBox* cash = LedgerWindow::instance()->Cash;
        QCOMPARE(cash->cell(1, JnlBox::Credit), QStringLiteral("550.00"));
        QCOMPARE(cash->listIndex(), 1);
    }

    // ------------------------------------------------------------ kinds, amounts, address

    void kindsProposeReferences() {
        // The lower number comes later here, as when a new checkbook is started. The last check in
        // row order is 2210, so Chk proposes 2211 and not 3001, and the deposit below it is passed
        // over.
        addBankRow("3/1/2026", "Old", "3000", "6100", "1.00", "");
        addBankRow("3/2/2026", "Newer", "2210", "6100", "1.00", "");
        addBankRow("3/3/2026", "Deposit", "Dep", "4100", "", "5.00");
        EntryWindow* w = EntryWindow::blankOpening();
        w->PopupMenu1->setCurrentText(QStringLiteral("POS"));
        QCOMPARE(w->RefField->text(), QStringLiteral("POS"));
        // A new checkbook below the old one goes on from its own last check.
        w->PopupMenu1->setCurrentText(QStringLiteral("Chk"));
        QCOMPARE(w->RefField->text(), QStringLiteral("2211"));
        w->PopupMenu1->setCurrentText(QStringLiteral("Dep"));
        QCOMPARE(w->RefField->text(), QStringLiteral("Dep"));
        // Emptying the journal while the window is open shows that the number is worked out again
        // at each change of kind. The kind is Dep at this point, so choosing Chk is a real change,
        // and with no check left the proposal is 1.
        LedgerWindow::instance()->Cash->deleteAllRows();
        w->PopupMenu1->setCurrentText(QStringLiteral("Chk"));
        QCOMPARE(w->RefField->text(), QStringLiteral("1"));
    }

    // An item holds a check or a deposit, not both, so writing one empties the other, whichever
    // comes second: 2 as a deposit removes the 15.00, then 7 as a check removes the 2. This
    // happens on setText, without keystrokes. The two-decimal form appears only once the field is
    // left.
    void amountsExcludeEachOther() {
        EntryWindow* w = EntryWindow::blankOpening();
        w->CheckAmt->setText(QStringLiteral("15.00"));
        w->DepAmt->setText(QStringLiteral("2"));
        QCOMPARE(w->CheckAmt->text(), QString());
        w->CheckAmt->setText(QStringLiteral("7"));
        QCOMPARE(w->DepAmt->text(), QString());
        w->CheckAmt_FocusLost();
        QCOMPARE(w->CheckAmt->text(), QStringLiteral("7.00"));
        w->CheckAmt->setText(QStringLiteral("12.5"));
        w->CheckAmt_FocusLost();
        QCOMPARE(w->CheckAmt->text(), QStringLiteral("12.50"));
        w->CheckAmt->clear();
        // An empty amount stays empty when the field is left. Were it turned into 0.00, an
        // untouched field would look like an amount.
        w->CheckAmt_FocusLost();
        QCOMPARE(w->CheckAmt->text(), QString());
        QCOMPARE(w->DepAmt->text(), QString());
    }

    // Ticking the mail box looks the payee up in the bank rows, ignoring letter case. Of the two
    // Jones Oil rows the later one has no address, so the address must come from the January row.
    // Its two cells become two lines of the field, and clearing the tick empties and disables the
    // field.
    void mailAddressLookup() {
        addBankRow("1/5/2026", "Jones Oil", "1001", "6200", "10.00", "", "Utilities", "5 Oak Rd", "Riverton");
        addBankRow("2/5/2026", "Jones Oil", "1002", "6200", "10.00", "", "Utilities");
        EntryWindow* w = EntryWindow::blankOpening();
        w->DescriptionField->setEditText(QStringLiteral("jones oil"));
        w->CheckBox1->setChecked(true);
        QVERIFY(w->AddressField->isEnabled());
        QCOMPARE(w->AddressField->toPlainText(), QStringLiteral("5 Oak Rd\nRiverton"));
        w->CheckBox1->setChecked(false);
        QVERIFY(!w->AddressField->isEnabled());
        QCOMPARE(w->AddressField->toPlainText(), QString());
        // A payee without a bank row keeps what the field holds.
        w->DescriptionField->setEditText(QStringLiteral("Nobody"));
        w->AddressField->setPlainText(QStringLiteral("typed"));
        w->CheckBox1->setChecked(true);
        QCOMPARE(w->AddressField->toPlainText(), QStringLiteral("typed"));
    }

    // ------------------------------------------------------------ replace

    void replaceOpeningFillsFromTheRow() {
        // The first row has an address and is not cleared, the second is cleared and has none.
        // Opening them one after the other shows that each field, the mail tick and the Delete
        // button follow the row now opened.
        addBankRow("3/1/2026", "Jones Oil", "1001", "6200", "80.00", "", "Utilities", "5 Oak Rd", "Riverton");
        addBankRow("3/2/2026", "Landlord", "1002", "6100", "900.00", "", "Rent Expense", {}, {}, true);
        LedgerWindow::instance()->Cash->setCell(1, JnlBox::Memo, QStringLiteral("March"));
        EntryWindow* w = EntryWindow::replaceOpening(0);
        QCOMPARE(w->EnterButton->text(), QStringLiteral("Replace"));
        QVERIFY(w->DeleteButton->isEnabled());
        QCOMPARE(w->AddressField->toPlainText(), QStringLiteral("5 Oak Rd\nRiverton"));
        QVERIFY(w->CheckBox1->isChecked());
        // Another row without an address: the earlier address does not stay behind.
        w = EntryWindow::replaceOpening(1);
        QVERIFY(w);
        QCOMPARE(w->DateField->text(), QStringLiteral("3/2/2026"));
        QCOMPARE(w->RefField->text(), QStringLiteral("1002"));
        QCOMPARE(w->DescriptionField->currentText(), QStringLiteral("Landlord"));
        QCOMPARE(w->AccountField->currentText(), QStringLiteral("6100"));
        QCOMPARE(w->CheckAmt->text(), QStringLiteral("900.00"));
        QCOMPARE(w->TitleField->text(), QStringLiteral("Rent Expense"));
        QCOMPARE(w->JobRef->text(), QStringLiteral("March"));
        QVERIFY(!w->CheckBox1->isChecked());
        QCOMPARE(w->AddressField->toPlainText(), QString());
        // A cleared row cannot be deleted.
        QVERIFY(!w->DeleteButton->isEnabled());
        QVERIFY(w->EnterButton->isEnabled() && w->CancelButton->isEnabled());
    }

    void replaceActsOnTheKeptRow_data() {
        // The number selects what happens to the journal between opening the row and pressing
        // Enter. The selection is moved in all three cases, so case 0 is that move alone.
        QTest::addColumn<int>("change"); // 0 selection moved, 1 row inserted above, 2 rows reordered
        QTest::newRow("selection moved") << 0;
        QTest::newRow("row inserted above") << 1;
        QTest::newRow("rows rewritten in another order") << 2;
    }
    // The window must keep hold of the row it opened, not of an index or the selection. The
    // Landlord row starts at index 1. It is still there in case 0, is pushed to 2 by a row
    // inserted above, and reaches 0 when the two rows are reversed.
    void replaceActsOnTheKeptRow() {
        QFETCH(int, change);
        LedgerWindow* main = LedgerWindow::instance();
        addBankRow("3/1/2026", "Power Co", "1001", "6200", "80.00", "", "Utilities");
        addBankRow("3/2/2026", "Landlord", "1002", "6100", "900.00", "", "Rent Expense", "9 Elm St",
                   "Oldtown", true);
        main->Cash->setCell(1, JnlBox::Taxable, QStringLiteral("T"));
        EntryWindow* w = EntryWindow::replaceOpening(1);
        w->DateField->setText(QStringLiteral("3/3/2026"));
        w->CheckAmt->setText(QStringLiteral("950"));
        w->CheckBox1->setChecked(false);
        main->Cash->setListIndex(0);
        int expected = 1;
        if (change == 1) {
            main->Cash->insertRow(0, {"2/1/2026", "Earlier", "999", "6200", "1.00", "", "Bank", "Utilities"});
            expected = 2;
        } else if (change == 2) {
            // Writes the same two rows back in reverse through the model. The kept row must be
            // recognised after every row has been rewritten, not only after single insertions.
            QVector<ListRow> rows = main->Cash->model()->rows();
            std::reverse(rows.begin(), rows.end());
            main->Cash->model()->replaceAll(rows);
            expected = 0;
        }
        // Takes the neighbour that must not change: index 1 when the target is 0, otherwise the
        // row just above it. In every case this is the Power Co row.
        const QStringList untouched = cashRow(expected == 0 ? 1 : expected - 1);
        w->EnterButton_Pressed();
        const QStringList row = cashRow(expected);
        QCOMPARE(row.at(0), QStringLiteral("3/3/2026"));
        QCOMPARE(row.at(4), QStringLiteral("950.00"));
        QCOMPARE(row.at(8), secondsKey(QDate(2026, 3, 3)));
        // Replacing rewrites what the window shows and keeps what it does not: the taxable mark
        // and the cleared mark stay. The address is shown, and its box was unticked, so both
        // address cells are emptied.
        QCOMPARE(row.at(9), QStringLiteral("T"));
        QVERIFY(main->Cash->cellCheck(expected));
        QCOMPARE(row.mid(11, 2), (QStringList{"", ""}));
        QCOMPARE(cashRow(expected == 0 ? 1 : expected - 1), untouched);
        QCOMPARE(w->EnterButton->text(), QStringLiteral("Enter"));
        QVERIFY(main->Changed);
    }

    // When the row has gone, Enter must not fall back to the selected row or add a new one. Row 0
    // is selected on purpose, so a replacement that went by the selection would overwrite it. The
    // typed 950 stays in the window.
    void replaceOfAVanishedRowChangesNothing() {
        LedgerWindow* main = LedgerWindow::instance();
        addBankRow("3/1/2026", "Power Co", "1001", "6200", "80.00", "", "Utilities");
        addBankRow("3/2/2026", "Landlord", "1002", "6100", "900.00", "", "Rent Expense");
        EntryWindow* w = EntryWindow::replaceOpening(1);
        w->CheckAmt->setText(QStringLiteral("950"));
        main->Cash->removeRow(1);
        main->Cash->setListIndex(0);
        const QStringList before = cashRow(0);
        QString shown;
        noteNext(&shown);
        w->EnterButton_Pressed();
        QCOMPARE(shown, QStringLiteral("The bank item being replaced is no longer in the bank journal."));
        QCOMPARE(main->Cash->rowCount(), 1);
        QCOMPARE(cashRow(0), before);
        QVERIFY(!main->Changed);
        QCOMPARE(w->CheckAmt->text(), QStringLiteral("950"));
    }

    // A new title given while replacing renames the account itself. Opening row 1 therefore also
    // changes row 0, which was never opened but uses 6200 as well, along with the chart entry at
    // index 5.
    void replaceRetitlesTheAccount() {
        LedgerWindow* main = LedgerWindow::instance();
        addBankRow("3/1/2026", "Power Co", "1001", "6200", "80.00", "", "Utilities");
        addBankRow("3/2/2026", "Water Co", "1002", "6200", "20.00", "", "Utilities");
        EntryWindow* w = EntryWindow::replaceOpening(1);
        w->TitleField->setText(QStringLiteral("Utility Bills"));
        w->EnterButton_Pressed();
        QCOMPARE(chartAccounts().at(5).title, QStringLiteral("Utility Bills"));
        QCOMPARE(main->Cash->cell(0, JnlBox::Title), QStringLiteral("Utility Bills"));
        QCOMPARE(main->Cash->cell(1, JnlBox::Title), QStringLiteral("Utility Bills"));
        // The same title in another letter case changes nothing else.
        w = EntryWindow::replaceOpening(0);
        w->TitleField->setText(QStringLiteral("utility bills"));
        w->EnterButton_Pressed();
        QCOMPARE(chartAccounts().at(5).title, QStringLiteral("Utility Bills"));
        QCOMPARE(main->Cash->cell(1, JnlBox::Title), QStringLiteral("Utility Bills"));
    }

    // ------------------------------------------------------------ delete

    void deleteRemovesTheKeptRowAndItsQueuedChecks() {
        // Deleting a bank row also takes its checks out of the print queue. An entry there reads
        // date;reference;name, and the first entry is a blank that has to stay. The Landlord check
        // is queued twice, with another between, so both copies must go and the Power Co one must
        // remain.
        LedgerWindow* main = LedgerWindow::instance();
        addBankRow("3/1/2026", "Power Co", "2209", "6200", "80.00", "", "Utilities");
        addBankRow("3/2/2026", "Landlord", "2210", "6100", "900.00", "", "Rent Expense");
        main->checkList = QStringList{QString(), "3/2/2026;2210;Landlord", "3/1/2026;2209;Power Co",
                                      "3/2/2026;2210;Landlord"};
        main->BankButton->setChecked(true);
        EntryWindow* w = EntryWindow::replaceOpening(1);
        // Neither the selection nor an edited reference decides what goes.
        main->Cash->setListIndex(0);
        // The typed reference now matches the other row. If the field were used to find the row or
        // its queued checks, 2209 would go. The values of the posted row count instead, so 2210
        // goes.
        w->RefField->setText(QStringLiteral("2209"));
        answerNext(QStringLiteral("Delete"));
        w->DeleteButton_Pressed();
        QCOMPARE(main->Cash->rowCount(), 1);
        QCOMPARE(main->Cash->cell(0, JnlBox::Ref), QStringLiteral("2209"));
        QCOMPARE(main->checkList, (QStringList{QString(), "3/1/2026;2209;Power Co"}));
        // The list holds two entries but the label says 1, because the leading blank is not a
        // check to print.
        QCOMPARE(main->ChecksToPrint->text(), QStringLiteral("1"));
        QVERIFY(!main->ChecksToPrint->isHidden() && !main->TheDot->isHidden());
        QVERIFY(main->Changed);
        QVERIFY(main->CashBalance->text().startsWith(QStringLiteral("Bank Balance:")));
        QVERIFY(!EntryWindow::existing());

        // The last queued check going hides the indicators.
        w = EntryWindow::replaceOpening(0);
        answerNext(QStringLiteral("Delete"));
        w->DeleteButton_Pressed();
        QCOMPARE(main->checkList, QStringList{QString()});
        QVERIFY(main->ChecksToPrint->isHidden() && main->TheDot->isHidden());
    }

    // Three ways for a delete to change nothing, with different ends for the window. Turning down
    // the question closes it, while a missing row or a new item brings a notice and leaves it
    // open.
    void deleteCancelledOrWithNothingToDelete() {
        LedgerWindow* main = LedgerWindow::instance();
        addBankRow("3/1/2026", "Power Co", "2209", "6200", "80.00", "", "Utilities");
        addBankRow("3/2/2026", "Landlord", "2210", "6100", "900.00", "", "Rent Expense");
        EntryWindow* w = EntryWindow::replaceOpening(1);
        answerNext(QStringLiteral("Cancel"));
        w->DeleteButton_Pressed();
        QCOMPARE(main->Cash->rowCount(), 2);
        QVERIFY(!main->Changed);
        QVERIFY(!EntryWindow::existing());

        // The kept row is gone: said so, nothing changes, the window stays.
        w = EntryWindow::replaceOpening(1);
        main->Cash->removeRow(1);
        // Two windows follow each other here, the question and then the notice, and the answers
        // are used in the order they were queued. The row is looked for only after the user has
        // confirmed.
        answerNext(QStringLiteral("Delete"));
        QString shown;
        noteNext(&shown);
        w->DeleteButton_Pressed();
        QCOMPARE(shown, QStringLiteral("The bank item is no longer in the bank journal."));
        QCOMPARE(main->Cash->rowCount(), 1);
        QVERIFY(!main->Changed);
        QVERIFY(EntryWindow::existing());

        // A new item has nothing to delete.
        w = EntryWindow::blankOpening();
        noteNext(&shown);
        w->DeleteButton_Pressed();
        // Only the notice was queued, so a new item is turned away without first asking whether to
        // delete it.
        QCOMPARE(shown, QStringLiteral("There is no posted bank item to delete."));
        QCOMPARE(main->Cash->rowCount(), 1);
        QVERIFY(!main->Changed);
        QVERIFY(EntryWindow::existing());
    }

    // ------------------------------------------------------------ cancel and openings

    void cancelInBothModes() {
        // Cancel works differently by mode. For a new item it empties the fields, keeps the date
        // and leaves the window open; for a posted row it closes the window. The row keeps its
        // 900.00, since the typed 1 was never written to it.
        addBankRow("3/2/2026", "Landlord", "2210", "6100", "900.00", "", "Rent Expense");
        EntryWindow* w = EntryWindow::blankOpening();
        w->DateField->setText(QStringLiteral("3/9/2026"));
        fillItem(w, QStringLiteral("Shop"), QStringLiteral("6200"), QStringLiteral("Utilities"),
                 QStringLiteral("3"));
        w->JobRef->setText(QStringLiteral("J1"));
        w->CancelButton_Pressed();
        QCOMPARE(w->DescriptionField->currentText(), QString());
        QCOMPARE(w->AccountField->currentText(), QString());
        QCOMPARE(w->CheckAmt->text(), QString());
        QCOMPARE(w->TitleField->text(), QString());
        QCOMPARE(w->DateField->text(), QStringLiteral("3/9/2026"));
        // The memo goes with the rest of the item.
        QCOMPARE(w->JobRef->text(), QString());
        QVERIFY(!w->EnterButton->isEnabled() && !w->CancelButton->isEnabled());
        w = EntryWindow::replaceOpening(0);
        w->CheckAmt->setText(QStringLiteral("1"));
        w->CancelButton_Pressed();
        QVERIFY(!EntryWindow::existing());
        QCOMPARE(cashRow(0).at(4), QStringLiteral("900.00"));
    }

    // Discarding an item by Escape empties every field of it, the memo and the address too;
    // the date and the check number stay for the next item.
    void escapeDiscardsTheWholeItem() {
        EntryWindow* w = EntryWindow::blankOpening();
        const QString ref = w->RefField->text();
        w->DateField->setText(QStringLiteral("3/9/2026"));
        fillItem(w, QStringLiteral("Shop"), QStringLiteral("6200"), QStringLiteral("Utilities"),
                 QStringLiteral("3"));
        w->JobRef->setFocus();
        QTest::keyClicks(w->JobRef, QStringLiteral("Paint for the hall"));
        w->CheckBox1->setChecked(true);
        w->AddressField->setPlainText(QStringLiteral("1 Main St"));
        answerNext(QStringLiteral("OKButton"));
        QTest::keyClick(w->JobRef, Qt::Key_Escape);
        // The answer was used, so Escape did ask first. The next check shows that it cleared the
        // item without closing the window.
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY(EntryWindow::existing());
        for (const QString& text :
             {w->DescriptionField->currentText(), w->AccountField->currentText(), w->CheckAmt->text(),
              w->DepAmt->text(), w->TitleField->text(), w->JobRef->text(), w->AddressField->toPlainText()})
            QCOMPARE(text, QString());
        QVERIFY(!w->CheckBox1->isChecked());
        QCOMPARE(w->DateField->text(), QStringLiteral("3/9/2026"));
        QCOMPARE(w->RefField->text(), ref);
        // Nothing is left to ask about.
        QVERIFY(w->close());
    }

    // blankOpening returns the window, or null if the user chooses to keep the item in it, so a
    // caller has to allow for null. The question depends on changes made by the user: a posted row
    // just opened and left alone gives way without one.
    void blankOpeningAsksAboutUnpostedWork() {
        addBankRow("3/2/2026", "Landlord", "2210", "6100", "900.00", "", "Rent Expense");
        EntryWindow* w = EntryWindow::replaceOpening(0);
        // An opened row that was not changed is no work of the user's.
        QVERIFY(EntryWindow::blankOpening());
        QCOMPARE(w->EnterButton->text(), QStringLiteral("Enter"));
        QCOMPARE(w->DescriptionField->currentText(), QString());
        // The blank item takes its number from the journal, one above the posted 2210, not from
        // the row that was open before.
        QCOMPARE(w->RefField->text(), QStringLiteral("2211"));

        fillItem(w, QStringLiteral("Shop"), QStringLiteral("6200"), QStringLiteral("Utilities"),
                 QStringLiteral("3"));
        QString question;
        whenModal([&](QWidget* d) {
            question = labelText(d, QStringLiteral("StaticText1"));
            click(d, QStringLiteral("CancelButton"));
        });
        QVERIFY(!EntryWindow::blankOpening());
        QCOMPARE(question, QStringLiteral("Do you wish to discard this entry?"));
        QCOMPARE(w->DescriptionField->currentText(), QStringLiteral("Shop"));

        // The question's close box counts as Cancel.
        closeNextByCloseBox();
        QVERIFY(!EntryWindow::blankOpening());
        QCOMPARE(w->DescriptionField->currentText(), QStringLiteral("Shop"));

        answerNext(QStringLiteral("OKButton"));
        // Discarding empties the window already open and returns it again, so the pointer held
        // here stays the right one.
        QCOMPARE(EntryWindow::blankOpening(), w);
        QCOMPARE(w->DescriptionField->currentText(), QString());
        QCOMPARE(w->CheckAmt->text(), QString());
    }

    // ------------------------------------------------------------ look-ups

    void accountLookups() {
        // The accounts are chosen so that 101 is both a complete number and the beginning of 1010,
        // and so that two accounts share the title Supplies. Typing 10 finds 101, 1010 and 102,
        // three entries, but fills in no title because no account is numbered exactly 10.
        setChart({{"101", "Cash"},
                  {"1010", "Savings"},
                  {"102", "Checking"},
                  {"5100", "Supplies"},
                  {"5101", "Supplies"}});
        EntryWindow* w = EntryWindow::blankOpening();
        w->AccountField->setEditText(QStringLiteral("10"));
        QCOMPARE(w->AccountField->count(), 3);
        QCOMPARE(w->TitleField->text(), QString());
        // The exact number wins over 1010, which begins with it.
        w->AccountField->setEditText(QStringLiteral("101"));
        QCOMPARE(w->TitleField->text(), QStringLiteral("Cash"));
        QCOMPARE(w->AccountField->itemText(0), QStringLiteral("Cash"));
        QCOMPARE(w->AccountField->itemText(1), QStringLiteral("Savings"));
        // No number begins with the text: the title stays, the list empties.
        w->AccountField->setEditText(QStringLiteral("1019"));
        QCOMPARE(w->TitleField->text(), QStringLiteral("Cash"));
        QCOMPARE(w->AccountField->count(), 0);
        // Typed digits list the titles; a title chosen from the list turns into the
        // number nearest the chart's end.
        w->AccountField->setEditText(QString());
        QTest::keyClicks(w->AccountField->lineEdit(), QStringLiteral("51"));
        QCOMPARE(w->AccountField->currentText(), QStringLiteral("51"));
        // 5100 and 5101 both begin with 51 but have the same title, which is listed once. Choosing
        // it has to settle on one number, and the later account, 5101, is taken.
        QCOMPARE(w->AccountField->count(), 1);
        w->AccountField->setCurrentIndex(0);
        QCOMPARE(w->AccountField->currentText(), QStringLiteral("5101"));
        QCOMPARE(w->TitleField->text(), QStringLiteral("Supplies"));
    }

    // An open list of suggestions receives the mouse clicks first. A click outside it must close
    // the list and also reach the field underneath, so that the user does not have to click twice.
    // The half-typed 603 must stay as it is and not be completed to a suggestion.
    void clickBesideTheSuggestionsLandsOnTheFieldClicked() {
        setChart({{"6030", "Office Supplies"}, {"6031", "Printer Supplies"}});
        EntryWindow* w = EntryWindow::blankOpening();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->activateWindow();
        w->AccountField->setFocus();
        QTest::keyClicks(w->AccountField->lineEdit(), QStringLiteral("603"));
        QWidget* popup = w->AccountField->completer()->popup();
        w->AccountField->completer()->complete();
        QTRY_VERIFY(popup->isVisible());
        // A click on the memo field, beside the list.
        const QPoint memo = w->JobRef->mapToGlobal(QPoint(10, w->JobRef->height() / 2));
        // The click is sent to the list but at the place of the memo field, turned into the list's
        // coordinates, which is how a click outside an open pop-up arrives.
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->mapFromGlobal(memo));
        QTRY_VERIFY(!popup->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->JobRef));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Printer paper"));
        QCOMPARE(w->JobRef->text(), QStringLiteral("Printer paper"));
        QCOMPARE(w->AccountField->currentText(), QStringLiteral("603"));
    }

    // A name that matches a row exactly brings that row's account and title, and one that only
    // begins like a row empties them, so the 6100 set beforehand is gone after "Jo". The two
    // spellings of John Smith make one suggestion, in the spelling of the first row.
    void descriptionLookups() {
        addBankRow("3/1/2026", "John Smith", "1", "6100", "1.00", "", "Rent Expense");
        addBankRow("3/2/2026", "Jones Oil", "2", "6200", "1.00", "", "Utilities");
        addBankRow("3/3/2026", "john smith", "3", "102", "1.00", "", "Checking");
        EntryWindow* w = EntryWindow::blankOpening();
        w->AccountField->setEditText(QStringLiteral("6100"));
        w->DescriptionField->setEditText(QStringLiteral("Jo"));
        QCOMPARE(w->DescriptionField->count(), 2);
        QCOMPARE(w->DescriptionField->itemText(0), QStringLiteral("John Smith"));
        QCOMPARE(w->DescriptionField->itemText(1), QStringLiteral("Jones Oil"));
        QCOMPARE(w->AccountField->currentText(), QString());
        QCOMPARE(w->TitleField->text(), QString());
        QCOMPARE(w->DescriptionField->currentText(), QStringLiteral("Jo"));
        w->DescriptionField->setEditText(QStringLiteral("JOHN SMITH"));
        // Both John Smith rows match when letter case is ignored. The later one decides, so the
        // result is 102 and Checking, not 6100 from the first row.
        QCOMPARE(w->AccountField->currentText(), QStringLiteral("102"));
        QCOMPARE(w->TitleField->text(), QStringLiteral("Checking"));
        w->DescriptionField->setEditText(QStringLiteral("J"));
        QCOMPARE(w->DescriptionField->lineEdit()->cursorPosition(), 1);
        // Typed by the user, with the completion pop-up offering the rows.
        w->DescriptionField->setEditText(QString());
        QTest::keyClicks(w->DescriptionField->lineEdit(), QStringLiteral("jon"));
        QCOMPARE(w->DescriptionField->currentText(), QStringLiteral("jon"));
        // The third letter rules out John Smith, so only Jones Oil is left. Typing the rest
        // completes the match and brings 6200.
        QCOMPARE(w->DescriptionField->count(), 1);
        QTest::keyClicks(w->DescriptionField->lineEdit(), QStringLiteral("es oil"));
        QCOMPARE(w->AccountField->currentText(), QStringLiteral("6200"));
        QCOMPARE(w->TitleField->text(), QStringLiteral("Utilities"));
        // Escape closes the pop-up; reaching the window, it asks before the typed item
        // goes, and Cancel keeps it.
        whenModal([](QWidget* d) { click(d, QStringLiteral("CancelButton")); });
        QTest::keyClick(w->DescriptionField->lineEdit(), Qt::Key_Escape);
        // Escape may be used up by the pop-up alone, in which case no question appears and the
        // queued answer is left over. Clearing it here covers both outcomes.
        clearModalActions();
        // This flag belongs to the one application object, so it is put back before cleanup closes
        // the window.
        App::instance()->stopClosing = false;
        QCOMPARE(w->DescriptionField->currentText(), QStringLiteral("Jones Oil"));
    }

    // Follows the completion of titles as they are typed. What stands before the caret is what the
    // user typed and what stands after it is proposed, so "ca" shows Capital with the caret at 2
    // and already sets account 3000.
    void titleCompletion() {
        setChart({{"3000", "Capital"}, {"101", "Cash"}, {"201", "Accounts Payable"}});
        EntryWindow* w = EntryWindow::blankOpening();
        w->TitleField->setFocus();
        QTest::keyClicks(w->TitleField, QStringLiteral("ca"));
        QCOMPARE(w->TitleField->text(), QStringLiteral("Capital"));
        QCOMPARE(w->TitleField->cursorPosition(), 2);
        QCOMPARE(w->AccountField->currentText(), QStringLiteral("3000"));
        QCOMPARE(w->TitleField->palette().color(QPalette::Text), QColor(80, 80, 255));
        // The s goes in at the caret and the proposed "pital" is dropped, so the search is for
        // "cas". That finds Cash, and the account changes along with the title, from 3000 to 101.
        QTest::keyClicks(w->TitleField, QStringLiteral("s"));
        QCOMPARE(w->TitleField->text(), QStringLiteral("Cash"));
        QCOMPARE(w->AccountField->currentText(), QStringLiteral("101"));
        w->TitleField_FocusLost();
        QCOMPARE(w->TitleField->palette().color(QPalette::Text), QColor(0, 0, 0));
        // Backspace after the first character empties title and account.
        w->TitleField->clear();
        QTest::keyClicks(w->TitleField, QStringLiteral("c"));
        QCOMPARE(w->TitleField->cursorPosition(), 1);
        QTest::keyClick(w->TitleField, Qt::Key_Backspace);
        QCOMPARE(w->TitleField->text(), QString());
        QCOMPARE(w->AccountField->currentText(), QString());
        // A letter no title begins with stands alone, with no account.
        QTest::keyClicks(w->TitleField, QStringLiteral("z"));
        QCOMPARE(w->TitleField->text(), QStringLiteral("z"));
        QCOMPARE(w->AccountField->currentText(), QString());
        // The title of a new account is typed freely.
        w->TitleField->clear();
        w->AccountField->setEditText(QStringLiteral("999"));
        // No account is numbered 999, so the title belongs to an account still to be created.
        // Completing it to Capital would swap the typed number for 3000.
        QTest::keyClicks(w->TitleField, QStringLiteral("ca"));
        QCOMPARE(w->TitleField->text(), QStringLiteral("ca"));
        QCOMPARE(w->AccountField->currentText(), QStringLiteral("999"));
    }

    // Completion replaces what follows the caret, which is right only if that text was a proposal.
    // With no accounts to propose from, it is the user's own text: an x typed after "Off" must
    // give "Offxice", not "Offx".
    void withoutAChartATitleKeepsWhatFollowsTheCaret() {
        setChart({});
        EntryWindow* w = EntryWindow::blankOpening();
        w->TitleField->setText(QStringLiteral("Office"));
        w->TitleField->setFocus();
        w->TitleField->setCursorPosition(3);
        QTest::keyClicks(w->TitleField, QStringLiteral("x"));
        QCOMPARE(w->TitleField->text(), QStringLiteral("Offxice"));
        QCOMPARE(w->TitleField->cursorPosition(), 4);
    }

    // A title already in use is noticed as soon as it stands in the field, which sets errMsg, but
    // the user is told only on leaving it. The notice then empties the title and keeps the
    // account, as the number was not at fault.
    void titleOfAnotherAccountIsRefusedOnLeaving() {
        EntryWindow* w = EntryWindow::blankOpening();
        w->RefField->setText(QStringLiteral("1"));
        fillItem(w, QStringLiteral("Shop"), QStringLiteral("6100"), QString(), QStringLiteral("3"));
        w->TitleField->setText(QStringLiteral("Utilities"));
        QCOMPARE(w->errMsg, QStringLiteral("Another account already uses this Account Title."));
        QString shown;
        noteNext(&shown);
        w->TitleField_FocusLost();
        QCOMPARE(shown, QStringLiteral("Another account already uses this Account Title."));
        QCOMPARE(w->TitleField->text(), QString());
        QCOMPARE(w->AccountField->currentText(), QStringLiteral("6100"));
        // A title no account carries passes silently.
        w->TitleField->setText(QStringLiteral("Shop Supplies"));
        w->TitleField_FocusLost();
        QCOMPARE(w->TitleField->text(), QStringLiteral("Shop Supplies"));
    }

    // A number mistyped under the title the description brought is an account the chart
    // lacks: Enter asks about it, as the other entry windows do, and Cancel leaves the
    // number to be mended, the title kept.
    void aMistypedNumberUnderAKnownTitleIsAskedAbout() {
        // Uses real keys, clicks and focus from start to end, because the mistake depends on the
        // order of typing: the name brings 6100 and Rent Expense, then the number alone is
        // overwritten.
        addBankRow("3/1/2026", "Landlord", "1001", "6100", "900.00", "", "Rent Expense");
        EntryWindow* w = EntryWindow::blankOpening();
        showInFront(w);
        // The window has to be active before any keys are sent, or the focus and the fields'
        // reactions to it would not be those of a user typing.
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->DescriptionField->setFocus();
        QTest::keyClicks(w->DescriptionField, QStringLiteral("Landlord"));
        QCOMPARE(w->AccountField->currentText(), QStringLiteral("6100"));
        QCOMPARE(w->TitleField->text(), QStringLiteral("Rent Expense"));
        w->AccountField->setFocus();
        w->AccountField->lineEdit()->selectAll();
        QTest::keyClicks(w->AccountField, QStringLiteral("5100"));
        QCOMPARE(w->AccountField->currentText(), QStringLiteral("5100"));
        w->CheckAmt->setFocus();
        QTest::keyClicks(w->CheckAmt, QStringLiteral("900"));
        // No account begins with 51, so the number finds nothing and the earlier title stays. The
        // item then looks complete and Enter is enabled, which leaves the question about the
        // account as the only thing to catch the slip.
        QCOMPARE(w->TitleField->text(), QStringLiteral("Rent Expense"));
        QVERIFY(w->EnterButton->isEnabled());
        auto asked = answerNewAccount(QStringLiteral("CancelButton"));
        QTest::mouseClick(w->EnterButton, Qt::LeftButton);
        QCOMPARE(*asked, QStringLiteral("The account 5100 \"Rent Expense\" does not exist. Create it?|Cancel"));
        QCOMPARE(LedgerWindow::instance()->Cash->rowCount(), 1);
        QCOMPARE(chartAccounts().size(), kChart.size());
        QCOMPARE(w->focusWidget(), w->AccountField);
        QCOMPARE(w->TitleField->text(), QStringLiteral("Rent Expense"));
        // Mended, it posts on the account the description brought.
        w->AccountField->lineEdit()->selectAll();
        QTest::keyClicks(w->AccountField, QStringLiteral("6100"));
        // No answer is queued this time. 6100 is known and already has this title, so the item has
        // to post without a question.
        QTest::mouseClick(w->EnterButton, Qt::LeftButton);
        QCOMPARE(LedgerWindow::instance()->Cash->rowCount(), 2);
        QCOMPARE(cashRow(1).at(3), QStringLiteral("6100"));
        QCOMPARE(pendingModalActions(), 0);
    }

    // A drag leaves its data in the application object as text split by tabs, with a tag for its
    // source in front. enterDropItem reads the tag, fills the fields that belong to it and empties
    // the text, so the same drop cannot be used twice.
    void drops() {
        App* app = App::instance();
        EntryWindow* w = EntryWindow::blankOpening();
        app->aDropItem = QStringLiteral("fromAccountChart\t6100\tRent Expense");
        w->enterDropItem();
        QCOMPARE(w->AccountField->currentText(), QStringLiteral("6100"));
        QCOMPARE(w->TitleField->text(), QStringLiteral("Rent Expense"));
        QVERIFY(app->aDropItem.isEmpty());
        app->aDropItem = QStringLiteral("fromJobList\tJ-12\tKitchen");
        w->enterDropItem();
        // The job's reference, the second part of the text, goes into the memo, and its name,
        // Kitchen, is not used. The account from the earlier drop stays.
        QCOMPARE(w->JobRef->text(), QStringLiteral("J-12"));
        QCOMPARE(w->AccountField->currentText(), QStringLiteral("6100"));
        // Another tag is used up and changes nothing; nothing pending does nothing.
        app->aDropItem = QStringLiteral("fromPriceList\tBolts");
        w->enterDropItem();
        QVERIFY(app->aDropItem.isEmpty());
        w->enterDropItem();
        QCOMPARE(w->JobRef->text(), QStringLiteral("J-12"));
    }

    // Goes through the ways a value can arrive without typing: a day from the calendar, a job
    // dragged from the job window, and a name dropped on the bank journal. The calendar is modal,
    // so what to do with it is queued before its button is clicked.
    void dateButtonAndJobButton() {
        EntryWindow* w = EntryWindow::blankOpening();
        w->DateField->setText(QStringLiteral("3/5/2026"));
        // Dismissed, the calendar leaves the date alone.
        answerNext(QStringLiteral("BevelButton1"));
        w->CalBtn->click();
        QCOMPARE(w->DateField->text(), QStringLiteral("3/5/2026"));
        // A day clicked becomes the date.
        pickCalendarDay(15);
        w->CalBtn->click();
        QCOMPARE(parseDate(w->DateField->text()).day(), 15);
        // The list starts with a blank entry, as the check queue does. The job window leaves it
        // out, so its row 0 is J-12.
        LedgerWindow::instance()->JobList = QStringList{QString(), QStringLiteral("J-12\tKitchen")};
        w->JobBtn->click();
        JobWindow* jobs = JobWindow::existing();
        QVERIFY(jobs && jobs->isVisible());
        QCOMPARE(jobs->JobList->cell(0, 1), QStringLiteral("Kitchen"));
        // A job dragged from the list fills the memo.
        jobs->JobList_DragRow(0);
        w->enterDropItem();
        QCOMPARE(w->JobRef->text(), QStringLiteral("J-12"));
        // A name dropped on the bank journal opens a blank item for it, once the
        // memo typed so far may go.
        answerNext(QStringLiteral("OKButton"));
        // Only the memo is filled at this point, and that is enough to count as unposted work, so
        // the question comes up. The title is not passed in; it follows from account 6100.
        w = EntryWindow::openForName(QStringLiteral("Landlord"), QStringLiteral("6100"));
        QCOMPARE(w->DescriptionField->currentText(), QStringLiteral("Landlord"));
        QCOMPARE(w->AccountField->currentText(), QStringLiteral("6100"));
        QCOMPARE(w->TitleField->text(), QStringLiteral("Rent Expense"));
        QCOMPARE(w->JobRef->text(), QString());
    }

    // The keys are sent to an amount field, not to the buttons, so Return and Escape must work
    // wherever the user is typing. The journal still has one row at the end, so Escape emptied the
    // second item without posting it.
    void returnPostsAndEscapeCancels() {
        EntryWindow* w = EntryWindow::blankOpening();
        w->RefField->setText(QStringLiteral("1001"));
        fillItem(w, QStringLiteral("Landlord"), QStringLiteral("6100"), QStringLiteral("Rent Expense"),
                 QStringLiteral("900"));
        QTest::keyClick(w->CheckAmt, Qt::Key_Return);
        QCOMPARE(LedgerWindow::instance()->Cash->rowCount(), 1);
        fillItem(w, QStringLiteral("Landlord"), QStringLiteral("6100"), QStringLiteral("Rent Expense"),
                 QStringLiteral("900"));
        // Escape asks before the typed item goes; OK cancels it.
        QString asked;
        whenModal([&asked](QWidget* d) {
            asked = labelText(d, QStringLiteral("StaticText1"));
            click(d, QStringLiteral("OKButton"));
        });
        QTest::keyClick(w->CheckAmt, Qt::Key_Escape);
        QCOMPARE(asked, QStringLiteral("Do you wish to discard this entry?"));
        QCOMPARE(w->DescriptionField->currentText(), QString());
        QCOMPARE(LedgerWindow::instance()->Cash->rowCount(), 1);
    }

    // The window has a menu bar of its own, whose items are brought up to date by updateMenus.
    // FileSave follows the ledger's changed flag, and only after the next update, which is why
    // updateMenus is called again once the flag is set.
    void menuEnabling() {
        EntryWindow* w = EntryWindow::blankOpening();
        MainMenuBar* bar = w->ownMenuBar();
        QVERIFY(bar);
        App::instance()->updateMenus(*bar);
        for (const char* name :
             {"FileClose", "FileSaveAs", "LedgerChart", "LedgerJobList", "EntryCash", "EntryGeneral"})
            QVERIFY2(bar->item(QString::fromLatin1(name))->isEnabled(), name);
        QVERIFY(!bar->item(QStringLiteral("FileSave"))->isEnabled());
        LedgerWindow::instance()->setChanged(true);
        App::instance()->updateMenus(*bar);
        QVERIFY(bar->item(QStringLiteral("FileSave"))->isEnabled());
        // Entry > Bank is this window's own blank opening.
        w->EnterButton->setText(QStringLiteral("Replace"));
        // The button was set to Replace by hand so that the return to Enter can be seen. A true
        // result means that the window dealt with the menu item itself.
        QVERIFY(w->handleMenu(QStringLiteral("EntryCash")));
        QCOMPARE(w->EnterButton->text(), QStringLiteral("Enter"));
    }
};

// The class is declared in a source file and uses Q_OBJECT, so the code that moc generates for it
// has to be included at the end, after the class is complete.
KESTOL_TEST(BankWindowTest)
#include "BankWindowTest.moc"
