/*
 * Builds small books from literal journal rows, runs the month-by-month report on them and
 * compares the result with texts worked out by hand. SmallBook turns the rows and a chart into a
 * Book and calls monthToMonth; described flattens each report row into one string, and full, total
 * and account build the expected strings in the same form, so whole reports compare as string
 * lists. A row's cells are the label, the twelve months and the year, so a month's number is also
 * its cell index and the year is cell 13. Most tests pair a slot with a _data slot that supplies
 * its books. keepReportKind cuts a report in place, so tests of it work on a list of their own.
 */
#include "book/MonthToMonth.h"
#include "book/Book.h"
#include "support/BookRows.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {
// One journal row: its journal, date, account, debit and credit.
struct Row {
    // Any other name would have to be one that putAmountRow finds a journal for. SmallBook::report
    // leaves "Folios" out, so a row there must change nothing in the report.
    const char* journal; // "Cash", "Sales", "General", "Purchases", "Retail", "Folios"
    // Month/day/year. Text that is no date, such as "someday" in SmallBusiness, belongs to no
    // month and so to no total.
    const char* date;
    // The first digit decides the class: 1 assets, 2 liabilities, 3 capital, 4 to 9 the income
    // statement. An empty account, or one starting with 0 or a letter, belongs to no class but
    // still gets a row.
    const char* account;
    // Amounts are texts as a user would enter them, with "" for the side not used. Both sides may
    // be empty, and the account still gets a row for that month, as noZeroIsNegative shows with
    // 801.
    const char* debit;
    const char* credit;
};
using Rows = QList<Row>;

// A chart row: account and title.
using ChartRows = QList<std::pair<const char*, const char*>>;

// Account 401 stands here twice on purpose: the report has to take the first title, "Sales".
// Accounts such as 610 and 702 are missing on purpose too, since tests use them to see a row
// labelled by its bare number. Adding a title for either would break those expectations.
const ChartRows Chart{
    {"101", "Cash Account"}, {"102", "Cash on Hand"},
    {"120", "Receivables"},  {"150", "Equipment"},
    {"201", "Payables"},     {"210", "Loan"},
    {"301", "Capital"},      {"401", "Sales"},
    {"501", "Purchases"},    {"601", "Rent"},
    {"701", "Wages"},        {"801", "Interest Income"},
    {"901", "Bank Charges"}, {"401", "Second title of 401"},
};

// Four months of a small business, worked by hand below: capital paid in, rent, a sale on
// account and its collection, a truck on a loan, goods bought and paid, wages, interest
// both ways, a cash sale. A row of another year, an undated row and a folio take no part.
const Rows SmallBusiness{
    {"Cash", "1/5/2024", "301", "", "5000.00"},     {"Cash", "1/20/2024", "601", "1200.00", ""},
    {"Sales", "2/3/2024", "120", "800.00", ""},     {"Sales", "2/3/2024", "401", "", "800.00"},
    {"Cash", "2/25/2024", "120", "", "800.00"},     {"General", "2/10/2024", "150", "2000.00", ""},
    {"General", "2/10/2024", "210", "", "2000.00"}, {"Purchases", "3/2/2024", "501", "300.00", ""},
    {"Purchases", "3/2/2024", "201", "", "300.00"}, {"Cash", "3/15/2024", "201", "300.00", ""},
    {"Cash", "3/31/2024", "701", "450.50", ""},     {"Cash", "4/30/2024", "801", "", "12.25"},
    {"Cash", "4/30/2024", "901", "20.00", ""},      {"Retail", "4/10/2024", "102", "150.00", ""},
    {"Retail", "4/10/2024", "401", "", "150.00"},   {"Cash", "12/31/2023", "301", "", "100.00"},
    {"General", "someday", "601", "99.00", ""},     {"Folios", "4/1/2024", "120", "75.00", ""},
};

