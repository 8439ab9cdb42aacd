/*
 * Checks the financial statement window from its list of rows to what leaves it: the clipboard
 * copy, the exported text file and the printed PDF. Most tests fill the one shared window through
 * filledWindow, run a command on it and read the result back. The byte-for-byte export test
 * instead posts a small book and lets the main window build the balance sheet. Dialogs are
 * answered by actions or paths queued beforehand, so the queueing has to come before the call that
 * opens them. The window, the main window's settings and the page setup are shared state, which is
 * why tests start from a fresh book and close their windows afterwards.
 */
#include "ReportFixture.h"

#include "app/Platform.h"
#include "reports/QueryDialog.h"
#include "ui/dialogs/Notices.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace {
// A filled window as a balance sheet leaves it.
Financials* filledWindow(const QList<QStringList>& rows,
                         const QString& kind = QStringLiteral("Balance Sheet")) {
    // The window is a shared instance, so the caller gets a pointer it must not delete, and a
    // second call refills the same window. `kind` sets the report type and the title, while the
    // printed report name stays "Balance Sheet:  March 31, 2024" for every kind.
    Financials* f = Financials::instance();
    f->TheReport = kind;
    f->setWindowTitle(kind);
    f->EntityField->setText(QStringLiteral("Acme Hardware"));
    f->ReportName->setText(QStringLiteral("Balance Sheet:  March 31, 2024"));
    // Rows from an earlier filling would otherwise stay above the new ones.
    f->Statement->deleteAllRows();
    for (const QStringList& r : rows)
        f->Statement->addRow(r);
    return f;
}

// Five cells a row: account, title and three figure columns. The rows include a wholly empty one,
// an account cell holding one blank, a negative amount behind a currency symbol and a negative
// percentage, since copying and printing treat these differently from plain text.
const QList<QStringList> SheetRows{
    {"", "", "", "", ""},
    {"101", "Cash Account", "", "$ 4,100.00", ""},
    {"120", "Receivables", "", "$ (75.20)", ""},
    {"", "Total Assets", "", "$ 4,024.80", ""},
    {" ", "Current Income (Loss)", "$ (1,234.56)", "", "(25.00%)"},
    {"", "Net Income", "", "$ 0.00", "100.00%"},
};

