/*
 * Checks the budget report from journal rows to printed cells, comparing text with figures worked
 * by hand. A test lists its rows as text, SmallBook puts them in a fresh Book, and dynamicBudget
 * turns the journals into report rows, which described() or layout() reduce to strings. The
 * variances test goes without a book and feeds one BudgetRow straight to setVariances. Qt Test
 * calls each function ending in _data before the test of the same name, which then runs once per
 * table row. The tests share constant rows but no book, so they can run in any order.
 */
#include "book/DynamicBudget.h"

#include "book/Book.h"
#include "book/DateText.h"
#include "book/Journal.h"
#include "support/BookRows.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {
// One journal row: its journal, date, account, debit, credit and title.
struct Row {
    // The text pointers are not owned: a Row is usable as long as the texts it points to live.
    // String literals always do; blocks() builds account numbers at run time and has to keep them
    // itself.
    const char* journal; // "Cash", "Sales", "General", "Purchases", "Retail", "Folios"
    // Month/day/year. Some tests put "someday" or an empty text here on purpose, to show that a
    // row without a readable date is passed over.
    const char* date;
    const char* account;
    // Amounts are decimal text without a currency sign, and the side a row does not use is an
    // empty text.
    const char* debit;
    const char* credit;
    // The defaults let a row stop after its credit. They work because title and ref come last in
    // the struct, so a new field belongs after them or every row list shifts.
    const char* title = "";
    // The reference decides between rows of one account and date when the title is chosen. Rows
    // that leave it out all share "R1", so a test of that order has to give its own.
    const char* ref = "R1";
};
using Rows = QList<Row>;

// Owns the book behind a report, so a test can go from rows to report in one expression.
struct SmallBook {
    Book book;
    // Each text is converted to a QString of its own, so the Row pointers need to be valid only
    // until the constructor returns.
    explicit SmallBook(const Rows& rows) {
        for (const Row& r : rows)
            putAmountRow(book, QString::fromLatin1(r.journal), QString::fromLatin1(r.date),
                         QString::fromLatin1(r.account), QString::fromLatin1(r.debit),
                         QString::fromLatin1(r.credit), QString::fromLatin1(r.title),
                         QString::fromLatin1(r.ref));
    }
    // The Cash journal goes in by itself because its rows alone fix the report's months; the four
    // in the list add figures within those months. Folios is not handed over, which is why the
    // 999.00 folio row of FiveAccounts changes nothing. Each call works the report out anew.
    DynamicBudget report() const {
        return dynamicBudget(*book.Cash, {book.Sales, book.General, book.Purchases, book.Retail});
    }
};

// A row as its cells joined by "|", trailing empty cells dropped; amounts without the
// currency prefix.
QStringList described(const DynamicBudget& report, const QString& currency = QString()) {
    QStringList out;
    // Takes each row by value, since the loop below shortens it.
    for (QStringList cells : report.cells(currency)) {
        // Only the end is trimmed, so gaps inside a row still show: a row with an account, no
        // title, no budget figures and an actual of 500.00 reads "401||||||500.00". A blank row
        // loses all its cells and becomes "".
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        out.append(cells.join(u'|'));
    }
    return out;
}

// The titles of the rows, "" for a blank row: the layout of the statement.
QStringList layout(const DynamicBudget& report) {
    QStringList out;
    // An account row gives its number and not its title, so the expected layouts do not depend on
    // titles. Closing rows have no account and give their title.
    for (const BudgetRow& row : report.rows)
        out.append(row.kind == BudgetRow::Kind::Account ? row.account : row.title);
    return out;
}

// Income, cost of goods, expenses and other income from January to March 2024; the report
// month is March and January and February are the two months before it. Worked by hand:
// the net revenue before March is 2,200.00 and in March 1,300.00, so each adjusted budget
// is the earlier total times 13/22.
const Rows FiveAccounts{
    {"Sales", "1/10/2024", "401", "", "1000.00", "Sales"},
    {"Sales", "1/10/2024", "120", "1000.00", ""},
    {"Sales", "2/10/2024", "401", "", "1000.00", "Sales"},
    {"Sales", "3/10/2024", "401", "", "1200.00", "Sales"},
    {"Cash", "1/15/2024", "402", "", "200.00", "Service Fees"},
    {"Cash", "3/20/2024", "402", "", "100.00", "Service Fees"},
    {"Purchases", "2/5/2024", "501", "600.00", "", "Purchases"},
    {"Purchases", "3/5/2024", "501", "400.00", "", "Purchases"},
    {"Cash", "1/31/2024", "601", "500.00", "", "Rent"},
    {"Cash", "2/29/2024", "601", "500.00", "", "Rent"},
    {"Cash", "3/25/2024", "601", "260.00", "", "Rent"},
    {"General", "2/15/2024", "801", "", "30.00", "Interest Income"},
    {"General", "3/15/2024", "801", "10.00", "", "Interest Income"},
    {"Folios", "3/1/2024", "401", "", "999.00", "Folio rows take no part"},
};