// A row as its kind, then its cells joined by "|", trailing empty cells dropped.
QString described(const MonthRow& row) {
    // Indexed by the integer value of MonthRow::Kind, so the letters must stand in the order of
    // that enum, and a kind added to it needs an entry here. The last one is empty: a blank row
    // reads ":".
    static const char* const kinds[] = {"B", "A", "C", "T", "H", ""};
    // A copy, so trimming the text form leaves the report's row as it was.
    QStringList cells = row.cells;
    // Makes a heading or blank row read the same whether it carries one cell or fourteen. An
    // account row keeps its empty months, because its year cell at the end is filled.
    while (!cells.isEmpty() && cells.last().isEmpty())
        cells.removeLast();
    return QString::fromLatin1(kinds[int(row.kind)]) + u':' + cells.join(u'|');
}
// The whole report in order, one string a row, which lets QCOMPARE and QStringList's mid and
// indexOf work on it.
QStringList described(const QList<MonthRow>& rows) {
    QStringList out;
    for (const MonthRow& r : rows)
        out.append(described(r));
    return out;
}

// The expected text of a row with every month filled: the months given, 0.00 after them.
QString full(const char* kind, const QString& label, const QStringList& months, const QString& year) {
    // The letter in kind has to be one that described gives: "B" for the bank, "C" for the current
    // income, "T" for a total.
    QStringList cells{label};
    // value() falls back to 0.00 past the end of the list, so trailing months can be left out but
    // leading ones cannot: {"0.00", "2,000.00"} is nothing in January, 2,000.00 in February and
    // 0.00 from March to December. Entries past the twelfth would be ignored.
    for (int m = 0; m < 12; ++m)
        cells.append(months.value(m, QStringLiteral("0.00")));
    cells.append(year);
    return QString::fromLatin1(kind) + u':' + cells.join(u'|');
}
QString total(const QString& label, const QStringList& months, const QString& year) {
    return full("T", label, months, year);
}
// An account row: only the months it moved in, by number.
QString account(const QString& label, const QList<std::pair<int, QString>>& months, const QString& year) {
    // Fourteen empty cells: label, months 1 to 12, year. Sales with {2, "800.00"} and {4,
    // "150.00"} becomes "A:Sales||800.00||150.00|||||||||950.00". A month without entries stays
    // empty here, while one whose entries cancel must be given as "0.00", as Receivables has in
    // February; the tests depend on that difference.
    QStringList cells(14);
    cells[0] = label;
    for (const auto& [m, amount] : months)
        cells[m] = amount;
    cells[13] = year;
    return QStringLiteral("A:") + cells.join(u'|');
}
// What described returns for a blank row: no letter, the colon, no cells.
const QString Blank = QStringLiteral(":");
// Also the mark by which eachKindShowsItsRows finds where the balance sheet ends in
// SmallBusinessRows, so the text there and here must be one and the same.
const QString Heading = QStringLiteral("H:Income Statement Accounts");

// A book filled from literal rows and ready to report on. Tests often call report() on a temporary
// SmallBook and go on using the result after the book is gone, which works only while a
// MonthToMonth holds its own texts and no pointers into the book.
struct SmallBook {
    Book book;
    SmallBook(const Rows& rows, const ChartRows& chart = Chart) {
        for (const Row& r : rows)
            putAmountRow(book, QString::fromLatin1(r.journal), QString::fromLatin1(r.date),
                         QString::fromLatin1(r.account), QString::fromLatin1(r.debit),
                         QString::fromLatin1(r.credit));
        // Appended straight to the chart in the order given, duplicates included; the tests of two
        // titles for one number need both rows there, the first one first.
        for (const auto& [number, title] : chart)
            book.chart->appendRow(ListRow{{QString::fromLatin1(number), QString::fromLatin1(title)}, false});
    }
    // Cash is handed over apart from the other journals because each of its rows counts twice: on
    // its own account, and the other way on the bank. A credit of 5,000.00 to 301 in Cash raises
    // Capital and the bank alike, whereas a General row moves only the account it names.
    MonthToMonth report(int year = 2024) const {
        return monthToMonth(*book.Cash, {book.Sales, book.General, book.Purchases, book.Retail}, *book.chart,
                            year);
    }
};

