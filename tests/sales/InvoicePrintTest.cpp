#include "SalesFixture.h"

#include "ledger/LedgerWindow.h"
#include "sales/invoice/Invoice.h"
#include "support/Harness.h"
#include "ui/ListBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace salestest;

namespace {
Invoice* invoiceOf(int items, const QString& paid) {
    Invoice* w =
        newInvoice(QStringLiteral("3/14/2026"), QStringLiteral("1043"), QStringLiteral("Harbour Supply"));
    for (int i = 1; i <= items; ++i)
        w->Entry->addRow({QStringLiteral("1.0"), QStringLiteral("Part number %1").arg(i),
                          QStringLiteral("10.00"), QStringLiteral("10.00"), QStringLiteral("4010"),
                          QStringLiteral("Product Sales"), QString(), QString()},
                         true);
    w->Tax->setText(QStringLiteral("5"));
    w->StaticText16->setText(QStringLiteral("State:"));
    w->Paid->setText(paid);
    w->totalInvoice();
    w->checkForBlanks();
    return w;
}
} // namespace

class InvoicePrintTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() {
        freshBook();
        LedgerWindow::instance()->entityData = QStringLiteral(
            "Tarn Hardware\t1 Main St\tSpringfield\t555-0100\tinfo@tarn.example\twww.tarn.example");
    }
    void cleanup() { closeSalesWindows(); }

    void pages_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("pages");
        QTest::newRow("one page") << 5 << 1;
        QTest::newRow("two pages") << 45 << 2;
        QTest::newRow("three pages") << 100 << 3;
    }
    void pages() {
        QFETCH(int, items);
        QFETCH(int, pages);
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("invoice.pdf")));
        Invoice* w = invoiceOf(items, QString());
        QVERIFY(w->PrintButton->isEnabled());
        QVERIFY(w->printInvoice());
        QCOMPARE(pdf.pageCount(), pages);
        const QString text = pdf.text();
        if (text.isEmpty()) QSKIP("pdftotext is not installed");
        QVERIFY(text.contains(QStringLiteral("Tarn Hardware")));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Invoice Number:\\s+1043"))));
        QCOMPARE(text.count(QStringLiteral("Total Invoice:")), 1);
        QCOMPARE(text.count(QStringLiteral("Continued next page...")), pages - 1);
        QCOMPARE(text.count(QStringLiteral("Description")), pages);
        for (int p = 2; p <= pages; ++p)
            QVERIFY(text.contains(QRegularExpression(QStringLiteral("Page:\\s+%1").arg(p))));
        QVERIFY(text.contains(QStringLiteral("Part number %1").arg(items)));
        // The totals are on the last page, after the last item.
        const QStringList pageTexts = text.split(u'\f', Qt::SkipEmptyParts);
        QVERIFY(pageTexts.value(pages - 1).contains(QStringLiteral("Balance Due:")));
        QCOMPARE(text.count(QStringLiteral("Total this page:")), pages > 1 ? pages : 0);
    }

    // The totals block does not fit under the last rows: it starts a page of its own
    // rather than running off the page.
    void totalsNeverRunOff() {
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("invoice.pdf")));
        int n = 30;
        // The largest one-page invoice: one more item makes two pages.
        for (; n < 60; ++n) {
            closeSalesWindows();
            invoiceOf(n, QString())->printInvoice();
            if (pdf.pageCount() > 1) break;
        }
        const QString text = pdf.text();
        if (text.isEmpty()) QSKIP("pdftotext is not installed");
        const QStringList pageTexts = text.split(u'\f', Qt::SkipEmptyParts);
        QCOMPARE(pageTexts.size(), 2);
        QVERIFY(pageTexts.at(1).contains(QStringLiteral("Balance Due:")));
        QVERIFY(!pageTexts.at(0).contains(QStringLiteral("Balance Due:")));
    }

    void paidInFull() {
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("invoice.pdf")));
        Invoice* w = invoiceOf(2, QStringLiteral("21.00"));
        QCOMPARE(w->Balance->text(), QStringLiteral("0.00"));
        QVERIFY(w->printInvoice());
        const QString text = pdf.text();
        if (text.isEmpty()) QSKIP("pdftotext is not installed");
        QVERIFY(text.contains(QStringLiteral("Amount Paid:")));
        QVERIFY(text.contains(QStringLiteral("State: @ 5%:")));
        QVERIFY(text.contains(QStringLiteral("Amount Due:")));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Taxable Amount:\\s+20.00"))));
    }
};

KESTOL_TEST(InvoicePrintTest)
#include "InvoicePrintTest.moc"
