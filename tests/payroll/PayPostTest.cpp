/*
 * Follows a paycheck from the PayEntry window into one row of the payroll journal and one of the
 * bank journal, then through reopening, rewriting, deletion and the summing of a month into a
 * GenEntry. The helpers make the starting state either by filling in the window or by writing the
 * journal rows directly; the tests then press the window's buttons and compare the rows. The
 * windows and the LedgerWindow are shared instances, so payrollBook sets up a new book before a
 * test and cleanup closes what it left open. Answers to modal dialogs have to be queued before the
 * press that opens them.
 */
#include "PayrollFixture.h"

#include "book/Book.h"
#include "book/Employee.h"
#include "book/PaycheckAdvice.h"
#include "entry/GenEntry.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "payroll/EmpEntry.h"
#include "payroll/MonthQuery.h"
#include "payroll/PayAccts.h"
#include "payroll/PayEntry.h"
#include "payroll/Personnel.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"
#include "support/WindowFixture.h"
#include "support/WithholdingTables.h"
#include "ui/ListBox.h"
#include "ui/UpDownArrows.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

// The pay entry window posting, reopening, replacing and deleting paychecks, calling one
// back from the payroll report, and composing the month's payroll entry. Every figure is
// worked by hand.

using namespace payrolltest;

namespace {
LedgerWindow* mainWindow() {
    return LedgerWindow::instance();
}

Book& book() {
    return mainWindow()->book();
}

// A book with the payroll accounts, Ann Lee (15.00 an hour) and Bo Chan.
void payrollBook() {
    freshBook(postingChart());
    enterTablesAndAccounts();
    Personnel* store = Personnel::instance();
    // Fixed preferences and tables keep the deductions for 40 hours at 15.00 predictable: on
    // 600.00 the tests expect 52.00 federal tax, 12.00 state tax and FICA of 7.65 %, which is
    // 45.90.
    store->PayPrefs = withholdingtest::payPrefs();
    store->Taxes = withholdingtest::tableT();
    // The order counts: the tests address Ann Lee as row 0 and Bo Chan as row 1 of the personnel
    // data, and an employee added later as row 2.
    addEmployee(employee(QStringLiteral("Ann Lee")));
    addEmployee(employee(QStringLiteral("Bo Chan"), QStringLiteral("987-65-4321")));
}

// A posted paycheck of 40 hours for 600.00 and its bank row.
void addPostedPaycheck(const QString& employeeName, const QString& ref, bool cleared,
                       const QList<std::pair<int, QString>>& more = {}) {
    // The figures agree with each other and with what composing forty hours in the window gives:
    // 600.00 - 52.00 - 45.90 - 12.00 = 490.10.
    QList<std::pair<int, QString>> cells{
        {PayCell::Acct, "701"},         {PayCell::Gross, "600.00"},  {PayCell::Federal, "52.00"},
        {PayCell::FICA, "45.90"},       {PayCell::State, "12.00"},   {PayCell::Net, "490.10"},
        {PayCell::PayEnd, "1/10/2024"}, {PayCell::RegHours, "40.0"}, {PayCell::Regular, "600.00"}};
    // Appended behind the defaults so that a cell named twice ends with the caller's value. A test
    // that passes RegHours 3 and Net 83.35 relies on this to get past the 40.0 and 490.10 above.
    cells += more;
    addPaycheck(QStringLiteral("1/12/2024"), employeeName, ref, cells);
    // The bank row is the same whatever is passed in more: 490.10 on the paying side, account 216.
    // The last cell holds the word memo as a marker, by which tests see whether a replacement
    // keeps what the pay window does not fill in.
    mainWindow()->Cash->addRow(
        {"1/12/2024", employeeName, ref, "216", "490.10", "", "Bank", "Wages Payable", "", "", "memo"},
        cleared);
}

QStringList rowOf(const ListModel& list, int row) {
    return list.row(row).cells;
}

// The lines of the next notice, answered with OK.
QStringList* noticeLines() {
    // Static because the queued answer writes into the list later, when the notice opens and this
    // function has long returned. There is just one list, so a further call clears what an earlier
    // pointer shows; read the first notice before asking for the next.
    static QStringList lines;
    lines.clear();
    answerRecording(QStringLiteral("OKButton"), &lines);
    return &lines;
}

// The first paycheck of the payroll journal reopened, its state tax raised from 12.00 to
// 20.00: the net pay of 490.10 becomes 482.10.
PayEntry* reopenedWithMoreStateTax() {
    // editPayrollEntry works on the selected journal row, so the selection comes first and the
    // paycheck must already be in the journal.
    mainWindow()->PayJnl->setListIndex(0);
    mainWindow()->editPayrollEntry();
    PayEntry* pay = PayEntry::existing();
    raiseStateTax(pay);
    return pay;
}

void closeGenEntry() {
    if (GenEntry* g = GenEntry::existing()) {
        // With Changed reset the window counts as having nothing unsaved, so that closing it
        // raises no question during cleanup.
        g->Changed = false;
        g->close();
    }
}
} // namespace

