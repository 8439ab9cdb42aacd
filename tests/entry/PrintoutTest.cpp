/*
 * Prints general entries to a PDF and reads the file back to check page count, text, margins,
 * overlaps and page numbers. Each test sets up a PdfTarget on a path from TempAppData, fills a
 * GenEntry by code, presses Print and then questions the same PdfTarget, so the target has to
 * exist before the print. One test expects the opposite, that a refused date leaves no file.
 * Positions are compared through the boxes of the printed words, with y growing down the page.
 */
#include "EntryFixture.h"

#include "entry/GenEntry.h"
#include "ledger/LedgerWindow.h"
#include "support/Harness.h"
#include "ui/dialogs/Notices.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace entrytest;

class PrintoutTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { freshBook(); }
    void cleanup() { closeEntryWindows(); }

    void printsTheEntryOnAsManyPagesAsItNeeds_data() {
        QTest::addColumn<int>("lines");
        // A lower bound only, so the layout may change how many lines fit on a page without
        // breaking the long case.
        QTest::addColumn<int>("minPages");
        QTest::newRow("no items") << 0 << 1;
        QTest::newRow("a few items") << 4 << 1;
        QTest::newRow("a long entry") << 150 << 3;
    }
    void printsTheEntryOnAsManyPagesAsItNeeds() {
        QFETCH(int, lines);
        QFETCH(int, minPages);
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("entry.pdf")));
        // Tab-separated fields of the company. The checks below expect the name and the e-mail
        // address on the page, and the web address left out.
        LedgerWindow::instance()->entityData = QStringLiteral(
            "Tarn Hardware\t1 Main St\tSpringfield\t555-0100\tinfo@tarn.example\twww.tarn.example");
        GenEntry* g = GenEntry::newEntry();
        g->DateField->setText(QStringLiteral("3/5/2026"));
        g->Reference->setText(QStringLiteral("R-77"));
        g->Journal->setText(QStringLiteral("Adjusting"));
        for (int i = 1; i <= lines; ++i)
            g->Entry->addRow({QStringLiteral("Line %1").arg(i), QStringLiteral("5100"),
                              i % 2 ? QStringLiteral("%1.00").arg(i) : QString(),
                              i % 2 ? QString() : QStringLiteral("%1.00").arg(i),
                              QStringLiteral("Supplies")});
        // Calls the handler itself rather than clicking, so the case with no items does not depend
        // on the button being enabled.
        g->PrintButton_Pressed();
        const int pages = pdf.pageCount();
        QVERIFY2(pages >= minPages, qPrintable(QString::number(pages)));
        // Of the data rows, this holds the ones with 0 and 4 lines to exactly one page.
        if (lines < 40) QCOMPARE(pages, 1);
        // The window and its entry are as they were.
        QVERIFY(GenEntry::existing());
        QCOMPARE(g->Entry->rowCount(), lines);

        const QString text = pdf.text();
        // Runs of white space and line breaks become single spaces, so a phrase is found however
        // the PDF's text is broken up. The counts below use the raw text.
        const QString words = text.simplified();
        for (const char* s :
             {"Tarn Hardware", "info@tarn.example", "Adjusting", "Date: 3/5/2026", "Reference: R-77"})
            QVERIFY2(words.contains(QString::fromLatin1(s)), s);
        QVERIFY(!text.contains(QStringLiteral("www.tarn.example")));
        // Every item is printed, none twice, and every page carries the column headings.
        for (int i = 1; i <= lines; ++i) {
            const QRegularExpression line(QStringLiteral("\\bLine %1\\b").arg(i));
            QCOMPARE(text.count(line), 1);
        }
        // No item or account here contains this word, so its count is the number of printed
        // headings.
        QCOMPARE(text.count(QStringLiteral("Description")), pages);
        // Every page of more than one carries its number; a page alone carries none.
        QCOMPARE(pdf.unnumberedPages(), pages > 1 ? QList<int>() : QList<int>{1});
        if (lines > 0) {
            // Only the long entry has a line of 150.00, its last, so finding it shows that the
            // amounts reach the final page; shorter entries pass by the second half.
            QVERIFY(text.contains(QStringLiteral("150.00")) || lines < 150);
            QVERIFY(text.contains(QStringLiteral("1.00")));
        }
    }

    // A journal's name longer than the page is wide goes on over further lines of the
    // title, every word of it on the page and inside its margins; the date and the
    // reference follow below it.
    void aLongJournalNameStaysOnThePage() {
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("entry.pdf")));
        GenEntry* g = GenEntry::newEntry();
        g->DateField->setText(QStringLiteral("12/31/2025"));
        g->Reference->setText(QStringLiteral("YE-1"));
        const QString journal =
            QStringLiteral("Year-End Adjusting Entries for Depreciation and Accrued Interest");
        g->Journal->setText(journal);
        g->Entry->addRow({QStringLiteral("Depreciation"), QStringLiteral("6800"), QStringLiteral("1200.00"),
                          QString(), QStringLiteral("Depreciation")});
        g->Entry->addRow({QStringLiteral("Accumulated depreciation"), QStringLiteral("140"), QString(),
                          QStringLiteral("1200.00"), QStringLiteral("Accumulated Depreciation")});
        g->PrintButton_Pressed();
        QCOMPARE(pdf.pageCount(), 1);
        // Compared with the spaces evened out, because the title is expected to break over several
        // lines.
        QVERIFY2(pdf.text().simplified().contains(journal), qPrintable(pdf.text()));
        const QStringList outside = pdf.wordsOutside(QMarginsF(36, 36, 36, 36));
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u"; ")));
        const QStringList over = pdf.overlappingWords();
        QVERIFY2(over.isEmpty(), qPrintable(over.join(u"; ")));
        // "Interest" ends the journal's name and stands nowhere else in this entry, so its lower
        // edge is that of the title's last line. Both values start at 0: a missing "Interest"
        // fails the first check below, and a missing "Date:" the second.
        double titleBottom = 0, dateTop = 0;
        for (const PdfTarget::Word& w : pdf.words()) {
            if (w.text == u"Interest") titleBottom = w.box.bottom();
            if (w.text == u"Date:") dateTop = w.box.top();
        }
        QVERIFY(titleBottom > 0);
        QVERIFY(dateTop > titleBottom);
        // Leaves no mark of unposted work on the window before cleanup closes it.
        g->Changed = false;
    }

    // A date Post would refuse is not printed either: Print says so as Post does.
    void aDatePostRefusesIsNotPrinted() {
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("entry.pdf")));
        GenEntry* g = GenEntry::newEntry();
        // Has the shape of a date, but no month has a 45th day.
        g->DateField->setText(QStringLiteral("3/45/2026"));
        g->Reference->setText(QStringLiteral("R-79"));
        g->Journal->setText(QStringLiteral("Adjusting"));
        g->Entry->addRow({QStringLiteral("Rent"), QStringLiteral("6100"), QStringLiteral("900.00"), QString(),
                          QStringLiteral("Rent")});
        g->Entry->addRow({QStringLiteral("Bank"), QStringLiteral("101"), QString(), QStringLiteral("900.00"),
                          QStringLiteral("Bank")});
        // The entry balances at 900.00 and has its fields filled, so Print is enabled. The refusal
        // must then come from the date, not from a dead button that ignores the click.
        g->entryBalance();
        g->checkForBlanks();
        QVERIFY(g->PrintButton->isEnabled());
        QStringList said;
        // Presses OK on the messages and keeps their texts, which are checked below for wording
        // and order.
        answerRecording(QStringLiteral("OKButton"), &said);
        g->PrintButton->click();
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(said,
                 (QStringList{"Enter a valid Date for this Entry.", notADate(QStringLiteral("3/45/2026"))}));
        QVERIFY(!QFile::exists(pdf.path()));
        g->Changed = false;
    }

    // A description longer than its column goes on over a further line within it, whole,
    // and never prints over the account or the amounts.
    void aLongDescriptionKeepsToItsColumn() {
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("entry.pdf")));
        GenEntry* g = GenEntry::newEntry();
        g->DateField->setText(QStringLiteral("3/5/2026"));
        g->Reference->setText(QStringLiteral("R-78"));
        g->Journal->setText(QStringLiteral("Adjusting"));
        // Its "2026" stands alone as a word, unlike the one inside the date 3/5/2026, so the last
        // check can use it to find the end of the description.
        const QString description = QStringLiteral("Accrued interest on equipment loan, first quarter 2026");
        g->Entry->addRow(
            {description, QStringLiteral("901"), QStringLiteral("3125.00"), QString(), "Interest"});
        g->Entry->addRow({QStringLiteral("Loan payable"), QStringLiteral("2100"), QString(),
                          QStringLiteral("3125.00"), "Loan"});
        g->PrintButton_Pressed();
        const QList<PdfTarget::Word> words = pdf.words();
        const QStringList over = pdf.overlappingWords();
        QVERIFY2(over.isEmpty(), qPrintable(over.join(u"; ")));
        // Every word of the description is printed, left of the account's column.
        const PdfTarget::Word* account = nullptr;
        // The pointer leads into the const list above, which stays unchanged until the end of the
        // test, so it remains valid in the loops below.
        for (const PdfTarget::Word& w : words)
            if (w.text == u"901") account = &w;
        QVERIFY(account);
        // Splitting at spaces keeps the comma on "loan,", as it is printed. The comparison heeds
        // case, so that word is not taken for the "Loan" of the next item.
        for (const QString& part : description.split(u' ')) {
            const PdfTarget::Word* found = nullptr;
            for (const PdfTarget::Word& w : words)
                if (w.text == part) found = &w;
            QVERIFY2(found, qPrintable(part));
            QVERIFY2(found->box.right() < account->box.left(), qPrintable(part));
        }
        // The next item starts below the description's last line.
        for (const PdfTarget::Word& w : words)
            if (w.text == u"Loan")
                for (const PdfTarget::Word& d : words)
                    if (d.text == u"2026") QVERIFY(w.box.top() > d.box.top() + 0.75 * d.box.height());
    }
};

KESTOL_TEST(PrintoutTest)
#include "PrintoutTest.moc"
