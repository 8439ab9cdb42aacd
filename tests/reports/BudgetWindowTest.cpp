/*
 * Checks the dynamic budget report from its figures to its window, export, printout and menu
 * commands. Most tests pass a book to reportOf, which loads it, runs the report and hands back the
 * Budget window, and then compare the list's cells with rows worked out beforehand. SmallBusiness
 * and SmallBusinessRows are such a pair, so a change to one calls for a change to the other.
 * printPositions needs no window and calls the page planner directly. Each test begins on a fresh
 * book, and cleanup closes all but the main window.
 */
#include "ReportFixture.h"

#include "app/MenuBar.h"
#include "book/DynamicBudget.h"
#include "reports/Budget.h"
#include "reports/QueryDialog.h"
#include "ui/dialogs/Notices.h"

#include <QAction>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

namespace {
// Income, cost of goods, expenses and other income from January to March 2024, the
// figures worked out by hand in the book's own tests: March is the report month, with
// two months before it.
const RowBook SmallBusiness{
    {"Sales", "1/10/2024", "Invoice 1", "401", "", "1000.00", "Sales", "Sales"},
    {"Sales", "1/10/2024", "Invoice 1", "120", "1000.00", "", "Sales", "Receivables"},
    {"Sales", "2/10/2024", "Invoice 2", "401", "", "1000.00", "Sales", "Sales"},
    {"Sales", "3/10/2024", "Invoice 3", "401", "", "1200.00", "Sales", "Sales"},
    {"Cash", "1/15/2024", "Consulting", "402", "", "200.00", "Bank", "Service Fees"},
    {"Cash", "3/20/2024", "Consulting", "402", "", "100.00", "Bank", "Service Fees"},
    {"Purchases", "2/5/2024", "Stock", "501", "600.00", "", "Purchases", "Purchases"},
    {"Purchases", "3/5/2024", "Stock", "501", "400.00", "", "Purchases", "Purchases"},
    {"Cash", "1/31/2024", "Rent", "601", "500.00", "", "Bank", "Rent"},
    {"Cash", "2/29/2024", "Rent", "601", "500.00", "", "Bank", "Rent"},
    {"Cash", "3/25/2024", "Rent", "601", "260.00", "", "Bank", "Rent"},
    {"General", "2/15/2024", "Interest", "801", "", "30.00", "General", "Interest Income"},
    {"General", "3/15/2024", "Interest", "801", "10.00", "", "General", "Interest Income"},
};

// Budget is the average of the months before March: purchases 600.00 / 2 = 300.00. Revenue came to
// 1,300.00 against a budget of 1,100.00, and costs, expenses and other income are scaled by that
// ratio: 300.00 x 1300 / 1100 = 354.55 adjusted, of which 54.55 is volume. Efficiency is actual
// less adjusted, 400.00 - 354.55 = 45.45. For revenue accounts the whole difference counts as
// volume, so their adjusted figure equals the actual one.
const QStringList SmallBusinessRows{
    "",
    "401|Sales|$ 1,000.00|$ 200.00|$ 1,200.00|$ 0.00|$ 1,200.00",
    "402|Service Fees|$ 100.00|$ 0.00|$ 100.00|$ 0.00|$ 100.00",
    "|Net Revenue|$ 1,100.00|$ 200.00|$ 1,300.00|$ 0.00|$ 1,300.00",
    "",
    "501|Purchases|$ 300.00|$ 54.55|$ 354.55|$ 45.45|$ 400.00",
    "|Cost of Goods Sold|$ 300.00|$ 54.55|$ 354.55|$ 45.45|$ 400.00",
    "",
    "|Gross Margin|$ 800.00|$ 145.45|$ 945.45|$ (45.45)|$ 900.00",
    "",
    "601|Rent|$ 500.00|$ 90.91|$ 590.91|$ (330.91)|$ 260.00",
    "|Operating Expenses|$ 500.00|$ 90.91|$ 590.91|$ (330.91)|$ 260.00",
    "",
    "|Operating Income|$ 300.00|$ 54.54|$ 354.54|$ 285.46|$ 640.00",
    "",
    "801|Interest Income|$ 15.00|$ 2.73|$ 17.73|$ (27.73)|$ (10.00)",
    "|Other Income & Expenses|$ 15.00|$ 2.73|$ 17.73|$ (27.73)|$ (10.00)",
    "",
    "|Net Income|$ 315.00|$ 57.27|$ 372.27|$ 257.73|$ 630.00",
};

// Reads the model and not the screen, so each row begins with its account number although the
// window hides that column.
QStringList budgetRows(const Budget* w) {
    QStringList rows;
    for (int r = 0; r < w->Statement->rowCount(); ++r)
        rows.append(joinedRow(w->Statement->model()->row(r).cells));
    return rows;
}

// A file that cannot be opened gives the same empty bytes as an empty file, so a test that expects
// an empty file must also check that it exists.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The report of a book, run as Report > Dynamic Budget runs it.
Budget* reportOf(const RowBook& book, const QString& company = QStringLiteral("Acme Hardware")) {
    LedgerWindow* main = LedgerWindow::instance();
    loadBook(main, book);
    // The window shows the part before the first tab, the company name; the address is there to
    // show that it is left out.
    main->entityData = company + QStringLiteral("\t12 Main Street\tSpringfield");
    main->budgetReport();
    spin();
    // This is null when the report stopped before it made a window, as it does for an empty book.
    return Budget::existing();
}
} // namespace

class BudgetWindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { freshBook(); }
    void cleanup() {
        clearModalActions();
        // Tests that switch the progress window on leave it to cleanup to switch it off, which
        // also happens when a check fails halfway.
        App::instance()->progressFlag = false;
        closeAllButTheMainWindow();
        spin();
    }

    void reportMenuShowsTheStatement() {
        LedgerWindow* main = LedgerWindow::instance();
        loadBook(main, SmallBusiness);
        main->entityData = QStringLiteral("Acme Hardware\t12 Main Street");
        main->show();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        QAction* item = main->ownMenuBar()->item(QStringLiteral("ReportDynamicBudget"));
        QVERIFY(item);
        // The state of the command is worked out by updateMenus, so it is called after the book is
        // loaded and before the item is read and triggered.
        App::instance()->updateMenus(*main->ownMenuBar());
        QVERIFY(item->isEnabled());
        item->trigger();
        spin();

        Budget* w = Budget::existing();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Dynamic Budget"));
        QCOMPARE(w->theReport, QStringLiteral("Budget Report"));
        QCOMPARE(w->EntityField->text(), QStringLiteral("Acme Hardware"));
        // The month is that of the latest row, whatever the day on which the test runs.
        QCOMPARE(w->ReportName->text(), QStringLiteral("Dynamic Budget Report:  March 2024"));
        QCOMPARE(w->Statement->headings(), (QStringList{"Account", "Title", "Budget", "Volume (+/-)",
                                                        "Adjusted", "Efficiency (+/-)", "Actual", ""}));
        // The account column and the eighth, which has no heading, are kept in the list but not
        // shown.
        QVERIFY(w->Statement->isColumnHidden(0));
        QVERIFY(w->Statement->isColumnHidden(7));
        // Totals add up the rounded lines above them. Operating income is 945.45 - 590.91 = 354.54
        // adjusted, whereas scaling its own budget of 300.00 would round to 354.55.
        QCOMPARE(budgetRows(w), SmallBusinessRows);
        // Nothing is left behind for other reports.
        QCOMPARE(main->reportArray, QStringList{QString()});

        // A second run refills the same window.
        main->budgetReport();
        // The window is reused and its list has to be emptied before it is filled, or every row
        // would stand there twice.
        QCOMPARE(Budget::existing(), w);
        QCOMPARE(budgetRows(w), SmallBusinessRows);
    }

    void emptyBookSaysSo() {
        ShownWindows shown;
        LedgerWindow::instance()->budgetReport();
        spin();
        QVERIFY(FindMessage::existing());
        QCOMPARE(FindMessage::existing()->StaticText1->text(),
                 QStringLiteral("This file is new and no transactions have been added to it."));
        // An empty book stops the report before any window is made, unlike a book without income
        // in the bank, which leaves a hidden one.
        QVERIFY(!Budget::existing());
        QVERIFY(!shown.names.contains(QStringLiteral("Progress")));
    }

    void nothingToReportWithoutAnIncomeRowInTheBank() {
        App::instance()->progressFlag = true;
        ShownWindows shown;
        // The income row on 401 is in the Sales journal, and the Cash journal holds only a receipt
        // on 120. Income has to appear in the Cash journal for there to be a report.
        Budget* w = reportOf({{"Cash", "2/3/2024", "Deposit", "120", "", "400.00", "Bank", "Receivables"},
                              {"Sales", "2/3/2024", "Invoice 1", "401", "", "400.00", "Sales", "Sales"}});
        QVERIFY(ReportError::existing() && ReportError::existing()->isVisible());
        // The progress flag is on, so the absence of its window shows that the report gives up
        // before it starts sorting.
        QVERIFY(!shown.names.contains(QStringLiteral("Progress")));
        // The window has its headings and company line, and no rows; it is not shown.
        QVERIFY(w && !w->isVisible());
        QCOMPARE(w->EntityField->text(), QStringLiteral("Acme Hardware"));
        QCOMPARE(w->Statement->headings().at(2), QStringLiteral("Budget"));
        QCOMPARE(w->Statement->rowCount(), 0);
        // The line with the month is still blank, as it is filled in only for a report that has
        // rows.
        QCOMPARE(w->ReportName->text(), QString());
    }

    void progressCountsTheRowsOfTheFiveJournals() {
        App::instance()->progressFlag = true;
        ShownWindows shown;
        RowBook book = SmallBusiness;
        // This fourteenth row is in the Folios journal and must not be counted. The progress text
        // speaks of 13 items and ends in 26, two for each.
        book.append({"Folios", "3/1/2024", "Folio", "401", "", "5.00", "Folios", "Sales"});
        reportOf(book);
        QCOMPARE(shown.progressText,
                 QStringLiteral("Sorting transactions for the budget report...|Processing a total of 13 "
                                "items.|26"));
        QVERIFY(!Progress::existing() || !Progress::existing()->isVisible());
        QVERIFY(Budget::existing()->isVisible());
    }

    void firstMonthShowsEmptyCells() {
        Budget* w = reportOf({{"Cash", "3/2/2024", "Sale", "401", "", "500.00", "Bank", "Sales"},
                              {"Cash", "3/9/2024", "Rent", "601", "120.00", "", "Bank", "Rent"}});
        QVERIFY(w);
        // March is the only month, so there is nothing to average and the four cells from Budget
        // to Efficiency stay blank instead of showing zeros. Without cost of goods or other income
        // the statement is also shorter: the expenses are totalled as Total Expenses, and there is
        // no gross margin or operating income. Net income is 500.00 - 120.00 = 380.00.
        QCOMPARE(budgetRows(w), (QStringList{"", "401|Sales|||||$ 500.00", "|Net Revenue|||||$ 500.00", "",
                                             "601|Rent|||||$ 120.00", "|Total Expenses|||||$ 120.00", "",
                                             "|Net Income|||||$ 380.00"}));
    }

    void headingClicksKeepTheOrder() {
        Budget* w = reportOf(SmallBusiness);
        w->resize(720, 400);
        // The header has no dependable positions to click on until the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QHeaderView* header = w->Statement->horizontalHeader();
        // Sorting by title or by actual amount would pull the totals away from the accounts they
        // add up. Column 0 is hidden and cannot be clicked.
        for (int c : {1, 6}) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(c) + 5, header->height() / 2));
            spin();
            QCOMPARE(budgetRows(w), SmallBusinessRows);
        }
    }

    void rowsAreStriped() {
        Budget* w = reportOf(SmallBusiness);
        w->resize(720, 400);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        StatementList* list = w->Statement;
        // Converting to RGB32 drops the alpha channel, so that the colours can be compared
        // exactly.
        const QImage shown = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The image is measured in device pixels and visualRect in logical ones. On a screen with
        // ratio 2, a cell whose right edge is at 200 is sampled at (200 - 3) x 2 = 394.
        const qreal ratio = shown.devicePixelRatio();
        // Beside the title, where no text stands: row 1 white, row 2 beige, row 3 white.
        for (int row : {1, 2, 3}) {
            const QRect cell = list->visualRect(list->model()->index(row, 1));
            const QPoint at((cell.right() - 3) * ratio, cell.center().y() * ratio);
            QCOMPARE(shown.pixelColor(at), StatementList::band(row));
        }
        // The loop compares the picture with band itself, so it would also pass if band gave every
        // row the same colour. These two lines fix the colours: even rows beige, odd rows white.
        QCOMPARE(StatementList::band(0), QColor(242, 234, 211));
        QCOMPARE(StatementList::band(1), QColor(255, 255, 255));
    }

    // At the default and the largest list text size every title and amount shows whole.
    void nothingIsCut_data() {
        QTest::addColumn<int>("points");
        // Zero means that the window settings are left as they are.
        QTest::newRow("default") << 0;
        QTest::newRow("largest") << 18;
    }
    void nothingIsCut() {
        QFETCH(int, points);
        LedgerWindow* main = LedgerWindow::instance();
        if (points > 0) main->windowSettings = QStringLiteral("40\t40\t900\t%1").arg(points);
        RowBook book = SmallBusiness;
        // The budget column gets half of this amount, as it is spread over January and February.
        book.append({"Cash", "2/2/2024", "Insurance", "6350", "123456789.12", "", "Bank",
                     "Insurance, Licences and Professional Association Dues"});
        // A credit on an expense account makes the actual figure negative, so the widest amount of
        // the list carries parentheses as well.
        book.append({"Cash", "3/2/2024", "Insurance", "6350", "", "987654321.98", "Bank",
                     "Insurance, Licences and Professional Association Dues"});
        Budget* w =
            reportOf(book, QStringLiteral("Northwest Regional Hardware & Building Supply Cooperative"));
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        spin();
        StatementList* list = w->Statement;
        // The window widens to show every column, as far as the screen lets it.
        QVERIFY(list->horizontalScrollBar()->maximum() == 0 ||
                w->frameGeometry().width() >= w->screen()->availableGeometry().width());
        // Wide enough for what the columns need, the list shows them all, the long title's
        // column taking its room from the others' spare.
        w->resize(w->width() + list->neededWidth() - list->viewport()->width(), w->height());
        spin();
        // The window was just widened by what the columns need beyond the visible width, so
        // nothing may be left to scroll.
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
        if (points > 0) QCOMPARE(list->font().pointSize(), points);
        const QFontMetrics fm(list->font());
        QVERIFY(list->verticalHeader()->defaultSectionSize() >= fm.height());
        for (int r = 0; r < list->rowCount(); ++r)
            for (int c = 1; c < BudgetColumns; ++c) {
                // Columns are checked from 1 on because the account column is hidden. The column
                // must be wider than its text, not merely equal to it.
                const QString text = list->cell(r, c);
                QVERIFY2(list->columnWidth(c) > fm.horizontalAdvance(text),
                         qPrintable(QStringLiteral("%1 in column %2").arg(text).arg(c)));
            }
        for (QLabel* label : {w->EntityField, w->ReportName})
            QVERIFY(label->width() >= label->sizeHint().width());
        for (QPushButton* b : {w->ExportButton, w->PrintButton}) {
            QVERIFY(b->width() >= b->sizeHint().width() || b->width() >= 60);
            // Larger text must not push the buttons below the lower edge of the window.
            QVERIFY(b->geometry().bottom() < w->content()->height());
        }
    }

    void exportWritesTheRowsByteForByte() {
        TempAppData data;
        Budget* w = reportOf(SmallBusiness);
        // This opens the query dialog so that the check further down can show that the export
        // closes it.
        QueryDialog::instance();
        QStringList proposed;
        FileChooserStub chooser;
        // Fetched after FileChooserStub is set up, this is the stub's own chooser. The wrapper
        // below notes the proposed file name and then passes the call on to it.
        const Platform::FileChooser stub = Platform::fileChooser();
        Platform::setFileChooser([&](bool save, const QString& filter, const QString& suggested) {
            proposed.append(suggested);
            return stub(save, filter, suggested);
        });
        const QString path = data.path(QStringLiteral("Budget Report.txt"));
        chooser.queue(path);
        click(w, QStringLiteral("ExportButton"));
        // The proposed name is the report's name without a suffix.
        QCOMPARE(proposed, QStringList{QStringLiteral("Budget Report")});
        QCOMPARE(chooser.filtersSeen, QStringList{QStringLiteral("TEXT")});
        QByteArray expected;
        for (const QString& row : SmallBusinessRows) {
            QStringList cells = row.split(u'|');
            // The rows of the constant end at their last filled cell, but the file has all seven.
            // Padding turns the blank row "" into seven empty cells, written as six tabs and a
            // line feed.
            cells.resize(BudgetColumns);
            expected += cells.join(u'\t').toUtf8() + '\n';
        }
        QCOMPARE(fileBytes(path), expected);
        // The start is also spelled out by hand, so that a mistake in building expected cannot
        // hide the same mistake in the export.
        QVERIFY(fileBytes(path).startsWith("\t\t\t\t\t\t\n401\tSales\t$ 1,000.00\t$ 200.00\t"));
        // After a successful export the window is titled with the file's name, and Document keeps
        // its full path.
        QCOMPARE(w->windowTitle(), QStringLiteral("Budget Report.txt"));
        QCOMPARE(w->Document, path);
        QVERIFY(!QueryDialog::existing());

        // A second export cancelled writes nothing and keeps the first one's name.
        chooser.queue(QString());
        QVERIFY(w->handleMenu(QStringLiteral("FileExport")));
        // The second proposal shows that the user is asked again and the path in Document is not
        // simply reused. This export came through the menu command, the first one through the
        // button.
        QCOMPARE(proposed.size(), 2);
        QCOMPARE(w->windowTitle(), QStringLiteral("Budget Report.txt"));
        QCOMPARE(w->Document, path);

        // An empty list exports an empty file.
        w->Statement->deleteAllRows();
        const QString empty = data.path(QStringLiteral("Empty.txt"));
        chooser.queue(empty);
        w->exportReport(w->theReport);
        QVERIFY(QFile::exists(empty));
        QCOMPARE(fileBytes(empty), QByteArray());
    }

    void failedExportIsReported() {
        TempAppData data;
        Budget* w = reportOf(SmallBusiness);
        FileChooserStub chooser;
        // The folder does not exist, so the file cannot be created.
        const QString path = data.path(QStringLiteral("missing folder/Budget Report.txt"));
        chooser.queue(path);
        QString notice;
        // The notice is modal and comes up inside exportReport, so its answer has to be queued
        // before the call.
        whenModal([&notice](QWidget* d) {
            notice = labelText(d, QStringLiteral("StaticText1"));
            click(d, QStringLiteral("OKButton"));
        });
        w->exportReport(w->theReport);
        QCOMPARE(notice, QStringLiteral("The report could not be exported."));
        QVERIFY(!QFile::exists(path));
        // A failed export must not rename the window or leave a path in Document, as a successful
        // one does.
        QCOMPARE(w->windowTitle(), QStringLiteral("Dynamic Budget"));
        QCOMPARE(w->Document, QString());
    }

    // Where the rows land: the heading's lines a text line apart, the first row one row
    // step (10) below the headings, a rule 3 below the row before each run of totals,
    // a page turned at the limit with its rows two lines below the headings, and the
    // double rule at the end.
    void printPositions_data() {
        // Two distances are at work: the line height spaces the heading, and the fixed step of 10
        // spaces the rows.
        QTest::addColumn<double>("lineHeight");
        QTest::addColumn<int>("pageLimit");
        QTest::addColumn<QList<int>>("heading");
        QTest::addColumn<QString>("pages");
        // The lines each row's title takes (one when not given).
        QTest::addColumn<QList<int>>("lines");
        // From a top of 36: company at 36 + 12 = 48, report name at 60, a rule 3 below it at 63,
        // column headings at 63 + 12 = 75.
        const QList<int> heading12{48, 60, 63, 75};
        // The first row is at 75 + 10 = 85. A total stands 13 below the row before it, 3 for the
        // rule and 10 for the step: row 2 at 105, rule at 108, row 3 at 118. The double rule lies
        // 3 and 6 below the last row, at 154 and 157.
        QTest::newRow("one page") << 12.0 << 700 << heading12
                                  << "rows 0@85 1@95 2@105 3@118 4@128 5@138 6@151; rules 108 141 154 157"
                                  << QList<int>{};
        // Row 5 would fall at 138, beyond the limit of 130, and so opens the second page at 75 + 2
        // x 12 = 99.
        QTest::newRow("turned at the limit")
            << 12.0 << 130 << heading12
            << "rows 0@85 1@95 2@105 3@118 4@128; rules 108 | rows 5@99 6@112; rules 102 115 118"
            << QList<int>{};
        // The fraction is dropped at each step and not at the end: 36 + 11.5 gives 47, then 47 +
        // 11.5 gives 58. Adding both line heights first would give 59.
        QTest::newRow("line height truncated")
            << 11.5 << 130 << QList<int>{47, 58, 61, 72}
            << "rows 0@82 1@92 2@102 3@115 4@125; rules 105 | rows 5@95 6@108; rules 98 111 114"
            << QList<int>{};
        // A title over three lines: the rows after it move down by two steps.
        QTest::newRow("a title over three lines")
            << 12.0 << 700 << heading12
            << "rows 0@85 1@95 2@125 3@138 4@148 5@158 6@171; rules 128 161 174 177"
            << QList<int>{1, 3, 1, 1, 1, 1, 1};
        // A row whose first line would fit but whose last would reach the limit goes
        // to the next page whole.
        QTest::newRow("a wrapped title turned whole")
            << 12.0 << 140 << heading12
            << "rows 0@85 1@95 2@105 3@118 4@128; rules 108 | rows 5@99 6@132; rules 122 135 138"
            << QList<int>{1, 1, 1, 1, 1, 3, 1};
    }
    void printPositions() {
        QFETCH(double, lineHeight);
        QFETCH(int, pageLimit);
        QFETCH(QList<int>, heading);
        QFETCH(QString, pages);
        // An empty list counts one line for each row. In the last case row 5 has three: it would
        // start at 138, under the limit of 140, but end at 158, so all of it moves to the next
        // page. It starts there at 99 and ends at 119, which puts the rule at 122 and the total at
        // 132.
        QFETCH(QList<int>, lines);
        // The account cells of a statement: the blank top row, two accounts, a total, a
        // blank row, an account and its total.
        const QStringList accounts{"", "401", "402", "", "", "501", ""};
        // The planner sees the account cells only. A blank cell right after an account starts a
        // run of totals and gets the rule above it, here rows 3 and 6; a blank one after another
        // blank, row 4, gets none.
        const BudgetPrintPlan plan = planBudgetPages(accounts, 36, lineHeight, pageLimit, 10, lines);
        QCOMPARE((QList<int>{plan.companyY, plan.reportY, plan.headingRule, plan.headingsY}), heading);
        QStringList shown;
        for (const BudgetPrintPlan::Page& page : plan.pages) {
            QStringList rows, rules;
            for (const BudgetPrintPlan::Line& line : page.lines)
                rows.append(QStringLiteral("%1@%2").arg(line.row).arg(line.y));
            for (int y : page.rules)
                rules.append(QString::number(y));
            shown.append(QStringLiteral("rows ") + rows.join(u' ') + QStringLiteral("; rules ") +
                         rules.join(u' '));
        }
        // Pages are joined with " | ", so the text also shows where each page ends.
        QCOMPARE(shown.join(QStringLiteral(" | ")).trimmed(), pages);
    }

    void longPrintoutRepeatsItsHeading() {
        TempAppData data;
        RowBook book;
        // constData points into the byte array, so the arrays are kept in a vector that lives as
        // long as the book whose rows were built from them.
        std::vector<QByteArray> accounts;
        accounts.reserve(160);
        for (int i = 0; i < 160; ++i) {
            accounts.push_back(QByteArray::number(6000 + i));
            book.append({"Cash", "1/15/2024", "Expense", accounts.back().constData(), "10.00", "", "Bank",
                         "Operating expense"});
            book.append({"Cash", "2/15/2024", "Expense", accounts.back().constData(), "12.00", "", "Bank",
                         "Operating expense"});
        }
        // Income rises from 2,000.00 to 3,000.00, which makes the ratio for the expenses 1.5.
        // February, the later month, is the one reported on.
        book.append({"Cash", "1/20/2024", "Sale", "401", "", "2000.00", "Bank", "Sales"});
        book.append({"Cash", "2/20/2024", "Sale", "401", "", "3000.00", "Bank", "Sales"});
        Budget* w = reportOf(book);
        PdfTarget pdf(data.path(QStringLiteral("budget.pdf")));
        click(w, QStringLiteral("PrintButton"));
        const int pages = pdf.pageCount();
        // With three pages or more there is at least one that is neither the first nor the last.
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        const QString text = pdf.text();
        // One company name for each page means that the heading is repeated, and not printed twice
        // anywhere.
        QCOMPARE(text.count(QStringLiteral("Acme Hardware")), pages);
        QCOMPARE(text.count(QStringLiteral("February 2024")), pages);
        // Every page numbered at its foot, every word half an inch inside the paper's edges.
        QCOMPARE(pdf.unnumberedPages(), QList<int>());
        // The margins are in points, 72 to the inch.
        const QStringList outside = pdf.wordsOutside(QMarginsF(36, 36, 36, 36));
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u"; ")));
        // The text reader may join "ff" into one letter.
        QCOMPARE(text.count(QStringLiteral("ciency (+/-)")), pages);
        QCOMPARE(text.count(QStringLiteral("Volume (+/-)")), pages);
        // Each account is printed once: none is lost or repeated where a page turns.
        QCOMPARE(text.count(QStringLiteral("Operating expense")), 160);
        // 160 accounts of 10.00 a month scaled by 3000/2000, against 12.00 actual.
        QVERIFY(text.contains(QStringLiteral("$ 15.00")));
        // Efficiency is the actual 12.00 less the adjusted 15.00.
        QVERIFY(text.contains(QStringLiteral("$ (3.00)")));
        QVERIFY(text.contains(QStringLiteral("Net Income")));
    }

    // Bank rows posted without a title name their accounts by the chart's titles.
    void accountsAreNamedByTheChart() {
        LedgerWindow* main = LedgerWindow::instance();
        // The chart is filled before reportOf loads the rows, and loading must leave it as it is
        // for the names to be found.
        main->book().chart->appendRow(ListRow{{"401", "Sales", QString(), QString()}, false});
        main->book().chart->appendRow(ListRow{{"601", "Rent", QString(), QString()}, false});
        Budget* w = reportOf(RowBook{{"Cash", "1/20/2024", "Sale", "401", "", "2000.00", "Bank", ""},
                                     {"Cash", "2/20/2024", "Sale", "401", "", "3000.00", "Bank", ""},
                                     {"Cash", "1/15/2024", "Rent", "601", "10.00", "", "Bank", ""},
                                     {"Cash", "2/15/2024", "Rent", "601", "12.00", "", "Bank", ""}});
        QVERIFY(w);
        QStringList named;
        for (int r = 0; r < w->Statement->rowCount(); ++r) {
            const QStringList cells = w->Statement->model()->row(r).cells;
            // Totals have no account number and are passed over.
            if (cells.value(0) == u"401" || cells.value(0) == u"601")
                named.append(cells.value(0) + u' ' + cells.value(1));
        }
        QCOMPARE(named, (QStringList{"401 Sales", "601 Rent"}));
    }

    // Long titles and figures of millions leave the type at least 8 points: the titles
    // give way, going on over further lines whole, and every figure prints whole.
    void wideRowsKeepTheirType() {
        TempAppData data;
        // At more than 80 characters the title cannot share a line with six figures in readable
        // type. The array must outlive the book's rows, which are built from its constData.
        const QByteArray title =
            "Equipment repairs and maintenance for the warehouse, the loading docks and the yard";
        RowBook book{{"Cash", "1/15/2024", "Repairs", "6010", "1234567.89", "", "Bank", title.constData()},
                     {"Cash", "2/15/2024", "Repairs", "6010", "2345678.91", "", "Bank", title.constData()},
                     {"Cash", "1/20/2024", "Sale", "401", "", "9000000.00", "Bank", "Sales"},
                     {"Cash", "2/20/2024", "Sale", "401", "", "9100000.00", "Bank", "Sales"}};
        Budget* w = reportOf(book);
        PdfTarget pdf(data.path(QStringLiteral("budget-wide.pdf")));
        click(w, QStringLiteral("PrintButton"));
        // A word's box is the line height of its face: 8-point type gives more than 8.
        double least = 0;
        // The height comes back through the pointer, while the returned word serves as the message
        // if the check fails.
        const QString smallest = pdf.smallestWord(&least);
        QVERIFY2(least >= 8, qPrintable(smallest));
        const QString text = pdf.text();
        QVERIFY(text.contains(QStringLiteral("2,345,678.91")));
        const QStringList faults = pdf.notPrintedWhole({QString::fromLatin1(title)});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
    }

    void cancelledPrintPrintsNothing() {
        Budget* w = reportOf(SmallBusiness);
        Platform::setPrintTarget(QString());
        // Queued before printReport is called, because the printer dialog holds up that call until
        // it is closed.
        whenModal([](QWidget* d) {
            if (auto* dialog = qobject_cast<QDialog*>(d)) dialog->reject();
        });
        // Without a print target the printer dialog comes up; cancelled, nothing prints.
        QVERIFY(!w->printReport());
        // Zero shows that the printer dialog really came up, and that printReport did not fail for
        // some other reason before it.
        QCOMPARE(pendingModalActions(), 0);
    }

    void closingOffersTheSaveCommands_data() {
        QTest::addColumn<bool>("changed");
        QTest::newRow("unsaved changes") << true;
        QTest::newRow("nothing to save") << false;
    }
    void closingOffersTheSaveCommands() {
        QFETCH(bool, changed);
        Budget* w = reportOf(SmallBusiness);
        // The mark is set after the report has run, so that loading the book cannot change it
        // afterwards.
        LedgerWindow::instance()->setChanged(changed);
        // Both commands are switched off by hand, so that if they are enabled later, closing the
        // window has done it.
        MenuItems::FileSave()->setEnabled(false);
        MenuItems::FileSaveAs()->setEnabled(false);
        QVERIFY(w->handleMenu(QStringLiteral("FileClose")));
        spin();
        QVERIFY(!Budget::existing());
        // Save follows the changed mark, while Save As is available either way.
        QCOMPARE(MenuItems::FileSave()->isEnabled(), changed);
        QVERIFY(MenuItems::FileSaveAs()->isEnabled());
    }

    void menuCommandsOfTheWindow() {
        Budget* w = reportOf(SmallBusiness);
        for (const char* name : {"FileClose", "FilePageSetup", "FilePrint", "FileExport"})
            QVERIFY2(w->hasMenuHandler(QString::fromLatin1(name)), name);
        // It has no copy of its own.
        QVERIFY(!w->hasMenuHandler(QStringLiteral("EditCopy")));
        MainMenuBar& bar = *w->ownMenuBar();
        // With every command switched off first, those found enabled below owe it to
        // menuBarSelected.
        for (QAction* a : bar.commands())
            a->setEnabled(false);
        w->menuBarSelected(bar);
        for (const char* name : {"FileClose", "FilePageSetup", "FilePrint"})
            QVERIFY2(bar.item(QString::fromLatin1(name))->isEnabled(), name);
    }
};

KESTOL_TEST(BudgetWindowTest)
#include "BudgetWindowTest.moc"
