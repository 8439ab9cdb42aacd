/*
 * Drives the sales tax report from start to finish through its real windows: each test fills the
 * book with known rows, queues an answer for the modal period dialog, calls salesTax(), then
 * checks the window, export file or printed page that results. The answer has to be queued before
 * the call, because it runs while the dialog is open. Tests share the one LedgerWindow, so init()
 * renews the book and its chosen year before each data row and cleanup() drops leftover answers
 * and windows. Expected figures are worked by hand from the small Shop table.
 */
#include "ReportFixture.h"

#include "support/BookRows.h"
#include "ui/dialogs/Notices.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {
// A small shop's tax rows over the turn of 2023 into 2024: the Sales journal's last row
// is of 2024, the rows before it of 2023.
const QStringList Shop{
    "Sales|10/4/2023|Acme Supply|1001|220||6.50|100.00",
    "Sales|11/20/2023|Northern and Western Regional Building Supply Cooperative|1002|220||1234.56|18993.23",
    "Sales|12/28/2023|Acme Supply|1003|220||13.00|200.00",
    "Purchases|11/2/2023|Paper Mill|P-7|220|1500.00||23076.92",
    "Sales|1/15/2024|Acme Supply|1004|220||3.25|50.00",
    "Sales|1/15/2024|Acme Supply|1004|120|53.25",
};

// Loads Shop with the settings the report reads and returns the shared window, which the caller
// doesn't own. The chosen year isn't touched here: the tests that expect 2023 get it from init(),
// and a test wanting another year sets it after this call.
LedgerWindow* shopBook() {
    LedgerWindow* main = LedgerWindow::instance();
    // Tab-separated, so position matters. The sixth field, 220, is the account on the rows that
    // carry tax, and the seventh, 6.5, fits their amounts: 200.00 at 6.5 percent is 13.00. The
    // Shop row on account 120 adds nothing to the expected totals.
    main->InvoiceAccts = QStringLiteral("102\t110\t410\t609\t411\t220\t6.5\tVAToff\tnoFolioDates");
    // The part before the tab is the name the report shows in EntityField; the second part must
    // stay behind its own tab or it would join the name.
    main->entityData = QStringLiteral("Acme Hardware\t1 Main Street");
    putRows(main->book(), Shop);
    return main;
}

// Answers the next sales tax dialog: the choice (0 month, 1 quarter, 2 the year, 3 a
// range), the popup row or the range's start, its end, the detail box, steps of the year
// arrows, then Report.
void answerSalesTax(int choice, const QString& pick, const QString& end, bool detail, int yearSteps = 0) {
    // Captures by value because this function returns before the dialog opens; references to the
    // parameters would dangle by the time the answer runs.
    whenModal([=](QWidget* w) {
        auto* d = qobject_cast<SalesTaxDialog*>(w);
        // A failed QVERIFY returns from the lambda only, so the test goes on after salesTax(). It
        // still guards the lines below from a null pointer when the modal window is of another
        // type.
        QVERIFY(d);
        d->setChoice(choice);
        // Each popup is set only for its own choice. For choice 2 both pick and end are ignored,
        // so callers pass empty strings.
        if (choice == 0) d->PopupMenu2->setCurrentText(pick);
        if (choice == 1) d->PopupMenu1->setCurrentText(pick);
        if (choice == 3) {
            d->StartDate->setText(pick);
            d->EndDate->setText(end);
        }
        d->IncludeDetail->setChecked(detail);
        for (int i = 0; i < std::abs(yearSteps); ++i)
            (yearSteps > 0 ? d->UpDownArrows1->upButton() : d->UpDownArrows1->downButton())->click();
        click(d, QStringLiteral("ReportButton"));
    });
}

