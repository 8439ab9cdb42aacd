#include "PageRecorder.h"
#include "ReportFixture.h"

#include "app/MenuBar.h"
#include "entry/EntryWindow.h"
#include "entry/GenEntry.h"
#include "folios/Folio.h"
#include "purchases/Purchase.h"
#include "reports/QueryDialog.h"
#include "reports/ReportWindow.h"
#include "sales/Receipts.h"
#include "sales/invoice/Invoice.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"
#include "ui/PointPainter.h"
#include "ui/dialogs/Notices.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cmath>

namespace {
// A hand-made report of plain rows (no journal rows behind them).
Report handMade(ReportKind kind, const QList<QStringList>& rows, const QString& name = {}) {
    // The kind supplies the name, title and columns; a name is set only when one is given, so a
    // report made without it keeps the kind's own. The missing third member of a row marks it as
    // standing for no journal row, which means a double-click on it has no entry to open.
    Report r = Report::ofKind(kind);
    if (!name.isEmpty()) r.name = name;
    r.company = QStringLiteral("Corner Shop");
    r.definition = QStringLiteral("Description:  rent");
    for (const QStringList& cells : rows)
        r.rows.append(ReportRow{cells, false, std::nullopt});
    return r;
}

// Appends a journal row to a list of the main window: date, description, reference,
// account, debit, credit, journal code.
void post(JnlBox* list, const QString& date, const QString& description, const QString& ref,
          const QString& account, const QString& debit, const QString& credit, const QString& jnl) {
    // The list takes one tab-separated line of nine fields, so a tab inside an argument would
    // shift the fields after it. The fixed "false" sits between the credit and the journal code,
    // and the title is made from the account: account 4000 gets "Title 4000".
    list->addEntry(QStringList{date, description, ref, account, debit, credit, QStringLiteral("false"), jnl,
                               QStringLiteral("Title ") + account}
                       .join(u'\t'));
}

// Gives the rows as the list holds them, one string per row with bars between the cells. An empty
// cell stays as nothing between two bars, so a row with a debit of 50.00 and no credit reads
// "...|50.00||Bank|...".
QStringList listed(const ReportWindow* w) {
    QStringList rows;
    for (int r = 0; r < w->ReportList->rowCount(); ++r)
        rows.append(joinedRow(w->ReportList->model()->row(r).cells));
    return rows;
}

// A long listing: a few hundred rows with long names and large amounts.
Report longListing() {
    // The 300 rows are equal, so measuring the first row stands for the others and the printed
    // description can be counted. The credit is left empty and no balance is set; a test that
    // needs a balance adds its own.
    Report r = Report::ofKind(ReportKind::Search);
    r.name = QStringLiteral("supplies");
    r.company = QStringLiteral("Corner Shop");
    r.definition = QStringLiteral("Description:  supplies");
    for (int i = 0; i < 300; ++i)
        r.rows.append(
            ReportRow{{QStringLiteral("11/28/2026"), QStringLiteral("Printer paper and toner cartridges"),
                       QStringLiteral("104512"), QStringLiteral("6010"), QStringLiteral("206310.45"),
                       QString(), QStringLiteral("Purchases"), QStringLiteral("Office Supplies Expense")},
                      false,
                      std::nullopt});
    return r;
}
} // namespace

