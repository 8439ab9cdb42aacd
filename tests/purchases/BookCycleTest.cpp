/*
 * Takes purchases from the entry window through the journal and on to what follows: one becomes an
 * unpaid bill and then a check, the other goes through the book file and is posted again in place
 * of itself. Windows are reached partly through statics such as Unpaids::existing(), so state
 * could leak from one test to the next if cleanup() did not close them and set up a new main
 * window. The order within a test is fixed, since a stage reads what the one before it left in the
 * main window's lists.
 */
#include "PurchaseFixture.h"

#include "accounts/ChartAccounts.h"
#include "book/Bill.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "purchases/Purchase.h"
#include "purchases/Unpaids.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"
#include "ui/ListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace purchasetest;

// A purchase entered, posted, saved with the book, reopened and replaced.
class BookCycleTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Runs after each test, also after a failed one. An answer queued for a dialog that never came
    // up would still be pending, so the zero shows that none was left over.
    void cleanup() {
        QCOMPARE(pendingModalActions(), 0);
        closePurchaseWindows();
        freshMainWindow();
    }

    // The way the help leads from a supplier's bill to its check: the purchase posted, its
    // payables row made a bill by its key, the bill added in the bills window, and paid by
    // a check that waits in the drawer.
    void purchaseBecomesABillPaidByCheck() {
        freshMainWindow();
        LedgerWindow* main = freshBook();
        Purchase* p =
            composed("3/14/2026", "105", "Acme Supply", {{"2.0", "Paper", "12.50", "520", "Merchandise"}});
        p->PostButton_Pressed();
        // Posting alone makes no bill.
        QVERIFY(billsFromRecords(main->unpaidbills).isEmpty());
        QVERIFY(!Unpaids::existing());

        main->SideBar->setCurrentItem(main->sideBarRow(5));
        // The row is found by its account, since the posting writes an expense row as well. The
        // loop keeps the last match, and -1 means that no payables row was posted.
        int payable = -1;
        for (int r = 0; r < main->Purchases->rowCount(); ++r)
            if (main->Purchases->cell(r, JnlBox::Acct) == u"201") payable = r;
        QVERIFY(payable >= 0);
        // The key sequence needs an active window and the focus on the list, so both are arranged
        // before Ctrl+B is sent.
        main->show();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        main->Purchases->setFocus();
        main->Purchases->setListIndex(payable);
        QTest::keySequence(main->Purchases, QKeySequence(QStringLiteral("Ctrl+B")));
        Unpaids* u = Unpaids::existing();
        QVERIFY(u);
        // The form is filled from the payables row: 2.0 at 12.50 gives 25.00, and the purchase's
        // number 105 becomes the memo.
        QCOMPARE((QStringList{u->DateField->text(), u->Description->currentText(),
                              u->AccountField->currentText(), u->Amount->text(), u->Memo->text()}),
                 (QStringList{"3/14/2026", "Acme Supply", "201", "25.00", "105"}));
        // Ctrl+B only fills the form. The bill exists once PushButton2 is clicked, and then in the
        // main window's records as well as in this window.
        QVERIFY(u->bills().isEmpty());
        QVERIFY(u->PushButton2->isEnabled());
        u->PushButton2->click();
        QCOMPARE(u->bills().size(), 1);
        QCOMPARE(billsFromRecords(main->unpaidbills), u->bills());

        u->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(u));
        u->ListBox1->setFocus();
        u->ListBox1->setListIndex(0);
        QTest::keySequence(u->ListBox1, QKeySequence(QStringLiteral("Ctrl+K")));
        QVERIFY(u->bills().isEmpty());
        const int check = main->Cash->lastIndex();
        QVERIFY(check >= 0);
        // The check is debited to 201, the account the bill was owed on, so the 25.00 is cleared
        // there.
        QCOMPARE(
            (QStringList{main->Cash->cell(check, JnlBox::Description), main->Cash->cell(check, JnlBox::Ref),
                         main->Cash->cell(check, JnlBox::Acct), main->Cash->cell(check, JnlBox::Debit)}),
            (QStringList{"Acme Supply", "1", "201", "25.00"}));
        QCOMPARE(u->PrintBin->rowCount(), 1);
        QCOMPARE(u->PrintBin->cell(0, 2), QStringLiteral("Acme Supply"));
        u->close();
        main->hide();
    }

    void purchaseSurvivesSavingAndReopening() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Books.ldg"));
        freshMainWindow();
        LedgerWindow* main = freshBook();
        main->InvoiceAccts = QStringLiteral("1\t2\t3\t4\t5\t220\t\tVAToff\t9");
        Purchase* p = composed("3/14/2026", "105", "Acme Supply",
                               {{"2.0", "Paper", "12.50", "520", "Merchandise"},
                                {"1.0", "Toner", "80.00", "610", "Office Supplies"}});
        p->Discount->setText(QStringLiteral("10"));
        p->Tax->setText(QStringLiteral("8"));
        p->Paid->setText(QStringLiteral("50.00"));
        p->CheckBox1->setChecked(true);
        p->AddressField->setPlainText(QStringLiteral("9 Dock Rd\nPortville"));
        p->PostButton_Pressed();
        const QStringList posted = journalShape();
        // Two expense rows, the discount, the tax, the 50.00 paid and the 46.30 still owed make
        // six.
        QCOMPARE(posted.size(), 6);

        {
            // The stub answers the file dialog with the path and lives for this save only. The
            // save further down passes false and has no chooser to rely on.
            FileChooserStub chooser;
            chooser.queue(path);
            main->SaveFile(main->windowTitle(), true);
        }
        QVERIFY(!main->Changed);
        LedgerWindow* again = openBookFile(path);
        QCOMPARE(again->PurchaseAccts, kSettings);
        QCOMPARE(journalShape(), posted);

        // The lines' taxable marks are kept with the book, whatever the chart says now.
        for (int r = 0; r < accountChart()->rowCount(); ++r)
            accountChart()->setCellCheck(r, false);
        p = Purchase::openForReplace(QStringLiteral("3/14/2026"), QStringLiteral("105"));
        QVERIFY(p);
        QCOMPARE(p->Entry->rowCount(), 2);
        QVERIFY(p->Entry->cellCheck(0));
        QVERIFY(!p->Entry->cellCheck(1));
        QCOMPARE(p->Customer->text(), QStringLiteral("Acme Supply"));
        QCOMPARE(p->AddressField->toPlainText(), QStringLiteral("9 Dock Rd\nPortville"));
        // The percent as it was posted: the field held a number.
        QCOMPARE(p->Discount->text(), QStringLiteral("10"));
        QCOMPARE(p->Tax->text(), QStringLiteral("8"));
        // The goods come to 105.00, or 94.50 after 10 percent off. Only the first line is taxed,
        // on its discounted amount: 8 percent of 22.50 is 1.80. That makes 96.30, and the 50.00
        // paid leaves 46.30.
        QCOMPARE(p->Balance->text(), QStringLiteral("46.30"));
        // Paying the full 96.30 leaves nothing owed, so the entry shrinks to five rows without one
        // for payables. Had posting added rather than replaced, the six old rows would still stand
        // beside them.
        p->Paid->setText(QStringLiteral("96.30"));
        p->PostButton_Pressed();
        QCOMPARE(journalShape(),
                 (QStringList{"520 25.00 -", "610 80.00 -", "510 - 10.50", "220 1.80 -", "102 - 96.30"}));
        again->SaveFile(again->windowTitle(), false);
        openBookFile(path);
        QCOMPARE(journalShape().size(), 5);
    }
};

KESTOL_TEST(BookCycleTest)
#include "BookCycleTest.moc"