// The slots run in the groups marked below, each on its own new book; none builds on what another
// has posted. Slots ending in _data hold the table for the test of the same name.
class PayPostTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { payrollBook(); }
    void cleanup() {
        // An answer still queued means that a dialog the test counted on never opened. A test that
        // queues an answer to prove that no dialog comes must therefore call clearModalActions
        // itself before it ends.
        QCOMPARE(pendingModalActions(), 0);
        closeGenEntry();
        if (MonthQuery* q = MonthQuery::existing()) q->close();
        closePayrollWindows();
        // The working year belongs to the main window, which outlives the test. Setting it back to
        // 0, no year chosen, keeps one test's year from deciding which month another test
        // composes.
        mainWindow()->selectedYear = 0;
    }

    // ------------------------------------------------------------ entering

    void aPaycheckPostsItsTwoRowsAndProposesTheNextReference() {
        // This check takes row 0 of the bank journal, so the paycheck's own bank row is looked for
        // at index 1.
        addBankRow(QStringLiteral("Power Co"), QStringLiteral("1040"));
        // Filling the book may have marked it changed. The flag is cleared so that the check of
        // Changed further down speaks for the posting alone.
        mainWindow()->book().setChanged(false);
        PayEntry* pay = composeFortyHours(QStringLiteral("1041"));
        QVERIFY(pay->EnterButton->isEnabled());
        pay->EnterButton->click();

        QCOMPARE(book().PayJnl->rowCount(), 1);
        const QStringList row = rowOf(*book().PayJnl, 0);
        // The three cells between the state tax of 12.00 and the net pay of 490.10 are empty text
        // and not 0.00: a deduction without an amount is stored blank.
        QCOMPARE(row.mid(0, 13), (QStringList{"1/12/2024", "Ann Lee", "1041", "701", "600.00", "52.00",
                                              "45.90", "12.00", "", "", "", "490.10", "1/10/2024"}));
        QCOMPARE(row.at(PayCell::RegHours), QStringLiteral("40.0"));
        QCOMPARE(row.at(PayCell::FamExempt), QString());
        const QStringList bank = rowOf(*book().Cash, 1);
        // The net pay stands in cell 4, the paying side, and cell 5 stays empty. The row names the
        // net-pay account 216 and not the wage expense 701; the expense reaches the general
        // journal through the month's entry, which credits the same 216.
        QCOMPARE(bank.mid(0, 8),
                 (QStringList{"1/12/2024", "Ann Lee", "1041", "216", "490.10", "", "Bank", "Wages Payable"}));
        QVERIFY(!book().Cash->checked(1));
        // 400.00 of the other check and 490.10 paid out.
        QVERIFY(mainWindow()->CashBalance->text().contains(QStringLiteral("(890.10)")));
        QVERIFY(book().Changed);
        // The window waits for the next paycheck of the same period.
        QCOMPARE(pay->Ref->text(), QStringLiteral("1042"));
        QCOMPARE(pay->PayDate->text(), QStringLiteral("1/12/2024"));
        QCOMPARE(pay->PayEnd->text(), QStringLiteral("1/10/2024"));
        QCOMPARE(pay->Employee->text(), QString());
        QCOMPARE(pay->NetPay->text(), QString());
        // No employee and no net pay are left in the window, so there is nothing to post until the
        // next paycheck has been filled in. The window is back on tab 0, where the hours are
        // typed.
        QVERIFY(!pay->EnterButton->isEnabled());
        QCOMPARE(pay->EnterButton->text(), QStringLiteral("Enter"));
        QCOMPARE(pay->TabPanel1->currentIndex(), 0);
    }

    // The next paycheck goes on from the check just written, past any number in use: a
    // check entered late (1118, dated April) before paycheck 1117 of June leaves 1119; a
    // paycheck of negative net pay, on the deposit side of the bank, counts as any row.
    void theNextPaycheckGoesOnPastNumbersInUse_data() {
        QTest::addColumn<QString>("earlier"); // a bank row's reference before the paycheck
        QTest::addColumn<QString>("ref");
        QTest::addColumn<QString>("advances");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("next");
        // 1117 would be followed by 1118, but the other check holds that number, so the proposal
        // moves one further to 1119.
        QTest::newRow("a check entered late") << "1118"
                                              << "1117"
                                              << ""
                                              << "490.10"
                                              << "1119";
        // 600.00 - 52.00 - 45.90 - 12.00 - 640.10.
        QTest::newRow("a negative net pay") << "6001"
                                            << "6002"
                                            << "640.10"
                                            << "-150.00"
                                            << "6003";
    }
    void theNextPaycheckGoesOnPastNumbersInUse() {
        QFETCH(QString, earlier);
        QFETCH(QString, ref);
        QFETCH(QString, advances);
        QFETCH(QString, net);
        QFETCH(QString, next);
        // Written directly into the journal with a date in April, later than the paycheck of
        // January, so the proposal cannot go by the dates. In the second case 6001 lies below the
        // paycheck's 6002 and does not stand in the way of 6003.
        mainWindow()->Cash->addRow(
            {"4/20/2024", "Power Co", earlier, "216", "80.00", "", "Bank", "Wages Payable"});
        PayEntry* pay = composeFortyHours(ref);
        pay->Advances->setText(advances);
        // setText does not move the focus. Leaving the field by Tab is what has the net pay worked
        // out again before it is compared.
        leaveByTab(pay->Advances);
        QCOMPARE(pay->NetPay->text(), net);
        QVERIFY(pay->EnterButton->isEnabled());
        pay->EnterButton->click();
        QCOMPARE(book().Cash->rowCount(), 2);
        QCOMPARE(book().Cash->cell(1, JnlBox::Ref), ref);
        QCOMPARE(pay->Ref->text(), next);
        // And the blank pay entry, opened anew, proposes the same.
        pay->close();
        // The first proposal was made by the posting, this one by opening the form. Both have to
        // arrive at the same number, or the user would see it change just by closing the window.
        mainWindow()->payrollForm();
        QCOMPARE(PayEntry::existing()->Ref->text(), next);
    }

    // A book stored with the bank as its wages payable (written before the settings
    // refused it) still opens; the next paycheck tells the refusal and the Payroll
    // Accounts dialog asks for another account: given one, the paycheck is drawn on it;
    // cancelled, nothing is written.
    void aStoredBankWagesPayableIsAskedForBeforeThePaycheck_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("another account given") << "OKButton";
        QTest::newRow("cancelled") << "CancelButton";
    }
    void aStoredBankWagesPayableIsAskedForBeforeThePaycheck() {
        QFETCH(QString, button);
        // The list is separated by tabs and its sixth field is the net-pay account: 101 here, the
        // bank itself, where the usual list has 216.
        const QString bankAccruals = QStringLiteral("210\t211\t212\t704\t109\t101\t702\t213\t214\t217");
        // Set directly in the main window, past the settings dialog that would refuse it, and then
        // saved and opened again, so that the account arrives the way a stored book brings it.
        mainWindow()->PayAccruals = bankAccruals;
        TempAppData data;
        const QString path = data.path(QStringLiteral("Bank wages.ldg"));
        saveBookAs(mainWindow(), path);
        closePayrollWindows();
        QVERIFY(openBookFile(path));
        QCOMPARE(mainWindow()->PayAccruals, bankAccruals);
        // The employees must have come back with the book, because composing the paycheck below
        // picks one of them.
        QCOMPARE(Personnel::instance()->Data->rowCount(), 2);

        PayEntry* pay = composeFortyHours(QStringLiteral("1041"));
        QStringList notice;
        // One click on Enter opens two dialogs in turn, first the notice and then Payroll
        // Accounts. Their answers are queued in the same order.
        answerRecording(QStringLiteral("OKButton"), &notice);
        QString shown;
        whenModal([&](QWidget* w) {
            auto* d = qobject_cast<PayAccts*>(w);
            QVERIFY(d);
            // The account is noted before it is overwritten, to show later that the dialog opened
            // with the stored 101. The new account is typed in both cases, so the cancelled one
            // also proves that typed values are dropped.
            shown = d->NetAcct->text();
            d->NetAcct->setText(QStringLiteral("216"));
            d->NetLbl->setText(QStringLiteral("Wages Payable"));
            click(d, button);
        });
        pay->EnterButton->click();
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(notice, (QStringList{"Wages Payable cannot be the bank account.",
                                      "The account \"101\" is the bank account itself. Please enter the "
                                      "account that holds the net pay until the paychecks are written."}));
        QCOMPARE(shown, QStringLiteral("101"));
        if (button == u"OKButton") {
            // Just the sixth field has changed, from 101 to 216. The posting that was held up by
            // the question then goes on by itself, so one click on Enter has written both rows.
            QCOMPARE(mainWindow()->PayAccruals,
                     QStringLiteral("210\t211\t212\t704\t109\t216\t702\t213\t214\t217"));
            QCOMPARE(book().PayJnl->rowCount(), 1);
            QCOMPARE(book().Cash->rowCount(), 1);
            QCOMPARE(book().Cash->cell(0, JnlBox::Acct), QStringLiteral("216"));
            // 490.10 paid out of the bank.
            QVERIFY(mainWindow()->CashBalance->text().contains(QStringLiteral("(490.10)")));
        } else {
            // Cancel ends the posting before its first row, so neither journal holds half a
            // paycheck. The composed paycheck keeps its reference 1041 and can be entered again.
            QCOMPARE(mainWindow()->PayAccruals, bankAccruals);
            QCOMPARE(book().PayJnl->rowCount(), 0);
            QCOMPARE(book().Cash->rowCount(), 0);
            QCOMPARE(pay->Ref->text(), QStringLiteral("1041"));
        }
    }

    // The month's entry credits the net pay to the wages payable: on a book that keeps
    // the bank there, it is asked for first, and nothing is composed without it.
    void aMonthsEntryWaitsForWagesPayableOtherThanTheBank() {
        // The month needs at least one paycheck, since an empty payroll journal is refused with a
        // different notice before any of this is reached.
        addPaycheck("1/12/2024", "A", "1", {{PayCell::Gross, "100.00"}, {PayCell::Net, "100.00"}});
        mainWindow()->PayAccruals = QStringLiteral("210\t211\t212\t704\t109\t101\t702\t213\t214\t217");
        mainWindow()->selectedYear = 2024;
        QStringList notice;
        answerRecording(QStringLiteral("OKButton"), &notice);
        whenModal([](QWidget* w) {
            QVERIFY(qobject_cast<PayAccts*>(w));
            click(w, QStringLiteral("CancelButton"));
        });
        PayEntry::instance()->monthEntry();
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(notice.value(0), QStringLiteral("Wages Payable cannot be the bank account."));
        QVERIFY(!GenEntry::isOpen());
        // The accounts are settled before the month is asked for: after the Cancel, not even the
        // month dialog has been opened.
        QVERIFY(!MonthQuery::isOpen());
    }

    // Enter pressed while the cursor is still in a deduction: the net pay is worked out
    // from what is typed there, read as every typed amount is.
    void aDeductionStillBeingTypedIsPosted_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("net");
        // The dollar sign is skipped and 12 is read as 12.00, the tax already there, so the net
        // pay stays 600.00 - 52.00 - 45.90 - 12.00 = 490.10.
        QTest::newRow("state, dollar sign") << "State"
                                            << "$12"
                                            << "490.10";
        // A benefit deduction comes on top of the worked-out ones: 490.10 - 10.50 = 479.60.
        QTest::newRow("benefits, dollar sign") << "Benefits"
                                               << "$10.50"
                                               << "479.60";
        // Parentheses make the amount negative, and a negative deduction raises the net pay:
        // 490.10 + 10.00 = 500.10.
        QTest::newRow("advances, parentheses") << "Advances"
                                               << "(10.00)"
                                               << "500.10";
        // The blank behind the amount must not keep it from being read: 42.00 in place of 52.00
        // raises the net pay by 10.00 to 500.10.
        QTest::newRow("federal, trailing blank") << "Federal"
                                                 << "42.00 "
                                                 << "500.10";
    }
    void aDeductionStillBeingTypedIsPosted() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, net);
        PayEntry* pay = composeFortyHours(QStringLiteral("1041"));
        // A field can hold the keyboard focus only in an active window, and this test is about a
        // field that still has it when Enter is pressed.
        QVERIFY(QTest::qWaitForWindowActive(pay));
        auto* f = pay->findChild<QLineEdit*>(field);
        QVERIFY(f);
        f->setFocus(Qt::TabFocusReason);
        f->clear();
        QTest::keyClicks(f, typed);
        // A click that leaves the focus where it is, as a keyboard shortcut does.
        pay->EnterButton->click();
        QCOMPARE(book().PayJnl->rowCount(), 1);
        QCOMPARE(book().PayJnl->cell(0, PayCell::Net), net);
        // The bank row must carry the same late figure as the payroll row; a net pay worked out
        // after one of them was written would leave the journals apart.
        QCOMPARE(rowOf(*book().Cash, 0).at(4), net);
    }

    void aFamilyMarkGoesWithThePaycheck() {
        QStringList cy = employee(QStringLiteral("Cy Dunn"));
        // The mark is part of the employee's record. The test shows that posting copies it into
        // the paycheck's own row, where it stays with that paycheck.
        cy[EmpCell::Family] = QStringLiteral("18");
        addEmployee(cy);
        PayEntry* pay = composeFortyHours(QStringLiteral("0099"));
        // Cy Dunn is row 2, behind the two employees of payrollBook, and is filled in over Ann
        // Lee, for whom the window was composed.
        pay->fillEmployee(Personnel::instance()->Data, 2, Personnel::instance()->PayPrefs);
        // The deductions are worked out on the way to tab 1. Going back to tab 0 first makes that
        // happen for the new employee; setting tab 1 again while it is already shown would change
        // nothing.
        pay->TabPanel1->setCurrentIndex(0);
        pay->TabPanel1->setCurrentIndex(1);
        pay->EnterButton->click();
        QCOMPARE(book().PayJnl->cell(0, PayCell::FamExempt), QStringLiteral("18"));
        // The reference is continued as a number, so 0099 leads to 100 without the leading zeros.
        QCOMPARE(pay->Ref->text(), QStringLiteral("100"));
    }

    void aRefusedPaycheckChangesNothing_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        // Each row spoils one field of a paycheck that is otherwise complete, so the reason in the
        // notice can come from that field alone.
        QTest::newRow("no employee") << "Employee"
                                     << ""
                                     << "Select an employee for this transaction.";
        QTest::newRow("no reference") << "Ref"
                                      << ""
                                      << "Enter a reference number for this transaction.";
        QTest::newRow("no period end") << "PayEnd"
                                       << ""
                                       << "Enter pay period ending date for this transaction.";
        QTest::newRow("a pay date that is no date")
            << "PayDate"
            << "13/1/2024"
            << "Enter the pay date as month/day/year, for example 3/15/2026.";
        QTest::newRow("a period end that is no date")
            << "PayEnd"
            << "next week"
            << "Enter pay period ending date as month/day/year, for example 3/15/2026.";
        QTest::newRow("a reference in the payroll journal")
            << "Ref"
            << "900"
            << "This transaction is already in the payroll journal.";
        QTest::newRow("a reference of another bank row") << "Ref"
                                                         << "555"
                                                         << "This reference is already in the bank journal.";
    }
    void aRefusedPaycheckChangesNothing() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, reason);
        // This call writes to the payroll journal and the next one to the bank journal, as the
        // counts of one row each show below. So 900 and 555 are each caught by a different check,
        // with its own reason.
        addPaycheck(QStringLiteral("1/5/2024"), QStringLiteral("Bo Chan"), QStringLiteral("900"));
        addBankRow(QStringLiteral("Power Co"), QStringLiteral("555"));
        book().setChanged(false);
        PayEntry* pay = composeFortyHours(QStringLiteral("1041"));
        // Set through its member because the search in the next line finds line edits alone. For a
        // name it does not find, findChild gives null and nothing is set.
        if (field == u"Employee") pay->Employee->setText(text);
        if (auto* f = pay->findChild<QLineEdit*>(field)) f->setText(text);
        QStringList* lines = noticeLines();
        pay->EnterButton->click();
        QCOMPARE(*lines, (QStringList{"This entry is not complete.", reason}));
        QCOMPARE(book().PayJnl->rowCount(), 1);
        QCOMPARE(book().Cash->rowCount(), 1);
        QVERIFY(!book().Changed);
        // The tax is still in the window: a refusal leaves both journals and the typed paycheck as
        // they were, so the user can correct the one field and press Enter again.
        QCOMPARE(pay->State->text(), QStringLiteral("12.00"));
    }

    // A second paycheck to one employee on one pay date is asked about, naming the one
    // posted, Cancel the default; OK posts it (a bonus check), another employee's
    // paycheck of the day asks nothing.
    void aSecondPaycheckOfTheDayIsAskedAbout_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("posted");
        QTest::newRow("OK, a bonus check") << "OKButton" << true;
        QTest::newRow("Cancel") << "CancelButton" << false;
        QTest::newRow("close box") << "closebox" << false;
        QTest::newRow("Return") << "return" << false;
    }
    void aSecondPaycheckOfTheDayIsAskedAbout() {
        QFETCH(QString, answer);
        QFETCH(bool, posted);
        // Written another way, the same day.
        addPostedPaycheck(QStringLiteral("Ann Lee"), QStringLiteral("1041"), false);
        // The journal now says 01/12/2024 where the window will say 1/12/2024. The two have to be
        // compared as dates, as a comparison of the text would miss the pair. The question quotes
        // the spelling of the journal.
        book().PayJnl->setCell(0, PayCell::TransDate, QStringLiteral("01/12/2024"));
        book().setChanged(false);
        PayEntry* pay = composeFortyHours(QStringLiteral("1042"));
        QStringList question;
        QString okCaption;
        bool cancelIsDefault = false;
        whenModal([&](QWidget* w) {
            question << labelText(w, "StaticText1") << labelText(w, "StaticText2");
            okCaption = childAs<QPushButton>(w, QStringLiteral("OKButton"))->text();
            cancelIsDefault = childAs<QPushButton>(w, QStringLiteral("CancelButton"))->isDefault();
            // The close box and Return are played as real events. Return presses the default
            // button, so it is a refusal just as long as Cancel is that button, which is why the
            // default is checked as well.
            if (answer == u"closebox")
                pressCloseBox(w);
            else if (answer == u"return")
                QTest::keyClick(w, Qt::Key_Return);
            else
                click(w, answer);
        });
        pay->EnterButton->click();
        QCOMPARE(question, (QStringList{"Ann Lee already has a paycheck dated 01/12/2024.",
                                        "Check 1041 for a net pay of 490.10 is in the payroll journal. Do "
                                        "you wish to post this one as well?"}));
        QCOMPARE(okCaption, QStringLiteral("Post"));
        QVERIFY(cancelIsDefault);
        // The refused paycheck must be absent from both journals, the accepted one present in
        // both. Changed follows the same answer, since a refusal is no change to the book.
        QCOMPARE(book().PayJnl->rowCount(), posted ? 2 : 1);
        QCOMPARE(book().Cash->rowCount(), posted ? 2 : 1);
        QCOMPARE(book().Changed, posted);
        if (!posted) {
            // The paycheck waits in the window as it was.
            QCOMPARE(pay->Employee->text(), QStringLiteral("Ann Lee"));
            QCOMPARE(pay->Ref->text(), QStringLiteral("1042"));
            QCOMPARE(pay->NetPay->text(), QStringLiteral("490.10"));
            return;
        }
        QCOMPARE(book().PayJnl->cell(1, PayCell::Ref), QStringLiteral("1042"));
        // Bo Chan's paycheck of the same day asks nothing.
        pay = composeFortyHours(QStringLiteral("1043"));
        // Bo Chan is filled in over Ann Lee, his hours are typed again and the change of tab works
        // out his deductions. No answer is queued for this click, so the posting has to go through
        // without a question.
        pay->fillEmployee(Personnel::instance()->Data, 1, Personnel::instance()->PayPrefs);
        pay->TabPanel1->setCurrentIndex(0);
        pay->Regular->setText(QStringLiteral("40"));
        pay->TabPanel1->setCurrentIndex(1);
        pay->EnterButton->click();
        QCOMPARE(book().PayJnl->rowCount(), 3);
        QCOMPARE(book().PayJnl->cell(2, PayCell::Employee), QStringLiteral("Bo Chan"));
    }

    // A replacement moved onto the day of the employee's other paycheck is asked about.
    void aReplacementMovedOntoAnotherPaychecksDayIsAskedAbout() {
        addPostedPaycheck(QStringLiteral("Ann Lee"), QStringLiteral("1041"), false);
        // A week after the first paycheck, so the two come to share a day through the edit below
        // and not before it.
        addPaycheck(QStringLiteral("1/19/2024"), QStringLiteral("Ann Lee"), QStringLiteral("1050"),
                    {{PayCell::Gross, "600.00"}, {PayCell::Net, "600.00"}, {PayCell::PayEnd, "1/17/2024"}});
        mainWindow()->PayJnl->setListIndex(1);
        mainWindow()->editPayrollEntry();
        PayEntry* pay = PayEntry::existing();
        QCOMPARE(pay->EnterButton->text(), QStringLiteral("Replace"));
        pay->PayDate->setText(QStringLiteral("1/12/2024"));
        pay->TabPanel1->setCurrentIndex(1);
        QStringList question;
        answerRecording(QStringLiteral("CancelButton"), &question);
        pay->EnterButton->click();
        // The paycheck named is the one at row 0. The one being replaced also belongs to Ann Lee
        // but must not count as its own double, or a plain replacement would always be questioned.
        QCOMPARE(question.value(0), QStringLiteral("Ann Lee already has a paycheck dated 1/12/2024."));
        QCOMPARE(book().PayJnl->cell(1, PayCell::TransDate), QStringLiteral("1/19/2024"));
        QVERIFY(pay->isVisible());
    }

    // ------------------------------------------------------------ reopening

    void aReopenedPaycheckShowsAsPosted() {
        // These values override the helper's defaults. The rate does not come out even, 100.00 / 3
        // = 33.33 and a remainder, which is what makes any recomputation visible. The net pay fits
        // the rest: 100.00 - 7.00 - 7.65 - 2.00 = 83.35.
        addPostedPaycheck(QStringLiteral("Ann Lee"), QStringLiteral("1041"), false,
                          {{PayCell::RegHours, "3"},
                           {PayCell::Regular, "100.00"},
                           {PayCell::Gross, "100.00"},
                           {PayCell::Federal, "7.00"},
                           {PayCell::FICA, "7.65"},
                           {PayCell::State, "2.00"},
                           {PayCell::Net, "83.35"},
                           {PayCell::FamExempt, "21"}});
        mainWindow()->PayJnl->setListIndex(0);
        mainWindow()->editPayrollEntry();
        PayEntry* pay = PayEntry::existing();
        QVERIFY(pay && pay->isVisible());
        QCOMPARE(pay->EnterButton->text(), QStringLiteral("Replace"));
        QVERIFY(pay->Posted);
        // CurrRef keeps the reference the paycheck was posted under, while the Ref field can be
        // edited. Replacing under a new number depends on the old one being remembered.
        QCOMPARE(pay->CurrRef, QStringLiteral("1041"));
        QVERIFY(!pay->isCleared);
        QVERIFY(pay->DeleteButton->isEnabled());
        // None of the cells given above holds this number, so it has been looked up in Ann Lee's
        // personnel record by her name.
        QCOMPARE(pay->SSN->text(), QStringLiteral("123-45-6789"));
        QCOMPARE(pay->familyStatus, QStringLiteral("21"));
        // The rate is the one this paycheck was paid at, 100.00 for 3 hours, and not the 15.00 of
        // her personnel record.
        QCOMPARE(pay->hrRate->text(), QStringLiteral("33.33"));
        QCOMPARE(pay->hrEarnings->text(), QStringLiteral("100.00"));
        QCOMPARE(pay->NetPay->text(), QStringLiteral("83.35"));
        // Leaving the hours or looking at the deductions recomputes nothing: 3 x 33.33
        // would be 99.99.
        leaveByTab(pay->Regular);
        QCOMPARE(pay->hrEarnings->text(), QStringLiteral("100.00"));
        // For a new paycheck this change of tab works out the deductions. For a posted one whose
        // hours have not changed it must keep the posted ones, even where the tables would give
        // others.
        pay->TabPanel1->setCurrentIndex(1);
        QVERIFY(pay->EnterButton->isEnabled());
        QCOMPARE(pay->hrEarnings->text(), QStringLiteral("100.00"));
        QCOMPARE(pay->Federal->text(), QStringLiteral("7.00"));
        QCOMPARE(pay->FICA->text(), QStringLiteral("7.65"));
        QCOMPARE(pay->NetPay->text(), QStringLiteral("83.35"));
        // A changed deduction changes the net pay: 100.00 - 7.00 - 7.65 - 5.00.
        pay->State->setText(QStringLiteral("5.00"));
        leaveByTab(pay->State);
        QCOMPARE(pay->NetPay->text(), QStringLiteral("80.35"));
        // Changed hours earn at the rate shown and the withholding is worked out again.
        pay->TabPanel1->setCurrentIndex(0);
        pay->Regular->setText(QStringLiteral("4"));
        pay->addEarnings();
        // 4 x 33.33 = 133.32. Now that the earnings differ from the posted ones, the change of tab
        // below works out the withholding afresh, and the federal tax leaves its 7.00.
        QCOMPARE(pay->hrEarnings->text(), QStringLiteral("133.32"));
        pay->TabPanel1->setCurrentIndex(1);
        QCOMPARE(pay->GrossPay->text(), QStringLiteral("133.32"));
        QVERIFY(pay->Federal->text() != QStringLiteral("7.00"));
    }

    void reopeningWithoutASelectionDoesNothing() {
        addPostedPaycheck(QStringLiteral("Ann Lee"), QStringLiteral("1041"), false);
        // -1 means that no row is selected. The call must then pass without a notice, as no answer
        // is queued for one.
        mainWindow()->PayJnl->setListIndex(-1);
        mainWindow()->editPayrollEntry();
        QVERIFY(!PayEntry::isOpen() || !PayEntry::existing()->isVisible());
    }

    // ------------------------------------------------------------ replacing

    void aReplacementRewritesBothRowsInPlace() {
        // Bo Chan's paycheck takes row 0 of both journals. A replacement that went to the first
        // row, or that deleted and appended, would show in the order and the contents of the rows.
        addPostedPaycheck(QStringLiteral("Bo Chan"), QStringLiteral("1040"), false);
        addPostedPaycheck(QStringLiteral("Ann Lee"), QStringLiteral("1041"), true,
                          {{PayCell::FamExempt, "18"}});
        book().setChanged(false);
        mainWindow()->PayJnl->setListIndex(1);
        mainWindow()->editPayrollEntry();
        PayEntry* pay = PayEntry::existing();
        QVERIFY(pay->isCleared);
        // A cleared paycheck cannot be deleted, but it can still be replaced as long as its net
        // pay stays the same, which is so here: 490.10 before and after.
        QVERIFY(!pay->DeleteButton->isEnabled());
        // The reference and the date change together, so the old rows can no longer be found by
        // what the fields show. They have to be found by what was remembered when the paycheck was
        // reopened.
        pay->Ref->setText(QStringLiteral("1050"));
        pay->PayDate->setText(QStringLiteral("1/13/2024"));
        pay->TabPanel1->setCurrentIndex(1);
        pay->EnterButton->click();

        QVERIFY(!PayEntry::isOpen());
        QCOMPARE(book().PayJnl->rowCount(), 2);
        QCOMPARE(book().PayJnl->cell(1, PayCell::Ref), QStringLiteral("1050"));
        QCOMPARE(book().PayJnl->cell(1, PayCell::TransDate), QStringLiteral("1/13/2024"));
        QCOMPARE(book().PayJnl->cell(1, PayCell::Net), QStringLiteral("490.10"));
        QCOMPARE(book().PayJnl->cell(1, PayCell::FamExempt), QStringLiteral("18"));
        QCOMPARE(rowOf(*book().PayJnl, 0).at(PayCell::Ref), QStringLiteral("1040"));
        const QStringList bank = rowOf(*book().Cash, 1);
        QCOMPARE(bank.mid(0, 7), (QStringList{"1/13/2024", "Ann Lee", "1050", "216", "490.10", "", "Bank"}));
        // The memo and the check mark live in the bank row and are not shown in the pay window.
        // They survive only if the replacement leaves them alone, so a row rebuilt from the
        // window's fields would lose both.
        QCOMPARE(bank.at(JnlBox::Memo), QStringLiteral("memo"));
        QVERIFY(book().Cash->checked(1));
        QCOMPARE(book().Cash->cell(0, JnlBox::Ref), QStringLiteral("1040"));
        QVERIFY(book().Changed);
    }

    // Once Enter, Replace or Delete has written what was typed, nothing of it is asked
    // about: Enter leaves a clear form for the next paycheck, Replace and Delete close the
    // window, and Escape or its closing asks no question. Typed by keys, as a user does.
    void whatWasWrittenIsNotAskedAbout_data() {
        QTest::addColumn<QString>("press");
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("Replace") << "Replace";
        QTest::newRow("Delete") << "Delete";
    }
    void whatWasWrittenIsNotAskedAbout() {
        QFETCH(QString, press);
        PayEntry* pay = nullptr;
        // Enter needs a paycheck not yet posted, Replace and Delete one that is already in the
        // journals. From here on the three cases type the same state tax.
        if (press == u"Enter") {
            pay = composeFortyHours(QStringLiteral("1041"));
        } else {
            addPostedPaycheck(QStringLiteral("Ann Lee"), QStringLiteral("1041"), false);
            mainWindow()->PayJnl->setListIndex(0);
            mainWindow()->editPayrollEntry();
            pay = PayEntry::existing();
            QVERIFY(pay && QTest::qWaitForWindowActive(pay));
            pay->TabPanel1->setCurrentIndex(1);
        }
        QVERIFY(pay && QTest::qWaitForWindowActive(pay));
        pay->State->setFocus();
        pay->State->selectAll();
        // Typed key by key, since QLineEdit reports textEdited for keys but not for setText. A
        // window that watches for the user's own edits would see nothing of a text set by the
        // program.
        QTest::keyClicks(pay->State, QStringLiteral("20"));
        QTest::keyClick(pay->State, Qt::Key_Tab);
        QCOMPARE(pay->State->text(), QStringLiteral("20.00"));
        // Delete is the one press of the three that asks first. An answer queued for the others
        // would stay behind and spoil the count of pending answers below.
        if (press == u"Delete") answerNext(QStringLiteral("OKButton"));
        if (press == u"Delete")
            pay->DeleteButton->click();
        else
            pay->EnterButton->click();
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(book().PayJnl->rowCount(), press == u"Delete" ? 0 : 1);
        // A question now would be about what is already written: none may come.
        QStringList asked;
        // This answer is meant to stay unused. If a question did come, its text would land in
        // asked and the count of pending answers would fall from 1 to 0. Cancel would also keep
        // the window open.
        answerRecording(QStringLiteral("CancelButton"), &asked);
        if (press == u"Enter") {
            QVERIFY(pay->isVisible());
            QCOMPARE(pay->EnterButton->text(), QStringLiteral("Enter"));
            QVERIFY(!pay->Posted);
            // The empty fields show that the form was really cleared. Typed values left in it
            // would be a reason to ask when Escape closes the window.
            QCOMPARE(pay->State->text(), QString());
            QCOMPARE(pay->Regular->text(), QString());
            QCOMPARE(pay->Ref->text(), QStringLiteral("1042"));
            QTest::keyClick(pay, Qt::Key_Escape);
        } else if (PayEntry* open = PayEntry::existing()) {
            QTest::keyClick(open, Qt::Key_Escape);
        }
        QVERIFY(!PayEntry::isOpen() || !PayEntry::existing()->isVisible());
        QCOMPARE(asked, QStringList());
        QCOMPARE(pendingModalActions(), 1);
        // The unused answer has to be taken away, because cleanup expects an empty queue.
        clearModalActions();
    }

    void aClearedPaycheckKeepsItsNetPay() {
        addPostedPaycheck(QStringLiteral("Ann Lee"), QStringLiteral("1041"), true);
        PayEntry* pay = reopenedWithMoreStateTax();
        QCOMPARE(pay->NetPay->text(), QStringLiteral("482.10"));
        QStringList* lines = noticeLines();
        pay->EnterButton->click();
        // Raising the state tax by 8.00 lowers the net pay to 482.10, but the bank has already
        // settled 490.10. The replacement is refused as a whole and the window stays open for
        // another try.
        QCOMPARE(lines->value(0), QStringLiteral("This paycheck has cleared the bank."));
        QVERIFY(PayEntry::isOpen());
        QCOMPARE(book().PayJnl->cell(0, PayCell::State), QStringLiteral("12.00"));
        QCOMPARE(book().Cash->cell(0, JnlBox::Debit), QStringLiteral("490.10"));
        // The same net pay by other figures goes through.
        pay->Federal->setText(QStringLiteral("44.00"));
        leaveByTab(pay->Federal);
        // The federal tax goes down by the 8.00 that the state tax went up: 600.00 - 44.00 - 45.90
        // - 20.00 = 490.10. The check is on the net pay alone, so the different split is accepted.
        QCOMPARE(pay->NetPay->text(), QStringLiteral("490.10"));
        pay->EnterButton->click();
        QVERIFY(!PayEntry::isOpen());
        QCOMPARE(book().PayJnl->cell(0, PayCell::State), QStringLiteral("20.00"));
        QVERIFY(book().Cash->checked(0));
    }

    // A bill paid under the paycheck's number before numbers were checked: the paycheck,
    // complete, is still replaced, its own bank row rewritten and the bill's left alone.
    void aPaycheckSharingItsNumberWithAnotherBankRowIsReplaced() {
        addPostedPaycheck(QStringLiteral("Ann Lee"), QStringLiteral("1041"), false);
        // This row shares the number 1041 and the account 216 with the paycheck but has another
        // date, payee and amount. The reference alone therefore cannot tell which bank row is the
        // paycheck's.
        addBankRow(QStringLiteral("Power Co"), QStringLiteral("1041"));
        book().setChanged(false);
        PayEntry* pay = reopenedWithMoreStateTax();
        QCOMPARE(pay->NetPay->text(), QStringLiteral("482.10"));
        QStringList* lines = noticeLines();
        pay->EnterButton->click();
        // A new paycheck numbered 1041 would be refused because of the bill. One that already has
        // the number and keeps it is let through.
        QCOMPARE(*lines, QStringList());
        // The answer queued by noticeLines is still there, which confirms that no dialog opened;
        // it is removed so that cleanup finds the queue empty.
        QCOMPARE(pendingModalActions(), 1);
        clearModalActions();
        QVERIFY(!PayEntry::isOpen());
        QCOMPARE(book().PayJnl->cell(0, PayCell::State), QStringLiteral("20.00"));
        QCOMPARE(rowOf(*book().Cash, 0).mid(0, 5),
                 (QStringList{"1/12/2024", "Ann Lee", "1041", "216", "482.10"}));
        QCOMPARE(rowOf(*book().Cash, 1).mid(0, 5),
                 (QStringList{"1/5/2024", "Power Co", "1041", "216", "400.00"}));
        QVERIFY(book().Changed);
    }

    void aRefusedReplacementChangesNothing_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a bank check's reference") << "Ref"
                                                  << "1050"
                                                  << "This reference is already in the bank journal.";
        // 1042 stands in both journals, since Bo Chan's paycheck has its bank row too. The reason
        // expected here therefore also fixes the order of the checks: the payroll journal comes
        // before the bank.
        QTest::newRow("another paycheck's reference")
            << "Ref"
            << "1042"
            << "This transaction is already in the payroll journal.";
        // The month and the day are each within their usual range, but February never has 30 days,
        // so the date has to be checked as a whole.
        QTest::newRow("a pay date that is no date")
            << "PayDate"
            << "2/30/2024"
            << "Enter the pay date as month/day/year, for example 3/15/2026.";
        QTest::newRow("no period end") << "PayEnd"
                                       << ""
                                       << "Enter pay period ending date for this transaction.";
    }
    void aRefusedReplacementChangesNothing() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, reason);
        addPostedPaycheck(QStringLiteral("Ann Lee"), QStringLiteral("1041"), false);
        addPostedPaycheck(QStringLiteral("Bo Chan"), QStringLiteral("1042"), false);
        // A bank row with no paycheck behind it, so that 1050 can be refused on account of the
        // bank journal alone.
        addBankRow(QStringLiteral("Power Co"), QStringLiteral("1050"));
        book().setChanged(false);
        mainWindow()->PayJnl->setListIndex(0);
        mainWindow()->editPayrollEntry();
        PayEntry* pay = PayEntry::existing();
        pay->findChild<QLineEdit*>(field)->setText(text);
        QStringList* lines = noticeLines();
        // The handler is called directly because a click on a disabled button does nothing in Qt.
        // This way the checks are reached whatever state the button is in.
        pay->EnterButton_Pressed();
        QCOMPARE(*lines, (QStringList{"This entry is not complete.", reason}));
        QVERIFY(PayEntry::isOpen());
        // Date, name and reference are compared in both journals, so a replacement that had
        // written one row before finding the fault in the input would be noticed.
        QCOMPARE(rowOf(*book().PayJnl, 0).mid(0, 3), (QStringList{"1/12/2024", "Ann Lee", "1041"}));
        QCOMPARE(rowOf(*book().Cash, 0).mid(0, 3), (QStringList{"1/12/2024", "Ann Lee", "1041"}));
        QVERIFY(!book().Changed);
    }

    // ------------------------------------------------------------ the accounts and the rows

    // The payroll accounts changed in Payroll Accounts after the pay entry was opened, and
    // Preferences left by Cancel, so nothing told the window.
    void theStoredAccountsArePostedReplacedAndDeleted() {
        // Both new accounts are entered in the chart, from which the bank row expected below gets
        // the title Net Wages Due for 215.
        book().chart->appendRow(ListRow{{"215", "Net Wages Due", "", ""}, false});
        book().chart->appendRow(ListRow{{"705", "Office Wages", "", ""}, false});
        PayEntry* pay = composeFortyHours(QStringLiteral("1041"));
        QCOMPARE(pay->NetAcct->text(), QStringLiteral("216"));
        // Changed in the main window behind the open paycheck, whose field still shows 216. The
        // posting has to read the stored accounts at the moment of Enter and not trust its own
        // display.
        mainWindow()->PayExpAccts = QStringLiteral("705");
        mainWindow()->PayAccruals = QStringLiteral("210\t211\t212\t704\t109\t215\t702\t213\t214\t217");
        pay->EnterButton->click();
        QCOMPARE(book().PayJnl->cell(0, PayCell::Acct), QStringLiteral("705"));
        QCOMPARE(rowOf(*book().Cash, 0).mid(0, 8),
                 (QStringList{"1/12/2024", "Ann Lee", "1041", "215", "490.10", "", "Bank", "Net Wages Due"}));
        // The window shows what it posts to.
        QCOMPARE(pay->NetAcct->text(), QStringLiteral("215"));

        // Back to 216 with the paycheck open: Replace finds its row on 215 and moves it.
        mainWindow()->PayJnl->setListIndex(0);
        // The paycheck is reopened while 215 is stored, so its bank row still agrees with the
        // accounts here. The account goes back to 216 only afterwards, with the window open.
        mainWindow()->editPayrollEntry();
        pay = PayEntry::existing();
        QVERIFY(pay->DeleteButton->isEnabled());
        mainWindow()->PayExpAccts = QStringLiteral("701");
        mainWindow()->PayAccruals = QStringLiteral("210\t211\t212\t704\t109\t216\t702\t213\t214\t217");
        pay->TabPanel1->setCurrentIndex(1);
        pay->EnterButton->click();
        QVERIFY(!PayEntry::isOpen());
        QCOMPARE(book().PayJnl->rowCount(), 1);
        QCOMPARE(book().PayJnl->cell(0, PayCell::Acct), QStringLiteral("701"));
        // Still one row: had the search asked for account 216, the row on 215 would not have been
        // found, and the paycheck would either be refused or get a second bank row.
        QCOMPARE(book().Cash->rowCount(), 1);
        QCOMPARE(rowOf(*book().Cash, 0).mid(0, 8),
                 (QStringList{"1/12/2024", "Ann Lee", "1041", "216", "490.10", "", "Bank", "Wages Payable"}));

        // Changed again before a delete: the paycheck's row goes whatever it carries.
        mainWindow()->PayJnl->setListIndex(0);
        mainWindow()->editPayrollEntry();
        // The bank row carries 216 while the stored account is 215 once more. A search by the
        // stored account would delete the paycheck and leave its payment in the bank journal.
        mainWindow()->PayAccruals = QStringLiteral("210\t211\t212\t704\t109\t215\t702\t213\t214\t217");
        answerNext(QStringLiteral("OKButton"));
        PayEntry::existing()->DeleteButton->click();
        QCOMPARE(book().PayJnl->rowCount(), 0);
        QCOMPARE(book().Cash->rowCount(), 0);
    }

    void aPaycheckIsFoundAfterItsBankRowChanged_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("replace");
        QTest::newRow("net-pay account changed, replaced") << "account" << true;
        QTest::newRow("net-pay account changed, deleted") << "account" << false;
        QTest::newRow("payee edited, replaced") << "payee" << true;
        QTest::newRow("payee edited, deleted") << "payee" << false;
    }
    void aPaycheckIsFoundAfterItsBankRowChanged() {
        QFETCH(QString, change);
        QFETCH(bool, replace);
        book().chart->appendRow(ListRow{{"215", "Net Wages Due", "", ""}, false});
        // Power Co's check takes row 0, so the paycheck's bank row is row 1. After a delete, the
        // row that remains has to be Power Co's.
        addBankRow(QStringLiteral("Power Co"), QStringLiteral("1040"));
        addPostedPaycheck(QStringLiteral("Ann Lee"), QStringLiteral("1041"), false);
        // Each case takes away one detail by which the bank row might be recognised: the account
        // it is expected to carry, or the employee's name. The other cells still have to identify
        // it.
        if (change == u"account")
            mainWindow()->PayAccruals = QStringLiteral("210\t211\t212\t704\t109\t215\t702\t213\t214\t217");
        else
            book().Cash->setCell(1, JnlBox::Description, QStringLiteral("A. Lee"));
        mainWindow()->PayJnl->setListIndex(0);
        mainWindow()->editPayrollEntry();
        PayEntry* pay = PayEntry::existing();
        QVERIFY(pay->DeleteButton->isEnabled());
        if (!replace) {
            answerNext(QStringLiteral("OKButton"));
            pay->DeleteButton->click();
            QVERIFY(!PayEntry::isOpen());
            QCOMPARE(book().PayJnl->rowCount(), 0);
            QCOMPARE(book().Cash->rowCount(), 1);
            QCOMPARE(book().Cash->cell(0, JnlBox::Description), QStringLiteral("Power Co"));
            return;
        }
        pay->TabPanel1->setCurrentIndex(1);
        pay->State->setText(QStringLiteral("20.00"));
        leaveByTab(pay->State);
        QStringList* lines = noticeLines();
        pay->EnterButton->click();
        QCOMPARE(*lines, QStringList());
        clearModalActions();
        QVERIFY(!PayEntry::isOpen());
        QCOMPARE(book().PayJnl->cell(0, PayCell::Net), QStringLiteral("482.10"));
        QCOMPARE(book().Cash->rowCount(), 2);
        // Replacing also brings the bank row back into line: it gets the account now stored, with
        // its title, and the payee edited to A. Lee becomes Ann Lee again.
        const QString net = change == u"account" ? QStringLiteral("215") : QStringLiteral("216");
        const QString title =
            change == u"account" ? QStringLiteral("Net Wages Due") : QStringLiteral("Wages Payable");
        QCOMPARE(rowOf(*book().Cash, 1).mid(0, 8),
                 (QStringList{"1/12/2024", "Ann Lee", "1041", net, "482.10", "", "Bank", title}));
        // The memo is untouched, which shows that the row found was rewritten in place and not
        // replaced by a fresh one.
        QCOMPARE(book().Cash->cell(1, JnlBox::Memo), QStringLiteral("memo"));
    }

    void aRenameReachesTheOpenPaycheck_data() {
        QTest::addColumn<bool>("replace");
        QTest::newRow("replaced") << true;
        QTest::newRow("deleted") << false;
    }
    void aRenameReachesTheOpenPaycheck() {
        QFETCH(bool, replace);
        addPostedPaycheck(QStringLiteral("Ann Lee"), QStringLiteral("1041"), false);
        // The entries of the print queue read date;reference;name. The first entry is empty and
        // stays in the list even when the last paycheck has gone.
        book().paycheckList = {QString(), "1/12/2024;1041;Ann Lee"};
        mainWindow()->PayJnl->setListIndex(0);
        mainWindow()->editPayrollEntry();
        PayEntry* pay = PayEntry::existing();
        pay->EmployeeEdit_Pressed();
        EmpEntry* e = EmpEntry::existing();
        QVERIFY(e && e->isVisible());
        e->Name->setText(QStringLiteral("Ann Lee-Park"));
        e->EnterButton_Pressed();
        QVERIFY(!EmpEntry::isOpen());
        QCOMPARE(book().PayJnl->cell(0, PayCell::Employee), QStringLiteral("Ann Lee-Park"));
        // The open window remembers whose paycheck it holds. If it kept Ann Lee, Replace and
        // Delete would look for a name that the payroll journal no longer contains.
        QCOMPARE(pay->CurrEmployee, QStringLiteral("Ann Lee-Park"));
        QStringList* lines = noticeLines();
        if (replace) {
            pay->TabPanel1->setCurrentIndex(1);
            pay->EnterButton->click();
            QCOMPARE(book().PayJnl->rowCount(), 1);
            QCOMPARE(book().PayJnl->cell(0, PayCell::Employee), QStringLiteral("Ann Lee-Park"));
            // The rename is compared in the bank journal too, after the replacement has rewritten
            // the paycheck's row there.
            QCOMPARE(book().Cash->cell(0, JnlBox::Description), QStringLiteral("Ann Lee-Park"));
        } else {
            // The question names the paycheck by the employee's new name; no notice follows.
            clearModalActions();
            // noticeLines has queued an answer that the delete question would have taken. With the
            // queue emptied first, the question is recorded in a list of its own, and lines stays
            // empty unless a notice comes.
            QStringList question;
            answerRecording(QStringLiteral("OKButton"), &question);
            pay->DeleteButton->click();
            QVERIFY(question.value(1).contains(QStringLiteral("to Ann Lee-Park of")));
            QCOMPARE(book().PayJnl->rowCount(), 0);
            QCOMPARE(book().Cash->rowCount(), 0);
            // The entry was queued under the name Ann Lee and still goes with the paycheck, so the
            // rename has not cut the link between the two.
            QCOMPARE(book().paycheckList, QStringList{QString()});
        }
        QCOMPARE(*lines, QStringList());
        // In the replacing case the answer from noticeLines is still unused here, and cleanup
        // would fail on it.
        clearModalActions();
        QVERIFY(!PayEntry::isOpen());
    }

    // ------------------------------------------------------------ deleting

    void deletingTakesTheRowsAndTheQueuedPaycheck() {
        addPostedPaycheck(QStringLiteral("Ann Lee"), QStringLiteral("1041"), false);
        addPostedPaycheck(QStringLiteral("Bo Chan"), QStringLiteral("1042"), false);
        // An older check of the same number, not the paycheck's.
        mainWindow()->Cash->addRow(
            {"1/20/2024", "Power Co", "1041", "6100", "80.00", "", "Bank", "Utilities"});
        // Two paychecks are waiting to be printed, so the deletion must pick one entry and leave
        // the other, along with the empty first one.
        book().paycheckList = {QString(), "1/12/2024;1041;Ann Lee", "1/12/2024;1042;Bo Chan"};
        int queueChanges = 0;
        // The hook is shared by the whole program and its replacement refers to a local counter,
        // so the earlier one must be put back. That happens right after the click and before the
        // comparisons, because a failing QCOMPARE returns at once and would skip it.
        const auto earlier = pendingWindows().printQueueChanged;
        pendingWindows().printQueueChanged = [&] { ++queueChanges; };
        book().setChanged(false);
        mainWindow()->PayJnl->setListIndex(0);
        mainWindow()->editPayrollEntry();
        PayEntry* pay = PayEntry::existing();
        QVERIFY(pay->DeleteButton->isEnabled());
        QStringList question;
        answerRecording(QStringLiteral("OKButton"), &question);
        pay->DeleteButton->click();
        pendingWindows().printQueueChanged = earlier;
        QCOMPARE(question, (QStringList{"Delete this paycheck?",
                                        "Check 1041 to Ann Lee of 1/12/2024 (net pay 490.10) and its bank "
                                        "row will be permanently lost."}));

        QVERIFY(!PayEntry::isOpen());
        QCOMPARE(book().PayJnl->rowCount(), 1);
        QCOMPARE(book().PayJnl->cell(0, PayCell::Ref), QStringLiteral("1042"));
        QCOMPARE(book().Cash->rowCount(), 2);
        QCOMPARE(book().Cash->cell(0, JnlBox::Description), QStringLiteral("Bo Chan"));
        QCOMPARE(book().Cash->cell(1, JnlBox::Description), QStringLiteral("Power Co"));
        QCOMPARE(book().paycheckList, (QStringList{QString(), "1/12/2024;1042;Bo Chan"}));
        // The print queue is announced as changed once per deletion. Without the call, a window
        // showing the queue would go on listing the deleted paycheck.
        QCOMPARE(queueChanges, 1);
        QVERIFY(book().Changed);
        // What remains is Bo Chan's 490.10 and the 80.00 of Power Co, 570.10 paid out. The balance
        // has been worked out again after the deletion.
        QVERIFY(mainWindow()->CashBalance->text().contains(QStringLiteral("(570.10)")));
    }

    // Delete asks first, Cancel the default: Cancel, the close box and Return leave both
    // journals, the print queue and the window as they were.
    void deletingIsAskedAboutFirst_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("Cancel") << "CancelButton";
        QTest::newRow("close box") << "closebox";
        QTest::newRow("Return") << "return";
    }
    void deletingIsAskedAboutFirst() {
        QFETCH(QString, answer);
        addPostedPaycheck(QStringLiteral("Ann Lee"), QStringLiteral("1041"), false);
        book().paycheckList = {QString(), "1/12/2024;1041;Ann Lee"};
        book().setChanged(false);
        mainWindow()->PayJnl->setListIndex(0);
        mainWindow()->editPayrollEntry();
        PayEntry* pay = PayEntry::existing();
        QString okCaption;
        bool cancelIsDefault = false;
        whenModal([&](QWidget* w) {
            okCaption = childAs<QPushButton>(w, QStringLiteral("OKButton"))->text();
            // Both buttons are looked at: Cancel must be the default and Delete must have given up
            // that role, so that a hasty Return cannot destroy the paycheck.
            cancelIsDefault = childAs<QPushButton>(w, QStringLiteral("CancelButton"))->isDefault() &&
                              !childAs<QPushButton>(w, QStringLiteral("OKButton"))->isDefault();
            if (answer == u"closebox")
                pressCloseBox(w);
            else if (answer == u"return")
                QTest::keyClick(w, Qt::Key_Return);
            else
                click(w, answer);
        });
        pay->DeleteButton->click();
        QCOMPARE(okCaption, QStringLiteral("Delete"));
        QVERIFY(cancelIsDefault);
        QCOMPARE(book().PayJnl->rowCount(), 1);
        QCOMPARE(book().Cash->rowCount(), 1);
        QCOMPARE(book().paycheckList, (QStringList{QString(), "1/12/2024;1041;Ann Lee"}));
        QVERIFY(!book().Changed);
        QVERIFY(pay->isVisible());
        // The window still offers Replace and Delete, so the refused question has not ended the
        // replacement that was under way.
        QCOMPARE(pay->EnterButton->text(), QStringLiteral("Replace"));
        QVERIFY(pay->DeleteButton->isEnabled());
        // The next question has the program's usual buttons again.
        PayMessage* next = PayMessage::instance();
        // The message window is a shared instance. The delete question changed its caption to
        // Delete and its default to Cancel, and both must be set back, or the next message would
        // carry them on.
        QCOMPARE(next->OKButton->text(), QStringLiteral("OK"));
        QVERIFY(next->OKButton->isDefault());
        next->close();
    }

    void aClearedPaycheckIsNotDeleted() {
        addPostedPaycheck(QStringLiteral("Ann Lee"), QStringLiteral("1041"), false);
        mainWindow()->PayJnl->setListIndex(0);
        mainWindow()->editPayrollEntry();
        PayEntry* pay = PayEntry::existing();
        // Cleared at the bank while the window was open.
        book().Cash->setChecked(0, true);
        book().setChanged(false);
        QStringList* lines = noticeLines();
        // The button was enabled when the paycheck was reopened and is not told about the
        // clearing. The press itself therefore has to look at the bank row again before it deletes
        // anything.
        pay->DeleteButton->click();
        QCOMPARE(*lines, (QStringList{"A cleared paycheck has been reconciled with the bank.",
                                      "Nothing was deleted."}));
        QCOMPARE(book().PayJnl->rowCount(), 1);
        QCOMPARE(book().Cash->rowCount(), 1);
        QVERIFY(!book().Changed);
        // The refusal also corrects the button, which had been left enabled from the time before
        // the clearing.
        QVERIFY(!pay->DeleteButton->isEnabled());
    }

    // ------------------------------------------------------------ the recall

    void aRecalledPaycheckIsShownForReview() {
        addPostedPaycheck(QStringLiteral("Ann Lee"), QStringLiteral("1041"), false);
        addPostedPaycheck(QStringLiteral("Bo Chan"), QStringLiteral("1042"), false,
                          {{PayCell::Sales, "250.00"},
                           {PayCell::Commission, "12.50"},
                           {PayCell::Other1, "Tips"},
                           {PayCell::OtherPay1, "10.00"},
                           {PayCell::ExemptPay, "22.50"}});
        // A replacement of another paycheck is pending in the window.
        mainWindow()->PayJnl->setListIndex(0);
        mainWindow()->editPayrollEntry();
        PayEntry* pay = PayEntry::existing();
        pay->recallPaycheck(QStringLiteral("1042"));

        // The recall gives up the pending replacement: the button says Enter and CurrRef is empty.
        // If the old reference were kept, the press below could write Bo Chan's figures over Ann
        // Lee's rows.
        QCOMPARE(pay->EnterButton->text(), QStringLiteral("Enter"));
        QVERIFY(pay->EnterButton->isEnabled());
        QVERIFY(pay->Posted);
        QCOMPARE(pay->CurrRef, QString());
        QVERIFY(!pay->DeleteButton->isEnabled());
        QCOMPARE(pay->Employee->text(), QStringLiteral("Bo Chan"));
        QCOMPARE(pay->SSN->text(), QStringLiteral("987-65-4321"));
        QCOMPARE(pay->hrRate->text(), QStringLiteral("15.00"));
        // The rates are worked back from the amounts: 12.50 on sales of 250.00 is 5 %, just as
        // 600.00 for 40.0 hours is 15.00 an hour.
        QCOMPARE(pay->cmRate->text(), QStringLiteral("5.000"));
        QCOMPARE(pay->Other1->text(), QStringLiteral("Tips"));
        QCOMPARE(pay->OtherPay1->text(), QStringLiteral("10.00"));
        QCOMPARE(pay->ExemptPay->text(), QStringLiteral("22.50"));
        // 600.00 + 12.50 + 10.00.
        QCOMPARE(pay->TotalPay->text(), QStringLiteral("622.50"));
        // 52.00 + 45.90 + 12.00 = 109.90. The pre-tax 22.50 comes off the total of 622.50 first
        // and leaves the posted gross of 600.00; less 109.90 that is the net pay of 490.10.
        QCOMPARE(pay->Deductions->text(), QStringLiteral("109.90"));
        QCOMPARE(pay->NetPay->text(), QStringLiteral("490.10"));

        // Enter refuses it; the other paycheck is not touched.
        QStringList* lines = noticeLines();
        pay->EnterButton->click();
        QCOMPARE(*lines, (QStringList{"This entry is not complete.",
                                      "This transaction is already in the payroll journal."}));
        QCOMPARE(book().PayJnl->rowCount(), 2);
        QCOMPARE(book().PayJnl->cell(0, PayCell::Employee), QStringLiteral("Ann Lee"));
        QCOMPARE(book().Cash->rowCount(), 2);
    }

    void aRecallOfNoPaycheck() {
        addPostedPaycheck(QStringLiteral("Ann Lee"), QStringLiteral("1041"), false);
        // The report's total row carries no reference.
        PayEntry::instance()->recallPaycheck(QString());
        // The empty reference is passed over in silence: no answer has been queued at this point,
        // and the window stays hidden.
        QVERIFY(!PayEntry::existing()->isVisible());
        QStringList* lines = noticeLines();
        // A reference that is given but not found is a different case. It gets a notice, since the
        // report it came from may be older than the journal.
        PayEntry::instance()->recallPaycheck(QStringLiteral("1077"));
        QCOMPARE(lines->value(0), QStringLiteral("The paycheck 1077 is no longer in the payroll journal."));
        QVERIFY(!PayEntry::existing()->isVisible());
    }

    // ------------------------------------------------------------ the month's entry

    void theMonthsPayrollBecomesAGeneralEntry() {
        addPaycheck("1/12/2024", "A", "1",
                    {{PayCell::Gross, "1000.00"},
                     {PayCell::Federal, "100.00"},
                     {PayCell::FICA, "76.50"},
                     {PayCell::State, "30.00"},
                     {PayCell::Benefits, "20.00"},
                     {PayCell::Net, "773.50"},
                     {PayCell::ExemptPay, "50.00"}});
        addPaycheck("1/19/2024", "B", "2",
                    {{PayCell::Gross, "500.00"},
                     {PayCell::Federal, "40.00"},
                     {PayCell::FICA, "38.25"},
                     {PayCell::State, "10.00"},
                     {PayCell::Net, "411.75"}});
        Personnel::instance()->PayPrefs =
            QStringLiteral("1.5\t5\t6.2\t168600\t1.45\t0.6\t7000\t2.7\t7000\t12-3456789\t6.2");
        mainWindow()->selectedYear = 2024;
        QVERIFY(!GenEntry::isOpen());
        int yearShown = 0;
        // An empty month name leaves the dialog at the month it opens with, January. The year the
        // dialog shows is handed back through the pointer.
        answerMonth(QString(), QStringLiteral("OKButton"), &yearShown);
        PayEntry::instance()->monthEntry();
        QCOMPARE(yearShown, 2024);
        QVERIFY(!MonthQuery::isOpen());
        GenEntry* g = GenEntry::existing();
        QVERIFY(g && g->isVisible());
        QVERIFY(!PayEntry::existing()->isVisible());
        // The entry is dated the last day of the month and takes the month's number as its
        // reference, 1 for January. A later run for the same month can find the posted entry by
        // these.
        QCOMPARE(g->DateField->text(), QStringLiteral("1/31/2024"));
        QCOMPARE(g->Reference->text(), QStringLiteral("1"));
        QCOMPARE(g->Journal->text(), QStringLiteral("Payroll"));
        // The first six lines sum the two paychecks: 1,500.00 gross less 140.00, 114.75, 40.00 and
        // 20.00 leaves 1,185.25. The employer's taxes on 1,500.00 are 114.75 (7.65 %), 9.00 (0.6
        // %) and 40.50 (2.7 %), together the expense of 164.25. The pre-tax 50.00 is debited and
        // credited at the end.
        QCOMPARE(entryLines(g),
                 (QStringList{"Gross Payroll|701|1500.00||Salaries and Wages",
                              "Federal Taxes Withheld|210||140.00|Federal Income Tax Withheld",
                              "FICA Taxes Withheld|211||114.75|FICA Taxes Payable",
                              "State Taxes Withheld|212||40.00|State Taxes Payable",
                              "Employee Benefits|704||20.00|", "Net Payroll|216||1185.25|Wages Payable",
                              "Payroll Taxes|702|164.25||Payroll Tax Expense",
                              "Employer's FICA Taxes|211||114.75|FICA Taxes Payable",
                              "Employer's FUTA Tax|213||9.00|", "Employer's SUTA Tax|214||40.50|",
                              "Employee Elected Pre-Tax Deductions|701|50.00||Salaries and Wages",
                              "Employee Elected Pre-Tax Deductions|217||50.00|"}));
        QCOMPARE(g->Balance->text(), QStringLiteral("0.00"));
        QVERIFY(g->PostButton->isEnabled());
        // Nothing is in the book until the entry is posted there.
        QCOMPARE(book().General->rowCount(), 0);
        // The month's accounts the chart lacks are asked about, and created.
        createEveryNewAccount(g->Entry, 1);
        g->PostButton->click();
        // All twelve lines have an amount, so each becomes a row of the general journal.
        QCOMPARE(book().General->rowCount(), 12);
        QCOMPARE(book().General->cell(0, JnlBox::Jnl), QStringLiteral("Payroll"));
    }

    // An advance paid out with the paycheck, typed as a negative deduction, raises its
    // net pay; the month's entry debits it to the advances account and balances.
    void aNegativeAdvanceBalancesTheMonthsEntry() {
        PayEntry* pay = composeFortyHours(QStringLiteral("1041"));
        pay->Advances->setText(QStringLiteral("(25.00)"));
        leaveByTab(pay->Advances);
        // 600.00 - 52.00 - 45.90 - 12.00 + 25.00.
        QCOMPARE(pay->NetPay->text(), QStringLiteral("515.10"));
        pay->EnterButton->click();
        QCOMPARE(book().PayJnl->rowCount(), 1);
        // Typed in parentheses but stored with a minus sign, so the month's sums read one spelling
        // whichever way the user wrote it.
        QCOMPARE(book().PayJnl->cell(0, PayCell::Advances), QStringLiteral("-25.00"));

        mainWindow()->selectedYear = 2024;
        answerMonth(QStringLiteral("January"), QStringLiteral("OKButton"));
        PayEntry::instance()->monthEntry();
        GenEntry* g = GenEntry::existing();
        QVERIFY(g && g->isVisible());
        const QStringList lines = entryLines(g);
        // A deduction is normally credited. This one is negative, so it moves to the debit column
        // as a positive 25.00, and the entry balances: 600.00 + 25.00 equals 52.00 + 45.90 + 12.00
        // + 515.10.
        QCOMPARE(lines.mid(0, 6),
                 (QStringList{"Gross Payroll|701|600.00||Salaries and Wages",
                              "Federal Taxes Withheld|210||52.00|Federal Income Tax Withheld",
                              "FICA Taxes Withheld|211||45.90|FICA Taxes Payable",
                              "State Taxes Withheld|212||12.00|State Taxes Payable",
                              "Employee Advances|109|25.00||", "Net Payroll|216||515.10|Wages Payable"}));
        QCOMPARE(g->Balance->text(), QStringLiteral("0.00"));
        QVERIFY(g->PostButton->isEnabled());
        // The month's accounts the chart lacks are asked about, and created.
        createEveryNewAccount(g->Entry, 1);
        g->PostButton->click();
        QCOMPARE(book().General->rowCount(), lines.size());
        // Row 4 is the advances line, the fifth of the entry; the lines are posted in the order
        // shown, and the empty credit proves that the amount was not written to both sides.
        QCOMPARE(book().General->cell(4, JnlBox::Acct), QStringLiteral("109"));
        QCOMPARE(book().General->cell(4, JnlBox::Debit), QStringLiteral("25.00"));
        QCOMPARE(book().General->cell(4, JnlBox::Credit), QString());
    }

    // Pre-tax deductions refunded past what the month deducted (15.00 - 25.20 = -10.20):
    // the payroll expense gets the gross and the deductions as the payroll journal has
    // them, 1,125.02 - 10.20 = 1,114.82, and the deductions account is debited 10.20.
    void aNegativePreTaxTotalBalancesTheMonthsEntry() {
        addPaycheck("1/12/2024", "A", "1",
                    {{PayCell::Gross, "600.00"},
                     {PayCell::Federal, "60.00"},
                     {PayCell::Net, "540.00"},
                     {PayCell::ExemptPay, "15.00"}});
        addPaycheck("1/19/2024", "B", "2",
                    {{PayCell::Gross, "525.02"},
                     {PayCell::Federal, "50.00"},
                     {PayCell::Net, "475.02"},
                     {PayCell::ExemptPay, "-25.20"}});
        Personnel::instance()->PayPrefs =
            QStringLiteral("1.5\t5\t6.2\t168600\t1.45\t0.6\t7000\t2.7\t7000\t12-3456789\t6.2");
        mainWindow()->selectedYear = 2024;
        answerMonth(QStringLiteral("January"), QStringLiteral("OKButton"));
        PayEntry::instance()->monthEntry();
        GenEntry* g = GenEntry::existing();
        // The lines for federal, FICA and state tax are there even at 0.00, while benefits and
        // advances are left out when the month has none.
        QVERIFY(g && g->isVisible());
        // FICA 1,125.02 x 7.65 % = 86.06403: 86.06; FUTA x 0.6 % = 6.75012: 6.75; SUTA
        // x 2.7 % = 30.37554: 30.38; 123.19 in all.
        QCOMPARE(entryLines(g),
                 (QStringList{"Gross Payroll|701|1125.02||Salaries and Wages",
                              "Federal Taxes Withheld|210||110.00|Federal Income Tax Withheld",
                              "FICA Taxes Withheld|211||0.00|FICA Taxes Payable",
                              "State Taxes Withheld|212||0.00|State Taxes Payable",
                              "Net Payroll|216||1015.02|Wages Payable",
                              "Payroll Taxes|702|123.19||Payroll Tax Expense",
                              "Employer's FICA Taxes|211||86.06|FICA Taxes Payable",
                              "Employer's FUTA Tax|213||6.75|", "Employer's SUTA Tax|214||30.38|",
                              "Employee Elected Pre-Tax Deductions|701||10.20|Salaries and Wages",
                              "Employee Elected Pre-Tax Deductions|217|10.20||"}));
        // Both sides come to 1,258.41: debits of 1,125.02, 123.19 and 10.20 against the withheld
        // 110.00, the net 1,015.02, the employer's 123.19 and the 10.20 credited to the expense.
        QCOMPARE(g->Balance->text(), QStringLiteral("0.00"));
        QVERIFY(g->PostButton->isEnabled());
        // The month's accounts the chart lacks are asked about, and created.
        createEveryNewAccount(g->Entry, 1);
        g->PostButton->click();
        // The two lines of 0.00 post nothing.
        QCOMPARE(book().General->rowCount(), 9);
        Money expense, deductions;
        // Adds up debit less credit per account, since 701 occurs twice: 1,125.02 debited as gross
        // and 10.20 credited for the deductions, which leaves 1,114.82.
        for (int r = 0; r < book().General->rowCount(); ++r) {
            const Money moved = readAmount(book().General->cell(r, JnlBox::Debit)) -
                                readAmount(book().General->cell(r, JnlBox::Credit));
            if (book().General->cell(r, JnlBox::Acct) == u"701") expense += moved;
            if (book().General->cell(r, JnlBox::Acct) == u"217") deductions += moved;
        }
        QCOMPARE(formatMask(expense, Mask::Entry), QStringLiteral("1114.82"));
        QCOMPARE(formatMask(deductions, Mask::Entry), QStringLiteral("10.20"));
    }

    // The month posted before: the entry window says so as it opens, naming the posted
    // entry, and Post's replace question names it too; Cancel leaves it as it was.
    void aMonthAlreadyPostedIsSaidWhenItsEntryOpens() {
        addPaycheck("1/12/2024", "A", "1", {{PayCell::Gross, "100.00"}, {PayCell::Net, "100.00"}});
        mainWindow()->selectedYear = 2024;
        // As an earlier Post Month left it, its date written another way.
        mainWindow()->General->addRow(
            {"01/31/2024", "Gross Payroll", "1", "701", "100.00", "", "Payroll", "Salaries and Wages"});
        // The second half of the posted entry. Debit and credit of 100.00 make it a complete,
        // balanced entry with the journal, date and reference that the new one will have.
        mainWindow()->General->addRow(
            {"01/31/2024", "Net Payroll", "1", "216", "", "100.00", "Payroll", "Wages Payable"});
        answerMonth(QString(), QStringLiteral("OKButton"));
        // Queued behind the month's answer, because the month dialog opens first and the notice
        // follows once the entry has been composed.
        QStringList* lines = noticeLines();
        PayEntry::instance()->monthEntry();
        QCOMPARE(*lines, (QStringList{"The payroll entry for January 2024 is already in the General journal.",
                                      "It is dated 01/31/2024 under reference 1. Post asks before replacing "
                                      "it with this one."}));
        GenEntry* g = GenEntry::existing();
        QVERIFY(g && g->isVisible());
        QStringList question;
        // The question comes with Post and not before, so its answer is queued only now, after the
        // notice has used up the previous one.
        answerRecording(QStringLiteral("CancelButton"), &question);
        g->PostButton->click();
        QCOMPARE(question, (QStringList{"This entry already exists.",
                                        "The General journal holds the Payroll entry 1 of 01/31/2024. Do you "
                                        "wish to replace it with this one?"}));
        // Still the two earlier rows and no mixture of both entries. The window remains open with
        // the composed lines, so the user has lost nothing by refusing.
        QCOMPARE(book().General->rowCount(), 2);
        QCOMPARE(book().General->cell(0, JnlBox::Date), QStringLiteral("01/31/2024"));
        QVERIFY(GenEntry::existing());
    }

    void februaryOfALeapYear() {
        addPaycheck("2/9/2024", "A", "1", {{PayCell::Gross, "100.00"}, {PayCell::Net, "100.00"}});
        mainWindow()->selectedYear = 2023;
        // The year stepped in the dialog is the entry's.
        whenModal([](QWidget* w) {
            auto* q = qobject_cast<MonthQuery*>(w);
            q->PopupMenu1->setCurrentText(QStringLiteral("February"));
            // The year goes from 2023, whose February has 28 days, to 2024. The date 2/29/2024
            // below shows that the entry uses the year as it stands when the dialog is answered,
            // not as it was when the dialog opened.
            q->UpDownArrows1_UpPressed();
            click(q, QStringLiteral("OKButton"));
        });
        PayEntry::instance()->monthEntry();
        QCOMPARE(mainWindow()->selectedYear, 2024);
        GenEntry* g = GenEntry::existing();
        QCOMPARE(g->DateField->text(), QStringLiteral("2/29/2024"));
        QCOMPARE(g->Reference->text(), QStringLiteral("2"));
        // The 100.00 belongs to a paycheck of February 2024, so the stepped year has also decided
        // which paychecks were summed.
        QCOMPARE(g->Entry->cell(0, 2), QStringLiteral("100.00"));
    }

    void withoutAWorkingYearTheMonthIsThisYears() {
        // Taken from the computer's clock so that the test holds in any year. March is a handy
        // month because its last day is the 31st whatever the year.
        const int year = QDate::currentDate().year();
        // A paycheck of a fixed year comes first in the journal, so that a year taken from the
        // first row would differ from the current one.
        addPaycheck("1/9/2024", "A", "1", {{PayCell::Gross, "100.00"}});
        addPaycheck(QStringLiteral("3/9/%1").arg(year), "A", "2", {{PayCell::Gross, "100.00"}});
        int yearShown = 0;
        answerMonth(QStringLiteral("March"), QStringLiteral("OKButton"), &yearShown);
        PayEntry::instance()->monthEntry();
        QCOMPARE(yearShown, year);
        QCOMPARE(GenEntry::existing()->DateField->text(), QStringLiteral("3/31/%1").arg(year));
    }

    void cancellingComposesNothing_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close box") << true;
    }
    void cancellingComposesNothing() {
        QFETCH(bool, closeBox);
        addPaycheck("1/9/2024", "A", "1", {{PayCell::Gross, "100.00"}});
        mainWindow()->selectedYear = 2024;
        whenModal([closeBox](QWidget* w) {
            auto* q = qobject_cast<MonthQuery*>(w);
            // The arrow changes the working year from 2024 to 2023 at once, before the dialog has
            // been answered. Cancel then gives up the month's entry but does not take the step
            // back.
            q->UpDownArrows1_DownPressed();
            if (closeBox)
                pressCloseBox(q);
            else
                click(q, QStringLiteral("CancelButton"));
        });
        PayEntry::instance()->monthEntry();
        QVERIFY(!GenEntry::isOpen());
        QVERIFY(!MonthQuery::isOpen());
        // The stepped year stays.
        QCOMPARE(mainWindow()->selectedYear, 2023);
    }

    void anEmptyPayrollJournalHasNoMonth() {
        // One answer is queued, for the notice. The refusal has to come before the month dialog,
        // which would otherwise take that answer.
        QStringList* lines = noticeLines();
        PayEntry::instance()->monthEntry();
        QCOMPARE(lines->value(0), QStringLiteral("No payroll has been added to this file."));
        QVERIFY(!GenEntry::isOpen());
    }

    void thePayrollLinesNeverJoinAnEntryBeingReedited() {
        mainWindow()->General->addRow({"1/5/2024", "Rent", "R1", "6100", "500.00", "", "General", "Rent"});
        mainWindow()->General->addRow({"1/5/2024", "Rent", "R1", "1000", "", "500.00", "General", "Bank"});
        // Opens the posted rent entry for replacing. The window is then tied to R1, and a press of
        // Post would put its lines in place of those two rows.
        GenEntry* g = GenEntry::openForReplace(QStringLiteral("General"), QStringLiteral("1/5/2024"),
                                               QStringLiteral("R1"));
        QVERIFY(g && g->editFlag);
        addPaycheck("1/9/2024", "A", "1", {{PayCell::Gross, "100.00"}, {PayCell::Net, "100.00"}});
        mainWindow()->selectedYear = 2024;
        answerMonth(QString(), QStringLiteral("OKButton"));
        PayEntry::instance()->monthEntry();
        g = GenEntry::existing();
        // The flag is off again, so the payroll lines are a new entry. With it still set, posting
        // them would replace the rent entry.
        QVERIFY(!g->editFlag);
        // Nine lines: gross, the three taxes withheld, net pay, the payroll tax expense and the
        // employer's three taxes. The paycheck has no benefits, advances or pre-tax deductions, so
        // their lines are missing.
        QCOMPARE(g->Entry->rowCount(), 9);
        QCOMPARE(g->Entry->cell(0, 0), QStringLiteral("Gross Payroll"));
        // The posted entry is as it was.
        QCOMPARE(book().General->rowCount(), 2);
    }

    void anOpenNewEntryKeepsItsLines() {
        GenEntry* g = GenEntry::newEntry();
        // A single debit of 5.00 with nothing against it, so that the user's own line can be told
        // from the payroll lines both by position and by the balance.
        g->Entry->addRow({"Note", "6100", "5.00", "", "Rent"});
        addPaycheck("1/9/2024", "A", "1", {{PayCell::Gross, "100.00"}, {PayCell::Net, "100.00"}});
        mainWindow()->selectedYear = 2024;
        answerMonth(QString(), QStringLiteral("OKButton"));
        PayEntry::instance()->monthEntry();
        QCOMPARE(g->Entry->rowCount(), 10);
        QCOMPARE(g->Entry->cell(0, 0), QStringLiteral("Note"));
        // The nine payroll lines are appended behind the note, which moves each of them down by
        // one: Payroll Taxes, the sixth of them, is at index 6.
        QCOMPARE(g->Entry->cell(6, 0), QStringLiteral("Payroll Taxes"));
        // The payroll lines balance among themselves, so what is left over is the 5.00 of the
        // note.
        QCOMPARE(g->Balance->text(), QStringLiteral("5.00"));
        // Post stays on whatever the balance; the posting itself refuses an unbalanced entry.
        QVERIFY(g->PostButton->isEnabled());
    }

    // ------------------------------------------------------------ the month dialog

    void theMonthDialog() {
        MonthQuery* q = MonthQuery::instance();
        QCOMPARE(q->windowTitle(), QStringLiteral("Payroll General Entry"));
        // ReportMonth holds the three-letter form, while the list shows the full name. The two
        // must stay in step as the choice changes.
        QCOMPARE(q->ReportMonth, QStringLiteral("Jan"));
        QCOMPARE(q->PopupMenu1->currentText(), QStringLiteral("January"));
        QCOMPARE(q->OKButton->text(), QStringLiteral("Entry"));
        QVERIFY(q->OKButton->isDefault());
        q->PopupMenu1->setCurrentText(QStringLiteral("September"));
        QCOMPARE(q->ReportMonth, QStringLiteral("Sep"));
        // May is its own three-letter form, so here the short and the full name are the same text.
        q->PopupMenu1->setCurrentText(QStringLiteral("May"));
        QCOMPARE(q->ReportMonth, QStringLiteral("May"));
        q->PopupMenu1->setCurrentText(QStringLiteral("January"));
        QCOMPARE(q->ReportMonth, QStringLiteral("Jan"));
        // Without a year the arrows do nothing; with one they step the working year at once.
        mainWindow()->selectedYear = 7;
        q->UpDownArrows1_UpPressed();
        // An unlikely year such as 7 makes any write by the arrow visible; a step taken from an
        // empty field would have replaced it.
        QCOMPARE(mainWindow()->selectedYear, 7);
        q->ReportYear->setText(QStringLiteral("2023"));
        // This goes through the arrow control itself, where other places call the handler, so it
        // also shows that the two are connected. Three steps lead from 2023 to 2026.
        for (int i = 0; i < 3; ++i)
            q->UpDownArrows1->upPressed();
        QCOMPARE(q->ReportYear->text(), QStringLiteral("2026"));
        QCOMPARE(mainWindow()->selectedYear, 2026);
        q->ReportYear->setText(QStringLiteral("0"));
        q->UpDownArrows1_DownPressed();
        // The field reads 0 as a year like any other and steps down from it; this differs from the
        // earlier case, where no year was shown.
        QCOMPARE(q->ReportYear->text(), QStringLiteral("-1"));
        // Escape is Cancel.
        whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        // ShowModal holds the caller until the dialog is answered, so Escape had to be queued
        // first. ButtonPressed then tells how the dialog was left.
        q->ShowModal();
        QCOMPARE(q->ButtonPressed, QStringLiteral("Cancel"));
        q->close();
    }

    // ------------------------------------------------------------ the whole road

    void aPostedPaycheckSurvivesSaveAndReopen() {
        // The company file is written to a path supplied by data, so data stays in scope until the
        // file has been read back.
        TempAppData data;
        PayEntry* pay = composeFortyHours(QStringLiteral("1041"));
        pay->EnterButton->click();
        // Copied out before the save, because the journal it comes from is replaced when the file
        // is opened.
        const QStringList payRowPosted = rowOf(*book().PayJnl, 0);
        const QString path = data.path(QStringLiteral("Paychecks.ldg"));
        {
            FileChooserStub chooser;
            // The path is queued in advance and taken by the save in place of a file dialog. The
            // block ends the chooser's life before the book is opened again.
            chooser.queue(path);
            mainWindow()->SaveFile(mainWindow()->windowTitle(), true);
        }
        QVERIFY2(QFileInfo::exists(path), "the save wrote no company file");
        closePayrollWindows();
        LedgerWindow* main = openBookFile(path);
        QCOMPARE(main->book().PayJnl->rowCount(), 1);
        const QStringList reopened = rowOf(*main->book().PayJnl, 0);
        // Compares the cells that identify the paycheck and carry its main amounts; the test of an
        // unchanged replacement further down compares whole rows.
        for (int c : {PayCell::TransDate, PayCell::Employee, PayCell::Ref, PayCell::Gross, PayCell::Net,
                      PayCell::PayEnd, PayCell::Regular})
            QCOMPARE(reopened.at(c), payRowPosted.at(c));
        QCOMPARE(main->book().Cash->cell(0, JnlBox::Debit), QStringLiteral("490.10"));
        // Reopened from the file, the paycheck reopens for replacement.
        main->PayJnl->setListIndex(0);
        main->editPayrollEntry();
        // Worked back from what the file holds, 600.00 for 40.0 hours. Delete is enabled as well,
        // so the paycheck's bank row has been recognised after the reload.
        QCOMPARE(PayEntry::existing()->hrRate->text(), QStringLiteral("15.00"));
        QVERIFY(PayEntry::existing()->DeleteButton->isEnabled());
    }

    // Posted through the window, saved, opened again, reopened and replaced unchanged:
    // neither journal changes by a byte.
    void aPaycheckReplacedUnchangedAfterReopeningChangesNothing_data() {
        // The fields typed, "name=text".
        QTest::addColumn<QStringList>("typed");
        QTest::newRow("forty hours, no overtime") << QStringList{"Regular=40"};
        // Chosen to provoke differences in rounding and spelling: 37.25 hours at 15.00 earn
        // 558.75, and the amounts are typed with and without a thousands comma or cents.
        QTest::newRow("hours with cents, overtime, sales and other pay")
            << QStringList{"Regular=37.25", "Overtime=2.5", "Sales=1,234.50", "Other1=Tips",
                           "OtherPay1=10",  "Bonus=1000",   "ExemptPay=22.5"};
        // The amounts are typed with a comma, as a bare 0 and with a dollar sign. They must be
        // stored in a form that reads and writes back to the same text.
        QTest::newRow("deductions typed as the user types them")
            << QStringList{"Regular=80", "State=1,012", "Benefits=0", "Advances=$5"};
    }
    void aPaycheckReplacedUnchangedAfterReopeningChangesNothing() {
        QFETCH(QStringList, typed);
        TempAppData data;
        PayEntry* pay = PayEntry::instance();
        showInFront(pay);
        pay->PayDate->setText(QStringLiteral("1/12/2024"));
        pay->Ref->setText(QStringLiteral("1041"));
        pay->PayEnd->setText(QStringLiteral("1/10/2024"));
        pay->fillEmployee(Personnel::instance()->Data, 0, Personnel::instance()->PayPrefs);
        QStringList deductions;
        for (const QString& t : typed) {
            // The text is everything after the first equals sign, so a value could contain one
            // itself.
            const QString name = t.section(u'=', 0, 0), text = t.section(u'=', 1);
            // These three are held back until after the change of tab, which works out the
            // deductions and would write its own state tax over the typed one.
            if (name == u"State" || name == u"Benefits" || name == u"Advances")
                deductions.append(t);
            else
                pay->findChild<QLineEdit*>(name)->setText(text);
        }
        pay->TabPanel1->setCurrentIndex(1);
        for (const QString& t : deductions)
            pay->findChild<QLineEdit*>(t.section(u'=', 0, 0))->setText(t.section(u'=', 1));
        QVERIFY(pay->EnterButton->isEnabled());
        pay->EnterButton->click();
        QCOMPARE(book().PayJnl->rowCount(), 1);
        // Joins the cells of a row and its check mark into one string, so a single comparison of
        // lists covers each cell, the mark, and the number and order of the rows.
        const auto everyRow = [](const ListModel& list) {
            QStringList rows;
            for (int r = 0; r < list.rowCount(); ++r)
                rows.append(list.row(r).cells.join(u'|') +
                            (list.row(r).checked ? QStringLiteral("|checked") : QStringLiteral("|")));
            return rows;
        };
        const QStringList payroll = everyRow(*book().PayJnl), bank = everyRow(*book().Cash);

        const QString path = data.path(QStringLiteral("Paychecks.ldg"));
        {
            FileChooserStub chooser;
            chooser.queue(path);
            mainWindow()->SaveFile(mainWindow()->windowTitle(), true);
        }
        QVERIFY(QFileInfo::exists(path));
        closePayrollWindows();
        LedgerWindow* main = openBookFile(path);
        // Compared once before anything is replaced, so that a difference made by saving and
        // loading is not taken for one made by the replacement.
        QCOMPARE(everyRow(*main->book().PayJnl), payroll);
        QCOMPARE(everyRow(*main->book().Cash), bank);
        main->PayJnl->setListIndex(0);
        main->editPayrollEntry();
        pay = PayEntry::existing();
        pay->TabPanel1->setCurrentIndex(1);
        // Nothing was edited, yet Replace writes the paycheck again from what the window derived
        // from the row, such as the hourly rate. Any rounding or reformatting on that way would
        // show in the two comparisons below.
        pay->EnterButton->click();
        QVERIFY(!PayEntry::isOpen());
        QCOMPARE(everyRow(*main->book().PayJnl), payroll);
        QCOMPARE(everyRow(*main->book().Cash), bank);
    }
};

// The class is declared in a source file with Q_OBJECT, so its generated moc code is included at
// the end, where the class is already known.
KESTOL_TEST(PayPostTest)
#include "PayPostTest.moc"
