/*
 * Opens the ledger window's entry forms through the methods behind its commands and checks the
 * state each form comes up in: proposed number, date, focus, button captions and leftovers of
 * earlier work. A test first puts rows into a journal, then calls the opener, and only then
 * fetches the form with existing(). Table-driven tests carry the opener itself as a column, so one
 * body serves several forms. Answers to modal dialogs are queued with whenModal() before the call
 * that raises the dialog, because that call does not return until the dialog is closed.
 */
#include "MainWindowFixture.h"

#include "book/DateText.h"
#include "entry/EntryWindow.h"
#include "entry/GenEntry.h"
#include "payroll/PayEntry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace mainwindowtest;

using Opener = void (LedgerWindow::*)();
// addColumn<Opener>() and QFETCH handle values through their metatype, so the member pointer type
// has to be known to it.
Q_DECLARE_METATYPE(Opener)

class OpenersTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // QtTest runs this before every data row, not once per test function, so the references of one
    // row cannot shift the number expected in the next.
    void init() { freshWindow(); }
    // Runs after a failed check too, which returns from the test early; closing the forms at the
    // end of each test would miss that case.
    void cleanup() { closeEntryWindows(); }

    // The two expected numbers differ only where no reference counts as a number: the bank window
    // then proposes 1 and the paycheck stays blank.
    void nextCheckNumber_data() {
        QTest::addColumn<QStringList>("refs");
        QTest::addColumn<QString>("proposal");
        // The paycheck stand-in leaves a book's first reference to the user.
        QTest::addColumn<QString>("paycheck");
        QTest::newRow("empty bank journal: the first check") << QStringList{} << "1"
                                                             << "";
        // The last numbered row counts, not the largest: the words are passed over, 305 is found
        // and 306 expected, although 310 is in use. In the next case 1117 would lead to 1118,
        // which the journal already holds, hence 1119.
        QTest::newRow("last numbered row in list order") << QStringList{"310", "305", "Dep", "Bnk"} << "306"
                                                         << "306";
        // Check 1118 dated April entered before paycheck 1117 of June.
        QTest::newRow("a check entered late") << QStringList{"1116", "1118", "1117"} << "1119"
                                              << "1119";
        // 305.6 counts as 305, giving 306. Rounding it up first would give 307, and skipping it as
        // a word would give 301.
        QTest::newRow("fraction cut off") << QStringList{"300", "305.6"} << "306"
                                          << "306";
        // Were 0 or -7 taken as the last number, the proposal would be 1 or -6 instead of 12 + 1.
        QTest::newRow("zero and negatives skipped like words") << QStringList{"12", "0", "-7", "ATM"} << "13"
                                                               << "13";
        QTest::newRow("words only") << QStringList{"Dep", "POS", ""} << "1"
                                    << "";
    }
    void nextCheckNumber() {
        QFETCH(QStringList, refs);
        QFETCH(QString, proposal);
        QFETCH(QString, paycheck);
        LedgerWindow* w = LedgerWindow::instance();
        // Date, payee and amount are the same in every row, so only the references and their order
        // can decide the outcome.
        for (const QString& ref : refs)
            addBankRow("1/5/2026", "Payee", ref, "6000", "5.00");

        w->cashForm();
        EntryWindow* bank = EntryWindow::existing();
        QVERIFY(bank && bank->isVisible());
        QCOMPARE(bank->RefField->text(), proposal);
        QCOMPARE(bank->EnterButton->text(), QStringLiteral("Enter"));
        QVERIFY(!bank->DeleteButton->isEnabled());

        // The bank form is still open with its proposal, but nothing was posted, so the number is
        // not used up and the paycheck is expected to show the same one.
        w->payrollForm();
        PayEntry* pay = PayEntry::existing();
        QVERIFY(pay && pay->isVisible());
        QCOMPARE(pay->Ref->text(), paycheck);
        QCOMPARE(pay->PayDate->text(), shortDate(QDate::currentDate()));
        // The window's own focusWidget() is asked, not the application's, so the check holds even
        // when the window is not the active one.
        QCOMPARE(pay->focusWidget(), pay->Ref);
        QCOMPARE(pay->EnterButton->text(), QStringLiteral("Enter"));
    }

    // A cash receipts deposit carries the receipts entry's number into the bank journal,
    // and the receipts number their deposits 1, 2, 3 ...: only a check decides the next
    // check, so after check 1044 and deposits 2 and 1 the bank window, the paycheck and a
    // bill paid by check alike go on from 1044.
    void checkGoesOnFromTheLastCheckPastDeposits() {
        LedgerWindow* w = LedgerWindow::instance();
        addBankRow("12/16/2026", "Office Rent", "1043", "6100", "900.00", "", "Rent");
        addBankRow("12/17/2026", "Power Co", "1044", "6200", "81.10", "", "Utilities");
        // Both deposits bear plain numbers and follow the checks, so going by the last numbered
        // row of whatever kind would start from 1. Their amounts stand in the second amount
        // column, unlike those of the checks.
        addBankRow("12/18/2026", "Deposit", "2", "102", "", "1,140.00", "Cash on Hand");
        addBankRow("12/19/2026", "Deposit", "1", "102", "", "75.00", "Cash on Hand");
        w->cashForm();
        EntryWindow* bank = EntryWindow::existing();
        QVERIFY(bank && bank->isVisible());
        QCOMPARE(bank->RefField->text(), QStringLiteral("1045"));
        w->payrollForm();
        PayEntry* pay = PayEntry::existing();
        QVERIFY(pay && pay->isVisible());
        QCOMPARE(pay->Ref->text(), QStringLiteral("1045"));
    }

    void bankItemLeavesReplaceMode() {
        LedgerWindow* w = LedgerWindow::instance();
        addBankRow("1/5/2026", "Landlord", "310", "6100", "900.00", "", "Rent");
        addBankRow("1/6/2026", "Deposit", "Dep", "4000", "", "50.00", "Sales");
        EntryWindow* bank = EntryWindow::replaceOpening(0);
        // Makes sure replace mode was really entered; otherwise the checks for Enter below would
        // pass without proving anything.
        QCOMPARE(bank->EnterButton->text(), QStringLiteral("Replace"));
        // No modal answer is queued: the opened row was not edited, so the switch to a new item is
        // expected to ask nothing.
        w->cashForm();
        QCOMPARE(bank->EnterButton->text(), QStringLiteral("Enter"));
        QVERIFY(!bank->DeleteButton->isEnabled());
        // 310 + 1, with Dep passed over. A 310 here would mean the replaced row's own number was
        // left in the field.
        QCOMPARE(bank->RefField->text(), QStringLiteral("311"));
        // A new item starts from an empty form.
        QCOMPARE(bank->DescriptionField->currentText(), QString());
        QCOMPARE(bank->CheckAmt->text(), QString());
        QCOMPARE(bank->AccountField->currentText(), QString());
    }

    void unpostedWorkIsAskedAbout_data() {
        QTest::addColumn<Opener>("opener");
        QTest::addColumn<QString>("answer");
        QTest::newRow("bank item, kept") << &LedgerWindow::cashForm << "CancelButton";
        QTest::newRow("bank item, discarded") << &LedgerWindow::cashForm << "OKButton";
        QTest::newRow("general entry, kept") << &LedgerWindow::generalForm << "CancelButton";
        QTest::newRow("general entry, discarded") << &LedgerWindow::generalForm << "OKButton";
        QTest::newRow("paycheck, kept") << &LedgerWindow::payrollForm << "CancelButton";
        QTest::newRow("paycheck, discarded") << &LedgerWindow::payrollForm << "OKButton";
    }
    // The opener runs twice: the first call brings up the form, the second finds unposted work in
    // it and has to ask before clearing it.
    void unpostedWorkIsAskedAbout() {
        QFETCH(Opener, opener);
        QFETCH(QString, answer);
        LedgerWindow* w = LedgerWindow::instance();
        (w->*opener)();
        // Some work typed in, not posted.
        QLineEdit* typed = nullptr;
        // Each form has its own sign of work in progress. The field watched must also be blank in
        // a new form: the bank's RefField would not do, since it gets a proposed 1 again, while
        // the paycheck's Ref stays blank with an empty bank journal.
        if (opener == &LedgerWindow::cashForm) {
            typed = EntryWindow::existing()->CheckAmt;
        } else if (opener == &LedgerWindow::generalForm) {
            typed = GenEntry::existing()->Reference;
            // Raised by hand, because setText() below does not emit textEdited as real typing
            // would.
            GenEntry::existing()->Changed = true;
        } else {
            typed = PayEntry::existing()->Ref;
            // A paycheck is in progress while its total pay is above zero.
            PayEntry::existing()->TotalPay->setText(QStringLiteral("0.01"));
        }
        typed->setText(QStringLiteral("77"));
        QString question;
        whenModal([&](QWidget* d) {
            question = labelText(d, "StaticText1");
            click(d, answer);
        });
        (w->*opener)();
        // Still empty if no dialog came up, so this catches an opener that clears or keeps the
        // work without asking.
        QVERIFY(!question.isEmpty());
        // One comparison covers both answers: OK must leave the field empty, Cancel must leave the
        // 77 in it.
        QCOMPARE(typed->text().isEmpty(), answer == u"OKButton");
    }

    void generalEntryDatedToday() {
        LedgerWindow* w = LedgerWindow::instance();
        w->generalForm();
        GenEntry* g = GenEntry::existing();
        QVERIFY(g && g->isVisible());
        QCOMPARE(g->DateField->text(), shortDate(QDate::currentDate()));
        QCOMPARE(g->focusWidget(), g->Reference);
        QCOMPARE(g->Entry->rowCount(), 0);
        QVERIFY(!g->Changed);
        QVERIFY(!g->editFlag);
    }

    void generalEntryLeavesReplaceMode() {
        LedgerWindow* w = LedgerWindow::instance();
        // Two rows alike in journal, date and reference form one entry, 10.00 on each side;
        // openForReplace() is given those three values.
        addRow(w->General, "1/5/2026", "Accrual", "4", "5100", "10.00", "", "Adjusting", "Wages");
        addRow(w->General, "1/5/2026", "Accrual", "4", "2100", "", "10.00", "Adjusting", "Payable");
        GenEntry* g = GenEntry::openForReplace(QStringLiteral("Adjusting"), QStringLiteral("1/5/2026"),
                                               QStringLiteral("4"));
        QVERIFY(g->editFlag);
        w->generalForm();
        QVERIFY(!g->editFlag);
        QCOMPARE(g->PostButton->text(), QStringLiteral("Post"));
        QCOMPARE(g->Entry->rowCount(), 0);
        QCOMPARE(g->Reference->text(), QString());
    }

    void namesDroppedOnTheBankAndGeneralJournals() {
        LedgerWindow* w = LedgerWindow::instance();
        // The dragged text is tab-separated: where it comes from, the name, then the account. The
        // bank form takes the last two directly.
        QVERIFY(dropOn(w->Cash->viewport(), makeDragData(QStringLiteral("fromDescriptions\tAcme\t6000"))));
        EntryWindow* bank = EntryWindow::existing();
        QVERIFY(bank && bank->isVisible());
        QCOMPARE(bank->DescriptionField->currentText(), QStringLiteral("Acme"));
        QCOMPARE(bank->AccountField->currentText(), QStringLiteral("6000"));
        QCOMPARE(bank->EnterButton->text(), QStringLiteral("Enter"));

        QString itemDescription;
        // Unlike the bank journal, the general journal answers the drop with a modal item dialog,
        // so its name and description are read from inside the handler, before Cancel closes it.
        whenModal([&](QWidget* d) {
            itemDescription = d->objectName() + u':' + d->findChild<QComboBox*>("Description")->currentText();
            click(d, "CancelButton");
        });
        QVERIFY(dropOn(w->General->viewport(), makeDragData(QStringLiteral("fromDescriptions\tAcme\t6000"))));
        QCOMPARE(itemDescription, QStringLiteral("GenItem:Acme"));
        QVERIFY(GenEntry::existing());
    }

    // An empty dialogStores stands for a cancelled settings dialog. With settings saved, only
    // receipts goes on to open its form in the same call; invoice, folio and purchase end after
    // the dialog.
    void settingsFirst_data() {
        QTest::addColumn<Opener>("opener");
        QTest::addColumn<bool>("settingsSet");
        QTest::addColumn<QString>("dialogStores");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("invoice, settings saved")
            << &LedgerWindow::invoiceForm << false << "accts" << QStringList{"salesSettings"};
        QTest::newRow("invoice, settings cancelled")
            << &LedgerWindow::invoiceForm << false << "" << QStringList{"salesSettings"};
        QTest::newRow("invoice") << &LedgerWindow::invoiceForm << true << "" << QStringList{"invoice:today"};
        QTest::newRow("folio, settings saved")
            << &LedgerWindow::folioForm << false << "accts" << QStringList{"salesSettings"};
        QTest::newRow("folio") << &LedgerWindow::folioForm << true << "" << QStringList{"folio:today"};
        QTest::newRow("purchase, settings saved")
            << &LedgerWindow::purchaseForm << false << "accts" << QStringList{"purchaseSettings"};
        QTest::newRow("purchase") << &LedgerWindow::purchaseForm << true << ""
                                  << QStringList{"purchase:today"};
        QTest::newRow("receipts, settings saved") << &LedgerWindow::receiptsForm << false << "accts"
                                                  << QStringList{"salesSettings", "receipts:today"};
        QTest::newRow("receipts, settings cancelled")
            << &LedgerWindow::receiptsForm << false << "" << QStringList{"salesSettings"};
        QTest::newRow("receipts") << &LedgerWindow::receiptsForm << true << ""
                                  << QStringList{"receipts:today"};
    }
    void settingsFirst() {
        QFETCH(Opener, opener);
        QFETCH(bool, settingsSet);
        QFETCH(QString, dialogStores);
        QFETCH(QStringList, calls);
        LedgerWindow* w = LedgerWindow::instance();
        SeamLog log;
        log.salesSettings = dialogStores;
        log.purchaseSettings = dialogStores;
        // Both account settings are filled or blank together, so the recorded call shows which of
        // the two dialogs the opener chose.
        w->InvoiceAccts = settingsSet ? QStringLiteral("sales accounts") : QString();
        w->PurchaseAccts = settingsSet ? QStringLiteral("purchase accounts") : QString();
        (w->*opener)();
        // The whole list is compared, so an extra call or a wrong order fails just as a missing
        // one does.
        QCOMPARE(log.calls, calls);
    }
};

KESTOL_TEST(OpenersTest)
#include "OpenersTest.moc"
