/*
 * Runs the balance sheet, the income statement and, in two tests, the trial balance through the
 * main window, and checks which windows are left and what they show. A test loads a book of
 * journal rows, sets the working year and queues an answer for the period dialog before it starts
 * the report, because the dialog is modal and holds up the call until it is answered. The result
 * is then read from the Financials window or from the notice shown in its place. The tests share
 * one LedgerWindow and one App, so init and cleanup separate one data row from the next.
 */
#include "ReportFixture.h"

#include "book/StatementFigures.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/ProgressWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>

namespace {
// Fields four to six are account, debit and credit; the last is the account's title. A bank row
// names just the account on the other side, so 5,000.00 credited to 301 is 5,000.00 into the bank.
// The literal figures below depend on these rows: cash is 5,000.00 - 1,200.00 + 300.00 = 4,100.00,
// and March closes with a net loss of 1,100.00 - 1,200.00 - 300.00 = -400.00. The folio row is in
// no statement.
const RowBook SmallBook{
    {"Cash", "1/5/2024", "Owner", "301", "", "5000.00", "Bank", "Capital"},
    {"Cash", "2/10/2024", "Rent", "601", "1200.00", "", "Bank", "Rent"},
    {"Sales", "2/29/2024", "Smith", "120", "800.00", "", "Sales", "Receivables"},
    {"Sales", "2/29/2024", "Smith", "401", "", "800.00", "Sales", "Sales"},
    {"Purchases", "3/2/2024", "Stock", "501", "300.00", "", "Purchases", "Cost of Sales"},
    {"Purchases", "3/2/2024", "Stock", "201", "", "300.00", "Purchases", "Payables"},
    {"General", "3/15/2024", "Truck", "150", "2000.00", "", "General", "Equipment"},
    {"General", "3/15/2024", "Truck", "210", "", "2000.00", "General", "Loan"},
    {"Retail", "3/19/2024", "Sale", "102", "300.00", "", "Cash", "Cash on Hand"},
    {"Retail", "3/19/2024", "Sale", "401", "", "300.00", "Cash", "Sales"},
    {"Cash", "3/20/2024", "Deposit", "102", "", "300.00", "Cash", "Cash on Hand"},
    {"Folios", "3/1/2024", "Job", "120", "50.00", "", "Folio", "Receivables"},
};

// Any name other than "balance sheet" runs the income statement, so a test with a third report has
// to branch before it calls this.
void runReport(LedgerWindow* main, const QString& which) {
    if (which == u"balance sheet")
        main->balanceSheet();
    else
        main->incomeStatement();
    spin();
}
} // namespace

