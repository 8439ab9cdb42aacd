/*
 * Checks the monthly budget report by comparing its formatted text with figures worked by hand. Qt
 * Test runs a slot that has a twin ending in _data once for each row of the table the twin fills.
 * Report tests put literal rows into a SmallBook, run monthBudget over it and reduce the result to
 * strings. Others call the cell functions directly, such as editBudget for typed figures and
 * storeBudgets for saving them. Each test builds its own book, so no state passes between them. A
 * report row's six cells are account, title, annual budget, monthly budget, actual and variance.
 */
#include "book/MonthBudget.h"
#include "book/Book.h"
#include "book/DateText.h"
#include "support/BookRows.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {
// One journal row: its journal, date, account, debit, credit and title.
struct Row {
    // These are bare pointers, so a Row does not keep its text alive. String literals are fine;
    // computed text must stay in a named object until SmallBook's constructor has copied it into
    // QStrings, as theReportsYear does.
    const char* journal; // "Cash", "Sales", "General", "Purchases", "Retail", "Folios"
    const char* date;
    const char* account;
    const char* debit;
    const char* credit;
    // The default lets a row leave its title out; the report then falls back on the chart's title
    // for the account.
    const char* title = "";
};
using Rows = QList<Row>;

// A chart row: account, title and budget.
struct ChartRow {
    const char* account;
    const char* title;
    // The budget for the whole year, kept as text because an empty string is a case of its own: it
    // counts as 0.00.
    const char* budget;
};
using ChartRows = QList<ChartRow>;

// Builds a book from literals and reports on it. Some tests call report() on a temporary SmallBook
// and keep the result, so they rely on a MonthBudget holding its own data and not pointing back
// into the book.
struct SmallBook {
    Book book;
    explicit SmallBook(const Rows& rows, const ChartRows& chart = {}) {
        // Rows are added in the order given, which need not be date order; the test of the month's
        // earliest title depends on being able to add a later date first.
        for (const Row& r : rows)
            putAmountRow(book, QString::fromLatin1(r.journal), QString::fromLatin1(r.date),
                         QString::fromLatin1(r.account), QString::fromLatin1(r.debit),
                         QString::fromLatin1(r.credit), QString::fromLatin1(r.title));
        // The budget goes into the fourth cell, column 3, which is where budgetsGoIntoTheChart
        // reads it back. The order of these rows matters: where an account appears twice, the
        // upper row supplies the budget.
        for (const ChartRow& c : chart)
            book.chart->appendRow(ListRow{{QString::fromLatin1(c.account), QString::fromLatin1(c.title),
                                           QString(), QString::fromLatin1(c.budget)},
                                          false});
    }
    // March of 2024 unless told otherwise.
    MonthBudget report(int month = 3, int workingYear = 2024,
                       const QDate& today = QDate(2024, 12, 31)) const {
        // The journals are named one by one, so a row filed under Folios is in the book but never
        // reaches the report. The last argument is the prefix of the shown amounts, its space
        // included, hence "$ 500.00" in the expected text. With the default working year of 2024,
        // today's date does not affect the year.
        return monthBudget({book.Cash, book.Sales, book.General, book.Purchases, book.Retail}, *book.chart,
                           month, workingYear, today, QStringLiteral("$ "));
    }
};

// An account row as its cells joined by "|"; a total as its label and amount; a blank
// row as "".
QString described(const MonthBudgetRow& row) {
    // Totals are cut down to label and actual amount so that layout tests need not spell out
    // budget figures; totalsAddUpTheRowsAsShown compares those cells in full.
    switch (row.kind) {
    case MonthBudgetRow::Kind::Account:
        return row.cells.join(u'|');
    case MonthBudgetRow::Kind::Total:
        return row.cells.at(1) + u' ' + row.cells.at(4);
    case MonthBudgetRow::Kind::Blank:
        break;
    }
    // A blank row must have nothing in its cells. If one carries text, this returns a string that
    // matches no expected line, so the comparison fails instead of hiding the stray text.
    return row.cells.join(QString()).isEmpty() ? QString() : QStringLiteral("not blank");
}
// Keeps the report's own order and gives one string per row, so positions in the list are row
// positions; budgetsGoIntoTheChart slices the list on that basis.
QStringList described(const MonthBudget& report) {
    QStringList out;
    for (const MonthBudgetRow& r : report.rows)
        out.append(described(r));
    return out;
}
// The account rows only, as their account and actual amount.
QStringList actuals(const MonthBudget& report) {
    // Totals and blank rows are left out, which lets the selection tests state just which accounts
    // were counted and for how much, whatever blocks surround them.
    QStringList out;
    for (const MonthBudgetRow& r : report.rows)
        if (r.kind == MonthBudgetRow::Kind::Account) out.append(r.cells.at(0) + u' ' + r.cells.at(4));
    return out;
}
} // namespace

// addColumn and QFETCH carry table values by their meta type, so both list types are declared to
// Qt. The macro specialises a Qt template and must therefore stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(ChartRows)

class MonthBudgetTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // One account's line: its budget from the chart, a twelfth of it, the month's actual
    // amount by its class, and the variance above zero when it did better than budget.
    void accountLines_data() {
        // Two signs are at work. Classes 4, 8 and 9 show credits less debits, and their variance
        // is actual less budget. Classes 5, 6 and 7 show debits less credits, and their variance
        // is budget less actual. Either way a figure above zero is good news.
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<ChartRows>("chart");
        QTest::addColumn<QString>("line");
        // The credit of 500.00 less the debit of 20.00 gives 480.00. A twelfth of 6,000 is 500.00,
        // and 480.00 - 500.00 leaves a variance of -20.00, shown in parentheses. The two rows come
        // from different journals, so this also covers adding across journals.
        QTest::newRow("income") << Rows{{"Sales", "3/4/2024", "4010", "", "500.00", "Sales"},
                                        {"General", "3/9/2024", "4010", "20.00", "", "Sales"}}
                                << ChartRows{{"4010", "Sales", "6000"}}
                                << "4010|Sales|$ 6,000.00|$ 500.00|$ 480.00|$ (20.00)";
        // Here the variance is turned round: 500.00 budgeted less 700.00 spent is -200.00.
        QTest::newRow("expense over budget")
            << Rows{{"Cash", "3/4/2024", "6100", "700.00", "", "Rent"}} << ChartRows{{"6100", "Rent", "6000"}}
            << "6100|Rent|$ 6,000.00|$ 500.00|$ 700.00|$ (200.00)";
        // Other expenses keep the income statement's sign, credits less debits, and so
        // does their budget.
        QTest::newRow("other expense against a budget of the other sign")
            << Rows{{"Cash", "3/4/2024", "9100", "100.00", "", "Bank Charges"}}
            << ChartRows{{"9100", "Bank Charges", "1200"}}
            << "9100|Bank Charges|$ 1,200.00|$ 100.00|$ (100.00)|$ (200.00)";
        // A charge of 100.00 shows as -100.00, so the budget has to be negative as well for the
        // two to meet: -100.00 - (-100.00) = 0.00. With a budget of 1200, as in the case above,
        // the same charge is 200.00 short.
        QTest::newRow("other expense on budget")
            << Rows{{"Cash", "3/4/2024", "9100", "100.00", "", "Bank Charges"}}
            << ChartRows{{"9100", "Bank Charges", "-1200"}}
            << "9100|Bank Charges|$ (1,200.00)|$ (100.00)|$ (100.00)|$ 0.00";
        // Spending less than planned comes out positive through the same formula: -60.00 -
        // (-100.00) = 40.00.
        QTest::newRow("other expense under budget")
            << Rows{{"Cash", "3/4/2024", "9100", "60.00", "", "Bank Charges"}}
            << ChartRows{{"9100", "Bank Charges", "-1200"}}
            << "9100|Bank Charges|$ (1,200.00)|$ (100.00)|$ (60.00)|$ 40.00";
        QTest::newRow("other income")
            << Rows{{"Cash", "3/4/2024", "8100", "", "100.00", "Interest"}}
            << ChartRows{{"8100", "Interest", "1200"}} << "8100|Interest|$ 1,200.00|$ 100.00|$ 100.00|$ 0.00";
        QTest::newRow("cost of goods")
            << Rows{{"Purchases", "3/4/2024", "5100", "150.00", "", "Goods"}}
            << ChartRows{{"5100", "Goods", "1200"}} << "5100|Goods|$ 1,200.00|$ 100.00|$ 150.00|$ (50.00)";
        QTest::newRow("payroll under budget")
            << Rows{{"Cash", "3/4/2024", "7100", "80.00", "", "Wages"}}
            << ChartRows{{"7100", "Wages", "1200"}} << "7100|Wages|$ 1,200.00|$ 100.00|$ 80.00|$ 20.00";
        QTest::newRow("empty budget")
            << Rows{{"Cash", "3/4/2024", "6100", "80.00", "", "Rent"}} << ChartRows{{"6100", "Rent", ""}}
            << "6100|Rent|$ 0.00|$ 0.00|$ 80.00|$ (80.00)";
        // 1,000 / 12 is 83.333..., rounded to the cent before the variance is taken. That is why
        // 83.33 of rent leaves exactly 0.00 and no fraction of a cent.
        QTest::newRow("a twelfth of 1000")
            << Rows{{"Cash", "3/4/2024", "6100", "83.33", "", "Rent"}} << ChartRows{{"6100", "Rent", "1000"}}
            << "6100|Rent|$ 1,000.00|$ 83.33|$ 83.33|$ 0.00";
        // A negative budget is carried through as it is: -1200 / 12 = -100.00, and 10.00 -
        // (-100.00) = 110.00.
        QTest::newRow("negative budget")
            << Rows{{"Retail", "3/4/2024", "4010", "", "10.00", "Sales"}}
            << ChartRows{{"4010", "Sales", "-1200"}} << "4010|Sales|$ (1,200.00)|$ (100.00)|$ 10.00|$ 110.00";
        // An account that moved must appear even when the chart does not know it; its budget then
        // counts as zero, so the whole amount spent becomes the variance.
        QTest::newRow("no chart row") << Rows{{"Cash", "3/4/2024", "6100", "80.00", "", "Rent"}}
                                      << ChartRows{} << "6100|Rent|$ 0.00|$ 0.00|$ 80.00|$ (80.00)";
        // The first matching row wins and the second is ignored, not added: 2400 / 12 - 80.00 =
        // 120.00. storeBudgets writes to that same first row, so a saved budget is the one read
        // back.
        QTest::newRow("the upper of two chart rows")
            << Rows{{"Cash", "3/4/2024", "6100", "80.00", "", "Rent"}}
            << ChartRows{{"6100", "Rent", "2400"}, {"6100", "Rent again", "9600"}}
            << "6100|Rent|$ 2,400.00|$ 200.00|$ 80.00|$ 120.00";
        QTest::newRow("the chart's title where the row has none")
            << Rows{{"Cash", "3/4/2024", "6100", "80.00", ""}} << ChartRows{{"6100", "Rent", "2400"}}
            << "6100|Rent|$ 2,400.00|$ 200.00|$ 80.00|$ 120.00";
        // The title goes by date and not by the order of journals or rows: the Cash row comes
        // first but is dated the 20th, so the General row of the 2nd names the line. The amounts
        // of both still add up to 20.00, and the chart's "Rent" is passed over.
        QTest::newRow("the title of the month's earliest row")
            << Rows{{"Cash", "3/20/2024", "6100", "10.00", "", "Later title"},
                    {"General", "3/2/2024", "6100", "10.00", "", "Earlier title"}}
            << ChartRows{{"6100", "Rent", ""}} << "6100|Earlier title|$ 0.00|$ 0.00|$ 20.00|$ (20.00)";
    }
    void accountLines() {
        QFETCH(Rows, rows);
        QFETCH(ChartRows, chart);
        QFETCH(QString, line);
        // The temporary book is gone after this statement; the loop below works on the report
        // alone.
        const MonthBudget report = SmallBook(rows, chart).report();
        QStringList lines;
        for (const MonthBudgetRow& r : report.rows)
            if (r.kind == MonthBudgetRow::Kind::Account) lines.append(r.cells.join(u'|'));
        // Comparing with a list of one also checks that the account yields a single line, not one
        // per journal row or per chart row.
        QCOMPARE(lines, QStringList{line});
    }

    // Whole months worked by hand: the blocks the month moves through, their totals and
    // the ways a month ends.
    void monthLayout_data() {
        // The labels depend on what follows. Income that ends the month closes with Total Revenue,
        // otherwise with Net Revenue. Costs or expenses that end it close with Total Expenses and
        // go straight to Net Income, without Gross Margin or Operating Income, which would show
        // the same amount twice.
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QStringList>("layout");
        // The running result is 1,000.00 + 150.00 = 1,150.00, less 300.00 = 850.00, less 500.00 =
        // 350.00, plus 10.00 = 360.00. Classes 6 and 7 share one block, as do 8 and 9. Capital
        // comes after Net Income and is not part of it, so the 5,000.00 leaves 360.00 unchanged.
        QTest::newRow("every block") << Rows{
            {"Sales", "3/1/2024", "401", "", "1000.00"},    {"Retail", "3/2/2024", "402", "", "200.00"},
            {"General", "3/2/2024", "402", "50.00", ""},    {"Purchases", "3/3/2024", "501", "300.00", ""},
            {"Cash", "3/4/2024", "601", "400.00", ""},      {"Cash", "3/5/2024", "701", "100.00", ""},
            {"Cash", "3/6/2024", "801", "", "30.00"},       {"Cash", "3/7/2024", "901", "20.00", ""},
            {"Cash", "3/8/2024", "301", "", "5000.00"},
        } << QStringList{"",
                         "401 $ 1,000.00",
                         "402 $ 150.00",
                         "Net Revenue $ 1,150.00",
                         "",
                         "501 $ 300.00",
                         "Cost of Goods Sold $ 300.00",
                         "",
                         "Gross Margin $ 850.00",
                         "",
                         "601 $ 400.00",
                         "701 $ 100.00",
                         "Operating Expenses $ 500.00",
                         "",
                         "Operating Income $ 350.00",
                         "",
                         "801 $ 30.00",
                         "901 $ (20.00)",
                         "Other Income & Expenses $ 10.00",
                         "",
                         "Net Income $ 360.00",
                         "",
                         "301 $ 5,000.00"};
        QTest::newRow("income only") << Rows{{"Sales", "3/1/2024", "401", "", "250.00"}}
                                     << QStringList{"", "401 $ 250.00", "Total Revenue $ 250.00", "",
                                                    "Net Income $ 250.00"};
        QTest::newRow("ending in cost of goods")
            << Rows{{"Sales", "3/1/2024", "401", "", "1000.00"},
                    {"Purchases", "3/3/2024", "501", "300.00", ""}}
            << QStringList{"", "401 $ 1,000.00",     "Net Revenue $ 1,000.00",
                           "", "501 $ 300.00",       "Total Expenses $ 300.00",
                           "", "Net Income $ 700.00"};
        QTest::newRow("ending in expenses, no cost of goods")
            << Rows{{"Sales", "3/1/2024", "401", "", "1000.00"}, {"Cash", "3/3/2024", "601", "400.00", ""}}
            << QStringList{"", "401 $ 1,000.00",     "Net Revenue $ 1,000.00",
                           "", "601 $ 400.00",       "Total Expenses $ 400.00",
                           "", "Net Income $ 600.00"};
        // With no cost of goods there is no Gross Margin, but Operating Income still appears
        // because class 9 follows: 1,000.00 - 400.00 = 600.00, then 600.00 - 25.00 = 575.00.
        QTest::newRow("expenses straight to other expenses")
            << Rows{{"Sales", "3/1/2024", "401", "", "1000.00"},
                    {"Cash", "3/3/2024", "601", "400.00", ""},
                    {"Cash", "3/3/2024", "901", "25.00", ""}}
            << QStringList{"",
                           "401 $ 1,000.00",
                           "Net Revenue $ 1,000.00",
                           "",
                           "601 $ 400.00",
                           "Operating Expenses $ 400.00",
                           "",
                           "Operating Income $ 600.00",
                           "",
                           "901 $ (25.00)",
                           "Other Income & Expenses $ (25.00)",
                           "",
                           "Net Income $ 575.00"};
        // The revenue total is shown at 0.00 even though no income account stands above it, so the
        // result below it always has a starting figure in this layout.
        QTest::newRow("an expense first")
            << Rows{{"Cash", "3/3/2024", "601", "400.00", ""}}
            << QStringList{"", "Net Revenue $ 0.00",   "", "601 $ 400.00", "Total Expenses $ 400.00",
                           "", "Net Income $ (400.00)"};
        QTest::newRow("a net loss of 250")
            << Rows{{"Sales", "3/1/2024", "401", "", "100.00"}, {"Cash", "3/3/2024", "601", "350.00", ""}}
            << QStringList{"", "401 $ 100.00",         "Net Revenue $ 100.00",
                           "", "601 $ 350.00",         "Total Expenses $ 350.00",
                           "", "Net Income $ (250.00)"};
        // Capital alone still makes a report: zero revenue and zero net income come first, then
        // the capital line.
        QTest::newRow("capital only")
            << Rows{{"Cash", "3/3/2024", "301", "", "5000.00"}}
            << QStringList{"", "Total Revenue $ 0.00", "", "Net Income $ 0.00", "", "301 $ 5,000.00"};
        // Debit and credit cancel, yet the account keeps its line and the block keeps its total;
        // an account shows because it moved, not because its amount differs from zero. No expenses
        // lie between, so there is no Operating Income line either.
        QTest::newRow("a block's zero total")
            << Rows{{"Sales", "3/1/2024", "401", "", "100.00"},
                    {"General", "3/1/2024", "401", "100.00", ""},
                    {"Cash", "3/3/2024", "801", "", "5.00"}}
            << QStringList{"", "401 $ 0.00",       "Net Revenue $ 0.00",
                           "", "801 $ 5.00",       "Other Income & Expenses $ 5.00",
                           "", "Net Income $ 5.00"};
    }
    void monthLayout() {
        QFETCH(Rows, rows);
        QFETCH(QStringList, layout);
        const MonthBudget report = SmallBook(rows).report();
        QStringList shown;
        // Accounts are shortened to number and actual amount here, since these rows have neither
        // titles nor budgets; the other kinds go through described.
        for (const MonthBudgetRow& r : report.rows)
            shown.append(r.kind == MonthBudgetRow::Kind::Account ? r.cells.at(0) + u' ' + r.cells.at(4)
                                                                 : described(r));
        QCOMPARE(shown, layout);
        // Holds for each layout above, the capital-only month and the month with a zero total
        // included.
        QVERIFY(!report.nothingToReport());
    }

    // Every total shows the budget figures too, each the sum of the figures shown
    // above it: three twelfths of 1,000.00 add up to 249.99, not to a twelfth of 3,000.00.
    void totalsAddUpTheRowsAsShown() {
        // The amounts are those of the "every block" layout, now with budgets, so the actual
        // column can be compared with that test. Interest Expense has a negative budget because
        // class 9 is shown as credits less debits.
        const SmallBook b(
            Rows{
                {"Sales", "3/1/2024", "401", "", "1000.00"},
                {"Retail", "3/2/2024", "402", "", "200.00"},
                {"General", "3/2/2024", "402", "50.00", ""},
                {"Purchases", "3/3/2024", "501", "300.00", ""},
                {"Cash", "3/4/2024", "601", "400.00", ""},
                {"Cash", "3/5/2024", "701", "100.00", ""},
                {"Cash", "3/6/2024", "801", "", "30.00"},
                {"Cash", "3/7/2024", "901", "20.00", ""},
                {"Cash", "3/8/2024", "301", "", "5000.00"},
            },
            ChartRows{{"401", "Sales", "12000"},
                      {"402", "Fees", "1000"},
                      {"501", "Goods", "1000"},
                      {"601", "Rent", "1000"},
                      {"701", "Wages", "1000"},
                      {"801", "Interest Income", "1000"},
                      {"901", "Interest Expense", "-1000"},
                      {"301", "Capital", ""}});
        QStringList rows;
        // The report is a temporary, but rows is a data member of it, so binding it in the
        // range-for keeps the report alive for the loop. A function returning a reference to the
        // rows would not do that.
        for (const MonthBudgetRow& r : b.report().rows)
            rows.append(r.cells.join(u'|'));
        // Operating Expenses shows the rule: 83.33 + 83.33 = 166.66, while 2,000 / 12 would round
        // to 166.67. Operating Income carries it on as 1,000.00 - 166.66 = 833.34. Variances add
        // up too: for Gross Margin 66.67 - 216.67 = -150.00. Capital's variance is budget less
        // actual, hence -5,000.00.
        QCOMPARE(rows, (QStringList{"|||||",
                                    "401|Sales|$ 12,000.00|$ 1,000.00|$ 1,000.00|$ 0.00",
                                    "402|Fees|$ 1,000.00|$ 83.33|$ 150.00|$ 66.67",
                                    "|Net Revenue|$ 13,000.00|$ 1,083.33|$ 1,150.00|$ 66.67",
                                    "|||||",
                                    "501|Goods|$ 1,000.00|$ 83.33|$ 300.00|$ (216.67)",
                                    "|Cost of Goods Sold|$ 1,000.00|$ 83.33|$ 300.00|$ (216.67)",
                                    "|||||",
                                    "|Gross Margin|$ 12,000.00|$ 1,000.00|$ 850.00|$ (150.00)",
                                    "|||||",
                                    "601|Rent|$ 1,000.00|$ 83.33|$ 400.00|$ (316.67)",
                                    "701|Wages|$ 1,000.00|$ 83.33|$ 100.00|$ (16.67)",
                                    "|Operating Expenses|$ 2,000.00|$ 166.66|$ 500.00|$ (333.34)",
                                    "|||||",
                                    "|Operating Income|$ 10,000.00|$ 833.34|$ 350.00|$ (483.34)",
                                    "|||||",
                                    "801|Interest Income|$ 1,000.00|$ 83.33|$ 30.00|$ (53.33)",
                                    "901|Interest Expense|$ (1,000.00)|$ (83.33)|$ (20.00)|$ 63.33",
                                    "|Other Income & Expenses|$ 0.00|$ 0.00|$ 10.00|$ 10.00",
                                    "|||||",
                                    "|Net Income|$ 10,000.00|$ 833.34|$ 360.00|$ (473.34)",
                                    "|||||",
                                    "301|Capital|$ 0.00|$ 0.00|$ 5,000.00|$ (5,000.00)"}));
    }

    // An account with a budget shows in a month it did not move, in its block and its
    // totals; an account without a budget, or of the balance sheet, does not.
    void budgetedAccountsShowWithoutRows() {
        // The February report meets each case: 401 moved in the month, 602 moved only in January,
        // 901 never moved, 603 has an empty budget, 604 a zero one, and 150 belongs to the balance
        // sheet. The last three must stay out.
        const SmallBook b(Rows{{"Sales", "2/3/2024", "401", "", "500.00", "Sales"},
                               {"Cash", "1/9/2024", "602", "75.00", "", "Telephone"}},
                          ChartRows{{"150", "Equipment", "5000"},
                                    {"401", "Sales", "6000"},
                                    {"602", "Telephone", "1200"},
                                    {"603", "Postage", ""},
                                    {"604", "Repairs", "0"},
                                    {"901", "Interest Expense", "-2400"}});
        QStringList rows;
        for (const MonthBudgetRow& r : b.report(2).rows)
            rows.append(r.cells.join(u'|'));
        // Unmoved accounts take part with an actual of 0.00 and their title from the chart.
        // Telephone gives 100.00 - 0.00 = 100.00, and Interest Expense 0.00 - (-200.00) = 200.00.
        // The Net Income budget is 500.00 - 100.00 - 200.00 = 200.00 against an actual 500.00, a
        // variance of 300.00.
        QCOMPARE(rows, (QStringList{"|||||", "401|Sales|$ 6,000.00|$ 500.00|$ 500.00|$ 0.00",
                                    "|Net Revenue|$ 6,000.00|$ 500.00|$ 500.00|$ 0.00", "|||||",
                                    "602|Telephone|$ 1,200.00|$ 100.00|$ 0.00|$ 100.00",
                                    "|Operating Expenses|$ 1,200.00|$ 100.00|$ 0.00|$ 100.00", "|||||",
                                    "|Operating Income|$ 4,800.00|$ 400.00|$ 500.00|$ 100.00", "|||||",
                                    "901|Interest Expense|$ (2,400.00)|$ (200.00)|$ 0.00|$ 200.00",
                                    "|Other Income & Expenses|$ (2,400.00)|$ (200.00)|$ 0.00|$ 200.00",
                                    "|||||", "|Net Income|$ 2,400.00|$ 200.00|$ 500.00|$ 300.00"}));
        // A month in which nothing moved has nothing to report, budgets or not.
        QVERIFY(b.report(4).nothingToReport());
    }

    void aMonthWithoutLinesHasNothingToReport() {
        // Each row fails for one reason: the first is of class 6 but dated in April, the second is
        // dated in March but is an asset account.
        const SmallBook b(
            Rows{{"Cash", "4/3/2024", "601", "400.00", ""}, {"Cash", "3/3/2024", "120", "9.00", ""}});
        const MonthBudget report = b.report();
        QVERIFY(report.nothingToReport());
        QVERIFY(report.rows.isEmpty());
        // A book with no rows at all is treated the same way as a month without any that count.
        QVERIFY(SmallBook({}).report().nothingToReport());
    }

    // The working year when one is set; without one, this year or, for a month still to
    // come, the year before.
    void theReportsYear_data() {
        // A working year of 0 means that none is set. Then a month up to and including today's
        // month belongs to this year and a later one to last year: with today in March 2026,
        // November gives 2025.
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("workingYear");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("year");
        QTest::newRow("this month") << 3 << 0 << QDate(2026, 3, 15) << 2026;
        QTest::newRow("an earlier month") << 1 << 0 << QDate(2026, 3, 15) << 2026;
        QTest::newRow("a later month") << 11 << 0 << QDate(2026, 3, 15) << 2025;
        QTest::newRow("December at the year's end") << 12 << 0 << QDate(2026, 12, 31) << 2026;
        // One day after the case above, December is later than the current month, January, and so
        // still means 2026. The report for the year's last month does not jump ahead when the year
        // turns.
        QTest::newRow("December on New Year's day") << 12 << 0 << QDate(2027, 1, 1) << 2026;
        QTest::newRow("the working year") << 11 << 2024 << QDate(2026, 3, 15) << 2024;
        QTest::newRow("a working year ahead") << 1 << 2030 << QDate(2026, 3, 15) << 2030;
    }
    void theReportsYear() {
        QFETCH(int, month);
        QFETCH(int, workingYear);
        QFETCH(QDate, today);
        QFETCH(int, year);
        // Checks the rule by itself first, so a failure here is told apart from one in picking the
        // rows.
        QCOMPARE(budgetYear(month, workingYear, today), year);
        // The report counts the rows of that month of that year, and no other year's.
        const QString date = QStringLiteral("%1/10/%2").arg(month);
        // The earlier arg filled %1 and left %2 open, so the same pattern serves three years:
        // month 3 gives "3/10/%2", then "3/10/2026". The byte arrays have names because Row holds
        // pointers into them.
        const QByteArray inYear = date.arg(year).toLatin1();
        const QByteArray yearBefore = date.arg(year - 1).toLatin1();
        const QByteArray yearAfter = date.arg(year + 1).toLatin1();
        // The three amounts differ in size so that a wrong total tells which year slipped in:
        // 107.00 means the year before, 1,007.00 the year after.
        const SmallBook b({{"Cash", inYear.constData(), "601", "7.00", ""},
                           {"Cash", yearBefore.constData(), "601", "100.00", ""},
                           {"General", yearAfter.constData(), "601", "1000.00", ""}});
        const MonthBudget report = b.report(month, workingYear, today);
        QCOMPARE(report.year, year);
        QCOMPARE(report.month, month);
        QCOMPARE(actuals(report), QStringList{"601 $ 7.00"});
    }

    // Which rows count: the five journals' rows of classes 3 to 9 dated in the month.
    void theMonthsRowsAreSelected_data() {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QStringList>("lines");
        // Every case but the last adds rows around this one; the total for 601 stays at 10.00
        // unless an added row counts towards it.
        const Row base{"Cash", "3/15/2024", "601", "10.00", ""};
        // The 10.00 of the base row and four times 1.00 make 14.00, so a journal left out would
        // show. The dates include the 1st and the 31st, both of which belong to the month.
        QTest::newRow("each of the five journals") << Rows{base,
                                                           {"Sales", "3/1/2024", "601", "1.00", ""},
                                                           {"General", "3/2/2024", "601", "1.00", ""},
                                                           {"Purchases", "3/3/2024", "601", "1.00", ""},
                                                           {"Retail", "3/31/2024", "601", "1.00", ""}}
                                                   << QStringList{"601 $ 14.00"};
        // 2024 is a leap year, so February 29 is the day right before the month.
        QTest::newRow("the days around the month")
            << Rows{base, {"Cash", "2/29/2024", "601", "1.00", ""}, {"Cash", "4/1/2024", "601", "1.00", ""}}
            << QStringList{"601 $ 10.00"};
        QTest::newRow("assets and liabilities never")
            << Rows{base, {"Cash", "3/15/2024", "120", "1.00", ""}, {"Cash", "3/15/2024", "201", "", "1.00"}}
            << QStringList{"601 $ 10.00"};
        // Account 301 comes after 601 although its text sorts before it, because capital is placed
        // below the result.
        QTest::newRow("capital stands apart") << Rows{base, {"Cash", "3/15/2024", "301", "", "1.00"}}
                                              << QStringList{"601 $ 10.00", "301 $ 1.00"};
        // The class comes from the start of the account, so "X601" has none in spite of its
        // digits, and neither has an empty account. Such rows are skipped without an error.
        QTest::newRow("an account that names no class")
            << Rows{base, {"Cash", "3/15/2024", "X601", "1.00", ""}, {"Cash", "3/15/2024", "", "1.00", ""}}
            << QStringList{"601 $ 10.00"};
        QTest::newRow("a date that does not read")
            << Rows{base, {"Cash", "someday", "601", "1.00", ""}} << QStringList{"601 $ 10.00"};
        QTest::newRow("folios take no part")
            << Rows{base, {"Folios", "3/15/2024", "601", "1.00", ""}} << QStringList{"601 $ 10.00"};
        // The rows are given in the reverse of the expected order, so keeping the input order
        // would fail. An account that is the beginning of another, such as 60 of 601, comes first.
        QTest::newRow("accounts in text order")
            << Rows{{"Cash", "3/15/2024", "6100", "1.00", ""}, base, {"Cash", "3/15/2024", "60", "2.00", ""}}
            << QStringList{"60 $ 2.00", "601 $ 10.00", "6100 $ 1.00"};
    }
    void theMonthsRowsAreSelected() {
        QFETCH(Rows, rows);
        QFETCH(QStringList, lines);
        QCOMPARE(actuals(SmallBook(rows).report()), lines);
    }

    // A budget cell's edit: the other budget cell follows, the variance is worked again,
    // and text that is no number is refused.
    void budgetCellEdits_data() {
        // Columns travel as int, and the test turns them back into BudgetColumn. The class decides
        // the variance: for 6 it is budget less actual, for 4, 8 and 9 actual less budget. The
        // same 1200 against 80.00 thus gives 20.00 or -20.00.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("actual");
        QTest::addColumn<int>("cls");
        QTest::addColumn<QString>("cells"); // annual|monthly|variance, or "refused"
        const int annual = int(BudgetColumn::Annual);
        const int monthly = int(BudgetColumn::Monthly);
        QTest::newRow("1200 on an expense") << annual << "1200"
                                            << "$ 80.00" << 6 << "$ 1,200.00|$ 100.00|$ 20.00";
        QTest::newRow("1200 on income") << annual << "1200"
                                        << "$ 80.00" << 4 << "$ 1,200.00|$ 100.00|$ (20.00)";
        QTest::newRow("1200 on other income") << annual << "1200"
                                              << "$ 80.00" << 8 << "$ 1,200.00|$ 100.00|$ (20.00)";
        QTest::newRow("1200 on other expenses") << annual << "1200"
                                                << "$ 80.00" << 9 << "$ 1,200.00|$ 100.00|$ (20.00)";
        // Parentheses mean a negative number on input as they do on display: -80.00 - (-100.00) =
        // 20.00.
        QTest::newRow("an other expense's budget in its own sign")
            << annual << "(1200)"
            << "$ (80.00)" << 9 << "$ (1,200.00)|$ (100.00)|$ 20.00";
        // An entry in the monthly cell is multiplied by twelve to give the annual one, the reverse
        // of the annual case.
        QTest::newRow("100 monthly") << monthly << "100"
                                     << "$ 80.00" << 6 << "$ 1,200.00|$ 100.00|$ 20.00";
        QTest::newRow("1000 annual") << annual << "1000"
                                     << "$ 80.00" << 6 << "$ 1,000.00|$ 83.33|$ 3.33";
        QTest::newRow("(1200)") << annual << "(1200)"
                                << "$ 80.00" << 6 << "$ (1,200.00)|$ (100.00)|$ (180.00)";
        QTest::newRow("shown form") << annual << "$ 1,200.00"
                                    << "$ 80.00" << 6 << "$ 1,200.00|$ 100.00|$ 20.00";
        QTest::newRow("shown negative") << annual << "$ (1,200.00)"
                                        << "$ 80.00" << 6 << "$ (1,200.00)|$ (100.00)|$ (180.00)";
        // The dollar sign is accepted without the space of the shown prefix. 1,000.50 x 12 =
        // 12,006.00, and on income -20.00 - 1,000.50 = -1,020.50.
        QTest::newRow("typed with a dollar") << monthly << "$1,000.50"
                                             << "$ (20.00)" << 4 << "$ 12,006.00|$ 1,000.50|$ (1,020.50)";
        QTest::newRow("0 clears") << annual << "0"
                                  << "$ 80.00" << 6 << "$ 0.00|$ 0.00|$ (80.00)";
        QTest::newRow("0 clears the monthly") << monthly << "0.00"
                                              << "$ 80.00" << 4 << "$ 0.00|$ 0.00|$ 80.00";
        // Spaces alone count as zero and are not refused as text that is no number.
        QTest::newRow("blank clears") << monthly << "  "
                                      << "$ 80.00" << 6 << "$ 0.00|$ 0.00|$ (80.00)";
        // An actual cell without text is taken as zero, so the income variance is 0.00 - 100.00.
        QTest::newRow("empty actual") << monthly << "100"
                                      << "" << 4 << "$ 1,200.00|$ 100.00|$ (100.00)";
        QTest::newRow("abc refused") << annual << "abc"
                                     << "$ 80.00" << 6 << "refused";
        QTest::newRow("digits and letters refused") << annual << "12abc"
                                                    << "$ 80.00" << 6 << "refused";
        QTest::newRow("an open parenthesis refused") << annual << "(12"
                                                     << "$ 80.00" << 6 << "refused";
        // The annual figure would be 11,999,999,999,988.00. The entry is refused because of that
        // product, although what was typed reads as a number.
        QTest::newRow("twelve times too much refused") << monthly << "999,999,999,999"
                                                       << "$ 80.00" << 6 << "refused";
    }
    void budgetCellEdits() {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, actual);
        QFETCH(int, cls);
        QFETCH(QString, cells);
        // The result is empty when the entry is refused, so f must be tested before its fields are
        // read.
        const std::optional<BudgetFigures> f =
            editBudget(BudgetColumn(column), typed, actual, cls, QStringLiteral("$ "));
        const QString shown =
            f ? QStringList{f->annual, f->monthly, f->variance}.join(u'|') : QStringLiteral("refused");
        QCOMPARE(shown, cells);
    }

    // Entering a figure as it is shown again changes nothing, the sign of the variance
    // included, and the variance is the report's own.
    void reenteringAFigureKeepsIt_data() {
        QTest::addColumn<int>("cls");
        QTest::addColumn<QString>("budget");
        QTest::newRow("income") << 4 << "6000";
        QTest::newRow("expense") << 6 << "1000";
        QTest::newRow("other expense") << 9 << "-1200";
        QTest::newRow("capital") << 3 << "300";
    }
    void reenteringAFigureKeepsIt() {
        QFETCH(int, cls);
        QFETCH(QString, budget);
        // The class digit leads the account number, so class 4 gives "410". Both byte arrays must
        // outlive the construction of the book, since the rows point into them.
        const QByteArray account = QByteArray::number(cls) + "10";
        const QByteArray chartBudget = budget.toLatin1();
        // A debit of 20.00 and a credit of 700.00 give 680.00 for classes 3, 4 and 9 but -680.00
        // for class 6, so an actual amount below zero is read back as well.
        const SmallBook b({{"Cash", "3/4/2024", account.constData(), "20.00", "700.00"}},
                          {{account.constData(), "Account", chartBudget.constData()}});
        const MonthBudget report = b.report();
        const MonthBudgetRow* line = nullptr;
        for (const MonthBudgetRow& r : report.rows)
            if (r.kind == MonthBudgetRow::Kind::Account) line = &r;
        // Stops the test when no account row was found; the next lines would otherwise follow a
        // null pointer. When set, it points into report, which stays unchanged to the end of the
        // test.
        QVERIFY(line);
        const BudgetFigures shown{line->cells.at(2), line->cells.at(3), line->cells.at(5)};
        for (const BudgetColumn column : {BudgetColumn::Annual, BudgetColumn::Monthly}) {
            // The column's number is also its cell's index in the row, so the text fed back is
            // exactly what the report shows in that cell.
            const std::optional<BudgetFigures> f =
                editBudget(column, line->cells.at(int(column)), line->cells.at(4), cls, QStringLiteral("$ "));
            QVERIFY(f);
            // The annual figure does not survive a trip through the monthly cell: 1,000 shows as
            // 83.33 a month, and 83.33 x 12 = 999.96. For the monthly cell just the variance is
            // therefore compared, which still rests on 83.33.
            if (column == BudgetColumn::Annual)
                QCOMPARE(*f, shown);
            else
                QCOMPARE(f->variance, shown.variance);
        }
    }

    void shownAmountsReadBack_data() {
        // The value is compared as budgetText writes it, without prefix, thousands separators or
        // trailing zeros, so 1,234.50 comes back as "1234.5". An empty cell reads as zero, while a
        // word gives no value at all.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value"); // the plain number, or "none"
        QTest::newRow("shown") << "$ 1,234.50"
                               << "1234.5";
        QTest::newRow("shown negative") << "$ (1,234.50)"
                                        << "-1234.5";
        QTest::newRow("parentheses") << "(200)"
                                     << "-200";
        QTest::newRow("plain") << "1200"
                               << "1200";
        QTest::newRow("empty") << ""
                               << "0";
        QTest::newRow("a word") << "Net Revenue"
                                << "none";
    }
    void shownAmountsReadBack() {
        QFETCH(QString, text);
        QFETCH(QString, value);
        const std::optional<Money> read = readShownAmount(text, QStringLiteral("$ "));
        QCOMPARE(read ? budgetText(*read) : QStringLiteral("none"), value);
    }

    void budgetsAsTheChartKeepsThem_data() {
        // Qt Test insists that a value has the exact type of its column, so the numbers are
        // wrapped in qint64; a plain int would be rejected when the table is filled.
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << qint64(120000) << "1200";
        QTest::newRow("negative") << qint64(-120000) << "-1200";
        QTest::newRow("cents") << qint64(99996) << "999.96";
        QTest::newRow("half a dollar") << qint64(100050) << "1000.5";
        QTest::newRow("zero") << qint64(0) << "0";
    }
    void budgetsAsTheChartKeepsThem() {
        QFETCH(qint64, cents);
        QFETCH(QString, text);
        QCOMPARE(budgetText(Money::fromCents(cents)), text);
        // The way back matters as much: the text must read as the same number of cents, or a
        // budget would drift each time it is saved and loaded.
        QCOMPARE(readAmount(text), Money::fromCents(cents));
    }

    // Saving writes each account's annual budget into its first chart row; an account the
    // chart lacks is skipped and the chart gains no row.
    void budgetsGoIntoTheChart() {
        // Each row is there for a case: 401 starts empty, 601 appears twice, 701 is set to zero
        // and 801 is not in the list to be saved.
        SmallBook b({}, {{"401", "Sales", ""},
                         {"601", "Rent", "500"},
                         {"601", "Rent again", "7"},
                         {"701", "Wages", "90"},
                         {"801", "Interest", "12"}});
        const int written = storeBudgets(*b.book.chart, {{"401", Money::fromWhole(-1200)},
                                                         {"601", Money::fromCents(100050)},
                                                         {"999", Money::fromWhole(50)},
                                                         {"701", Money()}});
        // Counts the accounts found, not the entries passed: 999 has no chart row, which leaves
        // three of the four.
        QCOMPARE(written, 3);
        QStringList budgets;
        for (int r = 0; r < b.book.chart->rowCount(); ++r)
            budgets.append(b.book.chart->cell(r, 0) + u' ' + b.book.chart->cell(r, 3));
        // Zero is stored as "0" and does not empty the cell. The second 601 keeps its 7 and 801
        // its 12, and the list having five entries shows that no row was added for 999.
        QCOMPARE(budgets, (QStringList{"401 -1200", "601 1000.5", "601 7", "701 0", "801 12"}));
        // The report reads them back as they were saved.
        const SmallBook again(
            {{"Sales", "3/1/2024", "401", "", "10.00"}, {"Cash", "3/1/2024", "601", "10.00", ""}});
        // The saved chart rows are copied into a fresh book with March rows of its own, so the
        // figures below can come only from the stored text.
        for (int r = 0; r < b.book.chart->rowCount(); ++r)
            again.book.chart->appendRow(b.book.chart->row(r));
        // The slice skips the blank row at the top and takes four rows; the blocks after 601 are
        // not compared. 1,000.50 / 12 = 83.375 is rounded up to 83.38, and 83.38 - 10.00 = 73.38.
        QCOMPARE(described(again.report()).mid(1, 4),
                 (QStringList{"401|Sales|$ (1,200.00)|$ (100.00)|$ 10.00|$ 110.00", "Net Revenue $ 10.00", "",
                              "601|Rent|$ 1,000.50|$ 83.38|$ 10.00|$ 73.38"}));
    }

    void monthNames() {
        QCOMPARE(monthName(1), QStringLiteral("January"));
        QCOMPARE(monthName(12), QStringLiteral("December"));
        // Names are matched without regard to case, and months count from 1. A shortened name is
        // not accepted and gives 0, which is no month's number.
        QCOMPARE(monthOfName(QStringLiteral("september")), 9);
        QCOMPARE(monthOfName(QStringLiteral("Sept")), 0);
    }
};

// The class has Q_OBJECT inside a .cpp file, so the code that moc generates for it is included at
// the end, where the class is already complete.
KESTOL_TEST(MonthBudgetTest)
#include "MonthBudgetTest.moc"
