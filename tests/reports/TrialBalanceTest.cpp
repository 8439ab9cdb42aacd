/*
 * Checks the trial balance first as plain figures and then as a report run from the main window.
 * TrialBalanceTest gives small books to trialBalanceFigures by two routes, sorted lines and the
 * journals of a filled Book, and expects the same title, rows and totals from both.
 * TrialBalanceRunTest queues an answer for the period dialog, starts the report and reads the
 * Financials window, since the dialog is modal and has to find its answer waiting. Amounts are
 * compared as printed text, so a change in number format fails here as well as a wrong sum.
 */
#include "ReportFixture.h"

#include "book/StatementFigures.h"
#include "ui/dialogs/Notices.h"

// Lets a whole book be a column of the test table, through addColumn and QFETCH. The macro has to
// stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(RowBook)

namespace {
// Capital and rent through the bank, a sale on account, a cash sale and its deposit, a
// cash-receipts line described "Deposit" that never reached the bank, and a bank row
// of the receipts whose description is not "Deposit".
const RowBook Shop{
    {"Cash", "1/5/2024", "Owner", "301", "", "5000.00", "Bank", "Capital"},
    {"Cash", "2/10/2024", "Rent", "601", "1200.00", "", "Bank", "Rent"},
    {"Sales", "2/29/2024", "Smith", "120", "800.00", "", "Sales", "Receivables"},
    {"Sales", "2/29/2024", "Smith", "401", "", "800.00", "Sales", "Sales"},
    {"Retail", "3/19/2024", "Sale", "102", "300.00", "", "Cash", "Cash on Hand"},
    {"Retail", "3/19/2024", "Sale", "401", "", "300.00", "Cash", "Sales"},
    {"Cash", "3/20/2024", "Deposit", "102", "", "300.00", "Cash", "Cash on Hand"},
    {"Retail", "3/21/2024", "Deposit", "102", "50.00", "", "Cash", "Cash on Hand"},
    {"Retail", "3/21/2024", "Deposit", "401", "", "50.00", "Cash", "Sales"},
    {"Cash", "3/22/2024", "Receipts", "102", "", "40.00", "Cash", "Cash on Hand"},
    {"Folios", "3/1/2024", "Job", "120", "50.00", "", "Folio", "Receivables"},
};

// An opening entry at the end of 2023 and a bank fee in January 2024.
const RowBook YearEnd{
    {"General", "12/31/2023", "Opening", "150", "100.00", "", "General", "Equipment"},
    {"General", "12/31/2023", "Opening", "301", "", "100.00", "General", "Capital"},
    {"Cash", "1/2/2024", "Fee", "602", "5.00", "", "Bank", "Fees"},
};

// The cash account has a row even when no bank line falls in the period, so several expected
// listings begin with this one.
const QString NoCash = QStringLiteral("101|Cash Account|$ 0.00|$ 0.00|$ 0.00");

// Passes the bank's lines apart from those of the other journals. A bank line names just the other
// account, and its counterpart on 101 has to be worked out; the other journals already hold both
// sides.
TrialBalance figuresOf(const RowBook& book, int month, bool ytd, int year) {
    return trialBalanceFigures(sortLinesOf(book, true), sortLinesOf(book, false),
                               TrialPeriod{month, ytd, year}, QStringLiteral("$ "));
}
} // namespace