// The small business's whole report, every total worked out by hand.
const QStringList SmallBusinessRows{
    full("B", "Cash Account", {"3,800.00", "800.00", "-750.50", "-7.75"}, "3,841.75"),
    account("Cash on Hand", {{4, "150.00"}}, "150.00"),
    account("Receivables", {{2, "0.00"}}, "0.00"),
    account("Equipment", {{2, "2,000.00"}}, "2,000.00"),
    total("Total Assets", {"3,800.00", "2,800.00", "-750.50", "142.25"}, "5,991.75"),
    Blank,
    account("Payables", {{3, "0.00"}}, "0.00"),
    account("Loan", {{2, "2,000.00"}}, "2,000.00"),
    total("Total Liabilities", {"0.00", "2,000.00"}, "2,000.00"),
    Blank,
    account("Capital", {{1, "5,000.00"}}, "5,000.00"),
    full("C", "Current Income", {"-1,200.00", "800.00", "-750.50", "142.25"}, "-1,008.25"),
    total("Total Capital", {"3,800.00", "800.00", "-750.50", "142.25"}, "3,991.75"),
    Blank,
    total("Total Liab & Cap", {"3,800.00", "2,800.00", "-750.50", "142.25"}, "5,991.75"),
    Heading,
    Blank,
    account("Sales", {{2, "800.00"}, {4, "150.00"}}, "950.00"),
    total("Total Income", {"0.00", "800.00", "0.00", "150.00"}, "950.00"),
    Blank,
    account("Purchases", {{3, "300.00"}}, "300.00"),
    total("Cost of Sales", {"0.00", "0.00", "300.00"}, "300.00"),
    Blank,
    total("Gross Margin", {"0.00", "800.00", "-300.00", "150.00"}, "650.00"),
    account("Rent", {{1, "1,200.00"}}, "1,200.00"),
    account("Wages", {{3, "450.50"}}, "450.50"),
    total("Operating Expenses", {"1,200.00", "0.00", "450.50"}, "1,650.50"),
    Blank,
    total("Operating Income", {"-1,200.00", "800.00", "-750.50", "150.00"}, "-1,000.50"),
    account("Interest Income", {{4, "12.25"}}, "12.25"),
    account("Bank Charges", {{4, "-20.00"}}, "-20.00"),
    total("Other Income & Expenses", {"0.00", "0.00", "0.00", "-7.75"}, "-7.75"),
    Blank,
    total("Net Income", {"-1,200.00", "800.00", "-750.50", "142.25"}, "-1,008.25"),
};

// Finds the first row with that label, or null when there is none. The pointer leads into the list
// passed in, so the list must outlive it and stay unchanged: call it on the rows of a named
// report, not on those of a temporary.
const MonthRow* rowLabelled(const QList<MonthRow>& rows, const QString& label) {
    for (const MonthRow& r : rows)
        if (r.label() == label) return &r;
    return nullptr;
}
} // namespace

// Lets Rows be a column type in QTest's data tables. The macro specialises a Qt template, so it
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Rows)

class MonthToMonthTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // A general entry on the bank account counts in the one bank row, as on the balance
    // sheet, not in a second row of its own.
    void rowsOnTheBankAccountAreTheBanks() {
        // Cash brings 5,000.00 into the bank in January, and the General row on 101 takes 500.00
        // out in February. The bank row must show both, and 4,500.00 for the year.
        const SmallBook b({{"Cash", "1/5/2024", "301", "", "5000.00"},
                           {"General", "2/1/2024", "302", "500.00", ""},
                           {"General", "2/1/2024", "101", "", "500.00"}});
        const MonthToMonth r = b.report();
        QCOMPARE(described(r.rows.first()), full("B", "Cash Account", {"5,000.00", "-500.00"}, "4,500.00"));
        // Counted by label whatever the row's kind, so a separate account row for 101 under the
        // same title would be caught too.
        int bankRows = 0;
        for (const MonthRow& row : r.rows)
            if (row.cells.value(0) == u"Cash Account") ++bankRows;
        QCOMPARE(bankRows, 1);
    }

    void smallBusinessWorkedByHand() {
        // February shows how the figures meet: the bank gains 800.00, Receivables goes up and down
        // by 800.00, Equipment gains 2,000.00, so assets move by 2,800.00. On the other side stand
        // the loan of 2,000.00 and an income of 800.00.
        const SmallBook b(SmallBusiness);
        const MonthToMonth report = b.report();
        QCOMPARE(report.year, 2024);
        const QStringList rows = described(report.rows);
        // Row by row up to the shorter list, so that a failure shows the first row that differs.
        // The size is compared afterwards, since this loop alone would accept a report that stops
        // early or runs on.
        for (qsizetype i = 0; i < std::min(rows.size(), SmallBusinessRows.size()); ++i)
            QCOMPARE(rows.at(i), SmallBusinessRows.at(i));
        QCOMPARE(rows.size(), SmallBusinessRows.size());
    }

    // The balance sheet balances in every month and in the year; the net income is the
    // current income, however the book is made up.
    void liabilitiesAndCapitalEqualTheAssets_data() {
        QTest::addColumn<Rows>("rows");
        QTest::newRow("small business") << SmallBusiness;
        // With no account of class 3, the current income alone has to balance the sheet. In
        // February the bank loses 1,000.00 and Receivables gains 40.00, which makes -960.00 for
        // the assets; sales of 40.00 less rent of 1,000.00 make the same.
        QTest::newRow("no capital account") << Rows{{"Cash", "1/3/2024", "401", "", "900.00"},
                                                    {"Cash", "2/3/2024", "601", "1000.00", ""},
                                                    {"Sales", "2/9/2024", "120", "40.00", ""},
                                                    {"Sales", "2/9/2024", "401", "", "40.00"}};
        // No account of classes 4 to 9 moves here, so this report has no Net Income row and the
        // test's last comparison is passed over.
        QTest::newRow("bank rows on an asset and a liability")
            << Rows{{"Cash", "6/1/2024", "102", "250.00", ""},
                    {"Cash", "6/2/2024", "210", "", "5000.00"},
                    {"Cash", "7/2/2024", "301", "", "10.00"}};
        QTest::newRow("expenses only, in the last month")
            << Rows{{"Cash", "12/31/2024", "701", "3.33", ""}, {"Cash", "12/31/2024", "901", "0.01", ""}};
    }
    void liabilitiesAndCapitalEqualTheAssets() {
        QFETCH(Rows, rows);
        const MonthToMonth report = SmallBook(rows).report();
        const MonthRow* assets = rowLabelled(report.rows, QStringLiteral("Total Assets"));
        const MonthRow* both = rowLabelled(report.rows, QStringLiteral("Total Liab & Cap"));
        const MonthRow* current = rowLabelled(report.rows, QStringLiteral("Current Income"));
        const MonthRow* net = rowLabelled(report.rows, QStringLiteral("Net Income"));
        // net is left out of this check because it may rightly be null; the other three rows must
        // exist in every book of the table.
        QVERIFY(assets && both && current);
        // Dropping cell 0, the label, leaves the twelve months and the year, compared as shown
        // text.
        QCOMPARE(both->cells.mid(1), assets->cells.mid(1));
        // A year without income rows has no income statement.
        if (net) QCOMPARE(net->cells.mid(1), current->cells.mid(1));
        // The row was found by its label, which says nothing of its kind; described and the layout
        // tests tell the kinds apart.
        QCOMPARE(current->kind, MonthRow::Kind::CurrentIncome);
    }

    void eachKindShowsItsRows() {
        const SmallBook b(SmallBusiness);
        // Rows before this index are the balance sheet. The heading and the blank row under it
        // take two places, so the income statement starts at heading + 2, with Sales.
        const qsizetype heading = SmallBusinessRows.indexOf(Heading);

        // A fresh report for each kind, because keepReportKind removes rows from the list it is
        // given.
        QList<MonthRow> all = b.report().rows;
        QCOMPARE(keepReportKind(all, QStringLiteral("All")), std::optional<QString>("All Accounts"));
        QStringList expected = SmallBusinessRows;
        expected.removeAt(heading); // the blank below it stays
        QCOMPARE(described(all), expected);

        QList<MonthRow> sheet = b.report().rows;
        // Written in small letters here and as "BalanceSheet" in a later test: the case of the
        // kind's name must not matter.
        QCOMPARE(keepReportKind(sheet, QStringLiteral("balancesheet")),
                 std::optional<QString>("Balance Sheet Accounts"));
        QCOMPARE(described(sheet), SmallBusinessRows.mid(0, heading));

        QList<MonthRow> income = b.report().rows;
        QCOMPARE(keepReportKind(income, QStringLiteral("IncomeStatement")),
                 std::optional<QString>("Income Statement Accounts"));
        QCOMPARE(described(income), SmallBusinessRows.mid(heading + 2));

        QList<MonthRow> other = b.report().rows;
        // An unknown kind gives no title and must leave the list whole, so a caller can tell it
        // from a kind that matched.
        QCOMPARE(keepReportKind(other, QStringLiteral("Budget")), std::nullopt);
        QCOMPARE(described(other), SmallBusinessRows);
    }

    // Every class with rows is closed by its own totals, whichever class follows or is
    // missing, and the income statement always ends in its net income.
    void blocksCloseWhateverFollows_data() {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QStringList>("expected");
        // Months and year of a row in which nothing moved: full and total given an empty list fill
        // every month with this same text.
        const QString zeros = QStringLiteral("0.00");
        // The balance sheet of a year whose entries never touch the bank and net to nothing.
        const QStringList quietSheet{full("B", "Cash Account", {}, zeros),
                                     total("Total Assets", {}, zeros),
                                     Blank,
                                     full("C", "Current Income", {}, zeros),
                                     total("Total Capital", {}, zeros),
                                     Blank,
                                     total("Total Liab & Cap", {}, zeros),
                                     Heading,
                                     Blank};
        // Neither class 3 nor class 5 has rows. The capital group still appears, because the
        // current income belongs to it, while Cost of Sales and Gross Margin are left out
        // altogether rather than shown as zero.
        QTest::newRow("no capital account: the capital group still closes the balance sheet")
            << Rows{{"Cash", "1/3/2024", "401", "", "900.00"}, {"Cash", "2/3/2024", "601", "1000.00", ""}}
            << QStringList{full("B", "Cash Account", {"900.00", "-1,000.00"}, "-100.00"),
                           total("Total Assets", {"900.00", "-1,000.00"}, "-100.00"),
                           Blank,
                           full("C", "Current Income", {"900.00", "-1,000.00"}, "-100.00"),
                           total("Total Capital", {"900.00", "-1,000.00"}, "-100.00"),
                           Blank,
                           total("Total Liab & Cap", {"900.00", "-1,000.00"}, "-100.00"),
                           Heading,
                           Blank,
                           account("Sales", {{1, "900.00"}}, "900.00"),
                           total("Total Income", {"900.00"}, "900.00"),
                           Blank,
                           account("Rent", {{2, "1,000.00"}}, "1,000.00"),
                           total("Operating Expenses", {"0.00", "1,000.00"}, "1,000.00"),
                           Blank,
                           total("Operating Income", {"900.00", "-1,000.00"}, "-100.00"),
                           Blank,
                           total("Net Income", {"900.00", "-1,000.00"}, "-100.00")};
        // Sales of 10.00 and wages of 10.00 in the same month cancel, so the balance sheet is
        // quiet while the income statement still lists both accounts and their totals.
        QTest::newRow("class 7 right after class 4, no class 8 or 9")
            << Rows{{"General", "5/1/2024", "401", "", "10.00"}, {"General", "5/1/2024", "701", "10.00", ""}}
            << quietSheet +
                   QStringList{
                       account("Sales", {{5, "10.00"}}, "10.00"),
                       total("Total Income", {"0.00", "0.00", "0.00", "0.00", "10.00"}, "10.00"),
                       Blank,
                       account("Wages", {{5, "10.00"}}, "10.00"),
                       total("Operating Expenses", {"0.00", "0.00", "0.00", "0.00", "10.00"}, "10.00"),
                       Blank,
                       total("Operating Income", {}, zeros),
                       Blank,
                       total("Net Income", {}, zeros)};
        // 702 is credited, so as an expense it shows -4.00. The Gross Margin of -4.00 less
        // expenses of -4.00 leaves an Operating Income of 0.00. The account has no title in the
        // chart, hence the bare number as its label.
        QTest::newRow("class 7 right after class 5")
            << Rows{{"General", "5/1/2024", "501", "4.00", ""}, {"General", "5/1/2024", "702", "", "4.00"}}
            << quietSheet +
                   QStringList{
                       account("Purchases", {{5, "4.00"}}, "4.00"),
                       total("Cost of Sales", {"0.00", "0.00", "0.00", "0.00", "4.00"}, "4.00"),
                       Blank,
                       total("Gross Margin", {"0.00", "0.00", "0.00", "0.00", "-4.00"}, "-4.00"),
                       account("702", {{5, "-4.00"}}, "-4.00"),
                       total("Operating Expenses", {"0.00", "0.00", "0.00", "0.00", "-4.00"}, "-4.00"),
                       Blank,
                       total("Operating Income", {}, zeros),
                       Blank,
                       total("Net Income", {}, zeros)};
        // Class 9 shows credit minus debit, the opposite of the expenses in classes 6 and 7: a
        // debit of 1.00 reads -1.00 and is added to the Operating Income of -5.00, which gives a
        // Net Income of -6.00.
        QTest::newRow("class 9 without class 8, after class 6")
            << Rows{{"Cash", "3/1/2024", "601", "5.00", ""}, {"Cash", "3/1/2024", "901", "1.00", ""}}
            << QStringList{full("B", "Cash Account", {"0.00", "0.00", "-6.00"}, "-6.00"),
                           total("Total Assets", {"0.00", "0.00", "-6.00"}, "-6.00"),
                           Blank,
                           full("C", "Current Income", {"0.00", "0.00", "-6.00"}, "-6.00"),
                           total("Total Capital", {"0.00", "0.00", "-6.00"}, "-6.00"),
                           Blank,
                           total("Total Liab & Cap", {"0.00", "0.00", "-6.00"}, "-6.00"),
                           Heading,
                           Blank,
                           account("Rent", {{3, "5.00"}}, "5.00"),
                           total("Operating Expenses", {"0.00", "0.00", "5.00"}, "5.00"),
                           Blank,
                           total("Operating Income", {"0.00", "0.00", "-5.00"}, "-5.00"),
                           account("Bank Charges", {{3, "-1.00"}}, "-1.00"),
                           total("Other Income & Expenses", {"0.00", "0.00", "-1.00"}, "-1.00"),
                           Blank,
                           total("Net Income", {"0.00", "0.00", "-6.00"}, "-6.00")};
        // Without income accounts the list stops at the heading and its blank row, with no Net
        // Income; the Current Income row is there all the same, at zero.
        QTest::newRow("capital last: the heading ends the list")
            << Rows{{"Cash", "1/3/2024", "301", "", "10.00"}}
            << QStringList{full("B", "Cash Account", {"10.00"}, "10.00"),
                           total("Total Assets", {"10.00"}, "10.00"),
                           Blank,
                           account("Capital", {{1, "10.00"}}, "10.00"),
                           full("C", "Current Income", {}, zeros),
                           total("Total Capital", {"10.00"}, "10.00"),
                           Blank,
                           total("Total Liab & Cap", {"10.00"}, "10.00"),
                           Heading,
                           Blank};
        // With neither capital nor income accounts there is no capital group, so Total Liab & Cap
        // and the heading are missing too. Compare the first book of this table, where income rows
        // alone bring the group in.
        QTest::newRow("liabilities last") << Rows{{"Cash", "1/3/2024", "210", "", "10.00"}}
                                          << QStringList{full("B", "Cash Account", {"10.00"}, "10.00"),
                                                         total("Total Assets", {"10.00"}, "10.00"), Blank,
                                                         account("Loan", {{1, "10.00"}}, "10.00"),
                                                         total("Total Liabilities", {"10.00"}, "10.00")};
        // The only entry is of 2023 and the report is for 2024. Bank and assets are still shown,
        // with 0.00 in each month rather than empty cells.
        QTest::newRow("an empty year: the bank's row and its total")
            << Rows{{"Cash", "1/3/2023", "601", "10.00", ""}}
            << QStringList{full("B", "Cash Account", {}, zeros), total("Total Assets", {}, zeros)};
        // The bank still loses the 1.00 that the Cash row with an empty account paid out. The
        // three accounts sort as text, the empty one first, then "0100", then "A1", and show debit
        // minus credit: a credit of 3.00 on "0100" reads -3.00.
        QTest::newRow("accounts in no class stand apart at the end, in no total")
            << Rows{{"General", "2/1/2024", "A1", "3.00", ""},
                    {"General", "2/1/2024", "0100", "", "3.00"},
                    {"Cash", "2/2/2024", "", "1.00", ""}}
            << QStringList{full("B", "Cash Account", {"0.00", "-1.00"}, "-1.00"),
                           total("Total Assets", {"0.00", "-1.00"}, "-1.00"),
                           Blank,
                           account("", {{2, "1.00"}}, "1.00"),
                           account("0100", {{2, "-3.00"}}, "-3.00"),
                           account("A1", {{2, "3.00"}}, "3.00")};
    }
    void blocksCloseWhateverFollows() {
        QFETCH(Rows, rows);
        QFETCH(QStringList, expected);
        // The full list at once: an extra blank row, a missing total or a group in the wrong place
        // fails as surely as a wrong amount.
        QCOMPARE(described(SmallBook(rows).report().rows), expected);
    }

    void anIncomeStatementIsNeverEmpty_data() {
        // The books cover the ways a report can lack income rows: it ends before the heading, it
        // ends with the heading, or the book has no entries.
        QTest::addColumn<Rows>("rows");
        QTest::newRow("no heading") << Rows{{"Cash", "1/3/2024", "210", "", "10.00"}};
        QTest::newRow("heading last") << Rows{{"Cash", "1/3/2024", "301", "", "10.00"}};
        QTest::newRow("no rows at all") << Rows{};
    }
    void anIncomeStatementIsNeverEmpty() {
        QFETCH(Rows, rows);
        QList<MonthRow> report = SmallBook(rows).report().rows;
        QVERIFY(keepReportKind(report, QStringLiteral("IncomeStatement")));
        // The cut would leave nothing to show, so a single Net Income row of zeros has to stand in
        // for the statement.
        QCOMPARE(described(report), QStringList{total("Net Income", {}, QStringLiteral("0.00"))});
    }

    void aBalanceSheetWithoutHeadingKeepsEveryRow() {
        // A loan alone gives a report that ends with Total Liabilities, so there is no heading to
        // cut at.
        QList<MonthRow> report = SmallBook({{"Cash", "1/3/2024", "210", "", "10.00"}}).report().rows;
        // Taken before the call, which works on the list itself.
        const QStringList before = described(report);
        QVERIFY(keepReportKind(report, QStringLiteral("BalanceSheet")));
        QCOMPARE(described(report), before);
    }

    // Amounts that cancel, or round to nothing, read 0.00 whichever sign they are shown with.
    void noZeroIsNegative() {
        // Each row is a way to a negative zero. The debit of 0.004 on 401 makes Sales -0.004,
        // which must round to 0.00 without its sign, and the bank falls by as much; the two rows
        // on 210 cancel exactly; the row on 801 has no amounts at all.
        const Rows rows{
            {"Cash", "2/1/2024", "401", "0.004", ""},    {"General", "3/1/2024", "210", "5.00", ""},
            {"General", "3/1/2024", "210", "", "5.00"},  {"General", "4/1/2024", "601", "0.001", ""},
            {"General", "4/1/2024", "301", "", "0.001"}, {"Sales", "5/1/2024", "801", "", ""},
        };
        const MonthToMonth report = SmallBook(rows).report();
        for (const MonthRow& r : report.rows)
            for (const QString& cell : r.cells)
                QVERIFY2(cell != u"-0.00", qPrintable(described(r)));
        // The cell for March is 0.00 and not empty, because the account had entries in that month
        // even though they cancel.
        QCOMPARE(described(*rowLabelled(report.rows, QStringLiteral("Loan"))),
                 account("Loan", {{3, "0.00"}}, "0.00"));
        QCOMPARE(described(*rowLabelled(report.rows, QStringLiteral("Interest Income"))),
                 account("Interest Income", {{5, "0.00"}}, "0.00"));
    }

    // Sums are exact: a thousand dimes make a hundred dollars, and the year is the sum of
    // the months, not of their shown roundings.
    void totalsAreExact() {
        // Each half cent shows as 0.01 in its own month, and the year is 0.005 + 0.005 = 0.010,
        // shown as 0.01. Adding up the shown months would give 0.02.
        Rows rows{{"General", "7/1/2024", "601", "0.005", ""}, {"General", "8/1/2024", "601", "0.005", ""}};
        for (int i = 0; i < 1000; ++i)
            rows.append({"Cash", "9/9/2024", "610", "0.10", ""});
        const MonthToMonth report = SmallBook(rows).report();
        const MonthRow* rent = rowLabelled(report.rows, QStringLiteral("Rent"));
        QVERIFY(rent);
        // Cells 7 and 8 are July and August, cell 13 the year.
        QCOMPARE(rent->cells.at(7), QStringLiteral("0.01"));
        QCOMPARE(rent->cells.at(8), QStringLiteral("0.01"));
        QCOMPARE(rent->cells.at(13), QStringLiteral("0.01"));
        const MonthRow* many = rowLabelled(report.rows, QStringLiteral("610"));
        QVERIFY(many);
        QCOMPARE(many->cells.at(9), QStringLiteral("100.00"));
        // The thousand Cash rows debit 610, so the bank falls by their exact sum in September; the
        // General rows on 601 do not touch it.
        QCOMPARE(rowLabelled(report.rows, QStringLiteral("Cash Account"))->cells.at(9),
                 QStringLiteral("-100.00"));
    }

    void accountsSortAsTextUnderTheirTitles() {
        // The chart gives 110 two titles and leaves 1005 without one. As text "1005" and "1010"
        // come before "110"; sorted as numbers, 110 would come first.
        const ChartRows chart{{"110", "Upper title"}, {"110", "Lower title"}, {"1010", "Deposits"}};
        const MonthToMonth report = SmallBook({{"General", "1/1/2024", "110", "1.00", ""},
                                               {"General", "1/1/2024", "1010", "1.00", ""},
                                               {"General", "1/1/2024", "1005", "", "2.00"}},
                                              chart)
                                        .report();
        QStringList labels;
        for (const MonthRow& r : report.rows)
            if (r.kind == MonthRow::Kind::Account) labels.append(r.label());
        // The bank's row is not among the labels, as it has a kind of its own. The extra
        // parentheses keep the commas inside the braces from splitting the macro's arguments.
        QCOMPARE(labels, (QStringList{"1005", "Deposits", "Upper title"}));
    }

    // The window shows an account's number before its title, the bank's "101" before
    // "Cash Account", a number without a title once; totals and the year's income as they are.
    void rowsAreToldApartByTheirNumbers() {
        // Two accounts under one title, which label() cannot tell apart. 101 is not in this chart,
        // yet the bank must still show its number and title.
        const ChartRows chart{{"110", "Deposits"}, {"120", "Deposits"}};
        const MonthToMonth report = SmallBook({{"General", "1/1/2024", "110", "1.00", ""},
                                               {"General", "1/1/2024", "120", "1.00", ""},
                                               {"General", "1/1/2024", "1005", "", "2.00"}},
                                              chart)
                                        .report();
        QStringList shown;
        for (const MonthRow& r : report.rows)
            if (r.kind != MonthRow::Kind::Blank) shown.append(r.numberedLabel());
        QCOMPARE(shown,
                 (QStringList{"101 Cash Account", "1005", "110 Deposits", "120 Deposits", "Total Assets"}));
    }

    void rowsOfTheBankSideOnly() {
        // A bank row on an asset moves the account and the bank the other way; the assets
        // keep their total.
        const MonthToMonth report = SmallBook({{"Cash", "3/1/2024", "150", "100.00", ""}}).report();
        // No class past the assets has rows, so the report ends with their total: no blank row, no
        // capital group, no heading.
        QCOMPARE(described(report.rows),
                 (QStringList{full("B", "Cash Account", {"0.00", "0.00", "-100.00"}, "-100.00"),
                              account("Equipment", {{3, "100.00"}}, "100.00"),
                              total("Total Assets", {}, QStringLiteral("0.00"))}));
    }

    void spacedTotals() {
        const MonthToMonth report = SmallBook(SmallBusiness).report();
        QStringList spaced;
        for (const MonthRow& r : report.rows)
            if (r.spacedBelow()) spaced.append(r.label());
        // These are the two totals that an account row follows directly, with no blank row
        // between, as Rent follows Gross Margin in SmallBusinessRows. The other totals are
        // followed by a blank row or the heading, or end the list.
        QCOMPARE(spaced, (QStringList{"Gross Margin", "Operating Income"}));
    }
};

// The .moc file is included after this because a class with Q_OBJECT defined in a .cpp file needs
// its generated code in the same translation unit.
KESTOL_TEST(MonthToMonthTest)
#include "MonthToMonthTest.moc"
