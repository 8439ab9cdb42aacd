/*
 * Prints folios to a PDF and reads the text back to check what reaches the page for different
 * document kinds and for very long texts. longFolio marks its lines in a fixed pattern, and
 * everyKind asks folioLineCounts which of them a kind includes, then looks for those lines in the
 * PDF. The tests that print create their PdfTarget before calling printFolio; the cancelling test
 * has none and rejects the dialog instead.
 */
#include "FolioFixture.h"

#include "book/Folio.h"
#include "folios/Folio.h"
#include "folios/FolioList.h"
#include "ledger/LedgerWindow.h"
#include "support/Harness.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace foliotest;

namespace {
// A folio of `count` lines: every third one completed, every fifth one billed.
Folio* longFolio(int count) {
    QList<QStringList> lines;
    for (int i = 1; i <= count; ++i)
        lines.append({QStringLiteral("3/%1/2026").arg(1 + i % 28), "1.0", QStringLiteral("Item %1").arg(i),
                      "10.00", "410"});
    Folio* f = folioWith(QStringLiteral("Ann Lee"), lines);
    for (int i = 1; i <= count; ++i) {
        FolioItem item = f->Entry->lines()->item(i - 1);
        // The marks overlap on multiples of 15, so a folio of 30 lines or more also has lines both
        // completed and billed. With 6 lines, 3 and 6 are completed and 5 is billed.
        item.completed = i % 3 == 0;
        item.invoiced = i % 5 == 0 ? QStringLiteral("88") : QString();
        f->Entry->lines()->setItem(i - 1, item);
    }
    // Worked out again once the marks are in, because they decide which lines a kind counts.
    f->totalInvoice();
    return f;
}
} // namespace

class FolioPrintTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() {
        LedgerWindow* main = freshBook();
        // Tab-separated company details for the page heading; the name comes first. freshBook does
        // not set them, so this follows it.
        main->entityData =
            QStringLiteral("Tarn Gardens\t1 Main St\tSpringfield\t555-0100\tinfo@tarn.example");
    }
    void cleanup() {
        // Checked before closeFolioWindows, which empties the queue of answers.
        QCOMPARE(pendingModalActions(), 0);
        closeFolioWindows();
    }

    void everyKind_data() {
        // kind is the index in the folio's Filter. priced tells whether prices are printed, totals
        // whether the discount and the total sale are. The to do list has prices without those
        // totals.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("priced");
        QTest::addColumn<bool>("totals");
        QTest::newRow("all, short") << 0 << 6 << true << true;
        // With 120 lines the document must run to a second page, which brings in the page sums and
        // page numbers.
        QTest::newRow("estimate, long") << 3 << 120 << true << true;
        QTest::newRow("to do, long") << 5 << 120 << true << false;
        QTest::newRow("packing slip") << 9 << 30 << false << false;
        QTest::newRow("invoice sheet") << 11 << 30 << false << false;
    }
    void everyKind() {
        QFETCH(int, kind);
        QFETCH(int, count);
        QFETCH(bool, priced);
        QFETCH(bool, totals);
        // Declared ahead of the PDF target, so it is destroyed after it and the folder outlasts
        // its user.
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("folio.pdf")));
        Folio* f = longFolio(count);
        f->Discount->setText(QStringLiteral("10"));
        // setText moves no focus, so the handler that takes over the typed discount is called by
        // hand.
        f->Discount_FocusLost();
        f->Filter->setCurrentIndex(kind);
        // With FOLIO_PDF_COPY set, a copy of each PDF is kept under that value plus the kind and
        // .pdf. The old copy goes first because QFile::copy does not overwrite.
        if (!qEnvironmentVariableIsEmpty("FOLIO_PDF_COPY"))
            QFile::remove(qEnvironmentVariable("FOLIO_PDF_COPY") + QString::number(kind) + ".pdf");
        QVERIFY(f->printFolio());
        const int pages = pdf.pageCount();
        if (!qEnvironmentVariableIsEmpty("FOLIO_PDF_COPY"))
            QFile::copy(pdf.path(), qEnvironmentVariable("FOLIO_PDF_COPY") + QString::number(kind) + ".pdf");
        QVERIFY(pages >= 1);
        if (count > 100) QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
        // Printing changes nothing in the folio.
        QCOMPARE(f->Entry->rowCount(), count);
        const QString text = pdf.text();
        // Runs of spaces and line breaks become one space, so a phrase is found however the page
        // spaced it.
        const QString words = text.simplified();
        QVERIFY(words.contains(QStringLiteral("Tarn Gardens")));
        QVERIFY(words.contains(f->printdocname));
        QCOMPARE(words.contains(QStringLiteral("Price")), priced);
        // The page sum needs both prices and a second page; a single page has just the final
        // totals.
        QCOMPARE(words.contains(QStringLiteral("Total this page:")), priced && pages > 1);
        QCOMPARE(words.contains(QStringLiteral("Discount @ 10.0%:")), totals);
        // Every page of more than one carries its number; a page alone carries none.
        QCOMPARE(pdf.unnumberedPages(), pages > 1 ? QList<int>() : QList<int>{1});
        // The lines printed are those the totals count, each once.
        for (int i = 1; i <= count; ++i) {
            const FolioItem& line = f->Entry->lines()->item(i - 1);
            // The word boundaries keep Item 1 from matching inside Item 12.
            const QRegularExpression item(QStringLiteral("\\bItem %1\\b").arg(i));
            QCOMPARE(text.count(item), folioLineCounts(kind, line) ? 1 : 0);
        }
        if (totals) QVERIFY(words.contains(f->TotalSale->text()));
    }

    // A long company name, customer name, address line and description print whole, going
    // on over further lines of their own, on the page and clear of the date, the folio's
    // number, the quantity and the prices.
    void longTextsPrintWholeOnThePage() {
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("folio.pdf")));
        // The four texts are far longer than their places on the page, which forces each to wrap.
        const QString company = QStringLiteral(
            "Tarn Gardens Landscaping, Irrigation and Plumbing Services of the Lower Valley Region");
        LedgerWindow::instance()->entityData = company + QStringLiteral("\t1 Main St\tSpringfield");
        const QString customer =
            QStringLiteral("Harbour Garden Supply and Plumbing Contractors of the Northern Counties");
        const QString street = QStringLiteral(
            "Building Seven, Unit Fourteen, Riverside Commercial Park, off the Old Mill Road");
        const QString description = QStringLiteral(
            "Replace the water heater, the expansion tank and the pressure relief valve in the basement");
        Folio* f = folioWith(customer, {{"3/2/2026", "2.0", description, "410.00", "410"},
                                        {"3/3/2026", "1.0", "Haul away the old heater", "60.00", "410"}});
        f->AddressField->setPlainText(street + QStringLiteral("\nPortville"));
        f->totalInvoice();
        QVERIFY(f->printFolio());
        // Compared word by word, since a wrapped text no longer appears as one phrase.
        QStringList printed;
        for (const PdfTarget::Word& w : pdf.words())
            printed.append(w.text);
        // Collected first and compared as one text, so a failure names each word not found and not
        // just the first.
        QStringList missing;
        for (const QString& word : QStringList{company, customer, street, description}.join(u' ').split(u' '))
            if (!printed.contains(word)) missing.append(word);
        QCOMPARE(missing.join(u' '), QString());
        const QStringList outside = pdf.wordsOutside(QMarginsF(36, 36, 36, 36));
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u"; ")));
        const QStringList over = pdf.overlappingWords();
        QVERIFY2(over.isEmpty(), qPrintable(over.join(u"; ")));
    }

    void cancelledPrintPrintsNothing() {
        Folio* f = longFolio(3);
        // Rejects the print dialog, as Cancel would. printFolio must then return false and leave
        // the three lines in place.
        whenModal([](QWidget* w) {
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        });
        QVERIFY(!f->printFolio());
        QCOMPARE(f->Entry->rowCount(), 3);
    }
};

KESTOL_TEST(FolioPrintTest)
#include "FolioPrintTest.moc"