// The columns are account, title, budget, volume, adjusted budget, efficiency and actual. For 501
// the earlier 600.00 over 2 months is 300.00; 600.00 x 13/22 is 354.55, so volume is 54.55, and
// 400.00 - 354.55 leaves 45.45 of efficiency. Closing rows work on the rounded figures: the
// operating income's adjusted budget is 945.45 - 590.91 = 354.54.
const QStringList FiveAccountsRows{
    "",
    "401|Sales|1,000.00|200.00|1,200.00|0.00|1,200.00",
    "402|Service Fees|100.00|0.00|100.00|0.00|100.00",
    "|Net Revenue|1,100.00|200.00|1,300.00|0.00|1,300.00",
    "",
    "501|Purchases|300.00|54.55|354.55|45.45|400.00",
    "|Cost of Goods Sold|300.00|54.55|354.55|45.45|400.00",
    "",
    "|Gross Margin|800.00|145.45|945.45|(45.45)|900.00",
    "",
    "601|Rent|500.00|90.91|590.91|(330.91)|260.00",
    "|Operating Expenses|500.00|90.91|590.91|(330.91)|260.00",
    "",
    "|Operating Income|300.00|54.54|354.54|285.46|640.00",
    "",
    "801|Interest Income|15.00|2.73|17.73|(27.73)|(10.00)",
    "|Other Income & Expenses|15.00|2.73|17.73|(27.73)|(10.00)",
    "",
    "|Net Income|315.00|57.27|372.27|257.73|630.00",
};
} // namespace

// Lets Rows be a column type of the test tables. The macro specialises a template of Qt's and has
// to stand in the global namespace, hence its place after the unnamed one closes.
Q_DECLARE_METATYPE(Rows)

class DynamicBudgetTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // month is the first day of the expected report month, the month of the latest Cash row that
    // counts. monthCount is the number of calendar months from the earliest such row's month up to
    // the report month, which is itself left out. An empty month stands for a book with nothing to
    // report.
    void reportMonthFromTheBankJournal_data() {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("month");
        QTest::addColumn<int>("monthCount");
        QTest::newRow("two months before")
            << Rows{{"Cash", "1/5/2024", "401", "", "10.00"}, {"Cash", "3/15/2024", "601", "5.00", ""}}
            << "3/1/2024" << 2;
        // The later row is listed first, so the result cannot rest on the order of entry.
        // November, December and January make 3.
        QTest::newRow("across the year's turn")
            << Rows{{"Cash", "2/3/2024", "601", "5.00", ""}, {"Cash", "11/20/2023", "401", "", "10.00"}}
            << "2/1/2024" << 3;
        // Years have to enter the count: 2 x 12 months, less 3 from May back to February, is 21.
        QTest::newRow("two years and more")
            << Rows{{"Cash", "5/10/2022", "401", "", "10.00"}, {"Cash", "2/1/2024", "601", "5.00", ""}}
            << "2/1/2024" << 21;
        // Months are counted by the calendar and not by days: from March 31 to March 1 is less
        // than a year, yet it counts 12.
        QTest::newRow("a whole year")
            << Rows{{"Cash", "3/31/2023", "701", "5.00", ""}, {"Cash", "3/1/2024", "901", "5.00", ""}}
            << "3/1/2024" << 12;
        QTest::newRow("one month only")
            << Rows{{"Cash", "3/2/2024", "401", "", "10.00"}, {"Cash", "3/30/2024", "401", "", "10.00"}}
            << "3/1/2024" << 0;
        // Accounts 101, 301 and 299 run on to August, but the one row of 401 keeps the report
        // month in January.
        QTest::newRow("balance sheet rows do not count") << Rows{{"Cash", "1/2/2024", "401", "", "10.00"},
                                                                 {"Cash", "6/1/2024", "101", "5.00", ""},
                                                                 {"Cash", "7/1/2024", "301", "", "5.00"},
                                                                 {"Cash", "8/1/2024", "299", "5.00", ""}}
                                                         << "1/1/2024" << 0;
        // Each later or unreadable row fails in one way: X401 and the empty account have good
        // dates, while the two rows of 501 have a good account and no readable date. None of them
        // may move the month from January.
        QTest::newRow("letters, no account, no date") << Rows{{"Cash", "1/15/2024", "601", "5.00", ""},
                                                              {"Cash", "4/1/2024", "X401", "", "1.00"},
                                                              {"Cash", "5/1/2024", "", "", "1.00"},
                                                              {"Cash", "someday", "501", "1.00", ""},
                                                              {"Cash", "", "501", "1.00", ""}}
                                                      << "1/1/2024" << 0;
        // The other journals reach as far as December, and the report month stays February. The
        // earliest Cash row comes last in the list and still makes January count.
        QTest::newRow("other journals' later rows do not count")
            << Rows{{"Cash", "2/3/2024", "401", "", "10.00"},      {"Sales", "9/1/2024", "401", "", "99.00"},
                    {"General", "10/1/2024", "601", "9.00", ""},   {"Retail", "11/1/2024", "401", "", "1.00"},
                    {"Purchases", "12/1/2024", "501", "1.00", ""}, {"Cash", "1/9/2024", "601", "1.00", ""}}
            << "2/1/2024" << 1;
        // Longer account numbers count as well: 5100 moves the report month from February to
        // April, with February and March before it.
        QTest::newRow("a later bank row of 5100 does")
            << Rows{{"Cash", "2/3/2024", "401", "", "10.00"}, {"Cash", "4/30/2024", "5100", "1.00", ""}}
            << "4/1/2024" << 2;
        // Sales does hold a revenue row of 401, but without an income statement row in Cash there
        // is no month to report on.
        QTest::newRow("no income statement row in the bank journal")
            << Rows{{"Cash", "2/3/2024", "120", "", "10.00"}, {"Sales", "2/3/2024", "401", "", "10.00"}} << ""
            << 0;
        QTest::newRow("empty book") << Rows{} << "" << 0;
    }
    void reportMonthFromTheBankJournal() {
        QFETCH(Rows, rows);
        QFETCH(QString, month);
        QFETCH(int, monthCount);
        const SmallBook b(rows);
        const DynamicBudget report = b.report();
        // The empty month text doubles as the expected flag, and the next line then expects
        // shortDate to give an empty text for the report's unset month.
        QCOMPARE(report.nothingToReport(), month.isEmpty());
        QCOMPARE(shortDate(report.monthStart), month);
        QCOMPARE(report.monthCount, monthCount);
        // budgetMonth, asked directly with the Cash journal, has to agree with what the whole
        // report found.
        QCOMPARE(budgetMonth(*b.book.Cash).monthCount, monthCount);
        // With nothing to report even the closing rows are left out; no Net Income of zero
        // appears.
        if (report.nothingToReport()) QVERIFY(report.rows.isEmpty());
    }

    // The name has two spaces after the colon, and the month is written out in full with its year.
    void reportNameCarriesTheMonth() {
        const SmallBook b(FiveAccounts);
        QCOMPARE(b.report().reportName, QStringLiteral("Dynamic Budget Report:  March 2024"));
        // The last day of a year must still give its own month and year and not slip into January.
        const SmallBook december(Rows{{"Cash", "12/31/2025", "401", "", "1.00"}});
        QCOMPARE(december.report().reportName, QStringLiteral("Dynamic Budget Report:  December 2025"));
    }

    // Each row gives the inputs of one setVariances call and the last five cells it should yield:
    // budget, volume, adjusted budget, efficiency and actual. past is the total of the earlier
    // months, not a monthly average.
    void variances_data() {
        QTest::addColumn<bool>("revenue");
        QTest::addColumn<QString>("past");
        QTest::addColumn<QString>("actual");
        QTest::addColumn<int>("monthCount");
        // The ratio is the report month's revenue over the earlier months'.
        QTest::addColumn<QString>("revenueActual");
        // The divisor of the ratio: the earlier months' revenue in total. A zero here means there
        // is no ratio at all.
        QTest::addColumn<QString>("revenueBudget");
        QTest::addColumn<QString>("cells");
        // A revenue row is adjusted to its own actual and ignores the ratio: 3000.00 x 1/4 would
        // be 750.00, but 1,500.00 is shown. Its efficiency is therefore zero, and the whole change
        // from 1,000.00 is volume.
        QTest::newRow("revenue") << true << "3000.00"
                                 << "1500.00" << 3 << "1.00"
                                 << "4.00"
                                 << "$ 1,000.00|$ 500.00|$ 1,500.00|$ 0.00|$ 1,500.00";
        // 600.00 over 3 months is 200.00 and 600.00 x 1/2 is 300.00, so volume is 100.00. The
        // actual 320.00 is 20.00 above the adjusted budget.
        QTest::newRow("cost") << false << "600.00"
                              << "320.00" << 3 << "1.00"
                              << "2.00"
                              << "$ 200.00|$ 100.00|$ 300.00|$ 20.00|$ 320.00";
        // Volume comes from the figures as shown: 100.00 / 3 is 33.33, and 50.00 - 33.33 is 16.67,
        // so the printed row adds up.
        QTest::newRow("rounded to the cent first") << false << "100.00"
                                                   << "50.00" << 3 << "1.00"
                                                   << "2.00"
                                                   << "$ 33.33|$ 16.67|$ 50.00|$ 0.00|$ 50.00";
        // Spending less than the adjusted budget gives a negative efficiency, 280.00 - 300.00,
        // shown in parentheses after the currency prefix.
        QTest::newRow("under the adjusted budget") << false << "600.00"
                                                   << "280.00" << 3 << "1.00"
                                                   << "2.00"
                                                   << "$ 200.00|$ 100.00|$ 300.00|$ (20.00)|$ 280.00";
        // Signs carry through: -90.00 / 2 is -45.00, -90.00 x 3/2 is -135.00, and -10.00 less
        // -135.00 is a positive 125.00.
        QTest::newRow("negative budget") << false << "-90.00"
                                         << "-10.00" << 2 << "3.00"
                                         << "2.00"
                                         << "$ (45.00)|$ (90.00)|$ (135.00)|$ 125.00|$ (10.00)";
        // 0.03 / 2 is 0.015, an exact half cent, and has to become 0.02. The adjusted budget is
        // 0.03 x 1, which leaves 0.01 of volume.
        QTest::newRow("half a cent away from zero") << false << "0.03"
                                                    << "0.00" << 2 << "1.00"
                                                    << "1.00"
                                                    << "$ 0.02|$ 0.01|$ 0.03|$ (0.03)|$ 0.00";
        // 8.65 at 63 / 1000 is 0.54495: rounded once, 0.54; a step to the ten-thousandth
        // first made it 0.5450 and then 0.55.
        QTest::newRow("adjusted figure rounded once") << false << "8.65"
                                                      << "0.54" << 1 << "63.00"
                                                      << "1000.00"
                                                      << "$ 8.65|$ (8.11)|$ 0.54|$ 0.00|$ 0.54";
        // A third is no finite decimal: 100.00 x 1/3 is 33.333..., 33.33.
        QTest::newRow("ratio with no finite decimal") << false << "100.00"
                                                      << "33.33" << 1 << "1.00"
                                                      << "3.00"
                                                      << "$ 100.00|$ (66.67)|$ 33.33|$ 0.00|$ 33.33";
        // Without an earlier month there is nothing to divide by, so the four budget cells stay
        // empty and the actual stands alone.
        QTest::newRow("no month before") << false << "0.00"
                                         << "320.00" << 0 << "1.00"
                                         << "2.00"
                                         << "||||$ 320.00";
        // The row has 500.00 over 3 months, so a budget could be worked out; it is still left
        // empty, because the budget figures appear together or not at all. This holds for a
        // revenue row too, although it does not use the ratio.
        QTest::newRow("no earlier revenue") << true << "500.00"
                                            << "320.00" << 3 << "0.00"
                                            << "0.00"
                                            << "||||$ 320.00";
        // A revenue of 100.00 over zero must give empty cells and not an infinite figure. The
        // actual is shown even when negative.
        QTest::newRow("no finite ratio") << false << "500.00"
                                         << "-320.00" << 3 << "100.00"
                                         << "0.00"
                                         << "||||$ (320.00)";
    }
    void variances() {
        QFETCH(bool, revenue);
        QFETCH(QString, past);
        QFETCH(QString, actual);
        QFETCH(int, monthCount);
        QFETCH(QString, revenueActual);
        QFETCH(QString, revenueBudget);
        QFETCH(QString, cells);
        // setVariances works from the row's own revenue flag, past and actual, so these are filled
        // in before the call.
        BudgetRow row;
        row.kind = BudgetRow::Kind::Account;
        row.account = QStringLiteral("601");
        row.title = QStringLiteral("Rent");
        row.revenue = revenue;
        row.past = readAmount(past);
        row.actual = readAmount(actual);
        // The order of the arguments matters: the report month's revenue comes first and is
        // divided by the earlier revenue.
        setVariances(row, monthCount, budgetRatio(readAmount(revenueActual), readAmount(revenueBudget)));
        const QStringList shown = row.cells(QStringLiteral("$ "));
        QCOMPARE(shown.size(), BudgetColumns);
        QCOMPARE(shown.mid(0, 2), (QStringList{"601", "Rent"}));
        // The first two cells are checked above, so the table lists the remaining five. The check
        // after this one applies when there is a budget, as volume and efficiency have no value
        // otherwise.
        QCOMPARE(shown.mid(2).join(u'|'), cells);
        // Volume and Efficiency together are Actual less Budget as shown.
        if (row.budget) QCOMPARE(*row.volume + *row.efficiency, row.actual.rounded(2) - *row.budget);
    }

    void fiveAccountsWorkedByHand() {
        // The temporary book is gone at the end of this statement, so the report has to hold all
        // it needs for the checks below.
        const DynamicBudget report = SmallBook(FiveAccounts).report();
        QCOMPARE(report.monthCount, 2);
        // The sum of the earlier months, not their average: 1,000.00 and 200.00 in January and
        // 1,000.00 in February.
        QCOMPARE(report.revenueBudget, Money::fromWhole(2200));
        QCOMPARE(report.revenueActual, Money::fromWhole(1300));
        const QStringList rows = described(report);
        // Rows are compared one by one before the counts, so a failure shows the first row that
        // differs. The shorter length bounds the loop, and the size check after it catches rows
        // missing or left over.
        for (qsizetype i = 0; i < std::min(rows.size(), FiveAccountsRows.size()); ++i)
            QCOMPARE(rows.at(i), FiveAccountsRows.at(i));
        QCOMPARE(rows.size(), FiveAccountsRows.size());
        // Every amount carries the prefix.
        QCOMPARE(report.cells(QStringLiteral("$ ")).at(1).at(2), QStringLiteral("$ 1,000.00"));
    }

    // The first digit of an account places it: 4 is income, 5 cost of goods, 6 and 7 expenses, 8
    // and 9 other. A closing row's title also depends on what follows its block, so the cases vary
    // where the accounts end.
    void blocks_data() {
        QTest::addColumn<QStringList>("accounts");
        QTest::addColumn<QStringList>("rows");
        using L = QStringList;
        QTest::newRow("401, 402, 501, 601, 801") << L{"401", "402", "501", "601", "801"}
                                                 << L{"",
                                                      "401",
                                                      "402",
                                                      "Net Revenue",
                                                      "",
                                                      "501",
                                                      "Cost of Goods Sold",
                                                      "",
                                                      "Gross Margin",
                                                      "",
                                                      "601",
                                                      "Operating Expenses",
                                                      "",
                                                      "Operating Income",
                                                      "",
                                                      "801",
                                                      "Other Income & Expenses",
                                                      "",
                                                      "Net Income"};
        // When the accounts end among the expenses, the block closes as Total Expenses and Net
        // Income follows at once, with no Operating Income between them.
        QTest::newRow("401 with 601 only")
            << L{"401", "601"} << L{"", "401", "Net Revenue", "", "601", "Total Expenses", "", "Net Income"};
        // With income alone the block closes as Total Revenue; any later account makes it Net
        // Revenue.
        QTest::newRow("income only") << L{"401", "410"}
                                     << L{"", "401", "410", "Total Revenue", "", "Net Income"};
        // A cost of goods block that ends the accounts is also titled Total Expenses, and no Gross
        // Margin is shown.
        QTest::newRow("ends among the cost of goods")
            << L{"401", "501", "502"}
            << L{"", "401", "Net Revenue", "", "501", "502", "Total Expenses", "", "Net Income"};
        QTest::newRow("601 and 701 in one block") << L{"401", "601", "701", "801", "901"}
                                                  << L{"",
                                                       "401",
                                                       "Net Revenue",
                                                       "",
                                                       "601",
                                                       "701",
                                                       "Operating Expenses",
                                                       "",
                                                       "Operating Income",
                                                       "",
                                                       "801",
                                                       "901",
                                                       "Other Income & Expenses",
                                                       "",
                                                       "Net Income"};
        // Gross Margin and Operating Income each need a block of their own before them; here there
        // is neither, so the other accounts follow Net Revenue directly.
        QTest::newRow("income straight to other")
            << L{"401", "901"}
            << L{"", "401", "Net Revenue", "", "901", "Other Income & Expenses", "", "Net Income"};
        QTest::newRow("cost of goods straight to other") << L{"401", "501", "801"}
                                                         << L{"",
                                                              "401",
                                                              "Net Revenue",
                                                              "",
                                                              "501",
                                                              "Cost of Goods Sold",
                                                              "",
                                                              "Gross Margin",
                                                              "",
                                                              "801",
                                                              "Other Income & Expenses",
                                                              "",
                                                              "Net Income"};
        // Net Revenue is shown even without an income account, so the later subtotals have a row
        // to start from.
        QTest::newRow("no income account")
            << L{"501", "601"}
            << L{"",    "Net Revenue",    "", "501",       "Cost of Goods Sold", "", "Gross Margin", "",
                 "601", "Total Expenses", "", "Net Income"};
        QTest::newRow("one account of class 7")
            << L{"7100"} << L{"", "Net Revenue", "", "7100", "Total Expenses", "", "Net Income"};
        // As text "40" comes before "401" and "401" before "4010", and "5" comes last; sorted as
        // numbers, 5 would lead. Even a single digit is enough to place an account.
        QTest::newRow("accounts in text order")
            << L{"4010", "401", "40", "5"}
            << L{"", "40", "401", "4010", "Net Revenue", "", "5", "Total Expenses", "", "Net Income"};
    }
    // Each account gets a Cash row in February and a General row in March. Cash fixes the report
    // month as February, so the March rows lie past it and must not change the layout.
    void blocks() {
        QFETCH(QStringList, accounts);
        QFETCH(QStringList, rows);
        Rows book;
        std::vector<QByteArray> keep; // the texts the rows point to
        keep.reserve(std::size_t(accounts.size()));
        for (const QString& a : std::as_const(accounts)) {
            // toLatin1 returns a temporary, and the rows take a bare pointer into it. Storing the
            // bytes in keep holds that pointer good until SmallBook has read the rows.
            keep.push_back(a.toLatin1());
            book.append({"Cash", "2/10/2024", keep.back().constData(), "", "1.00"});
            book.append({"General", "3/10/2024", keep.back().constData(), "", "2.00"});
        }
        QCOMPARE(layout(SmallBook(book).report()), rows);
    }

    // Each closing row's figures: the block it closes, and the net income from the running
    // totals, in the budget and the actual columns alike.
    void closingTotals_data() {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QStringList>("tail");
        // Accounts 801 and 901 count credits as positive, so 901's debits are negative and the
        // block is added to the running total, while expenses are taken from it. The net budget is
        // 100.00 - 40.00 - 10.00 = 50.00, and the net actual 300.00 - 90.00 - 25.00 = 185.00.
        QTest::newRow("ends among the other income and expenses")
            << Rows{{"Cash", "1/5/2024", "401", "", "100.00"}, {"Cash", "2/5/2024", "401", "", "300.00"},
                    {"Cash", "1/6/2024", "601", "40.00", ""},  {"Cash", "2/6/2024", "601", "90.00", ""},
                    {"Cash", "1/7/2024", "901", "10.00", ""},  {"Cash", "2/7/2024", "901", "30.00", ""},
                    {"Cash", "2/8/2024", "801", "", "5.00"}}
            << QStringList{"801||0.00|0.00|0.00|5.00|5.00", "901||(10.00)|(20.00)|(30.00)|0.00|(30.00)",
                           "|Other Income & Expenses|(10.00)|(20.00)|(30.00)|5.00|(25.00)", "",
                           "|Net Income|50.00|100.00|150.00|35.00|185.00"};
        // The credit makes the actual expense -20.00, so the efficiency is -20.00 - 50.00 =
        // -70.00. Taken from income, it raises the net by 70.00, to 220.00.
        QTest::newRow("ends among the expenses, a credit outweighing")
            << Rows{{"Cash", "1/5/2024", "401", "", "200.00"},
                    {"Cash", "2/5/2024", "401", "", "200.00"},
                    {"Cash", "1/6/2024", "601", "50.00", ""},
                    {"Cash", "2/6/2024", "601", "", "20.00"}}
            << QStringList{"601||50.00|0.00|50.00|(70.00)|(20.00)",
                           "|Total Expenses|50.00|0.00|50.00|(70.00)|(20.00)", "",
                           "|Net Income|150.00|0.00|150.00|70.00|220.00"};
        // The common ratio would be 180/250, putting 401 at 144.00 and 402 at 36.00. Both take
        // their own actual instead, so their volumes of -100.00 and 30.00 add up to -70.00.
        QTest::newRow("income only: the last income row is adjusted to its actual")
            << Rows{{"Cash", "1/5/2024", "401", "", "200.00"},
                    {"Cash", "2/5/2024", "401", "", "100.00"},
                    {"Cash", "1/5/2024", "402", "", "50.00"},
                    {"Cash", "2/5/2024", "402", "", "80.00"}}
            << QStringList{"401||200.00|(100.00)|100.00|0.00|100.00", "402||50.00|30.00|80.00|0.00|80.00",
                           "|Total Revenue|250.00|(70.00)|180.00|0.00|180.00", "",
                           "|Net Income|250.00|(70.00)|180.00|0.00|180.00"};
        // A third of 100.00 shows 33.33 on each of two rows: their total shows 66.66,
        // and the net income goes on from the totals as shown.
        QTest::newRow("totals add the rows as shown, to the cent")
            << Rows{{"Cash", "1/5/2024", "401", "", "300.00"}, {"Cash", "4/5/2024", "401", "", "100.00"},
                    {"Cash", "1/6/2024", "601", "100.00", ""}, {"Cash", "4/6/2024", "601", "40.00", ""},
                    {"Cash", "1/7/2024", "602", "100.00", ""}, {"Cash", "4/7/2024", "602", "50.00", ""}}
            << QStringList{"601||33.33|0.00|33.33|6.67|40.00", "602||33.33|0.00|33.33|16.67|50.00",
                           "|Total Expenses|66.66|0.00|66.66|23.34|90.00", "",
                           "|Net Income|33.34|0.00|33.34|(23.34)|10.00"};
    }
    // Only the end of the statement is compared, so a case lists its last rows and leaves out the
    // income rows above. In the last case the net budget is 100.00 - 66.66 = 33.34; taking off an
    // unrounded two thirds would show 33.33.
    void closingTotals() {
        QFETCH(Rows, rows);
        QFETCH(QStringList, tail);
        const QStringList shown = described(SmallBook(rows).report());
        QCOMPARE(shown.mid(shown.size() - tail.size()), tail);
    }

    // Books whose report has nothing to scale by, or rows outside its months.
    void degenerateBooks_data() {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("a first month: only the actual figures")
            << Rows{{"Cash", "3/2/2024", "401", "", "500.00"}, {"Cash", "3/9/2024", "601", "120.00", ""}}
            << QStringList{"", "401||||||500.00",       "|Net Revenue|||||500.00",
                           "", "601||||||120.00",       "|Total Expenses|||||120.00",
                           "", "|Net Income|||||380.00"};
        // January does precede the report month, so monthCount is 1, but its revenue is zero. That
        // empties the budget cells of every row, rent included.
        QTest::newRow("no revenue before the report month")
            << Rows{{"Cash", "1/9/2024", "601", "100.00", ""},
                    {"Cash", "2/9/2024", "601", "100.00", ""},
                    {"Cash", "2/10/2024", "401", "", "500.00"}}
            << QStringList{"", "401||||||500.00",       "|Net Revenue|||||500.00",
                           "", "601||||||100.00",       "|Total Expenses|||||100.00",
                           "", "|Net Income|||||400.00"};
        // Net Revenue shows 0.00 as its actual, and the net income is the expense alone, as a
        // negative.
        QTest::newRow("no revenue account")
            << Rows{{"Cash", "1/9/2024", "601", "100.00", ""}, {"Cash", "2/9/2024", "601", "100.00", ""}}
            << QStringList{"", "|Net Revenue|||||0.00",   "", "601||||||100.00", "|Total Expenses|||||100.00",
                           "", "|Net Income|||||(100.00)"};
        // January has revenue rows, but a credit and a debit of 100.00 cancel. The sum is what
        // counts, so the report looks as if there had been none.
        QTest::newRow("earlier revenue cancelled out")
            << Rows{{"Cash", "1/9/2024", "401", "", "100.00"},
                    {"Cash", "1/10/2024", "401", "100.00", ""},
                    {"Cash", "2/9/2024", "401", "", "70.00"}}
            << QStringList{"", "401||||||70.00", "|Total Revenue|||||70.00", "", "|Net Income|||||70.00"};
        // The months run from the first day of the earliest bank row's month to the last
        // day of the report month; rows outside them, and rows whose date does not read,
        // take no part.
        QTest::newRow("rows outside the months")
            << Rows{{"Cash", "1/20/2024", "401", "", "100.00"},   {"Sales", "1/2/2024", "401", "", "100.00"},
                    {"Sales", "12/31/2023", "401", "", "900.00"}, {"Cash", "2/29/2024", "401", "", "50.00"},
                    {"Sales", "3/1/2024", "401", "", "800.00"},   {"General", "4/1/2024", "601", "9.00", ""},
                    {"General", "someday", "401", "", "7.00"},    {"General", "", "401", "", "7.00"}}
            << QStringList{"", "401||200.00|(150.00)|50.00|0.00|50.00",
                           "|Total Revenue|200.00|(150.00)|50.00|0.00|50.00", "",
                           "|Net Income|200.00|(150.00)|50.00|0.00|50.00"};
    }
    // In the last case the earliest Cash row is dated January 20, yet the Sales row of January 2
    // counts, since the months start on the first. That gives 200.00 for January against 50.00 in
    // February.
    void degenerateBooks() {
        QFETCH(Rows, rows);
        QFETCH(QStringList, shown);
        const DynamicBudget report = SmallBook(rows).report();
        QCOMPARE(described(report), shown);
        // A division by zero in floating point would print as "inf" or "nan", so each cell is
        // searched for both. The prefix is given so that the cells are checked as they would be
        // shown with a currency.
        for (const QStringList& cells : report.cells(QStringLiteral("$ ")))
            for (const QString& cell : cells)
                QVERIFY2(!cell.contains(u"inf") && !cell.contains(u"nan"), qPrintable(cell));
    }

    // An account is titled from its first row in the order of the account sort lines
    // within the report's months: the earliest, then by reference.
    void titleOfTheFirstRow() {
        // The Sales row of February 9 is listed first and has the lowest reference, but loses by
        // date. Of the two rows of February 1, R10 wins over R2 because references compare as
        // text. The December row is the earliest, but the months start in January 2024 with the
        // first Cash row.
        const Rows rows{{"Sales", "2/9/2024", "401", "", "1.00", "Later"},
                        {"General", "2/1/2024", "401", "", "1.00", "By reference, second", "R2"},
                        {"Retail", "2/1/2024", "401", "", "1.00", "By reference, first", "R10"},
                        {"Sales", "12/20/2023", "401", "", "1.00", "Before the months"},
                        {"Cash", "1/15/2024", "601", "1.00", "", "Rent"},
                        {"Cash", "2/28/2024", "601", "1.00", "", "Rent, a later title"}};
        const DynamicBudget report = SmallBook(rows).report();
        // Checked before the titles, because it proves that rows 1 and 4 below are the accounts
        // 401 and 601. A failing QCOMPARE leaves the function, so those lookups are then not
        // reached.
        QCOMPARE(layout(report),
                 (QStringList{"", "401", "Net Revenue", "", "601", "Total Expenses", "", "Net Income"}));
        QCOMPARE(report.rows.at(1).title, QStringLiteral("By reference, first"));
        QCOMPARE(report.rows.at(4).title, QStringLiteral("Rent"));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the code moc generates for it has to be included
// after the class, as the last line does.
KESTOL_TEST(DynamicBudgetTest)
#include "DynamicBudgetTest.moc"