// Each data row is a complete run: the queued answer is used up inside the report call, and the
// checks follow once spin() has returned.
class StatementRunTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Qt Test calls this before each data row, not just once per test function, so no row sees the
    // book another one loaded.
    void init() { freshBook(); }
    // Also runs after a failed check, which leaves the test function early. Dropping the queued
    // answers first keeps one that was not used from answering a dialog of the next test.
    void cleanup() {
        clearModalActions();
        closeAllButTheMainWindow();
        spin();
    }

    // Qt Test does not run slots ending in _data as tests. With no test called "reports", this one
    // serves as a shared table that other _data slots call.
    void reports_data() {
        QTest::addColumn<QString>("which");
        QTest::newRow("balance sheet") << "balance sheet";
        QTest::newRow("income statement") << "income statement";
    }

    void emptyBookGivesOnlyTheNotice_data() { reports_data(); }
    // No answer is queued here, because the empty book has to be noticed before the period dialog
    // opens.
    void emptyBookGivesOnlyTheNotice() {
        QFETCH(QString, which);
        ShownWindows shown;
        runReport(LedgerWindow::instance(), which);
        QVERIFY(FindMessage::existing() && FindMessage::existing()->isVisible());
        QCOMPARE(FindMessage::existing()->StaticText1->text(),
                 QStringLiteral("This file is new and no transactions have been added to it."));
        // The recorded names also catch a dialog that opened and closed again during the run,
        // which existing() could no longer tell.
        QVERIFY(!shown.names.contains(u"ReportDialog"));
        QVERIFY(!Financials::existing());
    }

    void cancelledDialogBuildsNothing_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("balance sheet, Cancel") << "balance sheet" << false;
        QTest::newRow("income statement, Cancel") << "income statement" << false;
        // The close box has to count as Cancel, not as an accepted period.
        QTest::newRow("income statement, close box") << "income statement" << true;
    }
    void cancelledDialogBuildsNothing() {
        QFETCH(QString, which);
        QFETCH(bool, closeBox);
        LedgerWindow* main = LedgerWindow::instance();
        loadBook(main, SmallBook);
        main->selectedYear = 2024;
        // The answer has to be queued before the report starts; once the modal dialog is up, this
        // function does not go on until it closes.
        if (closeBox)
            closeNextByCloseBox();
        else
            answerNext(QStringLiteral("Cancel"));
        runReport(main, which);
        // Zero pending actions proves that the dialog came up and took the answer. Without this
        // check the ones below would also pass if the report had never started.
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY(!Financials::existing());
        QVERIFY(!ReportDialog::existing());
        // At rest the array holds one empty string; it is not an empty list. A finished report
        // leaves the same state.
        QCOMPARE(main->reportArray, QStringList{QString()});
    }

    // One full run with the progress setting on: dialog, progress window, filled statement, then
    // everything but the statement closed again.
    void balanceSheetFillsTheWindow() {
        LedgerWindow* main = LedgerWindow::instance();
        App::instance()->progressFlag = true;
        loadBook(main, SmallBook);
        // The fields are separated by tabs, and just the first, the name, is expected in
        // EntityField.
        main->entityData = QStringLiteral("Acme Hardware\t1 Main St\tSpringfield");
        main->selectedYear = 2024;
        // Has to exist before the run, since the progress window is gone by the time the checks
        // are made.
        ShownWindows shown;
        answerPeriod(QStringLiteral("Mar"));
        main->balanceSheet();
        spin();

        Financials* f = Financials::existing();
        QVERIFY(f && f->isVisible());
        QCOMPARE(f->windowTitle(), QStringLiteral("Balance Sheet"));
        QCOMPARE(f->TheReport, QStringLiteral("Balance Sheet"));
        QCOMPARE(f->EntityField->text(), QStringLiteral("Acme Hardware"));
        // A month is headed by its last day, so "Mar" gives March 31.
        QCOMPARE(f->ReportName->text(), QStringLiteral("Balance Sheet:  March 31, 2024"));
        QCOMPARE(f->Statement->headings(), (QStringList{"Account", "Title", " ", " ", " "}));
        QCOMPARE(f->Statement->columnOffset(4), -35);
        const QStringList rows = statementRows(f);
        // The window has to show exactly the rows the figures code gives for the same book, month
        // and year. The two literal rows after it tie both to hand-worked amounts, so an error
        // common to both sides still shows.
        QCOMPARE(rows, joinedRows(balanceSheetOfLines(SmallBook, 3, 2024).rows));
        QVERIFY(rows.contains(u"101|Cash Account||$ 4,100.00"));
        // Payables 300.00 + loan 2,000.00 + capital 5,000.00 - net loss 400.00 = 6,900.00. The
        // assets come to the same: 4,100.00 cash, 800.00 receivables and 2,000.00 equipment, with
        // cash on hand back at zero after the deposit.
        QVERIFY(rows.contains(u"|Total Liabilities & Capital||$ 6,900.00"));

        // The progress window came up under the setting and is gone; so is the dialog.
        QCOMPARE(shown.progressText, QStringLiteral("Sorting transactions for the balance sheet report...|"
                                                    "Processing a total of 11 items.|22"));
        QVERIFY(!Progress::existing());
        QVERIFY(!ReportDialog::existing());
        QCOMPARE(main->reportArray, QStringList{QString()});
        QCOMPARE(main->selectedYear, 2024);
    }

    // Bank rows posted without a title (a file imported without its Title field) name
    // their accounts by the chart's titles; a row's own title still names its account.
    void reportsNameAccountsByTheChart_data() {
        QTest::addColumn<QString>("which");
        QTest::newRow("balance sheet") << "balance sheet";
        QTest::newRow("income statement") << "income statement";
        QTest::newRow("trial balance") << "trial balance";
    }
    // The rows for 301 and 601 have an empty title and must take the chart's. The row for 602 says
    // "Bank charges" while the chart says "Fees", so it shows which of the two wins.
    void reportsNameAccountsByTheChart() {
        QFETCH(QString, which);
        LedgerWindow* main = LedgerWindow::instance();
        for (const auto& [account, title] : {std::pair{"301", "Capital"}, {"601", "Rent"}, {"602", "Fees"}})
            main->book().chart->appendRow(ListRow{
                {QString::fromLatin1(account), QString::fromLatin1(title), QString(), QString()}, false});
        loadBook(main, RowBook{{"Cash", "1/5/2024", "Owner", "301", "", "5000.00", "Bank", ""},
                               {"Cash", "2/10/2024", "Rent", "601", "1200.00", "", "Bank", ""},
                               {"Cash", "2/11/2024", "Fee", "602", "5.00", "", "Bank", "Bank charges"}});
        main->selectedYear = 2024;
        answerPeriod(QStringLiteral("All"));
        // The trial balance is called directly because runReport would turn its name into an
        // income statement.
        if (which == u"trial balance")
            main->trialBalance();
        else
            runReport(main, which);
        spin();
        Financials* f = Financials::existing();
        QVERIFY(f);
        QStringList unnamed;
        QStringList named;
        for (const QString& row : statementRows(f)) {
            const QStringList cells = row.split(u'|');
            // Skips captions, totals, blank rows and the cash account, so that just the three
            // accounts under test are compared.
            if (cells.size() < 2 || !QStringList{"301", "601", "602"}.contains(cells.at(0))) continue;
            named.append(cells.at(0) + u' ' + cells.at(1));
        }
        // Sorted so that the comparison does not depend on where a report places its accounts.
        named.sort();
        // The income statement lists the two expense accounts, the balance sheet just capital, and
        // the trial balance all three.
        const QStringList expected =
            which == u"income statement" ? QStringList{"601 Rent", "602 Bank charges"}
            : which == u"balance sheet"  ? QStringList{"301 Capital"}
                                         : QStringList{"301 Capital", "601 Rent", "602 Bank charges"};
        QCOMPARE(named, expected);
    }

    // A stored book that holds bank rows on accounts of no class still gets a sheet that
    // balances: the bank counts every bank row, as the trial balance does, and the
    // accounts stand under their own caption among the assets, whole at the default and
    // the largest list text.
    void accountsOfNoClassShowInTheBalanceSheet_data() {
        QTest::addColumn<int>("points");
        QTest::newRow("default") << 0;
        QTest::newRow("largest") << 18;
    }
    void accountsOfNoClassShowInTheBalanceSheet() {
        QFETCH(int, points);
        LedgerWindow* main = LedgerWindow::instance();
        // The fourth tab-separated field sets the list's text size, as the font check at the end
        // confirms. With 0 points the settings stay untouched and the default size applies.
        if (points > 0) main->windowSettings = QStringLiteral("40\t40\t900\t%1").arg(points);
        RowBook book = SmallBook;
        // Neither "0500" nor "Misc" belongs to a class. The first is paid out of the bank and
        // shows as 88.01; the second, a deposit, is a credit and shows as (14.37).
        book.append({"Cash", "3/21/2024", "Check", "0500", "88.01", "", "Bank",
                     "Miscellaneous Payments Awaiting Their Proper Account"});
        book.append({"Cash", "3/22/2024", "Deposit", "Misc", "", "14.37", "Bank", "Misc"});
        // Hundreds of rows of long names and figures below zero.
        std::vector<QByteArray> texts;
        // The next loop hands out constData() pointers into these arrays, so all 600 are stored
        // before it starts, and the vector never has to grow while it is filled.
        texts.reserve(600);
        for (int i = 0; i < 300; ++i) {
            // The remainder spreads 300 rows over the 40 accounts 6000 to 6039, so each account
            // gathers seven or eight rows whose titles differ.
            texts.push_back(QByteArray::number(6000 + i % 40));
            texts.push_back(QByteArray("Northwest Regional Hardware Supplies ") + QByteArray::number(i));
        }
        // Odd rows pay out 1,234,567.89 and even rows bring in 1,234.56. The 150 payments come to
        // 185,185,183.50 against receipts of 185,184.00, which drives the bank far below zero.
        for (int i = 0; i < 300; ++i)
            book.append({"Cash", "3/10/2024", "Supplier", texts[std::size_t(2 * i)].constData(),
                         i % 2 ? "1234567.89" : "", i % 2 ? "" : "1234.56", "Bank",
                         texts[std::size_t(2 * i + 1)].constData()});
        loadBook(main, book);
        main->selectedYear = 2024;
        answerPeriod(QStringLiteral("Mar"));
        main->balanceSheet();
        spin();

        Financials* f = Financials::existing();
        QVERIFY(f && f->isVisible());
        const QStringList rows = statementRows(f);
        const BalanceSheet sheet = balanceSheetOfLines(book, 3, 2024);
        QCOMPARE(rows, joinedRows(sheet.rows));
        // Would fail if the bank counted the rows of the unclassed accounts while the accounts
        // themselves were missing from the sheet.
        QCOMPARE(sheet.totalAssets, sheet.liabilitiesAndCapital);
        QCOMPARE(sheet.unclassed, (QStringList{"0500", "Misc"}));
        const qsizetype caption = rows.indexOf(QStringLiteral("|Accounts of No Class"));
        // A missing caption gives -1, and a caption in the first row would have no assets above
        // it; both fail here.
        QVERIFY(caption > 0);
        QCOMPARE(rows.mid(caption + 1, 2),
                 (QStringList{"0500|Miscellaneous Payments Awaiting Their Proper Account||$ 88.01",
                              "Misc|Misc||$ (14.37)"}));
        // The total follows directly after the two accounts, with no subtotal row between them.
        QVERIFY(rows.at(caption + 3).startsWith(QStringLiteral("|Total Assets|")));
        if (points > 0) QCOMPARE(f->Statement->font().pointSize(), points);
    }

    // Covers January and February: revenue of 800.00 and rent of 1,200.00. The percentages are
    // shares of net revenue, so rent is 1,200 / 800 = 150% and the loss of 400.00 is (50.00%). The
    // March sale and stock purchase must stay out.
    void incomeStatementForTheYearToDate() {
        LedgerWindow* main = LedgerWindow::instance();
        loadBook(main, SmallBook);
        main->selectedYear = 2024;
        ShownWindows shown;
        // The second argument ticks year to date. The heading then ends on February 29, as 2024 is
        // a leap year.
        answerPeriod(QStringLiteral("Feb"), true);
        main->incomeStatement();
        spin();
        Financials* f = Financials::existing();
        QVERIFY(f && f->isVisible());
        QCOMPARE(f->windowTitle(), QStringLiteral("Income Statement"));
        QCOMPARE(f->TheReport, QStringLiteral("Income Statement"));
        QCOMPARE(f->ReportName->text(),
                 QStringLiteral("Income Statement for the year to date: Feb 29, 2024"));
        QCOMPARE(statementRows(f),
                 (QStringList{"", "401|Sales||$ 800.00|100.00%", "|Net Revenue||$ 800.00|100.00%", "",
                              "601|Rent|$ 1,200.00||150.00%", "|Total Expenses||$ 1,200.00|150.00%", "",
                              "|Net Income||$ (400.00)|(50.00%)"}));
        // The progress setting is off: no progress window.
        QVERIFY(!shown.names.contains(u"Progress"));
    }

    void workingYearComesFromTheBankJournal() {
        LedgerWindow* main = LedgerWindow::instance();
        loadBook(main, SmallBook);
        loadBook(main, {{"Cash", "6/1/2023", "Fee", "602", "5.00", "", "Bank", "Fees"}});
        // Zero means that no year is chosen, so the report has to find one. The bank row loaded
        // last is of 2023, and that year is taken although the rows loaded before it are of 2024.
        main->selectedYear = 0;
        answerPeriod(QStringLiteral("All"));
        main->incomeStatement();
        spin();
        QCOMPARE(Financials::existing()->ReportName->text(),
                 QStringLiteral("Income Statement: Year to Date Totals 2023"));
        // The year found serves this report alone and is not stored as the user's choice.
        QCOMPARE(main->selectedYear, 0);
    }

    // A new book's first entries give the period dialog their year, never "0", and the
    // report is of that year.
    void newBookShowsTheYearOfItsEntries() {
        // This book has no bank row at all, so the year has to come from its general journal.
        LedgerWindow* main = LedgerWindow::instance();
        loadBook(main, {{"General", "3/15/2024", "Truck", "150", "2000.00", "", "General", "Equipment"},
                        {"General", "3/15/2024", "Truck", "210", "", "2000.00", "General", "Loan"}});
        main->selectedYear = 0;
        QString seen;
        // The action runs inside trialBalance(), while the dialog is open, so it can read the year
        // on display and then accept the form unchanged. seen is captured by reference and
        // outlives that call.
        whenModal([&seen](QWidget* w) {
            auto* d = qobject_cast<ReportDialog*>(w);
            seen = d->windowTitle() + u'|' + d->ReportYear->text();
            click(w, QStringLiteral("ReportButton"));
        });
        main->trialBalance();
        spin();
        QCOMPARE(seen, QStringLiteral("Trial Balance|2024"));
        QVERIFY(Financials::existing());
        QVERIFY(Financials::existing()->ReportName->text().contains(QStringLiteral("2024")));
    }

    void yearArrowsChooseTheReportYear() {
        LedgerWindow* main = LedgerWindow::instance();
        loadBook(main, SmallBook);
        main->selectedYear = 2022;
        // The third argument steps the year forward twice, from 2022 to 2024. Unlike a year the
        // report finds by itself, one chosen with the arrows is kept in selectedYear.
        answerPeriod(QStringLiteral("All"), false, 2);
        main->balanceSheet();
        spin();
        QCOMPARE(main->selectedYear, 2024);
        QCOMPARE(Financials::existing()->ReportName->text(),
                 QStringLiteral("Balance Sheet:  December 31, 2024"));
    }

    void nothingSelectedIsNothingToReport_data() { reports_data(); }
    // Differs from the empty book: the dialog does open and is answered, and the run ends later
    // with ReportError. The progress setting is on to show that its window is closed on this way
    // out too.
    void nothingSelectedIsNothingToReport() {
        QFETCH(QString, which);
        LedgerWindow* main = LedgerWindow::instance();
        App::instance()->progressFlag = true;
        // Only folio rows: the book is not empty, but no statement line is selected.
        loadBook(main, {{"Folios", "3/1/2024", "Job", "120", "50.00", "", "Folio", "Receivables"}});
        main->selectedYear = 2024;
        answerPeriod(QStringLiteral("All"));
        runReport(main, which);
        QVERIFY(ReportError::existing() && ReportError::existing()->isVisible());
        QVERIFY(!Financials::existing());
        QVERIFY(!Progress::existing());
        QVERIFY(!ReportDialog::existing());
    }

    // The first run picks March and year to date. The second dialog must show neither: the period
    // is back to "All" and the year to date box is clear and disabled.
    void everyRunStartsFromTheDialogsForm() {
        LedgerWindow* main = LedgerWindow::instance();
        loadBook(main, SmallBook);
        main->selectedYear = 2024;
        answerPeriod(QStringLiteral("Mar"), true);
        main->incomeStatement();
        spin();
        QString seen;
        whenModal([&seen](QWidget* w) {
            auto* d = qobject_cast<ReportDialog*>(w);
            // The first arg() call fills %1 to %4 together; the next two fill %5 and %6 with the
            // check box states, which print as 0 or 1.
            seen = QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(d->windowTitle(), d->ReportName->text(), d->ReportYear->text(), d->TimePeriod)
                       .arg(d->YTDbox->isChecked())
                       .arg(d->YTDbox->isEnabled());
            click(w, QStringLiteral("Cancel"));
        });
        main->balanceSheet();
        spin();
        QCOMPARE(seen, QStringLiteral("Balance Sheet Balance Sheet Report 2024 All 0 0"));
    }
};

KESTOL_TEST(StatementRunTest)
#include "StatementRunTest.moc"
