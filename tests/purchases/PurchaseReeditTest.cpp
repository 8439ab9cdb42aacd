/*
 * Checks that a posted purchase can be opened again from the Purchases journal and replaced
 * without altering a row. Rows reach the journal by posting a composed purchase or by adding them
 * directly, purchaseRows() takes a snapshot, editTransaction() opens the purchase from one of its
 * rows, PostButton_Pressed() then acts as Replace, and a second snapshot must equal the first. The
 * first snapshot has to come after the last row is added and before Replace, or the comparison
 * proves nothing. One case expects Replace to be refused, again with an unchanged journal.
 */
#include "PurchaseFixture.h"

#include "accounts/ChartAccounts.h"
#include "book/DateText.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "purchases/Purchase.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"
#include "ui/ListBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace purchasetest;

namespace {
// Looks the window up anew at every call, so once another book is opened the texts come from that
// book's journal.
QStringList purchaseRows() {
    return rowTexts(LedgerWindow::instance()->Purchases);
}
} // namespace

// A posted purchase double-clicked in the Purchases journal comes back in the purchase
// window, and replaced untouched it leaves the journal as it was.
class PurchaseReeditTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Qt Test runs init() and cleanup() around every data row too, so each tag starts over from
    // freshBook() and not from what the previous tag posted.
    void init() { freshBook(); }
    void cleanup() { closePurchaseWindows(); }

    void replaceUnchanged_data() {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<bool>("address");
        QTest::newRow("unpaid") << ""
                                << ""
                                << "" << true;
        QTest::newRow("part paid") << ""
                                   << ""
                                   << "20.00" << true;
        QTest::newRow("discount and tax") << "10"
                                          << "6.5"
                                          << "" << false;
        // The rate's text stays as it was posted, however few its decimals.
        QTest::newRow("rate of one decimal") << ""
                                             << "6.3"
                                             << "" << false;
        QTest::newRow("whole rate and discount") << "5"
                                                 << "7"
                                                 << "" << true;
        // The two lines come to 1 x 100.00 + 2 x 25.00 = 150.00, so this payment leaves nothing
        // owing.
        QTest::newRow("paid in full") << ""
                                      << ""
                                      << "150.00" << false;
    }
    void replaceUnchanged() {
        QFETCH(QString, discount);
        QFETCH(QString, rate);
        QFETCH(QString, paid);
        QFETCH(bool, address);
        LedgerWindow* main = LedgerWindow::instance();
        // Another entry stands before the purchase, and one more is added after it below, so a
        // Replace that moved rows would show up as a changed order.
        main->Purchases->addRow({"3/1/2026", "First", "1", "201", "", "2.00", "Purchases"});
        main->Purchases->addRow({"3/1/2026", "First", "1", "520", "2.00", "", "Purchases"});
        Purchase* p = composed("3/14/2026", "105", "Acme",
                               {{"1.0", "Paper", "100.00", "520", "Merchandise", "J1"},
                                {"2.0", "Ink", "25.00", "610", "Office Supplies", "J2"}});
        p->Discount->setText(discount);
        p->Tax->setText(rate);
        p->Paid->setText(paid);
        if (address) {
            p->CheckBox1->setChecked(true);
            p->AddressField->setPlainText(QStringLiteral("4 Mill Road\nEastbury"));
        }
        p->totalPurchase();
        p->checkForBlanks();
        p->PostButton_Pressed();
        // Posting may have closed the window, so p is read only while a window still exists; the
        // order of the two conditions matters.
        QVERIFY(!Purchase::existing() || !p->Changed);
        main->Purchases->addRow({"3/20/2026", "Last", "2", "201", "", "3.00", "Purchases"});
        main->Purchases->addRow({"3/20/2026", "Last", "2", "520", "3.00", "", "Purchases"});
        const QStringList before = purchaseRows();
        // Four rows were added by hand, so a higher count is needed to show that the purchase
        // itself was posted.
        QVERIFY(before.size() > 5);

        // Rows 0 and 1 belong to the entry First, so row 2 is the first row of the posted
        // purchase.
        main->editTransaction(main->Purchases, 2);
        Purchase* r = Purchase::existing();
        QVERIFY(r);
        QCOMPARE(r->PostButton->text(), QStringLiteral("Replace"));
        QVERIFY(!r->Changed);
        QCOMPARE(r->Entry->rowCount(), 2);
        r->PostButton_Pressed();
        QCOMPARE(purchaseRows(), before);
    }

    // A percent whose discount comes to 0.00 still lowers the taxable lines: 0.61 x 0.5 %
    // is 0.00305, 0.00; the taxable 0.24 x 0.995 = 0.2388 taxed at 6.25 % is 0.014925,
    // 0.01 (0.02 without the percent). The discount row keeps the percent without an
    // amount, so the purchase re-opens, from the journal or from the saved file, with its
    // tax, and an unchanged Replace leaves every row as it was.
    void aDiscountOfNothingKeepsItsPercent() {
        Purchase* p = composed("3/14/2026", "105", "Acme",
                               {{"1.0", "Paper", "0.24", "520", "Merchandise", ""},
                                {"1.0", "Ink", "0.37", "610", "Office Supplies", ""}});
        p->Discount->setText(QStringLiteral("0.5"));
        p->Tax->setText(QStringLiteral("6.25"));
        p->totalPurchase();
        p->checkForBlanks();
        QCOMPARE(p->SalesTax->text(), QStringLiteral("0.01"));
        p->PostButton_Pressed();
        // The payables are 0.24 + 0.37 + 0.01 = 0.62: the discount takes nothing off the total.
        QCOMPARE(journalShape(),
                 (QStringList{"520 0.24 -", "610 0.37 -", "510 - -", "220 0.01 -", "201 - 0.62"}));
        // The row has no amount to work the percent back from, so the text after the dash has to
        // carry it.
        QCOMPARE(rowCells(2).value(JnlBox::Description), QStringLiteral("Purchases Discount-0.5"));
        const QStringList before = purchaseRows();

        TempAppData data;
        const QString path = data.path(QStringLiteral("Discounts.ldg"));
        saveBookAs(LedgerWindow::instance(), path);
        LedgerWindow* main = openBookFile(path);
        QVERIFY(main);
        // These rows come from the book just opened, so saving and loading must keep the discount
        // row although it has no amount.
        QCOMPARE(purchaseRows(), before);
        main->editTransaction(main->Purchases, 0);
        Purchase* r = Purchase::existing();
        QVERIFY(r);
        QCOMPARE(r->Discount->text(), QStringLiteral("0.5"));
        QCOMPARE(r->SalesTax->text(), QStringLiteral("0.01"));
        r->PostButton_Pressed();
        QCOMPARE(purchaseRows(), before);
    }

    // A purchase as a stored book may hold it, its percent and rate written with fewer
    // decimals than the window writes them: an unchanged Replace keeps every cell.
    void replaceUnchangedKeepsTheTextsAsPosted() {
        LedgerWindow* main = LedgerWindow::instance();
        const QString seconds = secondsKey(QDate(2026, 3, 14));
        // The amounts agree with one another: 5 % off 100.00 leaves 95.00, 6.3 % of that is 5.985,
        // posted as 5.99, and 100.00 - 5.00 + 5.99 gives the 100.99 owed. The four rows share
        // date, reference and cell 8, and the tax row holds its taxable amount in cell 9.
        for (const QStringList& r : QList<QStringList>{
                 {"3/14/2026", "Paper-1-100", "105", "520", "100.00", "", "Purchases", "Merchandise", seconds,
                  "Tx", "J1"},
                 {"3/14/2026", "Purchases Discount-5", "105", "510", "", "5.00", "Purchases",
                  "Purchases Discounts", seconds},
                 {"3/14/2026", "Purchases Tax-6.3", "105", "220", "5.99", "", "Purchases",
                  "Sales Tax Payable", seconds, "95.00"},
                 {"3/14/2026", "Acme", "105", "201", "", "100.99", "Purchases", "Accounts Payable", seconds}})
            main->Purchases->addRow(r);
        const QStringList before = purchaseRows();
        main->editTransaction(main->Purchases, 0);
        Purchase* r = Purchase::existing();
        QVERIFY(r);
        QCOMPARE(r->Discount->text(), QStringLiteral("5"));
        QCOMPARE(r->Tax->text(), QStringLiteral("6.3"));
        // Had Replace written the texts afresh, the first row would read Paper-1.0-100.00 instead
        // of Paper-1-100.
        r->PostButton_Pressed();
        QCOMPARE(purchaseRows(), before);
    }

    // The taxable boxes come back as posted, whatever the chart says since, so the tax
    // and the payables stay as they were.
    void taxableBoxesAreThePostedOnes_data() {
        QTest::addColumn<bool>("paperTaxable"); // the chart's mark of 520 after posting
        QTest::addColumn<bool>("inkTaxable");   // and of 610
        // Each tag changes the mark of just one account, since 520 starts out taxable and 610 does
        // not.
        QTest::newRow("a taxable account cleared since") << false << false;
        QTest::newRow("an untaxed account marked since") << true << true;
    }
    void taxableBoxesAreThePostedOnes() {
        QFETCH(bool, paperTaxable);
        QFETCH(bool, inkTaxable);
        LedgerWindow* main = LedgerWindow::instance();
        Purchase* p = composed("3/14/2026", "105", "Acme",
                               {{"1.0", "Paper", "10.00", "520", "Merchandise", ""},
                                {"2.0", "Ink", "2.50", "610", "Office Supplies", ""}});
        p->Tax->setText(QStringLiteral("5"));
        p->totalPurchase();
        QVERIFY(p->Entry->cellCheck(0));
        QVERIFY(!p->Entry->cellCheck(1));
        // 10.00 + 2 x 2.50 is 15.00, and 5 % tax on the Paper line alone adds 0.50. If reopening
        // followed the chart, the balance would be 15.00 with both marks cleared and 15.75 with
        // both set.
        QCOMPARE(p->Balance->text(), QStringLiteral("15.50"));
        p->PostButton_Pressed();
        const QStringList before = purchaseRows();
        ListBox* chart = accountChart();
        for (int r = 0; r < chart->rowCount(); ++r) {
            if (chart->cell(r, 0) == u"520") chart->setCellCheck(r, paperTaxable);
            if (chart->cell(r, 0) == u"610") chart->setCellCheck(r, inkTaxable);
        }

        main->editTransaction(main->Purchases, 0);
        Purchase* r = Purchase::existing();
        QVERIFY(r);
        QVERIFY(r->Entry->cellCheck(0));
        QVERIFY(!r->Entry->cellCheck(1));
        QCOMPARE(r->Balance->text(), QStringLiteral("15.50"));
        r->PostButton_Pressed();
        QCOMPARE(purchaseRows(), before);
    }

    // An entry with two payment rows cannot be shown whole: it opens with a word, and
    // Replace is refused so no row is lost.
    void rowsTheWindowCannotShowRefuseReplace() {
        LedgerWindow* main = LedgerWindow::instance();
        // The rows balance, 90.00 against 50.00 + 40.00, so it is the second payment on 102 that
        // does not fit a window with a single Paid field.
        main->Purchases->addRow({"3/14/2026", "Paper-1.0-90.00", "105", "520", "90.00", "", "Purchases"});
        main->Purchases->addRow({"3/14/2026", "Acme", "105", "102", "", "50.00", "Purchases"});
        main->Purchases->addRow({"3/14/2026", "Acme", "105", "102", "", "40.00", "Purchases"});
        const QStringList before = purchaseRows();
        QStringList notices;
        // Arms the answer for one dialog. It has to be called before the step that opens the
        // dialog, because a modal dialog holds that step up until it is closed.
        auto noteNotice = [&notices] {
            whenModal([&notices](QWidget* w) {
                notices.append(labelText(w, QStringLiteral("StaticText1")));
                click(w, QStringLiteral("OKButton"));
            });
        };
        noteNotice();
        main->editTransaction(main->Purchases, 0);
        Purchase* r = Purchase::existing();
        QVERIFY(r);
        QCOMPARE(notices, QStringList{"Some rows of this entry cannot be shown in the purchase window."});
        noteNotice();
        r->PostButton_Pressed();
        QCOMPARE(notices.size(), 2);
        QCOMPARE(purchaseRows(), before);
        QVERIFY(Purchase::existing());
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included here, after
// the class, for the meta-object code to be compiled.
KESTOL_TEST(PurchaseReeditTest)
#include "PurchaseReeditTest.moc"