// Reads without text translation, so line ends are compared as they stand on disk. A file that
// cannot be opened gives an empty array, the same as an empty file.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class FinancialsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { freshBook(); }
    void cleanup() {
        clearModalActions();
        closeAllButTheMainWindow();
        spin();
    }

    void newWindowStartsFromItsForm() {
        Financials* f = Financials::instance();
        // Asking for the instance creates the window but does not show it.
        QVERIFY(!f->isVisible());
        QCOMPARE(f->windowTitle(), QStringLiteral("Report"));
        QCOMPARE(f->TheReport, QString());
        QCOMPARE(f->Statement->headings(), (QStringList{"Account", "Title", " ", " ", " "}));
        QCOMPARE(f->Statement->rowCount(), 0);
        // Column 4 is the last one. The width test below moves this offset from its starting value
        // to -90.
        QCOMPARE(f->Statement->columnOffset(4), -25);
    }

    void listFontFollowsTheWindowSettings() {
        // The setting is in place before instance() makes the window. The size is the fourth
        // tab-separated field, and its fraction is cut off, not rounded: 10.9 gives 10.
        LedgerWindow::instance()->windowSettings = QStringLiteral("a\tb\tc\t10.9\te");
        QCOMPARE(Financials::instance()->Statement->font().pointSize(), 10);
    }

    void onlyAReportSortsColumnOne() {
        Financials* f = filledWindow({{"", "b"}, {"", "c"}, {"", "a"}});
        const QStringList before = statementRows(f);
        // The header's signal is sent directly, so the window need not be shown. With
        // sortForReport still unset, a click on any of the five columns must leave the order
        // alone.
        for (int column = 0; column < 5; ++column)
            Q_EMIT f->Statement->horizontalHeader()->sectionClicked(column);
        QCOMPARE(statementRows(f), before);
        f->sortForReport = true;
        // Even with the flag set, column 2 is refused and reported as not sorted; column 1, the
        // title, is sorted in ascending order.
        QVERIFY(!f->sortStatement(2));
        QVERIFY(f->sortStatement(1));
        QCOMPARE(statementRows(f), (QStringList{"|a", "|b", "|c"}));
    }

    // The list measures its rows once for a filling; whatever changes what its columns
    // need after that is measured before the next fitting, as a list made anew with the
    // same rows, headings, decimal points and font would be.
    void neededWidthFollowsEveryChange_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("a wider row added") << QStringLiteral("row");
        QTest::newRow("a cell written wider") << QStringLiteral("cell");
        QTest::newRow("the rows put anew") << QStringLiteral("rows");
        QTest::newRow("the last decimal point set further in") << QStringLiteral("offset");
        QTest::newRow("a larger font") << QStringLiteral("font");
        QTest::newRow("longer headings") << QStringLiteral("headings");
    }
    void neededWidthFollowsEveryChange() {
        QFETCH(QString, change);
        Financials* f = filledWindow(SheetRows);
        StatementList* list = f->Statement;
        // This first measurement matters: it lets the list remember a width, so that a change
        // which fails to discard it shows up as a stale result below.
        const int before = list->neededWidth();
        const QString wide = QStringLiteral("Receivables from Customers of the Northern Sales Region");
        if (change == u"row") {
            list->addRow({"", wide, "", "$ (12,345,678.90)", ""});
        } else if (change == u"cell") {
            list->setCell(1, 1, wide);
        } else if (change == u"rows") {
            list->deleteAllRows();
            // SheetRows is constant, so each row is copied before its text is replaced. Only the
            // cash amount grows, from 4,100.00 to 9,994,100.00, and the number of rows stays the
            // same.
            for (const QStringList& r : SheetRows)
                list->addRow(QStringList(r).replaceInStrings(QStringLiteral("4,100.00"),
                                                             QStringLiteral("9,994,100.00")));
        } else if (change == u"offset") {
            list->setColumnOffset(4, -90);
        } else if (change == u"font") {
            QFont larger = list->font();
            larger.setPointSize(larger.pointSize() + 6);
            list->setFont(larger);
        } else {
            // Headings are passed as one string with a tab between columns, the form in which they
            // are joined again for the fresh list below.
            list->setHeadings(QStringLiteral("Account Number\tTitle of the Account\tThis Month's Amount\t"
                                             "The Year to Date\tPer Cent of the Sales"));
        }
        // Each change has to make the list strictly wider; a width that merely stayed equal would
        // mean the old measurement was used again.
        const int after = list->neededWidth();
        QVERIFY2(after > before, qPrintable(QStringLiteral("%1 <= %2").arg(after).arg(before)));

        // The second list has never been measured, so its width cannot come from a remembered
        // value. It takes over the font, headings, offsets and rows as they stand after the
        // change, and both lists must then agree exactly.
        StatementList fresh;
        fresh.setFont(list->font());
        // The headings are measured in the font their header draws them in.
        QFont heading = list->horizontalHeader()->font();
        // Qt takes over only the font properties marked as set and fills in the rest from the
        // widget's surroundings. Marking them all makes the fresh header use exactly this font.
        heading.setResolveMask(QFont::AllPropertiesResolved);
        fresh.horizontalHeader()->setFont(heading);
        fresh.setHeadings(list->headings().join(u'\t'));
        // Columns 0 and 1 hold the account and title; the offsets copied here belong to the figure
        // columns from 2 on.
        for (int c = 2; c < fresh.columnCount(); ++c)
            fresh.setColumnOffset(c, list->columnOffset(c));
        for (int r = 0; r < list->rowCount(); ++r)
            fresh.addRow(list->model()->row(r).cells);
        QCOMPARE(after, fresh.neededWidth());
    }

    // What counts is how the cell begins. "(25.00%)" and "(Loss)" turn red, but "$ (5.00)" starts
    // with the currency symbol and "-5.00" has no parentheses, so both keep the normal colour.
    void textInParenthesesIsRed_data() {
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<bool>("red");
        QTest::newRow("negative percent") << QStringList{"", "Net Income", "", "", "(25.00%)"} << true;
        QTest::newRow("title in parentheses") << QStringList{"", "(Loss)", "", "", ""} << true;
        QTest::newRow("amount after the currency symbol")
            << QStringList{"", "Loss", "$ (5.00)", "", ""} << false;
        QTest::newRow("minus sign") << QStringList{"", "Loss", "-5.00", "", ""} << false;
    }
    void textInParenthesesIsRed() {
        QFETCH(QStringList, row);
        QFETCH(bool, red);
        Financials* f = filledWindow({row});
        // The window is shown and its events are processed before the picture is taken, so that
        // the list has its final layout.
        f->show();
        spin();
        // Only the viewport is grabbed, which keeps the headings out of the search.
        const QImage shown = f->Statement->viewport()->grab().toImage();
        bool anyRed = false;
        for (int y = 0; y < shown.height() && !anyRed; ++y)
            for (int x = 0; x < shown.width() && !anyRed; ++x) {
                // The limits leave room for the blended pixels at the edges of letters, so one
                // clearly red pixel is enough.
                const QColor c = shown.pixelColor(x, y);
                anyRed = c.red() > 200 && c.green() < 80 && c.blue() < 80;
            }
        QCOMPARE(anyRed, red);
    }

    void fixedFormat_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("copied");
        QTest::newRow("parentheses") << "(1,234.56)"
                                     << "-1234.56";
        QTest::newRow("currency and parentheses") << "$ (1,234.56)"
                                                  << "-1234.56";
        QTest::newRow("grouping") << "1,234.56"
                                  << "1234.56";
        QTest::newRow("leading minus") << "-1,234.50"
                                       << "-1234.50";
        // A percentage is copied as a fraction with two decimals: 25.00% becomes 0.25 and 100.00%
        // becomes 1.00. With parentheses it gets a minus sign as well.
        QTest::newRow("percent") << "25.00%"
                                 << "0.25";
        QTest::newRow("negative percent") << "(25.00%)"
                                          << "-0.25";
        QTest::newRow("zero amount") << "$ 0.00"
                                     << "0.00";
        QTest::newRow("account number") << "101"
                                        << "101";
        // A point alone does not make a number; text that cannot be read as a figure is copied
        // unchanged, as is the date below.
        QTest::newRow("reference with a point") << "12.A"
                                                << "12.A";
        QTest::newRow("text") << "Cash Account"
                              << "Cash Account";
        QTest::newRow("date") << "1/31/2024"
                              << "1/31/2024";
        // An empty cell is copied as one blank, which is why the expected clipboard text further
        // down has a blank between its tabs.
        QTest::newRow("empty") << ""
                               << " ";
    }
    void fixedFormat() {
        QFETCH(QString, cell);
        QFETCH(QString, copied);
        QCOMPARE(Financials::fixedFormat(cell), copied);
    }

    void copyPutsTheRowsOnTheClipboard() {
        Financials* f = filledWindow(SheetRows);
        QVERIFY(f->EditCopy());
        // Cells are parted by tabs and rows by line feeds, with none after the last row. Each cell
        // has gone through the fixed format: "$ (75.20)" arrives as -75.20 and "(25.00%)" as
        // -0.25.
        const QString expected = QStringLiteral(" \t \t \t \t \n"
                                                "101\tCash Account\t \t4100.00\t \n"
                                                "120\tReceivables\t \t-75.20\t \n"
                                                " \tTotal Assets\t \t4024.80\t \n"
                                                " \tCurrent Income (Loss)\t-1234.56\t \t-0.25\n"
                                                " \tNet Income\t \t0.00\t1.00");
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        QVERIFY(!expected.contains(u'\r'));
    }

    void copyOfAnEmptyListLeavesTheClipboard() {
        // The clipboard gets known text first, so that overwriting it with nothing would be
        // noticed. The command still counts as handled when there are no rows.
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        Financials* f = filledWindow({});
        QVERIFY(f->handleMenu(QStringLiteral("EditCopy")));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    }

    void exportWritesTheReportByteForByte() {
        TempAppData data;
        LedgerWindow* main = LedgerWindow::instance();
        // Cash is 1,500.00 received less 1,234.56 paid, or 265.44. The rent is the only income
        // statement item, so it appears as a loss of 1,234.56, and capital of 1,500.00 less that
        // loss comes to the same 265.44.
        loadBook(main, {{"Cash", "1/5/2024", "Owner", "301", "", "1500.00", "Bank", "Capital"},
                        {"Cash", "2/10/2024", "Rent", "601", "1234.56", "", "Bank", "Rent"}});
        main->entityData = QStringLiteral("Acme Hardware");
        main->selectedYear = 2024;
        // The press of the button is queued first, because the dialog that holds it is answered
        // while balanceSheet() runs.
        answerNext(QStringLiteral("ReportButton"));
        main->balanceSheet();
        spin();
        Financials* f = Financials::existing();
        QVERIFY(f);
        // Creates the query dialog so that the last check can show that exporting closes it.
        QueryDialog::instance();

        FileChooserStub chooser;
        const QString path = data.path(QStringLiteral("Balance Sheet.txt"));
        chooser.queue(path);
        click(f, QStringLiteral("ExportButton"));
        QCOMPARE(chooser.filtersSeen, QStringList{QStringLiteral("TEXT")});
        // Unlike the clipboard copy, the file keeps the currency symbols, grouping commas and
        // parentheses, leaves empty cells empty and ends its last row with a line feed too.
        QCOMPARE(fileBytes(path), QByteArray("\t\t\t\t\n"
                                             "101\tCash Account\t\t$ 265.44\t\n"
                                             "\tTotal Assets\t\t$ 265.44\t\n"
                                             "\t\t\t\t\n"
                                             "301\tCapital\t$ 1,500.00\t\t\n"
                                             " \tCurrent Income (Loss)\t$ (1,234.56)\t\t\n"
                                             "\tTotal Capital\t\t$ 265.44\t\n"
                                             "\t\t\t\t\n"
                                             "\tTotal Liabilities & Capital\t\t$ 265.44\t\n"));
        // A finished export records the path in Document, but the title remains the name of the
        // report.
        QCOMPARE(f->windowTitle(), QStringLiteral("Balance Sheet"));
        QCOMPARE(f->Document, path);
        QVERIFY(!QueryDialog::existing());
    }

    void cancelledExportWritesNothing() {
        TempAppData data;
        Financials* f = filledWindow(SheetRows);
        FileChooserStub chooser;
        // An empty path in the queue stands for a dialog that was cancelled.
        chooser.queue(QString());
        QVERIFY(f->handleMenu(QStringLiteral("FileExport")));
        // One entry, and it is true: the chooser was opened once, for saving.
        QCOMPARE(chooser.saveSeen, QList<bool>{true});
        QCOMPARE(f->windowTitle(), QStringLiteral("Balance Sheet"));
        QCOMPARE(f->Document, QString());
    }

    void failedExportIsReportedAndLeavesNoFile() {
        TempAppData data;
        Financials* f = filledWindow(SheetRows);
        FileChooserStub chooser;
        // The folder is never created, so the file cannot be opened for writing.
        const QString path = data.path(QStringLiteral("missing folder/Balance Sheet.txt"));
        chooser.queue(path);
        QString notice;
        // The answer is set up before exportReport because the notice appears during that call.
        // The lambda writes to a local variable, which is still alive then.
        whenModal([&notice](QWidget* w) {
            notice = labelText(w, QStringLiteral("StaticText1"));
            click(w, QStringLiteral("OKButton"));
        });
        f->exportReport(f->TheReport);
        QCOMPARE(notice, QStringLiteral("The report could not be exported."));
        QVERIFY(!QFile::exists(path));
        // A failed export leaves the title and Document as they were, just like a cancelled one.
        QCOMPARE(f->windowTitle(), QStringLiteral("Balance Sheet"));
        QCOMPARE(f->Document, QString());
    }

    void longPrintoutBreaksPagesAndRepeatsItsHeadings_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("columnHeading");
        // The empty heading tells the test to leave out the column heading check for the balance
        // sheet.
        QTest::newRow("balance sheet") << "Balance Sheet" << QString();
        QTest::newRow("trial balance") << "Trial Balance"
                                       << "Debits";
    }
    void longPrintoutBreaksPagesAndRepeatsItsHeadings() {
        QFETCH(QString, kind);
        QFETCH(QString, columnHeading);
        TempAppData data;
        QList<QStringList> rows;
        // The amounts run from 0 to 149 and add up to 149 * 150 / 2 = 11,175, the total appended
        // below. The numbers 1000 to 1149 all have four digits, so no account's title is the
        // beginning of another's and a count of exactly one is reliable.
        for (int i = 0; i < 150; ++i)
            rows.append({QString::number(1000 + i), QStringLiteral("Account %1").arg(1000 + i), QString(),
                         QStringLiteral("$ %1.00").arg(i), QString()});
        rows.append(
            {QString(), QStringLiteral("Total Assets"), QString(), QStringLiteral("$ 11,175.00"), QString()});
        Financials* f = filledWindow(rows, kind);
        PdfTarget pdf(data.path(QStringLiteral("statement.pdf")));
        click(f, QStringLiteral("PrintButton"));
        QCOMPARE(pdf.fonts(), QStringList{QStringLiteral("LiberationSerif")});
        const int pages = pdf.pageCount();
        // At least two page breaks are needed, so that a page in the middle is covered as well as
        // the first and the last.
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        const QString text = pdf.text();
        // As many occurrences as pages means that the heading is repeated on each page, provided
        // no page carries it twice.
        QCOMPARE(text.count(QStringLiteral("Acme Hardware")), pages);
        // pdftotext closes up the two blanks after the colon.
        QCOMPARE(text.count(QStringLiteral("March 31, 2024")), pages);
        if (!columnHeading.isEmpty()) QCOMPARE(text.count(columnHeading), pages);
        // Every row is printed once, the last one too.
        for (int i = 0; i < 150; ++i)
            QCOMPARE(text.count(QStringLiteral("Account %1").arg(1000 + i)), 1);
        QVERIFY(text.contains(QStringLiteral("11,175.00")));
    }

    // Long titles and names and wide figures: the columns share the width inside the
    // page's margins, every page is numbered and ends above its bottom margin.
    void printoutKeepsItsMargins_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("trial balance") << "Trial Balance";
        QTest::newRow("receivables summary") << "Receivables";
        QTest::newRow("payables summary") << "Payables";
        QTest::newRow("bank reconcilement") << "Bank Reconcilement";
        QTest::newRow("balance sheet") << "Balance Sheet";
    }
    void printoutKeepsItsMargins() {
        QFETCH(QString, kind);
        TempAppData data;
        QList<QStringList> rows;
        // Capital W is among the widest letters, so twenty without a blank form a word that cannot
        // be wrapped between words and presses hardest on the title column.
        const QString title = QStringLiteral("Accrued Payroll Liabilities and Withholding for Employees (") +
                              QString(20, u'W') + u')';
        for (int i = 0; i < 120; ++i)
            rows.append({QString::number(1000 + i), title, QStringLiteral("$ (12,345,678.90)"),
                         QStringLiteral("$ 98,765,432.10"), QStringLiteral("$ (1,251,859.97)")});
        rows.append({QString(), QStringLiteral("Totals:"), QStringLiteral("$ 864,197,530.00"),
                     QStringLiteral("$ 6,913,580,247.00"), QStringLiteral("$ (87,630,199.00)")});
        Financials* f = filledWindow(rows, kind);
        f->EntityField->setText(
            QStringLiteral("Northwestern Office Supply Company of America, Incorporated"));
        PdfTarget pdf(data.path(QStringLiteral("statement.pdf")));
        f->printReport();
        QVERIFY(pdf.pageCount() >= 2);
        // The words found outside the margins, and those that overlap below, are joined into the
        // failure message, so a failing run names the text that went astray.
        const QStringList outside = pdf.wordsOutside(QMarginsF(36, 36, 36, 36));
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u"; ")));
        const QStringList over = pdf.overlappingWords();
        QVERIFY2(over.isEmpty(), qPrintable(over.join(u"; ")));
        QCOMPARE(pdf.unnumberedPages(), QList<int>());
    }

    // A5 is about 420 points wide, so margins of 72 on both sides leave roughly 276, about half of
    // what the columns need. The test looks for figures from the third, fourth and last positions
    // of the rows, which would be the first to be cut off at the right.
    void printoutOnNarrowPaperKeepsEveryColumn() {
        TempAppData data;
        // A5 with wide margins leaves less than the 540 points the columns need.
        App::instance()->PageSetup =
            QStringLiteral("page=A5;orientation=portrait;margins=72,72,72,72;printer=");
        Financials* f = filledWindow(SheetRows);
        PdfTarget pdf(data.path(QStringLiteral("narrow.pdf")));
        f->printReport();
        // The page setup belongs to the whole application and cleanup does not reset it. It is
        // cleared before the checks because a failing QVERIFY returns at once and would leave A5
        // set for the next test.
        App::instance()->PageSetup.clear();
        const QString text = pdf.text();
        QVERIFY(text.contains(QStringLiteral("(25.00%)")));
        QVERIFY(text.contains(QStringLiteral("100.00%")));
        QVERIFY(text.contains(QStringLiteral("4,100.00")));
    }

    void logoIsScaledToFitItsCanvas() {
        TempAppData data;
        // Red in the top-left quarter, blue elsewhere.
        QImage logo(256, 256, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        // The painter is a temporary that ends with this statement, so drawing is finished before
        // the image is saved.
        QPainter(&logo).fillRect(0, 0, 128, 128, Qt::red);
        const QString path = data.path(QStringLiteral("logo.png"));
        QVERIFY(logo.save(path));
        // The path is set before instance() makes the window that draws the logo.
        LedgerWindow::instance()->LogoFile = path;
        Financials* f = Financials::instance();
        const QImage shown = f->Canvas1->grab().toImage();
        // Samples at one eighth and seven eighths fall well inside their quarters whatever the
        // canvas size. An unscaled logo on a canvas 100 pixels wide would be caught, since the
        // second sample, at 87, would still lie in the 128-pixel red square.
        const QColor topLeft = shown.pixelColor(shown.width() / 8, shown.height() / 8);
        const QColor bottomRight = shown.pixelColor(shown.width() * 7 / 8, shown.height() * 7 / 8);
        QVERIFY(topLeft.red() > 200 && topLeft.blue() < 60);
        QVERIFY(bottomRight.blue() > 200 && bottomRight.red() < 60);

        // A logo that is gone leaves the backdrop, without a message.
        QFile::remove(path);
        // The same window is grabbed again, so a picture remembered from the first drawing would
        // fail here. The check asks only for a colour other than the logo's blue, so the backdrop
        // itself may change.
        const QImage backdrop = f->Canvas1->grab().toImage();
        QVERIFY(backdrop.pixelColor(backdrop.width() * 7 / 8, backdrop.height() * 7 / 8) != QColor(Qt::blue));
    }

    void menuCommandsOfTheWindow() {
        Financials* f = filledWindow(SheetRows);
        f->show();
        // The handlers are only looked up, so no page setup, print or save dialog opens; FileClose
        // is the one command carried out.
        for (const char* name : {"FileClose", "FilePageSetup", "FilePrint", "FileExport", "EditCopy"})
            QVERIFY2(f->hasMenuHandler(QString::fromLatin1(name)), name);
        QVERIFY(f->handleMenu(QStringLiteral("FileClose")));
        // Pending events are processed before the test looks whether the window is gone.
        spin();
        QVERIFY(!Financials::existing());
    }
};

KESTOL_TEST(FinancialsTest)
#include "FinancialsTest.moc"