// No window is needed here: both routes work on data alone, so a failure points at the figures and
// not at the dialog or the list.
class TrialBalanceTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Each row is a book, a period and the full expected listing. The cash row comes first and the
    // totals last, and an account without a line in the period has no row.
    void figures_data() {
        QTest::addColumn<RowBook>("book");
        QTest::addColumn<int>("month"); // 0 for "All"
        QTest::addColumn<bool>("ytd");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("rows");

        // Every bank row has its counterpart on 101; the retail "Deposit" has none.
        QTest::newRow("all dated lines")
            << Shop << 0 << false << 2024 << "Trial Balance from 1/5/2024 to 3/22/2024"
            << QStringList{"101|Cash Account|$ 5,340.00|$ 1,200.00|$ 4,140.00",
                           "102|Cash on Hand|$ 350.00|$ 340.00|$ 10.00",
                           "120|Receivables|$ 800.00|$ 0.00|$ 800.00",
                           "301|Capital|$ 0.00|$ 5,000.00|$ (5,000.00)",
                           "401|Sales|$ 0.00|$ 1,150.00|$ (1,150.00)",
                           "601|Rent|$ 1,200.00|$ 0.00|$ 1,200.00",
                           "|Total Debits & Credits|$ 7,690.00|$ 7,690.00|$ 0.00"};
        // The March bank lines are the 300.00 deposit and the 40.00 of receipts, so 101 is debited
        // 340.00. The retail line described "Deposit" adds 50.00 to 102 but nothing to 101,
        // because it is not a bank row.
        QTest::newRow("one month") << Shop << 3 << false << 2024 << "Trial Balance:  March 2024"
                                   << QStringList{"101|Cash Account|$ 340.00|$ 0.00|$ 340.00",
                                                  "102|Cash on Hand|$ 350.00|$ 340.00|$ 10.00",
                                                  "401|Sales|$ 0.00|$ 350.00|$ (350.00)",
                                                  "|Total Debits & Credits|$ 690.00|$ 690.00|$ 0.00"};
        // The period has to include February 29 itself: the 800.00 sale is dated that day and
        // would be lost if the month were taken to end on the 28th.
        QTest::newRow("year to date, to a leap day")
            << Shop << 2 << true << 2024 << "Trial Balance for the year to date: Feb 29, 2024"
            << QStringList{"101|Cash Account|$ 5,000.00|$ 1,200.00|$ 3,800.00",
                           "120|Receivables|$ 800.00|$ 0.00|$ 800.00",
                           "301|Capital|$ 0.00|$ 5,000.00|$ (5,000.00)",
                           "401|Sales|$ 0.00|$ 800.00|$ (800.00)",
                           "601|Rent|$ 1,200.00|$ 0.00|$ 1,200.00",
                           "|Total Debits & Credits|$ 7,000.00|$ 7,000.00|$ 0.00"};
        // A month names its own period, so this is still a report, with zero totals, and not a
        // case of nothing to report.
        QTest::newRow("a month without lines lists zeros")
            << Shop << 4 << false << 2024 << "Trial Balance:  April 2024"
            << QStringList{NoCash, "|Total Debits & Credits|$ 0.00|$ 0.00|$ 0.00"};
        // Shop has March lines, but of 2024. Matching on the month alone would list them here.
        QTest::newRow("the same month of another year is not taken")
            << Shop << 3 << false << 2023 << "Trial Balance:  March 2023"
            << QStringList{NoCash, "|Total Debits & Credits|$ 0.00|$ 0.00|$ 0.00"};
        // The opening entry is dated on the last day of the period and must count, while the bank
        // fee two days later must not.
        QTest::newRow("December ends on the 31st")
            << YearEnd << 12 << true << 2023 << "Trial Balance for the year to date: Dec 31, 2023"
            << QStringList{NoCash, "150|Equipment|$ 100.00|$ 0.00|$ 100.00",
                           "301|Capital|$ 0.00|$ 100.00|$ (100.00)",
                           "|Total Debits & Credits|$ 100.00|$ 100.00|$ 0.00"};
        // The December entry is not carried forward: 150 and 301 are absent and just the January
        // fee of 5.00 is listed.
        QTest::newRow("year to date starts in January")
            << YearEnd << 1 << true << 2024 << "Trial Balance for the year to date: Jan 31, 2024"
            << QStringList{"101|Cash Account|$ 0.00|$ 5.00|$ (5.00)", "602|Fees|$ 5.00|$ 0.00|$ 5.00",
                           "|Total Debits & Credits|$ 5.00|$ 5.00|$ 0.00"};
        // The year passed is 2024, yet the 2023 entry is listed: "All" ignores the year and takes
        // its period from the first and last dated lines.
        QTest::newRow("all runs across the year end")
            << YearEnd << 0 << false << 2024 << "Trial Balance from 12/31/2023 to 1/2/2024"
            << QStringList{"101|Cash Account|$ 0.00|$ 5.00|$ (5.00)",
                           "150|Equipment|$ 100.00|$ 0.00|$ 100.00", "301|Capital|$ 0.00|$ 100.00|$ (100.00)",
                           "602|Fees|$ 5.00|$ 0.00|$ 5.00",
                           "|Total Debits & Credits|$ 105.00|$ 105.00|$ 0.00"};
        // "soon" and an empty date both count as undated. The 9.00 bank line is missing from 101
        // as well as from 210, so the totals still agree, and the one dated line is both start and
        // end of the period.
        QTest::newRow("undated lines are left out")
            << RowBook{{"General", "soon", "Memo", "150", "7.00", "", "General", "Equipment"},
                       {"Cash", "5/1/2024", "Loan", "210", "", "70.00", "Bank", "Loan"},
                       {"Cash", "", "Loan", "210", "", "9.00", "Bank", "Loan"}}
            << 0 << false << 2024 << "Trial Balance from 5/1/2024 to 5/1/2024"
            << QStringList{"101|Cash Account|$ 70.00|$ 0.00|$ 70.00", "210|Loan|$ 0.00|$ 70.00|$ (70.00)",
                           "|Total Debits & Credits|$ 70.00|$ 70.00|$ 0.00"};
        // A line posted to 101 in another journal is the bank's: it counts in the one
        // "Cash Account" row, never in a second 101 row.
        QTest::newRow("101 and 1010 apart; the first line's title; 101 posted elsewhere")
            << RowBook{{"General", "6/1/2024", "Move", "1010", "20.00", "", "General", "Deposits Held"},
                       {"General", "6/1/2024", "Move", "101", "", "20.00", "General", "Bank"},
                       {"General", "6/2/2024", "Move", "1010", "", "5.00", "General", "Other Title"},
                       {"General", "6/2/2024", "Move", "401", "5.00", "", "General", "Sales"}}
            << 6 << false << 2024 << "Trial Balance:  June 2024"
            << QStringList{"101|Cash Account|$ 0.00|$ 20.00|$ (20.00)",
                           "1010|Deposits Held|$ 20.00|$ 5.00|$ 15.00", "401|Sales|$ 5.00|$ 0.00|$ 5.00",
                           "|Total Debits & Credits|$ 25.00|$ 25.00|$ 0.00"};
        // The empty account is kept apart from 120 and sorted ahead of it, but still comes after
        // the cash row. Dropping it would leave the credit of 3.00 without its debit.
        QTest::newRow("lines without an account keep a row of their own")
            << RowBook{{"General", "7/1/2024", "Odd", "", "3.00", "", "General", "None"},
                       {"General", "7/1/2024", "Odd", "120", "", "3.00", "General", "Receivables"}}
            << 7 << false << 2024 << "Trial Balance:  July 2024"
            << QStringList{NoCash, "|None|$ 3.00|$ 0.00|$ 3.00", "120|Receivables|$ 0.00|$ 3.00|$ (3.00)",
                           "|Total Debits & Credits|$ 3.00|$ 3.00|$ 0.00"};
    }
    // Runs a table row through both ways of computing the report, and expects them to agree in
    // text, in total debits and in the number of lines selected.
    void figures() {
        QFETCH(RowBook, book);
        QFETCH(int, month);
        QFETCH(bool, ytd);
        QFETCH(int, year);
        QFETCH(QString, title);
        QFETCH(QStringList, rows);
        const TrialBalance trial = figuresOf(book, month, ytd, year);
        QVERIFY(!trial.nothingToReport());
        QCOMPARE(trial.title, title);
        QCOMPARE(joinedRows(trial.rows), rows);
        // Holds for each book in the table because its dated entries balance once the bank's
        // counterpart is added.
        QCOMPARE(trial.totalDebits, trial.totalCredits);

        // The same book's journals summed in one pass give the same report.
        Book b;
        // Fills real journals from the same rows, so the second result rests on the Book's own
        // data and not on lines sorted beforehand.
        fillBook(b, book);
        const TrialBalance fromRows =
            trialBalanceFigures(*b.Cash, {b.Sales, b.General, b.Purchases, b.Retail},
                                TrialPeriod{month, ytd, year}, QStringLiteral("$ "));
        QCOMPARE(fromRows.title, title);
        QCOMPARE(joinedRows(fromRows.rows), rows);
        QCOMPARE(fromRows.totalDebits, trial.totalDebits);
        QCOMPARE(fromRows.selectedLines, trial.selectedLines);
    }

    // With "All" the period runs from the first dated line to the last, so without a dated line
    // there is no period and nothing to report. An empty book ends the same way.
    void allWithoutADatedLineHasNothingToReport() {
        const RowBook undated{{"General", "later", "Memo", "150", "7.00", "", "General", "Equipment"}};
        QVERIFY(figuresOf(undated, 0, false, 2024).nothingToReport());
        QVERIFY(figuresOf(RowBook{}, 0, false, 2024).nothingToReport());
        // A month always has its period.
        QVERIFY(!figuresOf(undated, 5, false, 2024).nothingToReport());
    }
};