// The tests share one window class and the main window's lists, so each starts from a fresh book
// and must not count on what another test left behind.
class ReportWindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { freshBook(); }
    // QtTest calls this after a failed check as well. A failing QCOMPARE or QVERIFY returns from
    // the test at once, so windows and queued modal actions it left are cleared here rather than
    // at the end of the test.
    void cleanup() {
        clearModalActions();
        closeAllButTheMainWindow();
        spin(0);
    }

    // ------------------------------------------------------------ form and filling

    void formAndListTextSize_data() {
        // The settings are tab-separated, with the text size in the fourth field. A fraction is
        // cut, not rounded: 11.7 gives 11 points and a row height of 19, where 12 gives 20. A zero
        // in the expected columns means the application's standard size, and for the height that
        // nothing is compared.
        QTest::addColumn<QString>("settings");
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<int>("rowHeight");
        QTest::newRow("no settings") << "" << 0 << 0;
        QTest::newRow("twelve points") << "720\t480\t\t12" << 12 << 20;
        QTest::newRow("a fraction") << "720\t480\t\t11.7" << 11 << 19;
    }
    void formAndListTextSize() {
        QFETCH(QString, settings);
        QFETCH(int, pointSize);
        QFETCH(int, rowHeight);
        // The setting goes in before the window is asked for, so the text size is already there
        // when the form and its list are built.
        LedgerWindow::instance()->windowSettings = settings;
        const int standard = QFont().pointSize();
        ReportWindow* w = ReportWindow::instance();
        QCOMPARE(w->windowTitle(), QStringLiteral("Query"));
        QCOMPARE(w->CashBalance->text(), QStringLiteral("0.00"));
        QCOMPARE(w->StaticText1->text(), QStringLiteral("Balance:"));
        // The list has ten columns, but the headings are compared for the first nine; the tenth is
        // hidden and is checked for just that.
        QCOMPARE(w->ReportList->columnCount(), 10);
        QCOMPARE(w->ReportList->model()->headings().mid(0, 9),
                 (QStringList{"Date", "Description", "Ref", "Acct", "Debit", "Credit", "Jnl", "Title",
                              "Job Memo"}));
        QVERIFY(w->ReportList->isColumnHidden(9));
        QCOMPARE(w->ReportList->font().pointSize(), pointSize ? pointSize : standard);
        // The height is compared only where the data gives one, since the standard font, and with
        // it the row height, differs between systems.
        if (rowHeight) QCOMPARE(w->ReportList->verticalHeader()->defaultSectionSize(), rowHeight);
        QVERIFY(w->minimumWidth() == 640 && w->minimumHeight() == 360);
        QVERIFY(!w->UpDownArrows1->isVisible());
        QCOMPARE(w->ExportButton->text(), QStringLiteral("Export..."));
        QCOMPARE(w->PrintButton->text(), QStringLiteral("Print..."));
    }

    // A report sets everything its kind shows: nothing of the report before stays.
    void eachReportSetsAllItsState() {
        // The window stays open through three reports. The first sets the statement flag, a
        // balance and its own columns, so a value that setting a report fails to overwrite would
        // show up in the second.
        ReportWindow* w = ReportWindow::instance();
        Report ledger =
            handMade(ReportKind::Receivables, {{"3/1/2026", "Sales", "5001", "", "100.00", "", "100.00"}});
        ledger.mailAsStatement = true;
        ledger.balance = QStringLiteral("$ 100.00");
        w->showReport(ledger);
        QCOMPARE(w->windowTitle(), QStringLiteral("Accounts Receivable"));
        QCOMPARE(w->TheReport, QStringLiteral("Receivables"));
        QVERIFY(w->mailAsStatement);
        // Column 6 holds a figure in a receivables report and the journal code in a search. It
        // must therefore be right-aligned here and left-aligned after the next report, which shows
        // that the alignment goes with the kind and not with the column number.
        QCOMPARE(
            w->ReportList->model()->data(w->ReportList->model()->index(0, 6), Qt::TextAlignmentRole).toInt(),
            int(Qt::AlignRight | Qt::AlignVCenter));

        const Report search =
            handMade(ReportKind::Search, {{"3/1/2026", "Rent", "9", "601", "50.00", "", "Bank", "Rent"}},
                     QStringLiteral("rent"));
        w->showReport(search);
        QCOMPARE(w->windowTitle(), QStringLiteral("Query"));
        QCOMPARE(w->TheReport, QStringLiteral("rent"));
        QVERIFY(!w->mailAsStatement);
        // The search report carries no balance, so the "$ 100.00" of the ledger before it has to
        // give way to an empty text, not to "0.00".
        QCOMPARE(w->CashBalance->text(), QString());
        QCOMPARE(w->QueryDef->text(), QStringLiteral("Description:  rent"));
        QCOMPARE(w->StaticText2->text(), QStringLiteral("Corner Shop"));
        QCOMPARE(w->ReportList->model()->headings().mid(0, 8),
                 (QStringList{"Date", "Description", "Ref", "Acct", "Debit", "Credit", "Jnl", "Title"}));
        // A search lists eight columns, dates to titles, so the job memo in column 8 is hidden
        // although the form starts with it among its headings.
        QVERIFY(w->ReportList->isColumnHidden(8));
        auto alignment = [w](int c) {
            return w->ReportList->model()
                ->data(w->ReportList->model()->index(0, c), Qt::TextAlignmentRole)
                .toInt();
        };
        QCOMPARE(alignment(4), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(alignment(6), int(Qt::AlignLeft | Qt::AlignVCenter));
        QCOMPARE(listed(w), QStringList{"3/1/2026|Rent|9|601|50.00||Bank|Rent"});
        QCOMPARE(w->report().kind, ReportKind::Search);

        // A job detail names itself for the export, not after the report before it.
        w->showReport(handMade(ReportKind::JobDetail, {}));
        // The report was made without a name, so the kind's own name is the one that has to
        // replace "rent" here.
        QCOMPARE(w->TheReport, QStringLiteral("Job Detail"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Job Detail"));
    }

    // The bank rows of a query show their cleared mark; no other row has a box.
    void clearedMarksOnBankRowsOnly() {
        LedgerWindow* main = LedgerWindow::instance();
        post(main->Cash, "3/1/2026", "Deposit", "D1", "4000", "", "90.00", "Bank");
        // The mark is set before the report's rows are taken from the journal, so that the bank
        // row is a cleared one when it is listed.
        main->Cash->setCellCheck(0, true);
        post(main->General, "3/1/2026", "Accrual", "G1", "6000", "5.00", "", "General");
        Report r = Report::ofKind(ReportKind::Query);
        r.rows = {ReportRow::journalRow(*main->Cash->journal(), 0),
                  ReportRow::journalRow(*main->General->journal(), 0)};
        ReportWindow* w = ReportWindow::instance();
        w->setReport(r);
        // The model pointer is kept over the second setReport below, so this test relies on the
        // window refilling the list's model instead of putting a new one in its place.
        const ListModel* m = w->ReportList->model();
        QCOMPARE(m->data(m->index(0, 6), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // An invalid variant means no box at all. An unchecked state would be a valid value and
        // would draw an empty box beside the general row.
        QVERIFY(!m->data(m->index(1, 6), Qt::CheckStateRole).isValid());
        // The box only shows the mark: without this flag a click in the report cannot change it.
        QVERIFY(!(m->flags(m->index(0, 6)) & Qt::ItemIsUserCheckable));
        QCOMPARE(w->ReportList->cell(0, 8), QString());
        // The same rows in a search have no boxes.
        r.clearedMarks = false;
        // The rows are the same as before and only the report's flag differs, so the boxes depend
        // on both the flag and the row's journal.
        w->setReport(r);
        QVERIFY(!m->data(m->index(0, 6), Qt::CheckStateRole).isValid());
    }

    // Zero stands for empty settings, which leaves the standard text size; 18 is written into the
    // settings as the fourth field.
    void listedCellsShowWhole_data() {
        QTest::addColumn<int>("pointSize");
        QTest::newRow("default") << 0;
        QTest::newRow("largest") << 18;
    }
    void listedCellsShowWhole() {
        QFETCH(int, pointSize);
        LedgerWindow::instance()->windowSettings =
            pointSize ? QStringLiteral("720\t480\t\t%1").arg(pointSize) : QString();
        ReportWindow* report = ReportWindow::instance();
        Report r = longListing();
        r.balance = QStringLiteral("$ (61,893,135.00)");
        report->showReport(r);
        QVERIFY(QTest::qWaitForWindowExposed(report));
        // The window is shown first, at the size it chooses for its texts, and then narrowed to
        // 640 by 360, the least size the form allows. That is where the columns have to compete
        // for room.
        report->resize(640, 360);
        spin(0);
        const QFontMetrics fm(report->ReportList->font());
        // Dates, references, accounts and amounts are never cut; in a window narrowed
        // below what the names need, the description and the title give way (whole in
        // their tooltips) so the list does not scroll sideways.
        bool namesCut = false;
        // Column 5 is left out because the credits of this listing are empty and have nothing to
        // cut. The first row is enough, as the rows are equal.
        for (int column : {0, 1, 2, 3, 4, 6, 7}) {
            const int needed = fm.horizontalAdvance(report->ReportList->cell(0, column));
            // The column must be wider than the text, not just as wide: a text of 80 pixels in a
            // column of 80 counts as cut.
            const bool whole = report->ReportList->columnWidth(column) > needed;
            // Only the description and the title may be cut. For a date, a reference, an account,
            // an amount or the journal code the loop goes on to the check below and fails.
            if (!whole && (column == 1 || column == 7)) {
                namesCut = true;
                continue;
            }
            QVERIFY2(whole, qPrintable(QStringLiteral("column %1: %2 <= %3")
                                           .arg(column)
                                           .arg(report->ReportList->columnWidth(column))
                                           .arg(needed)));
        }
        // Asked only when a name was cut: if the names fit whole, the list has nothing to give
        // way. The check returns an empty text when it finds nothing wrong, and comparing with
        // that prints the fault otherwise.
        if (namesCut) QCOMPARE(scrollsOnlyPastTheNames(report->ReportList, {1, 7, 8}), QString());
        // The balance shows whole and stays clear of its caption and the definition line.
        QVERIFY(report->CashBalance->width() >
                report->CashBalance->fontMetrics().horizontalAdvance(report->CashBalance->text()));
        // From left to right the line holds the definition, the caption and the balance. The
        // strict comparisons keep one from touching the next, also at 18 points with a balance as
        // long as "$ (61,893,135.00)".
        QVERIFY(report->StaticText1->geometry().right() < report->CashBalance->x());
        QVERIFY(report->QueryDef->geometry().right() < report->StaticText1->x());
        QCOMPARE(report->QueryDef->text(), QStringLiteral("Description:  supplies"));
        for (QPushButton* b : {report->ExportButton, report->PrintButton})
            QVERIFY(b->width() >= b->fontMetrics().horizontalAdvance(b->text()));
    }

    // A ledger of large amounts keeps its last figures in view: the columns with room to
    // spare give it to those that need more, and the window widens, as far as the screen
    // allows, when the texts need more room than it has.
    void ledgerFiguresStayInView_data() {
        // The two sizes matter because wider figures at 18 points may need more than the form's
        // width, while at the standard size moving room between columns may do.
        QTest::addColumn<int>("pointSize");
        QTest::newRow("default") << 0;
        QTest::newRow("largest") << 18;
    }
    void ledgerFiguresStayInView() {
        QFETCH(int, pointSize);
        LedgerWindow::instance()->windowSettings =
            pointSize ? QStringLiteral("720\t480\t\t%1").arg(pointSize) : QString();
        Report r = Report::ofKind(ReportKind::Receivables);
        r.definition = QStringLiteral("Harbor Cafe");
        for (int i = 0; i < 40; ++i)
            r.rows.append(
                ReportRow{{"12/28/2024", "Received On Account", "5148", "", "1250000.00", "", "2,500,000.00"},
                          false,
                          std::nullopt});
        // The totals row holds the widest text of the debit and credit columns. A width taken from
        // the first rows alone would leave "$ 5,018,087.15" without room, as the credits above it
        // are empty.
        r.rows.append(ReportRow{{"", "Totals:", "", "", "$ 6,279,588.62", "$ 5,018,087.15", "$ 1,261,501.47"},
                                false,
                                std::nullopt});
        ReportWindow* report = ReportWindow::instance();
        report->showReport(r);
        QVERIFY(QTest::qWaitForWindowExposed(report));
        spin(0);
        // The helper returns an empty text when the columns are in view; otherwise its text says
        // what is wrong and becomes the failure message.
        const QString wrong = columnsInView(report, report->ReportList);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // Both ways out must really close the window and not just hide it from view, which isOpen
    // tells. After Escape the window is asked for again, so the command meets a newly opened one.
    void escapeAndCloseCommandCloseIt() {
        ReportWindow* report = ReportWindow::instance();
        report->showReport(longListing());
        QVERIFY(QTest::qWaitForWindowExposed(report));
        QTest::keyClick(report, Qt::Key_Escape);
        QVERIFY(!ReportWindow::isOpen());
        report = ReportWindow::instance();
        report->showReport(longListing());
        QVERIFY(report->handleMenu(QStringLiteral("FileClose")));
        QVERIFY(!ReportWindow::isOpen());
    }

    // Closing offers Save As (and Save while the book is changed) and closes the query
    // dialog.
    void closingOffersSaveAndClosesTheQueryDialog_data() {
        // The two rows differ only in the book's changed flag, which decides about Save; Save As
        // is expected in both.
        QTest::addColumn<bool>("changed");
        QTest::newRow("saved book") << false;
        QTest::newRow("changed book") << true;
    }
    void closingOffersSaveAndClosesTheQueryDialog() {
        QFETCH(bool, changed);
        LedgerWindow* main = LedgerWindow::instance();
        main->book().setChanged(changed);
        ReportWindow* w = ReportWindow::instance();
        w->showReport(longListing());
        // The dialog is created only to be open when the report window closes; without it the
        // check that it is closed would prove nothing.
        QueryDialog::instance();
        // Both commands are turned off first, so finding them enabled afterwards can only come
        // from closing the window.
        MenuItems::FileSave()->setEnabled(false);
        MenuItems::FileSaveAs()->setEnabled(false);
        w->close();
        QVERIFY(!QueryDialog::isOpen());
        QVERIFY(MenuItems::FileSaveAs()->isEnabled());
        QCOMPARE(MenuItems::FileSave()->isEnabled(), changed);
        // Takes the changed mark off again, so that the book is left as unchanged when the test
        // passes.
        main->book().setChanged(false);
    }

    void menuEnablesItsCommands() {
        ReportWindow* w = ReportWindow::instance();
        MainMenuBar* bar = w->ownMenuBar();
        QVERIFY(bar);
        // The items are disabled beforehand, so their enabled state below is the work of
        // menuBarSelected and not left from earlier.
        for (const char* name : {"EditCopy", "FilePrint", "FilePageSetup", "FileClose"})
            bar->item(QString::fromLatin1(name))->setEnabled(false);
        w->menuBarSelected(*bar);
        // A handler is asked for by name, export included, while enabling is checked for the four
        // commands that were turned off above. The name is passed as the message, so a failure
        // tells which command is at fault.
        for (const char* name : {"EditCopy", "FilePrint", "FilePageSetup", "FileClose", "FileExport"})
            QVERIFY2(w->hasMenuHandler(QString::fromLatin1(name)), name);
        for (const char* name : {"EditCopy", "FilePrint", "FilePageSetup", "FileClose"})
            QVERIFY2(bar->item(QString::fromLatin1(name))->isEnabled(), name);
    }

    // ------------------------------------------------------------ totals, copy, export

    void totalsOfTheListedRows_data() {
        // The cash total is debits less credits and the job total is the reverse: 100.00 + 50.00 -
        // 300.00 gives "$ (150.00)" for cash and "$ 150.00" for the job. In the second case the "$
        // 1,500.00" row is itself a total and is not added again, which leaves 0.00 - 200.00. A
        // zero shows without parentheses in both.
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("job");
        // Builds a row in which only the two amounts vary, as the totals are taken from the debit
        // and credit cells.
        auto row = [](const QString& debit, const QString& credit) {
            return QStringList{"3/1/2026", "Row", "1", "4000", debit, credit, "General", "Sales"};
        };
        QTest::newRow("two debits, a credit")
            << QList<QStringList>{row("100.00", ""), row("50.00", ""), row("", "300.00")} << "$ (150.00)"
            << "$ 150.00";
        QTest::newRow("totals row of a job")
            << QList<QStringList>{row("", "200.00"), row("$ 1,500.00", "")} << "$ (200.00)"
            << "$ 200.00";
        QTest::newRow("a row with both amounts") << QList<QStringList>{row("100.00", "30.00")} << "$ 70.00"
                                                 << "$ (70.00)";
        QTest::newRow("thousands") << QList<QStringList>{row("1234.50", "")} << "$ 1,234.50"
                                   << "$ (1,234.50)";
        QTest::newRow("no rows") << QList<QStringList>{} << "$ 0.00"
                                 << "$ 0.00";
    }
    void totalsOfTheListedRows() {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, cash);
        QFETCH(QString, job);
        ReportWindow* w = ReportWindow::instance();
        w->setReport(handMade(ReportKind::JobDetail, rows));
        w->cashTotal();
        QCOMPARE(w->CashBalance->text(), cash);
        // The total goes into the report as well as into the label; otherwise the two could show
        // different balances.
        QCOMPARE(w->report().balance, cash);
        // Runs on the same rows right after cashTotal, so it must replace that text and not add to
        // it.
        w->jobTotal();
        QCOMPARE(w->CashBalance->text(), job);
    }

    void isNegativeColours_data() {
        // Despite its name the function under test returns a colour: red below zero and black
        // otherwise. Not-a-number compares false with everything, so it must come out black like
        // zero.
        QTest::addColumn<double>("value");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("below zero") << -0.01 << QColor(255, 0, 0);
        QTest::newRow("zero") << 0.0 << QColor(0, 0, 0);
        QTest::newRow("above zero") << 5.0 << QColor(0, 0, 0);
        QTest::newRow("not a number") << std::nan("") << QColor(0, 0, 0);
    }
    void isNegativeColours() {
        QFETCH(double, value);
        QFETCH(QColor, colour);
        QCOMPARE(ReportWindow::isNegative(value), colour);
    }

    // The copy: the date as shown, the other cells to the job or memo as plain numbers
    // where they are amounts, one blank for an empty cell, tabs between cells and a line
    // end between rows, none after the last.
    void copyGivesPlainNumbers() {
        // The first row has ten cells and the "x" in the tenth must not be copied. The second has
        // eight, so its missing ninth is filled with a blank. Both therefore give nine cells.
        ReportWindow* w = ReportWindow::instance();
        w->setReport(
            handMade(ReportKind::JobDetail,
                     {{"3/1/2026", "Widgets", "1", "4000", "(1,234.56)", "", "Sales", "Sales", "Job 7", "x"},
                      {"", "Totals for 4000", "", "", "$ 1,500.00", "12.50", "", "0.00"}}));
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QVERIFY(w->handleMenu(QStringLiteral("EditCopy")));
        // The second row begins with a bare tab: its empty date is copied as it is, while the
        // other empty cells become one blank. The amounts lose signs and zeros, "(1,234.56)" to
        // -1234.56 and 12.50 to 12.5, but "0.00" keeps its text.
        const QString expected =
            QStringLiteral("3/1/2026\tWidgets\t1\t4000\t-1234.56\t \tSales\tSales\tJob 7\n"
                           "\tTotals for 4000\t \t \t1500\t12.5\t \t0.00\t ");
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        // Nine cells need eight tabs, and two rows make sixteen. This guards the expected text
        // itself against a miscounted tab.
        QCOMPARE(expected.count(u'\t'), 16);
        // An empty listing leaves the clipboard alone.
        w->setReport(handMade(ReportKind::Query, {}));
        // The command still reports itself as handled when there is nothing to copy, and the
        // earlier copy survives.
        QVERIFY(w->EditCopy());
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    }

    // A copied cell: an amount or percent as a plain number without trailing zeros, a
    // zero and any other text as shown, a text in parentheses without a number as one
    // blank. A text that only begins with a number keeps its words.
    void fixedFormatGivesPlainNumbers_data() {
        // Parentheses and a leading minus both give a negative number, and a percent is divided by
        // a hundred: "(2.50%)" becomes -0.025. The largest amount must come out with its fourteen
        // digits and no exponent. Zero differs by its form: "0.00" is kept, but "(0.00)" becomes a
        // blank like "(none)". "12 Main St." must not shrink to 12.
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("copied");
        QTest::newRow("a trailing zero") << "1,234.50"
                                         << "1234.5";
        QTest::newRow("a whole amount") << "1,000.00"
                                        << "1000";
        QTest::newRow("no grouping") << "1234.56"
                                     << "1234.56";
        QTest::newRow("millions") << "999,999,999,999.99"
                                  << "999999999999.99";
        QTest::newRow("parentheses") << "(1,234.56)"
                                     << "-1234.56";
        QTest::newRow("leading minus") << "-1,234.50"
                                       << "-1234.5";
        QTest::newRow("a percent") << "15%"
                                   << "0.15";
        QTest::newRow("a negative percent") << "(2.50%)"
                                            << "-0.025";
        QTest::newRow("a job total") << "$ 1,500.00"
                                     << "1500";
        QTest::newRow("zero keeps its text") << "0.00"
                                             << "0.00";
        QTest::newRow("zero in parentheses") << "(0.00)"
                                             << " ";
        QTest::newRow("a word in parentheses") << "(none)"
                                               << " ";
        QTest::newRow("empty") << ""
                               << " ";
        QTest::newRow("a word") << "Bank"
                                << "Bank";
        QTest::newRow("an account") << "4000"
                                    << "4000";
        QTest::newRow("an address") << "12 Main St."
                                    << "12 Main St.";
    }
    void fixedFormatGivesPlainNumbers() {
        QFETCH(QString, cell);
        QFETCH(QString, copied);
        // The function is static and needs no window or report, so the cell text alone decides the
        // result.
        QCOMPARE(ReportWindow::fixedFormat(cell), copied);
    }

    // The export: eight cells per row as the list shows them, the window keeping its
    // title and report; the proposed name is the report's from both commands.
    void exportWritesTheListedCells() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Receivables.txt"));
        ReportWindow* w = ReportWindow::instance();
        // The first row has nine cells, of which the "Job 7" must not be exported. The second has
        // seven and is filled up to eight, which is why its line ends in a tab.
        w->showReport(handMade(ReportKind::Receivables,
                               {{"3/1/2026", "Sales", "5001", "", "1,234.56", "", "(1,234.56)", "", "Job 7"},
                                {"", "Totals:", "", "", "$ 1,234.56", "$ 0.00", "$ 1,234.56"}}));
        FileChooserStub chooser;
        // The answer is queued before the click, because the chooser is asked while the click is
        // still being handled.
        chooser.queue(path);
        w->ExportButton->click();
        QCOMPARE(chooser.suggestedSeen, QStringList{"Receivables.txt"});
        QCOMPARE(chooser.filtersSeen, QStringList{"TEXT"});
        // Opened without text mode, so the bytes are compared exactly as written and no line end
        // is translated while reading.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray eol = QByteArrayLiteral("\n");
        // Unlike the copy, the export keeps amounts as shown, with commas, signs and parentheses,
        // leaves empty cells empty and ends the last row with a line end too.
        QCOMPARE(f.readAll(), QByteArray("3/1/2026\tSales\t5001\t\t1,234.56\t\t(1,234.56)\t") + eol +
                                  QByteArray("\tTotals:\t\t\t$ 1,234.56\t$ 0.00\t$ 1,234.56\t") + eol);
        QCOMPARE(w->Document, path);
        QCOMPARE(w->windowTitle(), QStringLiteral("Accounts Receivable"));
        QCOMPARE(w->report().kind, ReportKind::Receivables);

        // File > Export proposes the same name; a cancelled export writes nothing.
        chooser.queue(QString());
        QVERIFY(w->handleMenu(QStringLiteral("FileExport")));
        QCOMPARE(chooser.suggestedSeen.last(), QStringLiteral("Receivables.txt"));
        QCOMPARE(w->Document, path);
    }

    void exportNames_data() {
        // The kind travels through the data table as an int and is turned back into a ReportKind
        // in the test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("payables") << int(ReportKind::Payables) << ""
                                  << "Payables.txt";
        QTest::newRow("a search") << int(ReportKind::Search) << "rent"
                                  << "rent.txt";
        // Slashes and the colon become hyphens and the leading dots are dropped, so "../a/b:c"
        // proposes "-a-b-c.txt": a plain file name that leads to no other folder.
        QTest::newRow("a search with a path") << int(ReportKind::Search) << "../a/b:c"
                                              << "-a-b-c.txt";
        QTest::newRow("no name: the title") << int(ReportKind::Query) << ""
                                            << "Query.txt";
    }
    void exportNames() {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, proposed);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("empty.txt"));
        ReportWindow* w = ReportWindow::instance();
        w->setReport(handMade(ReportKind(kind), {}, name));
        FileChooserStub chooser;
        chooser.queue(path);
        QVERIFY(w->handleMenu(QStringLiteral("FileExport")));
        QCOMPARE(chooser.suggestedSeen, QStringList{proposed});
        // An empty listing exports an empty file.
        QCOMPARE(QFileInfo(path).size(), 0);
    }

    // ------------------------------------------------------------ re-editing

    // Each journal row opens its own entry in the window of its journal; rows that stand
    // for no journal row open nothing.
    void doubleClickOpensTheRowsEntry_data() {
        // The number is the position in the report built by the test below, so the order there and
        // here must stay the same. An empty window name means that nothing may open.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("opens");
        QTest::addColumn<QString>("ref");
        QTest::newRow("a bank row") << 0 << "EntryWindow"
                                    << "100";
        QTest::newRow("the second of two equal bank rows") << 1 << "EntryWindow"
                                                           << "100";
        QTest::newRow("a bank deposit") << 2 << "EntryWindow"
                                        << "D7";
        QTest::newRow("an invoice row") << 3 << "Invoice"
                                        << "5001";
        QTest::newRow("a cash receipts row") << 4 << "Receipts"
                                             << "R9";
        QTest::newRow("a purchase row") << 5 << "Purchase"
                                        << "P3";
        QTest::newRow("a folio row") << 6 << "Folio"
                                     << "F2";
        QTest::newRow("a general row") << 7 << "GenEntry"
                                       << "G1";
        QTest::newRow("an account heading") << 8 << ""
                                            << "";
        QTest::newRow("a totals row") << 9 << ""
                                      << "";
        QTest::newRow("total checks") << 10 << ""
                                      << "";
        QTest::newRow("balance forward") << 11 << ""
                                         << "";
    }
    void doubleClickOpensTheRowsEntry() {
        QFETCH(int, row);
        QFETCH(QString, opens);
        QFETCH(QString, ref);
        LedgerWindow* main = LedgerWindow::instance();
        // The first two bank rows are equal in every field, so only their position in the journal
        // can tell them apart. A search by text would open the first for both.
        post(main->Cash, "3/1/2026", "Check to Acme", "100", "6000", "25.00", "", "Bank");
        post(main->Cash, "3/1/2026", "Check to Acme", "100", "6000", "25.00", "", "Bank");
        post(main->Cash, "3/2/2026", "Deposit", "D7", "4000", "", "90.00", "Bank");
        post(main->Sales, "3/3/2026", "Acme", "5001", "1200", "10.00", "", "Sales");
        post(main->Sales, "3/3/2026", "Widget-2-5.00", "5001", "4000", "", "10.00", "Sales");
        post(main->Retail, "3/4/2026", "Whistle-1-2.00", "R9", "4000", "", "2.00", "Cash");
        post(main->Retail, "3/4/2026", "Cash on hand", "R9", "101", "2.00", "", "Cash");
        post(main->Purchases, "3/5/2026", "Bolt-10-1.00", "P3", "5000", "10.00", "", "Purchases");
        post(main->Purchases, "3/5/2026", "Supplier", "P3", "2000", "", "10.00", "Purchases");
        post(main->Folios, "3/6/2026", "Baker", "F2", "4000", "", "30.00", "Folios");
        post(main->General, "3/7/2026", "Accrual", "G1", "6000", "5.00", "", "General");
        post(main->General, "3/7/2026", "Accrual", "G1", "2100", "", "5.00", "General");

        Report r = Report::ofKind(ReportKind::AccountDetail);
        // The bank rows come first and in journal order, so rows 0 to 2 of the report are also
        // rows 0 to 2 of the Cash list. The checks on the kept row and the selected row rely on
        // this.
        for (int i : {0, 1, 2})
            r.rows.append(ReportRow::journalRow(*main->Cash->journal(), i));
        // Takes the invoice's second line, not its first, so the invoice has to open from any of
        // its rows by way of its reference.
        r.rows.append(ReportRow::journalRow(*main->Sales->journal(), 1));
        r.rows.append(ReportRow::journalRow(*main->Retail->journal(), 0));
        r.rows.append(ReportRow::journalRow(*main->Purchases->journal(), 0));
        r.rows.append(ReportRow::journalRow(*main->Folios->journal(), 0));
        r.rows.append(ReportRow::journalRow(*main->General->journal(), 0));
        // From here on the rows have no journal row behind them, though some look like entries:
        // the balance forward has a date, and the total of checks has an account and a journal
        // code.
        r.rows.append(ReportRow{{"6000", "Rent"}, false, std::nullopt});
        r.rows.append(
            ReportRow{{"", "Totals for 6000", "", "", "$ 30.00", "", "", "$ 30.00"}, false, std::nullopt});
        r.rows.append(ReportRow{
            {"", "Total Checks", "SUM", "101", "", "50.00", "Bank", "Cash Account"}, false, std::nullopt});
        r.rows.append(
            ReportRow{{"3/1/2026", "Balance Forward:", "", "", "", "", "40.00"}, false, std::nullopt});
        ReportWindow* w = ReportWindow::instance();
        w->showReport(r);
        // Clears the selection in the Cash list, so that a selected row afterwards comes from the
        // double-click, and the other journals can be seen to leave it alone.
        main->Cash->setListIndex(-1);

        // The handler works on the selected row, so the row is selected first; the handler is then
        // called directly, without mouse events.
        w->ReportList->setListIndex(row);
        w->ReportList_DoublePressed();
        QString opened;
        QString openedRef;
        // existing() is asked instead of instance(), which would create the very window the test
        // looks for. A window counts only when visible, and if none is, both texts stay empty, as
        // the heading and totals rows expect.
        if (EntryWindow* e = EntryWindow::existing(); e && e->isVisible()) {
            opened = QStringLiteral("EntryWindow");
            openedRef = e->RefField->text();
            // For the second of the equal rows this has to be 1, not 0, so the entry would be
            // edited in its own place.
            QCOMPARE(e->keptRow(), row);
            QCOMPARE(main->Cash->listIndex(), row);
        } else if (Invoice* i = Invoice::existing(); i && i->isVisible()) {
            opened = QStringLiteral("Invoice");
            openedRef = i->PostRef;
        } else if (Receipts* c = Receipts::existing(); c && c->isVisible()) {
            opened = QStringLiteral("Receipts");
            openedRef = c->PostRef;
        } else if (Purchase* p = Purchase::existing(); p && p->isVisible()) {
            opened = QStringLiteral("Purchase");
            openedRef = p->PostRef;
        } else if (Folio* f = Folio::existing(); f && f->isVisible()) {
            opened = QStringLiteral("Folio");
            openedRef = f->PostRef;
        } else if (GenEntry* g = GenEntry::existing(); g && g->isVisible()) {
            opened = QStringLiteral("GenEntry");
            openedRef = g->postRef;
        }
        QCOMPARE(opened, opens);
        QCOMPARE(openedRef, ref);
        if (opens != u"EntryWindow") QCOMPARE(main->Cash->listIndex(), -1);
        // Closes what was opened, so the next data row does not find an old entry window and take
        // it for its own.
        if (EntryWindow* e = EntryWindow::existing()) e->close();
        discardOpen<Invoice>();
        discardOpen<Receipts>();
        discardOpen<Purchase>();
        discardOpen<GenEntry>();
        if (Folio* f = Folio::existing()) f->close();
    }

    // A real double-click reaches the same handler; with no row selected nothing opens.
    void doubleClickOnTheList() {
        LedgerWindow* main = LedgerWindow::instance();
        post(main->General, "3/7/2026", "Accrual", "G1", "6000", "5.00", "", "General");
        Report r = Report::ofKind(ReportKind::Query);
        r.rows.append(ReportRow::journalRow(*main->General->journal(), 0));
        ReportWindow* w = ReportWindow::instance();
        w->showReport(r);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Showing a report selects no row, so the handler called now has nothing to open.
        w->ReportList_DoublePressed();
        QVERIFY(!GenEntry::existing());
        // visualRect gives viewport coordinates, so the clicks below go to the viewport and not to
        // the list itself, where headings would shift them.
        const QRect cell = w->ReportList->visualRect(w->ReportList->model()->index(0, 1));
        // The single click selects the row, as a user's first click would; the double-click then
        // finds the selection that the handler needs.
        QTest::mouseClick(w->ReportList->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(w->ReportList->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(GenEntry::existing() && GenEntry::existing()->isVisible());
        QCOMPARE(GenEntry::existing()->postRef, QStringLiteral("G1"));
        discardOpen<GenEntry>();
    }

    // A row whose entry was deleted after the report opens nothing and says so.
    void aDeletedEntryIsSaid() {
        LedgerWindow* main = LedgerWindow::instance();
        post(main->Cash, "3/1/2026", "Check to Acme", "100", "6000", "25.00", "", "Bank");
        Report r = Report::ofKind(ReportKind::Search);
        r.rows.append(ReportRow::journalRow(*main->Cash->journal(), 0));
        ReportWindow* w = ReportWindow::instance();
        w->showReport(r);
        // The entry goes after the report was shown, so the listed row still points to a journal
        // row that is no longer there.
        main->Cash->removeRow(0);
        QString said;
        // Set before the double-click, because the notice is modal and the handler does not return
        // until its OK button is clicked. The text is read before that click, while the notice
        // still exists.
        whenModal([&said](QWidget* d) {
            said = static_cast<FindMessage*>(d)->StaticText1->text();
            click(d, QStringLiteral("OKButton"));
        });
        w->ReportList->setListIndex(0);
        w->ReportList_DoublePressed();
        QCOMPARE(said, QStringLiteral("The entry of this row is no longer in the book."));
        // The window may exist unseen, so its absence and its being hidden both count as nothing
        // opened.
        QVERIFY(!EntryWindow::existing() || !EntryWindow::existing()->isVisible());
    }

    // ------------------------------------------------------------ printing

    // The printout follows the report's kind; after an export the window prints the
    // same printout as before it.
    void samePrintoutAfterAnExport_data() {
        // The marker is a text that belongs to the kind's own printout, such as "Qty Purch" for
        // inventory. It must be found in exactly one recorded line.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("marker");
        QTest::newRow("receivables") << int(ReportKind::Receivables) << "Invoices";
        QTest::newRow("payables") << int(ReportKind::Payables) << "Purchases";
        QTest::newRow("inventory") << int(ReportKind::InventoryVolume) << "Qty Purch";
        QTest::newRow("search") << int(ReportKind::Search) << "Balance:";
        QTest::newRow("job detail") << int(ReportKind::JobDetail) << "Balance:";
    }
    void samePrintoutAfterAnExport() {
        QFETCH(int, kind);
        QFETCH(QString, marker);
        ReportWindow* w = ReportWindow::instance();
        w->showReport(
            handMade(ReportKind(kind), {{"3/1/2026", "Sales", "5001", "4000", "10.00", "", "10.00"}}));
        // Draws the printout into a recorder and returns what was drawn, so two printouts can be
        // compared as text. The painter is declared after the device and is destroyed before it,
        // as a QPainter must not outlive what it paints on. New pages go to the same recorder.
        auto recorded = [w] {
            PageRecorder device;
            QPainter p(&device);
            PointPainter pp(device, p);
            w->drawPrintout(pp, PageFrame{-18, -18, 576, 756}, [&device] { device.newPage(); });
            return device.transcript();
        };
        const QStringList before = recorded();
        QVERIFY2(before.filter(marker).size() == 1, qPrintable(before.join(u'\n')));
        TempAppData data;
        // The target has to exist before the print command, whose output it receives, and its text
        // is kept before the second target takes over.
        PdfTarget pdf(data.path(QStringLiteral("before.pdf")));
        QVERIFY(w->PrintButton_Pressed());
        const QString beforeText = pdf.text();
        FileChooserStub chooser;
        chooser.queue(data.path(QStringLiteral("exported.txt")));
        // The export runs between the two printouts; if it changed the window's report or kind,
        // the recorded drawing and the printed text below would both differ from the first.
        w->exportQuery(w->TheReport);
        QVERIFY(QFileInfo::exists(data.path(QStringLiteral("exported.txt"))));
        QCOMPARE(recorded(), before);
        PdfTarget after(data.path(QStringLiteral("after.pdf")));
        // The second printout is started from the menu and the first from the button, so equal
        // texts also show that both commands print the same.
        QVERIFY(w->handleMenu(QStringLiteral("FilePrint")));
        QCOMPARE(after.pageCount(), 1);
        QCOMPARE(after.text(), beforeText);
    }

    // A user's long texts print whole and on the page in every kind of listing: the
    // company's name and the report's definition in the heading, a description, and a
    // journal code of many words, each going on over further lines where it is longer
    // than its room; no text is cut short or runs into another.
    void longTextsPrintWholeOnThePage_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("search") << int(ReportKind::Search);
        QTest::newRow("job detail") << int(ReportKind::JobDetail);
        QTest::newRow("receivables") << int(ReportKind::Receivables);
        QTest::newRow("payables") << int(ReportKind::Payables);
        QTest::newRow("inventory") << int(ReportKind::InventoryVolume);
    }
    void longTextsPrintWholeOnThePage() {
        QFETCH(int, kind);
        const QString code =
            QStringLiteral("Year-End Adjusting Entries for Depreciation and Accrued Interest");
        const QString description = QStringLiteral(
            "Depreciation of the service vans, the pipe threading machines and the shop building");
        // Each kind's rows as it lists them: a journal listing with its journal codes, an
        // account's rows (date, entry, reference, three figures), an item's sales.
        const ReportKind k = ReportKind(kind);
        // The kinds fall into three layouts: journal listings with a code in column 6, account
        // listings with three figures, and inventory with neither. The rows must match the kind,
        // or texts would land in columns meant for something else.
        const bool journals = k == ReportKind::Search || k == ReportKind::JobDetail;
        const bool account = k == ReportKind::Receivables || k == ReportKind::Payables;
        QList<QStringList> rows;
        if (journals)
            rows = {
                {"12/31/2025", description, "YE-1", "6800", "12500.00", "", code, "Depreciation Expense"},
                {"12/31/2025", "Accrued interest", "YE-2", "7100", "", "318.25", code, "Interest Expense"}};
        else if (account)
            rows = {{"12/31/2025", description, "5001", "", "12500.00", "", "12500.00"},
                    {"", "Totals:", "", "", "$ 12,500.00", "$ 0.00", ""}};
        else
            rows = {{"Sales", description, "4000", "12", "", "1250.00", ""}};
        Report r = handMade(k, rows);
        r.company = QStringLiteral("Harbour Garden Supply and Plumbing Contractors of the Northern Counties");
        r.definition = QStringLiteral("Description:  ") + description;
        ReportWindow* w = ReportWindow::instance();
        w->showReport(r);
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("listing.pdf")));
        QVERIFY(w->PrintButton_Pressed());
        // The printed text is taken word by word because a long text goes on over further lines,
        // where a search for the whole string would miss it.
        QStringList printed;
        for (const PdfTarget::Word& word : pdf.words())
            printed.append(word.text);
        QStringList missing;
        // The account listings head their pages with the date and the definition.
        for (const QString& text :
             {account ? QString() : r.company, r.definition, journals ? code : QString()})
            for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
                if (printed.count(word) < 1) missing.append(word);
        QCOMPARE(missing.join(u' '), QString());
        // A shortened text would end in an ellipsis, either as the single character or as three
        // dots, so neither may appear anywhere in the printout.
        QVERIFY(!pdf.text().contains(QChar(0x2026)) && !pdf.text().contains(QStringLiteral("...")));
        // Looks for words beyond the margins given, the same on the four sides. Their texts are
        // listed in the failure message.
        const QStringList outside = pdf.wordsOutside(QMarginsF(36, 36, 36, 36));
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u"; ")));
        const QStringList over = pdf.overlappingWords();
        QVERIFY2(over.isEmpty(), qPrintable(over.join(u"; ")));
    }

    // A listing of several pages prints them all, the headings on each.
    void longListingPrintsEveryPage() {
        ReportWindow* w = ReportWindow::instance();
        w->showReport(longListing());
        TempAppData data;
        PdfTarget pdf(data.path(QStringLiteral("listing.pdf")));
        QVERIFY(w->PrintButton_Pressed());
        QVERIFY(pdf.pageCount() >= 5);
        const QString text = pdf.text();
        // The definition belongs to the page heading, so its count must equal the number of pages.
        // The pattern takes any run of blanks, because the two in the definition need not come
        // back from the PDF as two.
        QCOMPARE(text.count(QRegularExpression(QStringLiteral("Description:\\s+supplies"))), pdf.pageCount());
        // Exactly 300 means that no row was lost at a page break and none was printed on two
        // pages.
        QCOMPARE(text.count(QStringLiteral("Printer paper and toner cartridges")), 300);
        // The balance stands once in the whole printout and is not repeated with the headings.
        QCOMPARE(text.count(QStringLiteral("Balance:")), 1);
    }
};

// The class carries Q_OBJECT but is declared in a source file, so the moc output is included
// below, after the class it has to see.
KESTOL_TEST(ReportWindowTest)
#include "ReportWindowTest.moc"
