/*
 * Opens an invoice again from a row of the Sales journal, presses Replace with nothing edited and
 * holds the journal to the texts it had before. Each test keeps the row texts in a list ahead of
 * the re-opening, so a changed cell, a lost row or a moved one fails the comparison. Some tests
 * post their invoice through the window first, others write its rows straight into the journal to
 * fix each text themselves. All of them work on the shared ledger window and the one open invoice,
 * so the order is post, keep the rows, re-open, replace, compare.
 */
#include "SalesFixture.h"

#include "accounts/Chart.h"
#include "book/DateText.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "sales/invoice/Invoice.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"
#include "ui/ListBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace salestest;

namespace {
QStringList salesRows() {
    return rowTexts(LedgerWindow::instance()->Sales);
}
} // namespace

// A posted invoice double-clicked in the Sales journal comes back in the invoice window,
// and replaced untouched it leaves the journal as it was.
class InvoiceReeditTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { freshBook(); }
    void cleanup() { closeSalesWindows(); }

    // The items are the same in each row, 3 x 30.00 taxable and 1 x 45.50 untaxed, 135.50 in all,
    // so these texts alone decide which discount, tax, payment and receivable rows get posted.
    void replaceUnchanged_data() {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("paid");
        QTest::newRow("unpaid, no tax") << ""
                                        << ""
                                        << "";
        // 10 % takes 13.55 off, leaving 121.95 net and 81.00 taxable; 7.25 % of 81.00 is 5.87, so
        // 127.82 is due and 27.82 stays open after the payment.
        QTest::newRow("discount, tax, part paid") << "10"
                                                  << "7.25"
                                                  << "100";
        QTest::newRow("paid in full") << ""
                                      << ""
                                      << "135.50";
        // The rate's text stays as it was posted, however few its decimals.
        QTest::newRow("rate of one decimal") << ""
                                             << "6.3"
                                             << "";
        QTest::newRow("whole rate, discount") << "5"
                                              << "7"
                                              << "20";
        QTest::newRow("paid in full with tax and discount") << "10"
                                                            << "7.25"
                                                            << "127.82";
        // 200 against 135.50 leaves a balance of -64.50, which is posted as a credit to
        // receivables and has to come back as an overpayment.
        QTest::newRow("overpaid") << ""
                                  << ""
                                  << "200";
    }
    void replaceUnchanged() {
        QFETCH(QString, discount);
        QFETCH(QString, rate);
        QFETCH(QString, paid);
        LedgerWindow* main = LedgerWindow::instance();
        // These rows and the two of number 2000 added below stand before and after the invoice, so
        // the comparison also shows that Replace keeps its place.
        addSalesRow("3/1/2026", "First", "1", "110", "10.00", "");
        addSalesRow("3/1/2026", "First", "1", "4020", "", "10.00");
        Invoice* w =
            newInvoice(QStringLiteral("3/14/2026"), QStringLiteral("1043"), QStringLiteral("Harbour Supply"));
        addItem(w, "3", "Widget", "30", "4010");
        addItem(w, "1", "Fitting", "45.50", "4020");
        // setText does not emit editingFinished, so the focus-lost handlers of the discount and
        // the payment are called by hand. The tax rate gets no such call here; totalInvoice below
        // brings the totals up to date with it.
        w->Discount->setText(discount);
        w->Discount_FocusLost();
        w->Tax->setText(rate);
        w->Paid->setText(paid);
        w->Paid_FocusLost();
        w->CheckBox1->setChecked(true);
        w->AddressField->setPlainText(QStringLiteral("12 Elm Street\nSpringfield"));
        w->JobRef->setText(QStringLiteral("77"));
        w->totalInvoice();
        // Taken before the posting, because posting closes the window and w must not be used after
        // that.
        const SalesInvoice posted = w->value();
        w->PostButton_Pressed();
        QVERIFY(salesBalanced());
        addSalesRow("3/20/2026", "Last", "2000", "110", "10.00", "");
        addSalesRow("3/20/2026", "Last", "2000", "4020", "", "10.00");
        const QStringList before = salesRows();

        // Row 3 is the Fitting line, the second row of the invoice after the two First rows: the
        // whole entry has to be found from a row in its middle.
        main->editTransaction(main->Sales, 3);
        Invoice* r = Invoice::existing();
        QVERIFY(r);
        QCOMPARE(r->PostButton->text(), QStringLiteral("Replace"));
        QVERIFY(!r->Changed);
        QCOMPARE(r->value().street, posted.street);
        QCOMPARE(r->value().city, posted.city);
        QCOMPARE(r->Tax->text(), rate);
        r->PostButton_Pressed();
        QCOMPARE(salesRows(), before);
    }

    // A percent whose discount comes to 0.00 still lowers the taxable lines: 0.61 x 0.5 %
    // is 0.00305, 0.00; the taxable 0.24 x 0.995 = 0.2388 taxed at 6.25 % is 0.014925,
    // 0.01 (0.02 without the percent). The discount row keeps the percent without an
    // amount, so the invoice re-opens, from the journal or from the saved file, with its
    // tax, and an unchanged Replace leaves every row as it was.
    void aDiscountOfNothingKeepsItsPercent() {
        Invoice* w =
            newInvoice(QStringLiteral("3/14/2026"), QStringLiteral("1043"), QStringLiteral("Harbour Supply"));
        addItem(w, "1", "Widget", "0.24", "4010");
        addItem(w, "1", "Fitting", "0.37", "4020");
        w->Discount->setText(QStringLiteral("0.5"));
        w->Discount_FocusLost();
        w->Tax->setText(QStringLiteral("6.25"));
        w->totalInvoice();
        QCOMPARE(w->SalesTax->text(), QStringLiteral("0.01"));
        w->PostButton_Pressed();
        QVERIFY(salesBalanced());
        QCOMPARE(salesColumn(1), (QStringList{"Widget-1.0-0.24", "Fitting-1.0-0.37", "Sales Discount-0.5",
                                              "Sales Tax-6.25", "Harbour Supply"}));
        // Nothing is paid, so the debit side is the receivable alone: 0.61 - 0.00 + 0.01 = 0.62,
        // equal to the credits 0.24 + 0.37 + 0.01.
        QCOMPARE(salesColumn(4), (QStringList{"", "", "", "", "0.62"}));
        QCOMPARE(salesColumn(5), (QStringList{"0.24", "0.37", "", "0.01", ""}));
        const QStringList before = salesRows();

        TempAppData data;
        const QString path = data.path(QStringLiteral("Discounts.ldg"));
        saveBookAs(LedgerWindow::instance(), path);
        // The rows are compared once right after the opening, so that a text changed by saving is
        // told apart from one changed by Replace.
        LedgerWindow* main = openBookFile(path);
        QVERIFY(main);
        QCOMPARE(salesRows(), before);
        main->editTransaction(main->Sales, 0);
        Invoice* r = Invoice::existing();
        QVERIFY(r);
        QCOMPARE(r->Discount->text(), QStringLiteral("0.5"));
        // The re-opened window has to reach 0.01 again; without the percent it would work out 0.24
        // x 6.25 % = 0.015 as 0.02, and Replace would post another tax.
        QCOMPARE(r->SalesTax->text(), QStringLiteral("0.01"));
        r->PostButton_Pressed();
        QCOMPARE(salesRows(), before);
    }

    // An invoice as a stored book may hold it, its percent and rate written with fewer
    // decimals than the window writes them: an unchanged Replace keeps every cell.
    void replaceUnchangedKeepsTheTextsAsPosted() {
        LedgerWindow* main = LedgerWindow::instance();
        const QString seconds = secondsKey(QDate(2026, 3, 14));
        // The rows agree with each other: 5 % off 100.00 leaves 95.00, 6.3 % of that is 5.985,
        // posted as 5.99, and 95.00 + 5.99 is the 100.99 receivable. Their lengths differ, as the
        // cells past the seconds key are filled only where a row needs them.
        for (const QStringList& r :
             QList<QStringList>{{"3/14/2026", "Widget-1-100", "1043", "4010", "", "100.00", "Sales",
                                 "Product Sales", seconds, "Tx", "77", ""},
                                {"3/14/2026", "Sales Discount-5", "1043", "410", "5.00", "", "Sales",
                                 "Sales Discounts", seconds},
                                {"3/14/2026", "Sales Tax-6.3", "1043", "220", "", "5.99", "Sales",
                                 "Sales Tax Payable", seconds, "95.00"},
                                {"3/14/2026", "Harbour Supply", "1043", "110", "100.99", "", "Sales",
                                 "Receivables", seconds, "", "", "", "12 Elm Street", "Springfield"}})
            main->Sales->addRow(r);
        const QStringList before = salesRows();
        main->editTransaction(main->Sales, 0);
        Invoice* r = Invoice::existing();
        QVERIFY(r);
        QCOMPARE(r->Discount->text(), QStringLiteral("5"));
        QCOMPARE(r->Tax->text(), QStringLiteral("6.3"));
        r->PostButton_Pressed();
        QCOMPARE(salesRows(), before);
    }

    // The taxable boxes come back as posted, whatever the chart says since.
    void taxableBoxesAreThePostedOnes() {
        Invoice* w =
            newInvoice(QStringLiteral("3/14/2026"), QStringLiteral("1043"), QStringLiteral("Harbour Supply"));
        addItem(w, "3", "Widget", "30", "4010");
        addItem(w, "1", "Fitting", "45.50", "4020");
        w->Tax->setText(QStringLiteral("7.25"));
        w->totalInvoice();
        QVERIFY(w->Entry->cellCheck(0));
        QVERIFY(!w->Entry->cellCheck(1));
        const QString balance = w->Balance->text();
        w->PostButton_Pressed();
        const QStringList before = salesRows();
        // The chart is turned round after the posting: 4020 becomes taxable and every other
        // account does not. A window that read the boxes from the chart would tax the 45.50
        // Fitting instead of the 90.00 Widget.
        ListBox* chart = Chart::instance()->AccountChart;
        for (int r = 0; r < chart->rowCount(); ++r)
            chart->setCellCheck(r, chart->cell(r, 0) == u"4020");

        LedgerWindow* main = LedgerWindow::instance();
        main->editTransaction(main->Sales, 0);
        Invoice* r = Invoice::existing();
        QVERIFY(r);
        QVERIFY(r->Entry->cellCheck(0));
        QVERIFY(!r->Entry->cellCheck(1));
        QCOMPARE(r->Balance->text(), balance);
        r->PostButton_Pressed();
        QCOMPARE(salesRows(), before);
    }

    // An entry with two payment rows cannot be shown whole: it opens with a word, and
    // Replace is refused so no row is lost.
    void rowsTheWindowCannotShowRefuseReplace() {
        addSalesRow("3/14/2026", "Widget-3-30.00", "1043", "4010", "", "90.00");
        addSalesRow("3/14/2026", "Harbour Supply", "1043", "102", "50.00", "");
        addSalesRow("3/14/2026", "Harbour Supply", "1043", "102", "40.00", "");
        const QStringList before = salesRows();
        QStringList notices;
        // Arms one answer at a time, so it has to be called again before each action that brings a
        // notice. The texts collect in notices, whose length later shows that Replace brought a
        // second one.
        auto noteNotice = [&notices] {
            whenModal([&notices](QWidget* w) {
                notices.append(labelText(w, QStringLiteral("StaticText1")));
                click(w, QStringLiteral("OKButton"));
            });
        };
        noteNotice();
        LedgerWindow* main = LedgerWindow::instance();
        main->editTransaction(main->Sales, 0);
        Invoice* r = Invoice::existing();
        QVERIFY(r);
        QCOMPARE(notices, QStringList{"Some rows of this entry cannot be shown in the invoice window."});
        noteNotice();
        r->PostButton_Pressed();
        QCOMPARE(notices.size(), 2);
        QCOMPARE(salesRows(), before);
        QVERIFY(Invoice::existing());
    }
};

KESTOL_TEST(InvoiceReeditTest)
#include "InvoiceReeditTest.moc"