// The report run from the Report menu on the main window's journals.
class TrialBalanceRunTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The tests below load their own rows, so each has to start on a book without those of the one
    // before.
    void init() { freshBook(); }
    void cleanup() {
        clearModalActions();
        // Two tests turn the setting on. It is switched off here and not at their end, because a
        // failed check leaves the test function before its last lines.
        App::instance()->progressFlag = false;
        closeAllButTheMainWindow();
        spin();
    }

    // The one test that starts from the menu's action name; the others call trialBalance()
    // directly. The rows expected are those of the "one month" figures above.
    void monthListing() {
        LedgerWindow* main = LedgerWindow::instance();
        loadBook(main, Shop);
        main->selectedYear = 2024;
        App::instance()->progressFlag = true;
        ShownWindows shown;
        answerPeriod(QStringLiteral("Mar"));
        QVERIFY(main->handleMenu(QStringLiteral("ReportTrialBalance")));
        spin();
        QCOMPARE(pendingModalActions(), 0);
        Financials* f = Financials::existing();
        QVERIFY(f && f->isVisible());
        QCOMPARE(f->windowTitle(), QStringLiteral("Trial Balance"));
        QCOMPARE(f->TheReport, QStringLiteral("Trial Balance"));
        QCOMPARE(f->Statement->headings(), (QStringList{"Account", "Title", "Debits", "Credits", "Balance"}));
        QCOMPARE(f->ReportName->text(), QStringLiteral("Trial Balance:  March 2024"));
        QCOMPARE(statementRows(f), (QStringList{"101|Cash Account|$ 340.00|$ 0.00|$ 340.00",
                                                "102|Cash on Hand|$ 350.00|$ 340.00|$ 10.00",
                                                "401|Sales|$ 0.00|$ 350.00|$ (350.00)",
                                                "|Total Debits & Credits|$ 690.00|$ 690.00|$ 0.00"}));
        // Ten is Shop's eleven rows less the folio row. The count covers the whole book, although
        // just six of those lines fall in March.
        QCOMPARE(
            shown.progressText,
            QStringLiteral("Sorting transactions for the trial balance report...|Processing a total of 10 "
                           "items.|20"));
        QVERIFY(!Progress::existing());
        QVERIFY(!ReportDialog::existing());
        QCOMPARE(main->reportArray, QStringList{QString()});
    }

    // "All" over rows that carry no date: nothing to report, and every window of the
    // run is closed.
    void allWithoutADatedRow() {
        // The book is not empty, so the dialog still opens and takes its answer; the run stops
        // afterwards, when no date is found to start or end the period.
        LedgerWindow* main = LedgerWindow::instance();
        loadBook(main, RowBook{{"Cash", "", "Loan", "210", "", "9.00", "Bank", "Loan"}});
        App::instance()->progressFlag = true;
        answerPeriod(QStringLiteral("All"));
        main->trialBalance();
        spin();
        QVERIFY(ReportError::existing() && ReportError::existing()->isVisible());
        QVERIFY(!Financials::existing());
        QVERIFY(!Progress::existing());
        QVERIFY(!ReportDialog::existing());
    }

    // Long titles and large amounts show whole: each column is as wide as its widest
    // text, and an amount's digits after the point fit right of where the point stands.
    void rowsShowWhole() {
        // The 98,765,432.10 stands as a debit and as a credit, so the balance column also has to
        // hold it in parentheses, the widest form an amount takes here.
        LedgerWindow* main = LedgerWindow::instance();
        loadBook(main,
                 RowBook{{"General", "5/1/2024", "Move", "120", "98765432.10", "", "General",
                          "Receivables from Customers of the Northern and Western Regions"},
                         {"General", "5/1/2024", "Move", "130", "", "98765432.10", "General", "Prepaid"}});
        main->selectedYear = 2024;
        answerPeriod(QStringLiteral("May"));
        main->trialBalance();
        spin();
        StatementList* list = Financials::instance()->Statement;
        // Measured in the list's own font, since the widths have to fit the text as it is drawn
        // there.
        const QFontMetrics fm(list->font());
        for (int r = 0; r < list->rowCount(); ++r)
            for (int c = 0; c < 5; ++c) {
                // The width must exceed the text and not merely equal it. Just the title column is
                // excused, and that only while the window is as wide as the screen; an amount cut
                // short could be misread.
                const QString text = list->cell(r, c);
                // A title gives way only where the screen has no more room.
                QVERIFY2((c == 1 && asWideAsTheScreen(Financials::instance())) ||
                             list->columnWidth(c) > fm.horizontalAdvance(text),
                         qPrintable(text));
                // The decimal offset is negative, so its negation is the room to the right of the
                // point. For a negative balance that room has to take ".10)", closing parenthesis
                // included.
                if (c >= 2)
                    QVERIFY2(-list->decimalOffset(c) > fm.horizontalAdvance(text.mid(text.lastIndexOf(u'.'))),
                             qPrintable(text));
            }
    }

    // Cancelling a second run must neither close the window of the first nor change its rows.
    void cancelLeavesTheEarlierReport() {
        LedgerWindow* main = LedgerWindow::instance();
        loadBook(main, Shop);
        main->selectedYear = 2024;
        answerPeriod(QStringLiteral("All"));
        main->trialBalance();
        spin();
        const QStringList before = statementRows(Financials::instance());
        // Six accounts and the totals row. Without this check two empty listings would compare as
        // equal further down.
        QCOMPARE(before.size(), 7);
        answerNext(QStringLiteral("Cancel"));
        main->trialBalance();
        spin();
        // Shows that the second dialog did open and was cancelled, so the unchanged rows are not
        // due to a report that never started.
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(statementRows(Financials::instance()), before);
        QVERIFY(!ReportDialog::existing());
    }
};

KESTOL_TEST(TrialBalanceTest)
KESTOL_TEST(TrialBalanceRunTest)
#include "TrialBalanceTest.moc"