// A file that can't be opened gives an empty array, so a missing export fails the caller's
// comparison of its first line. The file is read without text translation: a carriage return
// before a line feed would stay in the data and break exact line matches.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class SalesTaxRunTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Runs before each data row, not once per test. Without the fixed 2023, the title and totals
    // expected below would depend on the year the previous test left.
    void init() { freshBook()->selectedYear = 2023; }
    void cleanup() {
        clearModalActions();
        closeAllButTheMainWindow();
        spin();
    }

    // A book whose rows were never picked has no chosen year: the dialog starts from the
    // working year (the book's last year, else this year) and reports it.
    void yearStartsFromTheWorkingYear_data() {
        // Shop gives 2024 because its latest row is dated 1/15/2024. The other case leaves the
        // date field empty, so the book offers no year at all.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("year");
        QTest::newRow("the book's last year") << Shop << 2024;
        QTest::newRow("no dated row: this year")
            << QStringList{"Sales||Acme Supply|1001|220||6.50|100.00"} << QDate::currentDate().year();
    }
    void yearStartsFromTheWorkingYear() {
        QFETCH(QStringList, rows);
        QFETCH(int, year);
        LedgerWindow* main = LedgerWindow::instance();
        putRows(main->book(), rows);
        // Zero stands for no chosen year, replacing the 2023 set by init().
        main->selectedYear = 0;
        QString shown;
        whenModal([&shown](QWidget* w) {
            auto* d = qobject_cast<SalesTaxDialog*>(w);
            QVERIFY(d);
            // Read before the arrows are used, so it is the year the dialog opened with. The click
            // down and the click up cancel out, and the final check then shows that stepping began
            // from that same year. If the dialog never opens, shown stays empty and the comparison
            // fails.
            shown = d->ReportYear->text();
            d->UpDownArrows1->downButton()->click();
            d->UpDownArrows1->upButton()->click();
            click(d, QStringLiteral("Cancel"));
        });
        main->salesTax();
        QCOMPARE(shown, QString::number(year));
        // The dialog was cancelled, yet the year it started from is expected to stay chosen in the
        // main window.
        QCOMPARE(main->selectedYear, year);
    }

    // A month with detail, a quarter, the year and a range across the year end, each
    // asked in the dialog; the year is the dialog's, although the Sales journal ends in
    // 2024.
    void periodsAskedInTheDialog_data() {
        // The top column holds only the first rows of the statement, with cells joined by a bar;
        // rows after them are not compared. An empty string is a blank row.
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("detail");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("top");
        QTest::newRow("a month with detail") << 0 << "Dec"
                                             << "" << true << "Sales Tax Report:  December 2023"
                                             << QStringList{"",
                                                            "|Total Sales:||$ 200.00|$ 13.00",
                                                            "|Total Purchases:||$ 0.00|$ 0.00",
                                                            "",
                                                            "|Net Transactions and Tax:||$ 200.00|$ 13.00",
                                                            "",
                                                            "",
                                                            "",
                                                            "|Tax Collected On Sales:",
                                                            "Date|Transaction|Reference|Amount|Tax",
                                                            "12/28/2023|Acme Supply|1003|$ 200.00|$ 13.00"};
        // Sales add up to 100.00 + 18,993.23 + 200.00 = 19,293.23, with tax 6.50 + 1,234.56 +
        // 13.00 = 1,254.06. Net is sales less purchases, 19,293.23 - 23,076.92, and a negative
        // result is shown in parentheses: (3,783.69), with tax 1,254.06 - 1,500.00 = (245.94).
        QTest::newRow("a quarter") << 1 << "Qtr 4"
                                   << "" << false << "Sales Tax Report:  Quarter 4 2023"
                                   << QStringList{"||October|$ 100.00|$ 6.50",
                                                  "||November|$ 18,993.23|$ 1,234.56",
                                                  "||December|$ 200.00|$ 13.00",
                                                  "|Total Sales:||$ 19,293.23|$ 1,254.06",
                                                  "",
                                                  "||October|$ 0.00|$ 0.00",
                                                  "||November|$ 23,076.92|$ 1,500.00",
                                                  "||December|$ 0.00|$ 0.00",
                                                  "|Total Purchases:||$ 23,076.92|$ 1,500.00",
                                                  "",
                                                  "|Net Transactions and Tax:||$ (3,783.69)|$ (245.94)"};
        // Equals the fourth quarter's sales, since the first Shop row of 2023 is dated 10/4. The
        // January 2024 sale must stay out.
        QTest::newRow("the year") << 2 << ""
                                  << "" << false << "Sales Tax Report: Year to Date 2023"
                                  << QStringList{"", "|Total Sales:||$ 19,293.23|$ 1,254.06"};
        // Takes in the sales of 12/28/2023 and 1/15/2024: 200.00 + 50.00 = 250.00 and 13.00 + 3.25
        // = 16.25. The dialog's year plays no part here. The start date has a two-digit year on
        // purpose: it must be read as 2023, while the title repeats both dates as typed.
        QTest::newRow("a range across the year end")
            << 3 << "12/1/23"
            << "1/31/2024" << false << "Sales Tax Report:  Transactions between 12/1/23 and 1/31/2024"
            << QStringList{"", "|Total Sales:||$ 250.00|$ 16.25",         "", "",
                           "", "|Sales for Acme Supply||$ 250.00|$ 16.25"};
    }
    void periodsAskedInTheDialog() {
        QFETCH(int, choice);
        QFETCH(QString, pick);
        QFETCH(QString, end);
        QFETCH(bool, detail);
        QFETCH(QString, title);
        QFETCH(QStringList, top);
        LedgerWindow* main = shopBook();
        answerSalesTax(choice, pick, end, detail);
        main->salesTax();
        spin();
        // Nothing left queued means the dialog did open and took its answer, so the checks below
        // are about this run.
        QCOMPARE(pendingModalActions(), 0);
        Financials* f = Financials::existing();
        QVERIFY(f && f->isVisible());
        QCOMPARE(f->TheReport, QStringLiteral("Sales Tax Report"));
        QCOMPARE(f->windowTitle(), QStringLiteral("Sales Tax Report"));
        QCOMPARE(f->EntityField->text(), QStringLiteral("Acme Hardware"));
        QCOMPARE(f->ReportName->text(), title);
        QCOMPARE(f->Statement->headings(), (QStringList{"Date", "Transaction", "Reference", "Sale", "Tax"}));
        // Cuts the statement to the length of top before comparing. A statement shorter than top
        // still fails, as mid() then returns fewer rows.
        QCOMPARE(statementRows(f).mid(0, top.size()), top);
        QVERIFY(!SalesTaxDialog::existing());
    }

    // However the run ends, the period dialog is closed; only Report shows the window,
    // and a year the report cannot cover is "Nothing to report.".
    void everyEndingClosesTheDialog_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Cancel") << "Cancel"
                                << "";
        QTest::newRow("close box") << "close box"
                                   << "";
        QTest::newRow("year 0") << "year 0"
                                << "ReportError";
        QTest::newRow("Report") << "Report"
                                << "Financials";
    }
    void everyEndingClosesTheDialog() {
        QFETCH(QString, how);
        QFETCH(QString, shown);
        LedgerWindow* main = shopBook();
        // Year 1 is one click above 0, so a single press of the down arrow reaches the year the
        // report can't cover. Year 1 itself has no Shop rows, yet Report is still expected to show
        // the window.
        main->selectedYear = 1;
        // Set so that the later check for a leftover Progress window is made with progress turned
        // on.
        App::instance()->progressFlag = true;
        whenModal([how](QWidget* w) {
            auto* d = qobject_cast<SalesTaxDialog*>(w);
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), QStringLiteral("Sales Tax Report"));
            QCOMPARE(d->ReportYear->text(), QStringLiteral("1"));
            if (how == u"Cancel")
                click(d, QStringLiteral("Cancel"));
            else if (how == u"close box")
                pressCloseBox(d);
            else {
                if (how == u"year 0") d->UpDownArrows1->downButton()->click();
                click(d, QStringLiteral("ReportButton"));
            }
        });
        // Has to exist before salesTax() so that windows shown during the run are recorded, even
        // those closed again by the end.
        ShownWindows windows;
        main->salesTax();
        spin();
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY(!SalesTaxDialog::existing());
        QVERIFY(!Progress::existing());
        // Both sides are yes or no, so this checks that the window appears when expected and also
        // that it stays away otherwise. The next line does the same for the error window.
        QCOMPARE(Financials::existing() && Financials::existing()->isVisible(), shown == u"Financials");
        QCOMPARE(ReportError::existing() && ReportError::existing()->isVisible(), shown == u"ReportError");
        // After Cancel or the close box, the report window must not even have been created, which
        // is stricter than being hidden.
        if (shown.isEmpty()) QVERIFY(!Financials::existing());
        QVERIFY(!windows.names.contains(QStringLiteral("FindMessage")));
    }

    // The report prints with its headings and exports as the list shows it.
    void printedAndExported() {
        TempAppData data;
        LedgerWindow* main = shopBook();
        answerSalesTax(1, QStringLiteral("Qtr 4"), {}, true);
        main->salesTax();
        spin();
        Financials* f = Financials::existing();
        QVERIFY(f);

        FileChooserStub chooser;
        const QString path = data.path(QStringLiteral("Sales Tax Report.txt"));
        // The path must be queued before Export is clicked, since the click is what asks for it.
        chooser.queue(path);
        click(f, QStringLiteral("ExportButton"));
        const QList<QByteArray> lines = fileBytes(path).split('\n');
        // The first line is already October, so the column headings are not written to the file.
        // Five columns give four tabs, and the two empty leading cells keep theirs.
        QCOMPARE(lines.value(0), QByteArray("\t\tOctober\t$ 100.00\t$ 6.50"));
        QVERIFY(lines.contains("\tNet Transactions and Tax:\t\t$ (3,783.69)\t$ (245.94)"));
        // This detail row carries plain figures, 23076.92 and 1500.00, without the dollar sign and
        // thousands comma of the totals.
        QVERIFY(lines.contains("11/2/2023\tPaper Mill\tP-7\t23076.92\t1500.00"));

        // Set up before the Print click so that the pages go to this file.
        PdfTarget pdf(data.path(QStringLiteral("sales tax.pdf")));
        click(f, QStringLiteral("PrintButton"));
        QVERIFY(pdf.pageCount() >= 1);
        const QString text = pdf.text();
        QVERIFY(text.contains(QStringLiteral("Acme Hardware")));
        QVERIFY(text.contains(QStringLiteral("Quarter 4 2023")));
        QVERIFY(text.contains(QStringLiteral("Tax Paid On Purchases:")));
        QVERIFY(text.contains(QStringLiteral("Northern and Western Regional Building Supply Cooperative")));
        QVERIFY(text.contains(QStringLiteral("$ (245.94)")));
        // A long description pushes the amounts aside rather than running into them.
        static const QRegularExpression clear(QStringLiteral(
            R"(Sales for Northern and Western Regional Building Supply Cooperative +\$ 18,993\.23 +\$ 1,234\.56)"));
        QVERIFY(text.contains(clear));
    }

    // A long company name and a long description leave the figures in view: the name
    // takes the band's width, and the description's column takes the room the others
    // have to spare before the last column is pushed out of sight.
    void longLinesLeaveTheFiguresInView() {
        LedgerWindow* main = shopBook();
        // Must follow shopBook(), which writes its own entityData.
        main->entityData = QStringLiteral("Northern Lights Hardware & Garden Supply Company, Incorporated");
        answerSalesTax(1, QStringLiteral("Qtr 4"), {}, false);
        main->salesTax();
        Financials* f = Financials::instance();
        // Fixes the width so the result doesn't hang on the window's default size; spin() then
        // lets the resize take effect before anything is measured.
        f->resize(1000, 500);
        spin();
        QVERIFY(f->EntityField->width() >
                f->EntityField->fontMetrics().horizontalAdvance(f->EntityField->text()));
        StatementList* list = f->Statement;
        int right = 0;
        for (int c = 0; c < 5; ++c)
            right += list->columnWidth(c);
        // The viewport is the area rows are drawn in, without frame or scroll bar. If the five
        // columns together are wider than it, the tax column is partly out of view. The sum is
        // printed on failure.
        QVERIFY2(right <= list->viewport()->width(), qPrintable(QString::number(right)));
    }

    // Long descriptions and large amounts show whole, at the default list text size and
    // at the largest.
    void rowsShowWhole_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("default") << 0;
        QTest::newRow("largest") << 18;
    }
    void rowsShowWhole() {
        QFETCH(int, size);
        LedgerWindow* main = shopBook();
        // The fourth tab-separated field is the list's text size, as the pointSize check below
        // confirms. It is set before the report runs so that columns are measured with the larger
        // font. Size 0 leaves the settings alone.
        if (size > 0) main->windowSettings = QStringLiteral("a\tb\tc\t%1\te").arg(size);
        answerSalesTax(1, QStringLiteral("Qtr 4"), {}, true);
        main->salesTax();
        spin();
        StatementList* list = Financials::instance()->Statement;
        if (size > 0) QCOMPARE(list->font().pointSize(), size);
        const QFontMetrics fm(list->font());
        for (int r = 0; r < list->rowCount(); ++r)
            for (int c = 0; c < 5; ++c) {
                const QString text = list->cell(r, c);
                // A title gives way only where the screen has no more room.
                QVERIFY2((c == 1 && asWideAsTheScreen(Financials::instance())) ||
                             list->columnWidth(c) > fm.horizontalAdvance(text),
                         qPrintable(text));
                // Amounts line up on the decimal point, so a wide enough column isn't sufficient:
                // the part from the point onward also needs room on its right. The offset is
                // negative, counted back from the right edge, hence the minus sign. For "$
                // (245.94)" the part measured is ".94)", so the closing parenthesis must fit too.
                if (c >= 2 && text.contains(u'.'))
                    QVERIFY2(-list->decimalOffset(c) > fm.horizontalAdvance(text.mid(text.lastIndexOf(u'.'))),
                             qPrintable(text));
            }
    }
};

// The class has Q_OBJECT inside a .cpp, so its generated moc code has to be included here, after
// the full class definition; without it the test would not link.
KESTOL_TEST(SalesTaxRunTest)
#include "SalesTaxRunTest.moc"
