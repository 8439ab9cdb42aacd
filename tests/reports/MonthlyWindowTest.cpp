/*
 * Qt Test cases for the month-to-month report: which rows a book yields, how the list paints them,
 * what export and copy write, and how the report is laid out and printed. Painting, export and
 * copy tests feed hand-made rows straight to the window, so their figures don't depend on
 * bookkeeping. Menu and print tests fill the main window's book, run the report from it and read
 * the result back from the labels or the printed PDF. Page layout is also tested with plain
 * numbers through planMonthlyPages and monthlyColumnGroups. The windows are shared instances, so
 * the tests rely on init and cleanup to start each from a fresh book.
 */
#include "ReportFixture.h"

#include "app/MenuBar.h"
#include "app/Platform.h"
#include "book/MonthToMonth.h"
#include "reports/MonthlyWindow.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

namespace {
// A small business's first months: capital, rent, a sale on account and its collection,
// a truck on a loan, an expense paid from the bank.
const RowBook Business{
    {"Cash", "1/5/2024", "Owner", "301", "", "5000.00", "Bank", "Capital"},
    {"Cash", "1/20/2024", "Rent", "601", "1200.00", "", "Bank", "Rent"},
    {"Sales", "2/3/2024", "Smith", "120", "800.00", "", "Sales", "Receivables"},
    {"Sales", "2/3/2024", "Smith", "401", "", "800.00", "Sales", "Sales"},
    {"Cash", "2/25/2024", "Smith", "120", "", "800.00", "Bank", "Receivables"},
    {"General", "2/10/2024", "Truck", "150", "2000.00", "", "General", "Equipment"},
    {"General", "2/10/2024", "Truck", "210", "", "2000.00", "General", "Loan"},
    {"Cash", "3/31/2024", "Wages", "701", "450.50", "", "Bank", "Wages"},
};

// Loads Business, gives its accounts their titles and makes 2024 the working year. Changed is
// cleared last, after the loading, so a test that finds it still false afterwards knows that the
// report itself touched nothing.
LedgerWindow* businessBook() {
    LedgerWindow* main = LedgerWindow::instance();
    loadBook(main, Business);
    for (const auto& [number, title] : {std::pair{"120", "Receivables"},
                                        {"150", "Equipment"},
                                        {"210", "Loan"},
                                        {"301", "Capital"},
                                        {"401", "Sales"},
                                        {"601", "Rent"},
                                        {"701", "Wages"}})
        main->book().ensureAccount(QString::fromLatin1(number), QString::fromLatin1(title));
    main->selectedYear = 2024;
    main->Changed = false;
    return main;
}

// Column 0 of each row from top to bottom. Blank spacer rows come out as empty strings, so a
// comparison also checks where the gaps fall.
QStringList labels(const MonthlyWindow* w) {
    QStringList out;
    for (int r = 0; r < w->Monthly->rowCount(); ++r)
        out.append(w->Monthly->cell(r, 0));
    return out;
}

// A window showing these rows as a report of 2024 would.
MonthlyWindow* shownRows(const QList<MonthRow>& rows) {
    MonthlyWindow* w = MonthlyWindow::instance();
    // The rows go to the window directly, without a book behind them. Events are then processed,
    // so that layout and painting have caught up before a test measures columns or grabs pixels.
    w->showReport(MonthToMonth{2024, rows}, QStringLiteral("All Accounts"));
    spin();
    return w;
}

// Builds a full-width row from as few amounts as a test cares about. Amount i goes to cell i + 1,
// so amounts 0 to 11 are January to December and amount 12 is the year; cells without an amount
// stay empty and a fourteenth amount would be dropped.
MonthRow row(MonthRow::Kind kind, const QString& label, const QStringList& amounts = {}) {
    QStringList cells(MonthToMonthColumns);
    cells[0] = label;
    for (int i = 0; i < amounts.size() && i < 13; ++i)
        cells[i + 1] = amounts.at(i);
    return MonthRow{kind, cells};
}

// One row for each case the tests look up by position. Row 0 has its only negative in March,
// column 3, and adds up: 3,800.00 + 800.00 - 1,234.56 = 3,365.44. Row 1 is an account with a
// total's title, row 2 a spacer, and row 3 a real total whose January is below zero by less than a
// dollar. Rows 0 and 3 have a figure in every amount column. Changing a value or the order breaks
// tests that name rows by index.
const QList<MonthRow> FewRows{
    row(MonthRow::Kind::Bank, "Cash Account",
        {"3,800.00", "800.00", "-1,234.56", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00",
         "0.00", "3,365.44"}),
    row(MonthRow::Kind::Account, "Total Income",
        {"", "1,234.50", "", "", "", "", "", "", "", "", "", "", "1,234.50"}),
    row(MonthRow::Kind::Blank, ""),
    row(MonthRow::Kind::Total, "Net Income",
        {"-0.50", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00",
         "-0.50"}),
};

// A file that can't be opened gives empty bytes, so comparing with the expected contents fails
// instead of stopping the test.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The colour of a list cell's background, away from its text.
QColor backgroundOf(MonthlyWindow* w, int row) {
    const QImage shown = w->Monthly->viewport()->grab().toImage();
    const QRect r = w->Monthly->visualRect(w->Monthly->model()->index(row, 0));
    // The sample lies two pixels in from the right end of the label column, at mid height, where a
    // short label doesn't reach. The cell's rectangle is in viewport coordinates, which is why the
    // viewport is grabbed and not the whole list.
    return shown.pixelColor(r.right() - 2, r.center().y());
}

// Scans each pixel of the cell for one close to pure red. The limits allow for softened glyph
// edges while keeping out the row bands: both (242, 231, 211) and (205, 245, 205) have far too
// much green to count.
bool anyRedIn(MonthlyWindow* w, int row, int column) {
    const QImage shown = w->Monthly->viewport()->grab().toImage();
    const QRect r = w->Monthly->visualRect(w->Monthly->model()->index(row, column));
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80) return true;
        }
    return false;
}
} // namespace

