/*
 * Prints purchase orders to PDF and checks the pages through their text and the position of their
 * words. Each test sets up a PdfTarget, composes a purchase with numbered items, calls printOrder
 * and then reads the file. The first test covers content and page counts, the second long texts
 * that must wrap, and the third the totals block near the end of a page. The company heading comes
 * from the ledger window's entityData, which init sets after freshBook.
 */
#include "PurchaseFixture.h"

#include "ledger/LedgerWindow.h"
#include "purchases/Purchase.h"
#include "support/Harness.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace purchasetest;

namespace {
// Item i costs i.00 at quantity 1, so n lines total n(n+1)/2 and each description is unique. Both
// facts are used to check the printed pages.
QList<QStringList> lines(int n) {
    QList<QStringList> out;
    for (int i = 1; i <= n; ++i)
        out.append({QStringLiteral("1.0"), QStringLiteral("Item %1").arg(i), QStringLiteral("%1.00").arg(i),
                    QStringLiteral("520"), QStringLiteral("Merchandise")});
    return out;
}
} // namespace

class PurchaseOrderPrintTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() {
        LedgerWindow* main = freshBook();
        // The fields are separated by tabs. The last one, the web address, is there to show that
        // it does not get printed.
        main->entityData = QStringLiteral(
            "Tarn Hardware\t1 Main St\tSpringfield\t555-0100\tinfo@tarn.example\twww.tarn.example");
    }
    void cleanup() { closePurchaseWindows(); }

    void printsEveryLineAndTheTotals_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("extras"); // discount, tax and a payment
        QTest::addColumn<int>("pages");
        QTest::newRow("no lines") << 0 << false << 1;
        QTest::newRow("one page") << 3 << true << 1;
        QTest::newRow("three pages") << 85 << false << 3;
    }
    void printsEveryLineAndTheTotals() {
        QFETCH(int, count);
        QFETCH(bool, extras);
        QFETCH(int, pages);
        TempAppData data;
        // The target is set up before printOrder is called, and its file lies in the temporary
        // folder, so the folder object is declared first and destroyed last.
        PdfTarget pdf(data.path(QStringLiteral("order.pdf")));
        Purchase* p = composed("3/14/2026", "105", "Acme Supply", lines(count));
        p->CheckBox1->setChecked(true);
        p->AddressField->setPlainText(QStringLiteral("9 Dock Rd\nPortville"));
        if (extras) {
            p->Discount->setText(QStringLiteral("10"));
            p->Tax->setText(QStringLiteral("8"));
            p->Paid->setText(QStringLiteral("5.00"));
            // composed has already totalled the purchase, so it is totalled again to take in the
            // discount, tax and payment set since.
            p->totalPurchase();
        }
        QVERIFY(p->printOrder());
        // Printing leaves the purchase as it was.
        QCOMPARE(p->Entry->rowCount(), count);
        const int printed = pdf.pageCount();
        QCOMPARE(printed, pages);

        const QString text = pdf.text();
        // Runs of spaces and line breaks become single spaces, so a phrase is found even where the
        // PDF's text breaks it up.
        const QString words = text.simplified();
        for (const char* s :
             {"Tarn Hardware", "info@tarn.example", "Purchase Order", "Acme Supply", "Date: 3/14/2026",
              "PO Number: 105", "9 Dock Rd", "Portville", "Total Purchase:", "Balance Due:"})
            QVERIFY2(words.contains(QString::fromLatin1(s)), s);
        QVERIFY(!text.contains(QStringLiteral("www.tarn.example")));
        // The word boundary keeps "Item 1" from matching "Item 10". A count of exactly one catches
        // a line repeated at a page break as well as one left out.
        for (int i = 1; i <= count; ++i)
            QCOMPARE(text.count(QRegularExpression(QStringLiteral("\\bItem %1\\b").arg(i))), 1);
        // The notice stands on every page but the last, so three pages carry it twice and a single
        // page not at all.
        QCOMPARE(words.count(QStringLiteral("Continued next page...")), pages - 1);
        // Every page of more than one carries its number; a page alone carries none.
        QCOMPARE(pdf.unnumberedPages(), pages > 1 ? QList<int>() : QList<int>{1});
        if (extras) {
            for (const char* s : {"Discount @ 10%:", "Net Purchase:", "Purchases Tax @ 8%:", "Amount Due:",
                                  "Amount Paid:", "Taxable Amount:"})
                QVERIFY2(words.contains(QString::fromLatin1(s)), s);
        }
        if (count == 85) {
            // The page totals add up to the whole.
            const QRegularExpression pageTotal(QStringLiteral("Total this page: (\\d+\\.\\d\\d)"));
            // Prices run from 1.00 to 85.00, so the three page totals must add up to 85 x 86 / 2 =
            // 3655. The count of totals is checked too, because a sum alone could hide a page
            // without one.
            double sum = 0;
            int totalsSeen = 0;
            for (auto it = pageTotal.globalMatch(words); it.hasNext(); ++totalsSeen)
                sum += it.next().captured(1).toDouble();
            QCOMPARE(totalsSeen, 3);
            QCOMPARE(sum, 85.0 * 86 / 2);
        }
    }

    // A long company line, supplier name and address line print whole over further lines,
    // clear of the date and the order's number, on the page.
    void longTextsPrintWholeOnThePage() {
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("order.pdf")));
        const QString company = QStringLiteral(
            "Tarn Hardware, Plumbing Fixtures, Heating Equipment and Builders' Supplies Limited");
        // This replaces the heading from init and has just three fields, so the order is also
        // printed with no phone, e-mail or web address.
        LedgerWindow::instance()->entityData = company + QStringLiteral("\t1 Main St\tSpringfield");
        const QString supplier =
            QStringLiteral("Northwestern Plumbing and Heating Wholesale Supply Company of Minneapolis");
        const QString street = QStringLiteral(
            "Receiving Dock Four, North Industrial Estate, Building Twelve, off the Harbour Road");
        Purchase* p = composed("3/14/2026", "105", supplier, lines(2));
        p->AddressField->setPlainText(street + QStringLiteral("\nPortville"));
        QVERIFY(p->printOrder());
        QStringList printed;
        for (const PdfTarget::Word& w : pdf.words())
            printed.append(w.text);
        QStringList missing;
        // Wrapping may break the texts at any space, so they are looked for word by word. A word
        // cut in two, or cut off at an edge, does not match and is listed.
        for (const QString& word : QStringList{company, supplier, street}.join(u' ').split(u' '))
            if (!printed.contains(word)) missing.append(word);
        // Comparing the joined list with an empty string makes a failure show the words
        // themselves.
        QCOMPARE(missing.join(u' '), QString());
        QVERIFY(printed.contains(QStringLiteral("Portville")));
        // The margins are in points: 36 is half an inch on each side.
        const QStringList outside = pdf.wordsOutside(QMarginsF(36, 36, 36, 36));
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u"; ")));
        const QStringList over = pdf.overlappingWords();
        QVERIFY2(over.isEmpty(), qPrintable(over.join(u"; ")));
    }

    // However many lines come before it, the totals block stays inside the printable
    // area: when it would not fit under the last line it goes onto the next page whole.
    void totalsNeverRunOffThePage() {
        TempAppData data;
        QSet<int> pageCounts;
        // Fourteen orders, from 14 to 40 lines, move the end of the list down the page two lines
        // at a time, so the totals block meets the page's end at varying distances.
        for (int count = 14; count <= 40; count += 2) {
            const QString path = data.path(QStringLiteral("order%1.pdf").arg(count));
            PdfTarget pdf(path);
            Purchase* p = composed("3/14/2026", "105", "Acme Supply", lines(count));
            p->Discount->setText(QStringLiteral("10"));
            p->Tax->setText(QStringLiteral("8"));
            p->Paid->setText(QStringLiteral("5.00"));
            p->totalPurchase();
            QVERIFY(p->printOrder());
            // Each order starts from a new purchase. The PDF is already written, so it can be read
            // after the window is gone.
            closePurchaseWindows();
            pageCounts.insert(pdf.pageCount());

            const double height = pdf.pageSize().height();
            QVERIFY(height > 0);
            const QList<PdfTarget::Word> words = pdf.words();
            double lowest = 0;
            QString lowestWord;
            int balances = 0;
            for (const PdfTarget::Word& w : words) {
                // Vertical positions grow downwards, so the greatest bottom edge belongs to the
                // lowest word. It is taken over all pages, and the word is kept for the failure
                // message.
                if (w.box.bottom() > lowest) {
                    lowest = w.box.bottom();
                    lowestWord = w.text;
                }
                if (w.text == u"Balance") ++balances;
            }
            // Half an inch is the least margin a printer leaves.
            QVERIFY2(
                lowest <= height - 36,
                qPrintable(QStringLiteral("%1 lines: \"%3\" at %2").arg(count).arg(lowest).arg(lowestWord)));
            // "Balance" appears in the totals block's last label, "Balance Due:". Finding it once
            // shows that the block was neither dropped nor printed again on the next page.
            QCOMPARE(balances, 1);
        }
        // The range crosses the end of the first page.
        QVERIFY(pageCounts.contains(1) && pageCounts.contains(2));
    }
};

KESTOL_TEST(PurchaseOrderPrintTest)
#include "PurchaseOrderPrintTest.moc"
