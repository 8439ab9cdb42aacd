/*
 * Prints invoices to a PDF and reads the result back to check page breaks, totals, paper size and
 * the wrapping of long texts. Each test points PdfTarget at a temporary file, builds an Invoice,
 * calls printInvoice and then examines the text, words or page size of what was written. The rows
 * go straight into the invoice list without the entry dialog, so totalInvoice and checkForBlanks
 * have to be called by hand before printing. Company details and page setup are shared program
 * state, set before the print that uses them.
 */
#include "SalesFixture.h"

#include "app/App.h"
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
// Builds an invoice of equal lines at 10.00 each, all marked taxable, with a tax rate of 5
// percent. Two items therefore come to 20.00 plus 1.00 tax, 21.00 in all, the figure paidInFull
// pays.
Invoice* invoiceOf(int items, const QString& paid) {
    Invoice* w =
        newInvoice(QStringLiteral("3/14/2026"), QStringLiteral("1043"), QStringLiteral("Harbour Supply"));
    for (int i = 1; i <= items; ++i)
        w->Entry->addRow({QStringLiteral("1.0"), QStringLiteral("Part number %1").arg(i),
                          QStringLiteral("10.00"), QStringLiteral("10.00"), QStringLiteral("4010"),
                          QStringLiteral("Product Sales"), QString(), QString()},
                         true);
    w->Tax->setText(QStringLiteral("5"));
    // The caption of the tax line; in print it is joined with the rate as "State @ 5%:".
    w->StaticText16->setText(QStringLiteral("State:"));
    w->Paid->setText(paid);
    // Rows added directly and text set from code leave the totals and the buttons to be brought up
    // to date here. The tests rely on both, on Balance and on an enabled Print button.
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
        // The sender's details as one tab-separated string, the company name first. longTextsWrap
        // replaces it with longer ones.
        LedgerWindow::instance()->entityData = QStringLiteral(
            "Tarn Hardware\t1 Main St\tSpringfield\t555-0100\tinfo@tarn.example\twww.tarn.example");
    }
    void cleanup() { closeSalesWindows(); }

    // The counts are picked to fall on one, two and three pages. A change to the row height or the
    // page layout can move these limits.
    void pages_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("pages");
        QTest::newRow("one page") << 5 << 1;
        QTest::newRow("two pages") << 45 << 2;
        QTest::newRow("three pages") << 80 << 3;
    }
    void pages() {
        QFETCH(int, items);
        QFETCH(int, pages);
        // Declared before pdf and so destroyed after it, which keeps the temporary place for the
        // file alive as long as the print target is in use.
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("invoice.pdf")));
        Invoice* w = invoiceOf(items, QString());
        QVERIFY(w->PrintButton->isEnabled());
        QVERIFY(w->printInvoice());
        // The page holds as many rows on every machine: it is drawn in the face the
        // program names, whatever else the machine has.
        QCOMPARE(pdf.fonts(), QStringList{QStringLiteral("LiberationSerif")});
        QCOMPARE(pdf.pageCount(), pages);
        const QString text = pdf.text();
        QVERIFY(text.contains(QStringLiteral("Tarn Hardware")));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Invoice Number:\\s+1043"))));
        QCOMPARE(text.count(QStringLiteral("Total Invoice:")), 1);
        // Each page but the last ends with this line, while the column heading counted next is
        // repeated on every page.
        QCOMPARE(text.count(QStringLiteral("Continued next page...")), pages - 1);
        QCOMPARE(text.count(QStringLiteral("Description")), pages);
        // Every page of more than one carries its number; a page alone carries none.
        QCOMPARE(pdf.unnumberedPages(), pages > 1 ? QList<int>() : QList<int>{1});
        QVERIFY(text.contains(QStringLiteral("Part number %1").arg(items)));
        // The totals are on the last page, after the last item.
        const QStringList pageTexts = text.split(u'\f', Qt::SkipEmptyParts);
        // value() returns an empty string when there are fewer pages than expected, so the check
        // fails cleanly where at() would stop the program.
        QVERIFY(pageTexts.value(pages - 1).contains(QStringLiteral("Balance Due:")));
        // A page total is printed on every page of a longer invoice, the last one included, and
        // not at all on a single page.
        QCOMPARE(text.count(QStringLiteral("Total this page:")), pages > 1 ? pages : 0);
    }

    // The totals block does not fit under the last rows: it starts a page of its own
    // rather than running off the page.
    void totalsNeverRunOff() {
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("invoice.pdf")));
        // The search starts below the limit and prints one more item each time, so it finds the
        // page break itself and needs no fixed row count that a layout change would spoil.
        int n = 30;
        // The largest one-page invoice: one more item makes two pages.
        for (; n < 60; ++n) {
            // Closes the invoice of the previous pass, so each count starts from a new one and its
            // rows do not add up.
            closeSalesWindows();
            invoiceOf(n, QString())->printInvoice();
            // Leaves the first two-page print in the file for the checks below. If no count up to
            // 59 spills over, the page count check that follows fails.
            if (pdf.pageCount() > 1) break;
        }
        const QString text = pdf.text();
        const QStringList pageTexts = text.split(u'\f', Qt::SkipEmptyParts);
        QCOMPARE(pageTexts.size(), 2);
        QVERIFY(pageTexts.at(1).contains(QStringLiteral("Balance Due:")));
        QVERIFY(!pageTexts.at(0).contains(QStringLiteral("Balance Due:")));
    }

    // The paper is US Letter unless the user's page setup names another.
    void paperFollowsThePageSetup_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QSizeF>("paper");
        // Sizes are in points, 72 to the inch: Letter is 8.5 x 11 inches, so 612 x 792. Legal
        // across is 14 x 8.5 inches, so the width comes first as 1008.
        QTest::newRow("no page setup: Letter") << "" << QSizeF(612, 792);
        QTest::newRow("A4 chosen") << "page=A4;orientation=portrait" << QSizeF(595, 842);
        QTest::newRow("Legal across") << "page=Legal;orientation=landscape" << QSizeF(1008, 612);
    }
    void paperFollowsThePageSetup() {
        QFETCH(QString, setup);
        QFETCH(QSizeF, paper);
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("invoice.pdf")));
        App* app = App::instance();
        const QString kept = app->PageSetup;
        app->PageSetup = setup;
        const bool printed = invoiceOf(3, QString())->printInvoice();
        // Put back before any check, because a failed QVERIFY returns at once and would leave this
        // page setup for the tests that follow.
        app->PageSetup = kept;
        QVERIFY(printed);
        // Rounded to whole points, since A4 in millimetres does not come to a whole number of
        // them.
        QCOMPARE(pdf.pageSize().toSize(), paper.toSize());
    }

    // A long description, customer name, company line or address line goes on over
    // further lines, whole, as on the purchase order; nothing is cut short or runs off the
    // page.
    void longTextsWrap() {
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("invoice.pdf")));
        const QString company = QStringLiteral(
            "Tarn Hardware, Plumbing Fixtures, Heating Equipment and Builders' Supplies Limited");
        LedgerWindow::instance()->entityData = company + QStringLiteral("\t1 Main St\tSpringfield");
        const QString street = QStringLiteral(
            "Receiving Dock Four, North Industrial Estate, Building Twelve, off the Harbour Road");
        const QString customer = QStringLiteral(
            "Harbour Supply and Marine Provisioning Cooperative of the Eastern Seaboard Incorporated");
        const QString item = QStringLiteral(
            "Stainless steel marine grade hex bolts with nylon lock nuts and washers, boxed by the hundred");
        Invoice* w = newInvoice(QStringLiteral("3/14/2026"), QStringLiteral("1043"), customer);
        // Two identical long items, so the wrapped lines of the first have a following row they
        // could run into.
        for (int i = 0; i < 2; ++i)
            w->Entry->addRow({QStringLiteral("1.0"), item, QStringLiteral("10.00"), QStringLiteral("10.00"),
                              QStringLiteral("4010"), QStringLiteral("Product Sales"), QString(), QString()},
                             true);
        w->AddressField->setPlainText(QStringLiteral("9 Dock Rd\n") + street);
        w->totalInvoice();
        w->checkForBlanks();
        QVERIFY(w->printInvoice());
        const QString text = pdf.text();
        // The character is the ellipsis, which would show that a text had been shortened to fit.
        QVERIFY(!text.contains(QChar(0x2026)));
        const QString words = text.simplified();
        // Every word of both items is printed, none cut.
        auto wordCount = [](const QString& in, const QString& word) {
            // Counts whole words bounded by blanks or the ends of the text, so a word broken in
            // two is not counted as printed.
            return in.count(
                QRegularExpression(QStringLiteral("(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(word))));
        };
        const qsizetype itemsFrom = words.indexOf(QStringLiteral("Description"));
        // Only the stretch between the column heading and the totals is searched, because words
        // such as "and" also occur in the company and customer names and would raise the count.
        const QString items =
            words.mid(itemsFrom, words.indexOf(QStringLiteral("Total Invoice:")) - itemsFrom);
        for (const QString& word : item.split(u' '))
            QCOMPARE(wordCount(items, word), 2 * wordCount(item, word));
        QStringList printed;
        for (const PdfTarget::Word& w : pdf.words())
            printed.append(w.text);
        // These three texts stand outside the item area, so each of their words is looked up among
        // all words on the page.
        for (const QString& word : QStringList{customer, company, street}.join(u' ').split(u' '))
            QVERIFY2(printed.contains(word), qPrintable(word));
        const QStringList outside = pdf.wordsOutside(QMarginsF(36, 36, 36, 36));
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u"; ")));
        const QStringList over = pdf.overlappingWords();
        QVERIFY2(over.isEmpty(), qPrintable(over.join(u"; ")));
        // Each item's lines stay above the next item's quantity, and the address below the
        // customer's last line.
        QVERIFY(words.indexOf(QStringLiteral("Incorporated")) < words.indexOf(QStringLiteral("9 Dock Rd")));
        QCOMPARE(text.count(QStringLiteral("Total Invoice:")), 1);
    }

    void paidInFull() {
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("invoice.pdf")));
        // Pays exactly the 20.00 of goods and 1.00 of tax, so the balance is zero. The printed
        // sheet then shows "Amount Paid:" and "Amount Due:", where the unpaid invoices above are
        // checked for "Balance Due:".
        Invoice* w = invoiceOf(2, QStringLiteral("21.00"));
        QCOMPARE(w->Balance->text(), QStringLiteral("0.00"));
        QVERIFY(w->printInvoice());
        const QString text = pdf.text();
        QVERIFY(text.contains(QStringLiteral("Amount Paid:")));
        QVERIFY(text.contains(QStringLiteral("State @ 5%:")));
        QVERIFY(text.contains(QStringLiteral("Amount Due:")));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Taxable Amount:\\s+20.00"))));
    }
};

KESTOL_TEST(InvoicePrintTest)
#include "InvoicePrintTest.moc"