// Qt Test runs each private slot as a test, calling init before and cleanup after it, once for
// each data row. A slot whose name ends in _data isn't a test but fills the table for the slot of
// the same name, which reads it with QFETCH.
class MonthlyWindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { freshBook(); }
    // Runs after a failed check too, since a failing QCOMPARE or QVERIFY just returns from the
    // test. Clearing the modal actions and the page setup answer matters because some of them are
    // lambdas that refer to local variables of the test that has ended.
    void cleanup() {
        clearModalActions();
        Platform::setPageSetupAnswer({});
        closeAllButTheMainWindow();
        spin();
    }

    void menuCommandsShowEachKind_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("kindLabel");
        QTest::addColumn<QStringList>("rows");
        // The balance sheet rows in order, with an empty string for each spacer. Cash Account
        // comes first, and Current Income stands among the capital rows though no account of that
        // title is posted to.
        const QStringList sheet{"Cash Account",
                                "Receivables",
                                "Equipment",
                                "Total Assets",
                                "",
                                "Loan",
                                "Total Liabilities",
                                "",
                                "Capital",
                                "Current Income",
                                "Total Capital",
                                "",
                                "Total Liab & Cap"};
        const QStringList income{"Sales", "Total Income",     "", "Rent",      "Wages", "Operating Expenses",
                                 "",      "Operating Income", "", "Net Income"};
        // The full report is the two partial ones with a single spacer between them: 13 + 1 + 10 =
        // 24 rows.
        QTest::newRow("all") << "MonthToMonthAll"
                             << "All Accounts" << sheet + QStringList{""} + income;
        QTest::newRow("balance sheets") << "MonthToMonthBalance"
                                        << "Balance Sheet Accounts" << sheet;
        QTest::newRow("income statements") << "MonthToMonthIncome"
                                           << "Income Statement Accounts" << income;
    }
    void menuCommandsShowEachKind() {
        QFETCH(QString, item);
        QFETCH(QString, kindLabel);
        QFETCH(QStringList, rows);
        LedgerWindow* main = businessBook();
        QVERIFY(main->handleMenu(item));
        MonthlyWindow* w = MonthlyWindow::existing();
        // The window is tested for null before it is used. QVERIFY returns from the test on
        // failure, so the lines below can rely on it.
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Monthly"));
        QCOMPARE(w->TheReport, QStringLiteral("Monthly"));
        QCOMPARE(w->StaticText2->text(), QStringLiteral("Month To Month Account Totals - 2024"));
        QCOMPARE(w->QueryDef->text(), kindLabel);
        QCOMPARE(labels(w), rows);
        // Looking at the report changes nothing in the book.
        QVERIFY(!main->Changed);
    }

    // Gives the window the title an export would leave, then runs the report again for another
    // year. The same window must be reused, with its title and heading set anew.
    void aSecondRunReplacesTheFirst() {
        LedgerWindow* main = businessBook();
        main->moToMo(QStringLiteral("All"));
        MonthlyWindow* w = MonthlyWindow::existing();
        w->setWindowTitle(QStringLiteral("Monthly.txt"));
        main->selectedYear = 2023;
        main->moToMo(QStringLiteral("Something else"));
        QCOMPARE(MonthlyWindow::existing(), w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Monthly"));
        QCOMPARE(w->StaticText2->text(), QStringLiteral("Month To Month Account Totals - 2023"));
        // An unknown kind keeps the label it had and every row.
        QCOMPARE(w->QueryDef->text(), QStringLiteral("All Accounts"));
        // Business has no entry dated in 2023, so the accounts without figures drop out and just
        // the cash account and the asset total are left.
        QCOMPARE(labels(w), (QStringList{"Cash Account", "Total Assets"}));
    }

    void withoutAWorkingYearTheReportIsOfThisYear() {
        LedgerWindow* main = LedgerWindow::instance();
        // Zero stands for no year chosen; the report then takes the current year from the system's
        // date.
        main->selectedYear = 0;
        main->moToMo(QStringLiteral("BalanceSheet"));
        QCOMPARE(MonthlyWindow::existing()->StaticText2->text(),
                 QStringLiteral("Month To Month Account Totals - ") +
                     QString::number(QDate::currentDate().year()));
    }

    void totalsAreBandedByTheirKind() {
        MonthlyWindow* w = shownRows(FewRows);
        // Bands alternate by row index, starting with the tinted one at 0, and a total's green
        // overrides the alternation.
        QCOMPARE(w->Monthly->band(0), QColor(242, 231, 211));
        // An account titled like a total is an account.
        QCOMPARE(w->Monthly->band(1), QColor(Qt::white));
        // A spacer row takes the band of its place like an account: index 2 is even, so it is
        // tinted.
        QCOMPARE(w->Monthly->band(2), QColor(242, 231, 211));
        QCOMPARE(w->Monthly->band(3), QColor(205, 245, 205));
        // The checks above ask the list which colour it means to use; these two read the colour it
        // really paints.
        QCOMPARE(backgroundOf(w, 0), QColor(242, 231, 211));
        QCOMPARE(backgroundOf(w, 3), QColor(205, 245, 205));
        // Below the last row the list is white.
        const QImage shown = w->Monthly->viewport()->grab().toImage();
        QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() - 3), QColor(Qt::white));
    }

    // The decision goes by the amount's value, not by its minus sign: "-0.00" is not red. "-0.50"
    // guards against reading only the whole dollars, which would give zero, and "-1,234.56"
    // against stopping at the comma.
    void amountsBelowZeroAreRed_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("red");
        QTest::newRow("below a dollar") << "-0.50" << true;
        QTest::newRow("grouped") << "-1,234.56" << true;
        QTest::newRow("minus zero") << "-0.00" << false;
        QTest::newRow("zero") << "0.00" << false;
        QTest::newRow("positive") << "1,234.56" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("a label") << "Net Income" << false;
    }
    void amountsBelowZeroAreRed() {
        QFETCH(QString, cell);
        QFETCH(bool, red);
        // For the rows that aren't red this proves only that the colour differs from pure red;
        // which colour they get is left open.
        QCOMPARE(MonthlyWindow::amountColour(cell) == QColor(255, 0, 0), red);
    }

    void theScreenPaintsNegativesRed() {
        MonthlyWindow* w = shownRows(FewRows);
        // Row 0 holds -1,234.56 in March and 3,800.00 in January; row 3 holds -0.50 in January and
        // 0.00 in February. Each row thus has a red cell and one that must not be red, which rules
        // out colouring by whole row.
        QVERIFY(anyRedIn(w, 0, 3));
        QVERIFY(!anyRedIn(w, 0, 1));
        QVERIFY(anyRedIn(w, 3, 1));
        QVERIFY(!anyRedIn(w, 3, 2));
    }

    // Every amount shows whole at every text size the settings allow; a window too narrow
    // for the thirteen amount columns scrolls sideways.
    void everyColumnShowsWhole_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("default") << 0;
        QTest::newRow("largest") << 18;
    }
    void everyColumnShowsWhole() {
        QFETCH(int, size);
        // The fourth tab-separated field carries the text size, and an empty string leaves the
        // default. It is set before the report window is opened, and the font check below confirms
        // that the list took it up.
        LedgerWindow::instance()->windowSettings =
            size ? QStringLiteral("0\t0\t0\t%1\t0").arg(size) : QString();
        QList<MonthRow> rows = FewRows;
        // The widest content of the table: a long title and nine-digit negatives with their
        // commas, in January and in the year's column.
        rows.append(row(MonthRow::Kind::Account, "Accumulated Depreciation of the Delivery Vehicles",
                        {"-999,999,999.99", "", "", "", "", "", "", "", "", "", "", "", "-999,999,999.99"}));
        MonthlyWindow* w = shownRows(rows);
        if (size) QCOMPARE(w->Monthly->font().pointSize(), size);
        const QFontMetrics fm(w->Monthly->font());
        QVERIFY(w->Monthly->verticalHeader()->defaultSectionSize() >= fm.height());
        // The accounts' names give way to the months once the window is as wide as the
        // screen allows.
        const int first = asWideAsTheScreen(w) ? 1 : 0;
        // Each cell's text is measured in the list's own font and must fit with eight pixels to
        // spare. Column 0 is left out when the window is already as wide as the screen, because
        // there the names may be cut to keep the amounts whole.
        for (int c = first; c < MonthToMonthColumns; ++c)
            for (int r = 0; r < w->Monthly->rowCount(); ++r)
                QVERIFY2(w->Monthly->columnWidth(c) >= fm.horizontalAdvance(w->Monthly->cell(r, c)) + 8,
                         qPrintable(QStringLiteral("row %1 column %2").arg(r).arg(c)));
        // Narrowing the window must not squeeze the columns. If they add up to more than the
        // viewport, the horizontal scroll bar must have somewhere to go; if they still fit,
        // nothing is required of it.
        w->resize(800, 400);
        spin();
        int all = 0;
        for (int c = 0; c < MonthToMonthColumns; ++c)
            all += w->Monthly->columnWidth(c);
        if (all > w->Monthly->viewport()->width()) QVERIFY(w->Monthly->horizontalScrollBar()->maximum() > 0);
    }

    // Scrolled sideways, the list shows no piece of a figure at its right edge: a cut
    // "1,234.50" would read as "34.50". The column the edge cuts through its figures' digits
    // shows only its rows' bands; cut only within the room right of the digits, it shows its
    // figures whole.
    void noPieceOfAFigureShowsAtTheEdge_data() {
        // How many pixels of the figures lie beyond the viewport's right edge. 3 puts the edge
        // inside the last digits; -1 puts it one pixel to the right of them, so that only empty
        // room is cut.
        QTest::addColumn<int>("intoDigits");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("through the digits") << 3 << false;
        QTest::newRow("beside the digits") << -1 << true;
    }
    void noPieceOfAFigureShowsAtTheEdge() {
        QFETCH(int, intoDigits);
        QFETCH(bool, drawn);
        MonthlyWindow* w = shownRows(FewRows);
        w->resize(500, 300);
        spin();
        MonthlyList* list = w->Monthly;
        QVERIFY(list->horizontalScrollBar()->maximum() > 0);
        // Finds the amount column that starts left of the viewport's right edge and ends beyond
        // it, or gives -1 if the edge falls exactly between two columns. The label column, 0, is
        // never considered.
        const auto cutColumn = [list] {
            const int edge = list->viewport()->width();
            for (int c = 1; c < MonthToMonthColumns; ++c)
                if (list->columnViewportPosition(c) < edge &&
                    list->columnViewportPosition(c) + list->columnWidth(c) > edge)
                    return c;
            return -1;
        };
        // Where the figures of a column end, as the list draws them.
        const auto digitsEnd = [list](int c) {
            // QRect::right() is the last pixel inside the rectangle, so adding 1 gives the first
            // pixel after the digits, which can be compared directly with the viewport's width.
            return list->textRoom(list->visualRect(list->model()->index(0, c)), c).right() + 1;
        };
        // Resizing can move the columns or change which one is cut, so the aim is corrected up to
        // three times. With digits ending at 430, a viewport of 400 and intoDigits 3, the window
        // grows by 430 - 3 - 400 = 27; the viewport becomes 427 and the digits end 3 pixels past
        // it.
        for (int tries = 0; tries < 3; ++tries) {
            const int c = cutColumn();
            QVERIFY(c > 0);
            w->resize(w->width() + digitsEnd(c) - intoDigits - list->viewport()->width(), 300);
            spin();
        }
        const int cut = cutColumn();
        QVERIFY(cut > 0);
        // Makes sure that the edge ended up exactly where the data row wants it. Without this the
        // pixel checks below could pass on a cut at some other place.
        QCOMPARE(digitsEnd(cut) - list->viewport()->width(), intoDigits);
        const QImage shown = list->viewport()->grab().toImage();
        // Rows 0 and 3 have a figure in every amount column, so whichever column is cut, a blank
        // cell there means the figure was held back and not that there was none.
        for (int r : {0, 3}) {
            const QRect cell = list->visualRect(list->model()->index(r, cut));
            // A pixel near the cell's corner, clear of the text, serves as the band's colour. Any
            // pixel of the visible part that differs from it counts as something drawn, and the
            // scan keeps off the cell's outermost pixels so that its border isn't mistaken for a
            // digit.
            const QColor band = shown.pixelColor(cell.left() + 2, cell.top() + 2);
            bool marked = false;
            for (int y = cell.top() + 2; y < cell.bottom() - 1 && !marked; ++y)
                for (int x = cell.left() + 2; x < list->viewport()->width() && !marked; ++x)
                    marked = shown.pixelColor(x, y) != band;
            QVERIFY2(marked == drawn, qPrintable(QStringLiteral("row %1: \"%2\" %3")
                                                     .arg(r)
                                                     .arg(list->cell(r, cut))
                                                     .arg(marked ? QStringLiteral("drawn") : QStringLiteral("blank"))));
        }
    }

    void exportWritesTheHeadingAndEveryRow() {
        TempAppData data;
        MonthlyWindow* w = shownRows(FewRows);
        FileChooserStub chooser;
        const QString path = data.path(QStringLiteral("Monthly.txt"));
        chooser.queue(path);
        click(w, QStringLiteral("ExportButton"));
        // The chooser must have been opened once, offering text files only.
        QCOMPARE(chooser.filtersSeen, QStringList{QStringLiteral("TEXT")});
        // The file holds the cells as shown, with thousands commas, and empty cells as nothing
        // between two tabs. The spacer row is therefore 13 tabs for its 14 columns, and each line,
        // the last one too, ends in a newline.
        QCOMPARE(
            fileBytes(path),
            QByteArray("Account\tJan\tFeb\tMar\tApr\tMay\tJun\tJul\tAug\tSep\tOct\tNov\tDec\tAll\n"
                       "Cash Account\t3,800.00\t800.00\t-1,234.56\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t"
                       "0.00\t0.00\t3,365.44\n"
                       "Total Income\t\t1,234.50\t\t\t\t\t\t\t\t\t\t\t1,234.50\n"
                       "\t\t\t\t\t\t\t\t\t\t\t\t\t\n"
                       "Net Income\t-0.50\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t"
                       "-0.50\n"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Monthly.txt"));
        QCOMPARE(w->Document, path);

        // A cancelled export, then a failed one, leave the window as the last export did.
        chooser.queue(QString());
        // An empty path is what the chooser gives when the user cancels. The command still counts
        // as handled, though nothing is written.
        QVERIFY(w->handleMenu(QStringLiteral("FileExport")));
        // The folder doesn't exist, so opening the file for writing fails.
        const QString unwritable = data.path(QStringLiteral("missing folder/Monthly.txt"));
        chooser.queue(unwritable);
        QString notice;
        // The answer has to be set up before the export starts: the notice is modal, so
        // exportReport doesn't return until its button is clicked.
        whenModal([&notice](QWidget* d) {
            notice = labelText(d, QStringLiteral("StaticText1"));
            click(d, QStringLiteral("OKButton"));
        });
        w->exportReport(w->TheReport);
        QCOMPARE(notice, QStringLiteral("The report could not be exported."));
        QVERIFY(!QFile::exists(unwritable));
        QCOMPARE(w->windowTitle(), QStringLiteral("Monthly.txt"));
        QCOMPARE(w->Document, path);
    }

    void copyPutsPlainNumbersOnTheClipboard() {
        MonthlyWindow* w = shownRows(FewRows);
        QVERIFY(w->handleMenu(QStringLiteral("EditCopy")));
        const QString z = QStringLiteral("\t0.00");
        // Unlike the exported file, copied amounts lose their commas and trailing zeros, an empty
        // amount becomes one blank, and no newline follows the last row. The label column isn't
        // converted: the spacer row starts with an empty label and then has 13 blanks. After March
        // the cash row has nine zeros, April to December, before the year.
        const QString expected =
            QStringLiteral("Account\tJan\tFeb\tMar\tApr\tMay\tJun\tJul\tAug\tSep\tOct\tNov\tDec\tAll\n"
                           "Cash Account\t3800\t800\t-1234.56") +
            z.repeated(9) + QStringLiteral("\t3365.44\n") + QStringLiteral("Total Income\t \t1234.5") +
            QStringLiteral("\t ").repeated(10) + QStringLiteral("\t1234.5\n") +
            QStringLiteral("\t ").repeated(13) + QStringLiteral("\nNet Income\t-0.5") + z.repeated(11) +
            QStringLiteral("\t-0.5");
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    }

    // A copied amount cell: a plain number without trailing zeros; a zero as shown, but
    // one blank where it stood in parentheses or after the currency symbol.
    void fixedFormatGivesPlainNumbers_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("copied");
        QTest::newRow("a trailing zero") << "1,234.50"
                                         << "1234.5";
        QTest::newRow("a whole amount") << "1,000.00"
                                        << "1000";
        QTest::newRow("a negative") << "-1,234.56"
                                    << "-1234.56";
        QTest::newRow("millions") << "-999,999,999.99"
                                  << "-999999999.99";
        // Parentheses are the accounting form of a negative, so the copied number gets a minus
        // sign instead.
        QTest::newRow("parentheses") << "(5.00)"
                                     << "-5";
        QTest::newRow("the currency symbol") << "$ 1,000.00"
                                             << "1000";
        // A percentage is copied as the fraction it stands for: 12.5 / 100 = 0.125.
        QTest::newRow("a percent") << "12.5%"
                                   << "0.125";
        QTest::newRow("zero keeps its text") << "0.00"
                                             << "0.00";
        QTest::newRow("zero in parentheses") << "(0.00)"
                                             << " ";
        QTest::newRow("zero after the symbol") << "$ 0.00"
                                               << " ";
        // In parentheses a text that isn't a number is treated like a zero there and gives one
        // blank, whereas a bare word, as in the last row, is copied unchanged.
        QTest::newRow("a word in parentheses") << "(none)"
                                               << " ";
        QTest::newRow("empty") << ""
                               << " ";
        QTest::newRow("a label") << "Net Income"
                                 << "Net Income";
    }
    void fixedFormatGivesPlainNumbers() {
        QFETCH(QString, cell);
        QFETCH(QString, copied);
        QCOMPARE(MonthlyWindow::fixedFormat(cell), copied);
    }

    void theWindowAnswersItsMenuCommands() {
        MonthlyWindow* w = shownRows(FewRows);
        for (const char* name : {"FileExport", "FilePageSetup", "FilePrint", "EditCopy", "FileClose"})
            QVERIFY2(w->hasMenuHandler(QString::fromLatin1(name)), name);
        MainMenuBar& bar = *w->ownMenuBar();
        // All commands are switched off first, so one found enabled below can only have been
        // enabled by menuBarSelected.
        for (QAction* a : bar.commands())
            a->setEnabled(false);
        w->menuBarSelected(bar);
        for (const char* name : {"FileExport", "FilePageSetup", "FilePrint", "EditCopy", "FileClose"})
            QVERIFY2(bar.item(QString::fromLatin1(name))->isEnabled(), name);
        // Closing must also give up the shared instance. The pointer w isn't used after this line.
        QVERIFY(w->handleMenu(QStringLiteral("FileClose")));
        QVERIFY(!MonthlyWindow::existing());
    }

    // Totals are told by their kind in print too: an account titled "Income" or "Sales" and
    // a blank row print as rows, a total gets its rule and its green band.
    void printedTotalsAreFoundByKind() {
        const QList<MonthRow> rows{
            row(MonthRow::Kind::Bank, "Cash Account"),
            row(MonthRow::Kind::Account, "Income"),
            row(MonthRow::Kind::Account, "Sales"),
            row(MonthRow::Kind::Total, "Total Income"),
            row(MonthRow::Kind::Blank, ""),
            row(MonthRow::Kind::Total, "Gross Margin"),
            row(MonthRow::Kind::Account, "Rent"),
        };
        // The heading ends at 100, the page at 1000, and lines are 10 apart, so the first row
        // stands at 110.
        const MonthlyPrintPlan plan = planMonthlyPages(rows, 100, 1000, 10);
        QCOMPARE(plan.pages.size(), 1);
        using Band = MonthlyPrintPlan::Band;
        // Each line is reduced to its position and band. The third row is at 130; its total puts a
        // rule at 130 + 3 = 133 and itself at 133 + 10 = 143. The spacer follows at 153, the next
        // rule at 156 and Gross Margin at 166. The empty line after it moves Rent to 186 instead
        // of 176.
        QList<std::pair<int, Band>> lines;
        for (const MonthlyPrintPlan::Line& l : plan.pages.first().lines)
            lines.append({l.y, l.band});
        // Rules three points above each total; an empty line below the gross margin.
        QCOMPARE(lines, (QList<std::pair<int, Band>>{{110, Band::Even},
                                                     {120, Band::Odd},
                                                     {130, Band::Even},
                                                     {143, Band::Total},
                                                     {153, Band::Even},
                                                     {166, Band::Total},
                                                     {186, Band::Even}}));
        QCOMPARE(plan.pages.first().rules, (QList<int>{133, 156}));
    }

    // Eight accounts fill 110 to 180. The total's rule goes to 183, but the total itself would
    // stand at 193, past the page's end at 190, so it moves to the next page.
    void aTotalThatTurnsThePageKeepsItsRuleBehind() {
        QList<MonthRow> rows;
        for (int i = 0; i < 8; ++i)
            rows.append(row(MonthRow::Kind::Account, QStringLiteral("Account %1").arg(i)));
        rows.append(row(MonthRow::Kind::Total, "Total Assets"));
        const MonthlyPrintPlan plan = planMonthlyPages(rows, 100, 190, 10);
        QCOMPARE(plan.pages.size(), 2);
        QCOMPARE(plan.pages.at(0).lines.size(), 8);
        QCOMPARE(plan.pages.at(0).rules, QList<int>{183});
        QCOMPARE(plan.pages.at(1).lines.size(), 1);
        // A line's row is its index in the whole list, not its place on the page: the total is row
        // 8 though it is the first line here.
        QCOMPARE(plan.pages.at(1).lines.first().row, 8);
        // At the top of a page the total stands at 100 + 10 like any first line, without the three
        // points a rule would add.
        QCOMPARE(plan.pages.at(1).lines.first().y, 110);
        QVERIFY(plan.pages.at(1).rules.isEmpty());
        // An empty list is one page with its heading.
        QCOMPARE(planMonthlyPages({}, 100, 190, 10).pages.size(), 1);
    }

    // How the thirteen amount columns go across landscape pages: whole on one page while
    // they fit beside the labels, else in as few even groups of months as fit beside an
    // account column of a quarter of the page. Each column takes what its own texts need.
    void monthGroupsAcrossPages_data() {
        // Thirteen needs, January to December and then the year; the labels' need is given apart.
        // The expected widths follow the same order.
        QTest::addColumn<QVector<double>>("figureNeeds");
        QTest::addColumn<double>("labelsNeed");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("perPage");
        QTest::addColumn<QVector<double>>("widths");
        auto alike = [](double w) { return QVector<double>(13, w); };
        // Landscape US Letter less half an inch each side: 720 points.
        QTest::newRow("at the form's places") << alike(40) << 90.0 << 1 << 13 << alike(48);
        // 13 x 48 + 102 is 726: the labels' column closes up to their 96.
        QTest::newRow("short labels give way") << alike(40) << 96.0 << 1 << 13 << alike(48);
        // 140 + 13 x 44 = 712: the columns close up to 580 / 13.
        QTest::newRow("the pitch gives way") << alike(44) << 140.0 << 1 << 13 << alike(580.0 / 13);
        // A quarter of the page (180) for the labels leaves 540: 8 columns of 66, so
        // two groups of 7.
        QTest::newRow("long labels, millions") << alike(66) << 330.0 << 2 << 7 << alike(66);
        // 400 for the labels leaves 320, less than the 13 x 40 = 520 the figures need, so the
        // months are grouped. Beside a quarter-page account column 540 / 48 gives room for 11
        // columns, which makes two groups, evened out to 7 rather than 11 and 2.
        QTest::newRow("long labels, short figures") << alike(40) << 400.0 << 2 << 7 << alike(48);
        // A column of 600 is wider than the 540 beside a quarter-page account column, yet a page
        // never gets fewer than one column.
        QTest::newRow("one column a page") << alike(600) << 100.0 << 13 << 1 << alike(600);
        // A quarter's book: nine months of "0.00" (26), three of "12,345.67" (54) and a year
        // of "37,037.01" (54) beside labels of 121. At the form's places 121 + 9 x 48 + 4 x 54
        // is 769; closed up the months of nothing take 26 and what is left of 720 less
        // 121, 9 x 26 and 4 x 54 (149) over their 9 x 22 short of 48: 26 + 22 x 149 / 198.
        QVector<double> quarter(13, 26);
        // Counted from 0 for January, these are July, August, September and the year.
        for (int c : {6, 7, 8, 12})
            quarter[c] = 54;
        QVector<double> closed = quarter;
        // The expected narrow width is 26 + 22 x 149 / 198, about 42.56. Nine of those, four of 54
        // and the labels' 121 then come to exactly 720, the full page.
        for (double& w : closed)
            if (w < 48) w = 26 + 22 * 149.0 / 198;
        QTest::newRow("months of nothing close up beside the year") << quarter << 121.0 << 1 << 13 << closed;
    }
    void monthGroupsAcrossPages() {
        QFETCH(QVector<double>, figureNeeds);
        QFETCH(double, labelsNeed);
        QFETCH(int, count);
        QFETCH(int, perPage);
        QFETCH(QVector<double>, widths);
        const MonthlyColumnGroups groups = monthlyColumnGroups(720, figureNeeds, labelsNeed);
        QCOMPARE(groups.count, count);
        QCOMPARE(groups.perPage, perPage);
        // Checked before the loop, which indexes both lists by the same column.
        QCOMPARE(groups.widths.size(), widths.size());
        // The closed-up widths come from divisions, so they are compared with a relative tolerance
        // rather than exactly.
        for (qsizetype c = 0; c < widths.size(); ++c)
            QVERIFY2(qFuzzyCompare(groups.widths.at(c), widths.at(c)),
                     qPrintable(QStringLiteral("column %1: %2 for %3")
                                    .arg(c)
                                    .arg(groups.widths.at(c))
                                    .arg(widths.at(c))));
    }

    // Long titles and figures of millions do not make the type smaller: the year goes
    // over more pages, its months in groups, each page with the account column.
    void aWideYearPrintsInGroupsOfMonths() {
        TempAppData data;
        LedgerWindow* main = businessBook();
        // The rows are built from constData pointers, which are valid only while these byte arrays
        // exist. The list is therefore completed first and kept until loadBook has run.
        QList<QByteArray> dates;
        for (int m = 1; m <= 12; ++m)
            dates.append(QByteArray::number(m) + "/15/2024");
        RowBook more;
        for (const QByteArray& date : std::as_const(dates)) {
            more.append({"General", date.constData(), "Moved", "6500", "1234567.89", "", "General",
                         "Equipment repairs and maintenance for the warehouse and loading docks"});
            more.append({"General", date.constData(), "Moved", "210", "", "1234567.89", "General", "Loan"});
        }
        loadBook(main, more);
        main->moToMo(QStringLiteral("All"));
        MonthlyWindow* w = MonthlyWindow::existing();
        // Returning false answers the page setup as if the user had cancelled it; the report
        // prints nonetheless.
        Platform::setPageSetupAnswer([](QPrinter&) { return false; });
        // Set up before FilePrint, so that the printed pages land in this file, which the checks
        // below then read.
        PdfTarget pdf(data.path(QStringLiteral("monthly-wide.pdf")));
        QVERIFY(w->handleMenu(QStringLiteral("FilePrint")));
        // A word's box is the line height of its face: 8-point type gives more than 8.
        double least = 0;
        const QString smallest = pdf.smallestWord(&least);
        QVERIFY2(least >= 8, qPrintable(smallest));
        // Every month and the year's end once on each row sheet's groups, which are more
        // than one page.
        const int pages = pdf.pageCount();
        QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
        const QString text = pdf.text();
        // Each month heads only the pages of its own group. With two groups that is half of all
        // pages: once in a print of 2 pages, twice in one of 4. The word boundaries keep the names
        // from matching inside longer words.
        for (const char* month : {"Jan", "Jun", "Jul", "Dec", "YE"})
            QCOMPARE(text.count(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QLatin1String(month)))),
                     pages / 2);
        // The repair account alone shows the amount once in each of the 12 months. Its year
        // column, 14,814,814.68, doesn't match the text and adds nothing to the count.
        QVERIFY(text.count(QStringLiteral("1,234,567.89")) >= 12);
        QCOMPARE(pdf.unnumberedPages(), QList<int>());
        // No two words may overlap, and the margins of 36 points keep every word half an inch
        // inside the paper.
        QVERIFY2(pdf.overlappingWords().isEmpty(), qPrintable(pdf.overlappingWords().join(u"; ")));
        const QStringList outside = pdf.wordsOutside(QMarginsF(36, 36, 36, 36));
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u"; ")));
    }

    // An account title too long for the account column prints whole over further lines of
    // its row, on its band, whether the year prints on one page or in groups of months.
    void aLongTitlePrintsWhole_data() {
        QTest::addColumn<int>("months");
        QTest::newRow("a quarter") << 3;
        QTest::newRow("a year of millions") << 12;
    }
    void aLongTitlePrintsWhole() {
        QFETCH(int, months);
        TempAppData data;
        LedgerWindow* main = businessBook();
        const QByteArray title = "Accumulated Depreciation of the Service Vans, the Pipe Threading Machines, "
                                 "the Excavator and the Trailers at the Lower Valley Yard";
        RowBook more;
        QList<QByteArray> dates;
        // The months are taken from the end of the year: 3 starts at 13 - 3 = 10, October, and 12
        // starts at January. The few months and the full year are meant to lead to the two
        // different page layouts.
        for (int m = 13 - months; m <= 12; ++m)
            dates.append(QByteArray::number(m) + "/15/2024");
        for (const QByteArray& date : std::as_const(dates)) {
            more.append({"General", date.constData(), "Moved", "6500", "1234567.89", "", "General",
                         title.constData()});
            more.append({"General", date.constData(), "Moved", "210", "", "1234567.89", "General", "Loan"});
        }
        loadBook(main, more);
        main->moToMo(QStringLiteral("All"));
        MonthlyWindow* w = MonthlyWindow::existing();
        Platform::setPageSetupAnswer([](QPrinter&) { return false; });
        PdfTarget pdf(data.path(QStringLiteral("monthly-title.pdf")));
        QVERIFY(w->handleMenu(QStringLiteral("FilePrint")));
        // The title is looked for as a whole, although its words are spread over several lines of
        // the account column.
        const QStringList faults = pdf.notPrintedWhole({QString::fromLatin1(title)});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
        QCOMPARE(pdf.unnumberedPages(), QList<int>());
    }

    // A year whose figures stand in a few months prints on one page: the months that hold
    // nothing close up beside those of millions rather than each taking a million's room.
    void aQuarterOfMillionsPrintsOnOnePage() {
        TempAppData data;
        LedgerWindow* main = businessBook();
        RowBook more;
        // Only these three months and the year need room for millions. If every month were given
        // the widest column's width, the year would no longer fit on one page.
        for (const char* date : {"9/15/2024", "10/15/2024", "11/15/2024"}) {
            more.append({"General", date, "Moved", "6500", "1234567.89", "", "General", "Equipment repairs"});
            more.append({"General", date, "Moved", "210", "", "1234567.89", "General", "Loan"});
        }
        loadBook(main, more);
        main->moToMo(QStringLiteral("All"));
        MonthlyWindow* w = MonthlyWindow::existing();
        Platform::setPageSetupAnswer([](QPrinter&) { return false; });
        PdfTarget pdf(data.path(QStringLiteral("monthly-quarter.pdf")));
        QVERIFY(w->handleMenu(QStringLiteral("FilePrint")));
        QCOMPARE(pdf.pageCount(), 1);
        const QString text = pdf.text();
        for (const char* month : {"Jan", "Jun", "Sep", "Nov", "Dec", "YE"})
            QCOMPARE(text.count(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QLatin1String(month)))), 1);
        // Three times 1,234,567.89, the year's figure of the repairs and, negated, of the loan's
        // postings in these months.
        QVERIFY(text.contains(QStringLiteral("3,703,703.67")));
        QVERIFY2(pdf.overlappingWords().isEmpty(), qPrintable(pdf.overlappingWords().join(u"; ")));
        const QStringList outside = pdf.wordsOutside(QMarginsF(36, 36, 36, 36));
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u"; ")));
    }

    void printsLandscapeWithItsHeadingOnEveryPage() {
        TempAppData data;
        LedgerWindow* main = businessBook();
        // 120 accounts, 6000 to 6119, are enough to run over several pages. As with the dates
        // elsewhere, the list must outlive the rows that point into it.
        QList<QByteArray> numbers;
        for (int i = 0; i < 120; ++i)
            numbers.append(QByteArray::number(6000 + i));
        RowBook more;
        for (const QByteArray& number : std::as_const(numbers))
            more.append(
                {"General", "6/1/2024", "Moved", number.constData(), "1.00", "", "General", "Expense"});
        loadBook(main, more);
        main->moToMo(QStringLiteral("All"));
        MonthlyWindow* w = MonthlyWindow::existing();
        // A cancelled page setup prints all the same, in landscape.
        int pageSetups = 0;
        bool offeredLandscape = false;
        // The answer counts its calls and notes the orientation the printer already has when page
        // setup opens: landscape must be set beforehand, not as a result of the dialog. It refers
        // to local variables, so it may not be called after this test ends.
        Platform::setPageSetupAnswer([&](QPrinter& printer) {
            ++pageSetups;
            offeredLandscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
            return false;
        });
        PdfTarget pdf(data.path(QStringLiteral("monthly.pdf")));
        QVERIFY(w->handleMenu(QStringLiteral("FilePrint")));
        QCOMPARE(pageSetups, 1);
        QVERIFY(offeredLandscape);
        const QByteArray bytes = fileBytes(pdf.path());
        // Reads the paper size from the PDF's own page box. Converting from Latin-1 maps each byte
        // to one character, so the binary parts of the file don't upset the search.
        const QRegularExpressionMatch box =
            QRegularExpression(QStringLiteral(R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])"))
                .match(QString::fromLatin1(bytes));
        QVERIFY(box.hasMatch());
        // US Letter, turned: no page setup of the user's says otherwise.
        QCOMPARE(qRound(box.captured(1).toDouble()), 792);
        // 792 by 612 points is 11 by 8.5 inches at 72 points to the inch; the longer side comes
        // first because the page lies on its side.
        QCOMPARE(qRound(box.captured(2).toDouble()), 612);
        const int pages = pdf.pageCount();
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        const QString text = pdf.text();
        QCOMPARE(text.count(QStringLiteral("Month To Month Account Totals - 2024")), pages);
        QCOMPARE(text.count(QStringLiteral("All Accounts")), pages);
        QCOMPARE(text.count(QStringLiteral("YE")), pages);
        // The heading repeats on every page but the rows don't: each of these labels, from the
        // start, middle and end of the report, may print only once.
        for (const char* label : {"Cash Account", "Total Liab & Cap", "Operating Income", "Net Income"})
            QCOMPARE(text.count(QString::fromLatin1(label)), 1);
        // The accounts share one title but must each keep a row of their own. The pattern is tied
        // to the start of a line and ends in a space, so "Operating Expenses" isn't counted.
        QCOMPARE(
            text.count(QRegularExpression(QStringLiteral("^Expense "), QRegularExpression::MultilineOption)),
            120);
        // January has the rent of 1,200.00 and no income, so its result is negative. The amount
        // comes from Business, which shows that the second loadBook added to the book and didn't
        // replace it.
        QVERIFY(text.contains(QStringLiteral("-1,200.00")));
        // Every page numbered at its foot, every word half an inch inside the paper's edges.
        QCOMPARE(pdf.unnumberedPages(), QList<int>());
        const QStringList outside = pdf.wordsOutside(QMarginsF(36, 36, 36, 36));
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u"; ")));
    }
};

// The test class is declared in a .cpp file, so the meta-object code that Q_OBJECT calls for has
// to be included here, below the class it describes.
KESTOL_TEST(MonthlyWindowTest)
#include "MonthlyWindowTest.moc"
