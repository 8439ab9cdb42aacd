/*
 * Checks the balance sheet, the income statement and the trial balance, each of which can be
 * figured from sort lines (text) or straight from the journals' rows. Small books with hand-worked
 * results fix the rows, titles and totals that the text route must give. The same books, and one
 * of 200,000 rows, are then figured from the journals and compared with the text route. Further
 * tests hold the statements against one another and cover sums made in runs on several threads.
 * Throughout, the bank journal is passed apart from the others, because its rows count twice: on
 * the account they name and, with the sides turned round, on the bank.
 */
#include "book/StatementFigures.h"

#include "book/AccountClass.h"
#include "book/Book.h"
#include "book/Cores.h"
#include "support/StatementBook.h"
#include "support/TestRegistry.h"

#include <QHash>
#include <QTest>

// A whole book travels as one cell of a data table, which takes a meta type for it. Each of its
// rows gives the journal, date, description, account, debit, credit, journal code and title.
Q_DECLARE_METATYPE(RowBook)

namespace {
// Capital, a check to an expense, a cash-sale deposit, a sale on account, a loan, an
// April sale, and a December row posted to the bank account itself.
const RowBook ThreeBlocks{
    {"Cash", "1/5/2024", "Owner", "301", "", "5000.00", "Bank", "Capital"},
    {"Cash", "2/10/2024", "Rent", "601", "1200.00", "", "Bank", "Rent"},
    {"Retail", "3/19/2024", "Sale", "102", "300.00", "", "Cash", "Cash on Hand"},
    {"Retail", "3/19/2024", "Sale", "401", "", "300.00", "Cash", "Sales"},
    {"Cash", "3/20/2024", "Deposit", "102", "", "300.00", "Cash", "Cash on Hand"},
    {"Sales", "3/31/2024", "Smith", "120", "800.00", "", "Sales", "Receivables"},
    {"Sales", "3/31/2024", "Smith", "401", "", "800.00", "Sales", "Sales"},
    {"General", "3/15/2024", "Truck", "150", "2000.00", "", "General", "Equipment"},
    {"General", "3/15/2024", "Truck", "210", "", "2000.00", "General", "Loan"},
    {"Sales", "4/1/2024", "Jones", "120", "999.00", "", "Sales", "Receivables"},
    {"Sales", "4/1/2024", "Jones", "401", "", "999.00", "Sales", "Sales"},
    {"General", "12/31/2023", "Opening", "101", "100.00", "", "General", "Cash Account"},
    {"General", "12/31/2023", "Opening", "301", "", "100.00", "General", "Capital"},
    {"Folios", "3/1/2024", "Job", "120", "50.00", "", "Folio", "Receivables"},
};

// Cells are joined by "|" with the empty ones at the end left off. The bank is 5,000 capital -
// 1,200 rent + 300 deposit + 100 posted to 101 = 4,200. Cash on hand took in 300 and gave up 300.
// Income is 300 + 800 in sales - 1,200 rent = -100. The April sale falls after the cut-off, and
// the folio row adds nothing to Receivables.
const QStringList ThreeBlocksMarch{
    "",
    "101|Cash Account||$ 4,200.00",
    "102|Cash on Hand||$ 0.00",
    "120|Receivables||$ 800.00",
    "150|Equipment||$ 2,000.00",
    "|Total Assets||$ 7,000.00",
    "",
    "210|Loan|$ 2,000.00",
    "|Total Liabilities||$ 2,000.00",
    "",
    "301|Capital|$ 5,100.00",
    " |Current Income (Loss)|$ (100.00)",
    "|Total Capital||$ 5,000.00",
    "",
    "|Total Liabilities & Capital||$ 7,000.00",
};
// An account whose rows carry different titles: the title is that of the row the
// account's sort lines put first (earliest date, then the rest of the line in order).
const RowBook ManyTitles{
    {"General", "3/2/2024", "Later", "120", "5.00", "", "General", "Second title"},
    {"General", "3/1/2024", "First", "120", "7.00", "", "General", "First title"},
    {"Sales", "3/1/2024", "Same day", "4000", "", "7.00", "Sales", "Sales B"},
    {"Sales", "3/1/2024", "Same day", "4000", "", "5.00", "Sales", "Sales A"},
    {"Cash", "3/3/2024", "Owner", "301", "", "12.00", "Bank", "Capital"},
    {"Cash", "3/3/2024", "Odd amount", "6100", "1.5", "", "Bank", "Kept as typed"},
    {"Cash", "3/4/2024", "Odd amount", "6100", "", "", "Bank", "Empty"},
};
// Every kind of row the bank side must be told by: a receipts deposit in the bank
// journal, a bank row of the receipts not described "Deposit", a bank row of another
// journal code, a bank row posted to the bank itself, a general entry on 101, and Retail
// rows described "Deposit" (cash on hand moved to the bank, and a sale so described),
// which are whole entries of their own.
const RowBook BankSide{
    {"Cash", "1/5/2024", "Owner", "301", "", "5000.00", "Bank", "Capital"},
    {"Retail", "3/19/2024", "Sale", "102", "300.00", "", "Cash", "Cash on Hand"},
    {"Retail", "3/19/2024", "Sale", "401", "", "300.00", "Cash", "Sales"},
    {"Cash", "3/20/2024", "Deposit", "102", "", "250.00", "Cash", "Cash on Hand"},
    {"Retail", "3/21/2024", "Deposit", "102", "50.00", "", "Cash", "Cash on Hand"},
    {"Retail", "3/21/2024", "Deposit", "401", "", "50.00", "Cash", "Sales"},
    {"Cash", "3/22/2024", "Receipts", "102", "", "40.00", "Cash", "Cash on Hand"},
    {"Cash", "3/25/2024", "Paycheck", "601", "900.00", "", "Payroll", "Wages"},
    {"Cash", "3/26/2024", "Transfer", "101", "", "10.00", "Bank", "Cash Account"},
    {"General", "3/27/2024", "Fee", "601", "5.00", "", "General", "Wages"},
    {"General", "3/27/2024", "Fee", "101", "", "5.00", "General", "Cash Account"},
    {"Retail", "3/28/2024", "Deposit", "101", "50.00", "", "Cash", "Cash Account"},
    {"Retail", "3/28/2024", "Deposit", "102", "", "50.00", "Cash", "Cash on Hand"},
    {"Sales", "3/29/2024", "Smith", "120", "80.00", "", "Sales", "Receivables"},
    {"Sales", "3/29/2024", "Smith", "401", "", "80.00", "Sales", "Sales"},
    {"Purchases", "3/30/2024", "Supplier", "501", "70.00", "", "Purchases", "Stock"},
    {"Purchases", "3/30/2024", "Supplier", "201", "", "70.00", "Purchases", "Payables"},
    {"Folios", "3/1/2024", "Job", "120", "50.00", "", "Folio", "Receivables"},
};

// Rows enough for the statements to sum them on several threads: 40,000 in each of the
// five journals the statements read, over a year and a half, on a few dozen accounts of
// every class and the bank's, each row titled apart, so an account's title is that of
// the first row its sort lines give, wherever that row falls.
void fillLarge(Book& b) {
    // "0500" belongs to no account class, so the large book goes through that section of the sheet
    // too.
    const QStringList accounts{"101", "102", "120", "150", "210", "301", "401", "402",
                               "501", "601", "602", "701", "801", "901", "0500"};
    // The count runs on through the five journals while r starts over in each, so a row's values
    // are not repeated at the same place of the next journal.
    int n = 0;
    for (Journal* journal : {b.Cash, b.Sales, b.General, b.Purchases, b.Retail}) {
        QVector<ListRow> rows;
        for (int r = 0; r < 40000; ++r, ++n) {
            QStringList cells(journal->cellCount());
            // 7919 shares no factor with 540, so any 540 rows in a row fall on 540 different days,
            // out of date order, from July 1, 2023 to December 21, 2024. The product stays within
            // an int up to about 271,000 rows; the book has 200,000.
            const QDate date = QDate(2023, 7, 1).addDays((n * 7919) % 540);
            cells[Journal::Date] = date.toString(QStringLiteral("M/d/yyyy"));
            // Row 0 and every 97th after it, 413 in each journal, bear the description that the
            // bank's side of a row may depend on.
            cells[Journal::Description] =
                r % 97 == 0 ? QStringLiteral("Deposit") : QStringLiteral("Row %1").arg(n);
            cells[Journal::Ref] = QString::number(n % 1000);
            // 31 leaves 1 when divided by the 15 accounts, so the rows simply go round the list in
            // order.
            cells[Journal::Acct] = accounts.at((n * 31) % accounts.size());
            // Two rows in three are debits, and the amount follows from the row's number: row 7 is
            // a debit of 259.07. The two sides are not made to balance, so this book serves to
            // compare two ways of summing, not to check that a sheet balances.
            cells[n % 3 ? Journal::Debit : Journal::Credit] =
                QStringLiteral("%1.%2").arg((n * 37) % 5000).arg(n % 100, 2, 10, QLatin1Char('0'));
            cells[Journal::Jnl] = journal->name();
            // 1237 and 15 share no factor, so an account meets many titles, and picking the wrong
            // first row would show in the statement.
            cells[Journal::Title] = QStringLiteral("Title %1").arg(n % 1237);
            // The key is made from the same date as the date cell, so the order of the rows agrees
            // with the dates shown.
            cells[Journal::Seconds] = secondsKey(date);
            rows.append(ListRow{cells, false});
        }
        // Added in one call for the whole journal; the list is local to this turn of the loop and
        // can be given away.
        journal->appendRows(std::move(rows));
    }
}

// The text route's input: the lines of the journals one after another, each journal sorted by
// account in itself but not with the others.
QStringList accountLines(const StatementJournals& journals) {
    QStringList lines;
    for (const Journal* j : journals)
        lines += j->sortLines(SortKey::Account);
    return lines;
}

// A statement amount written without a currency.
Money figure(const QString& cell) {
    // Reads back the statements' own form, with its commas and its parentheses for a negative, as
    // in "(12.00)".
    return readFormattedAmount(cell);
}
} // namespace

// The tests build on each other: expected rows are written by hand for the text route, and the
// journal route is then held to the text route's answer.
class StatementFiguresTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Month 0 stands for the whole year. The title and rows are exact text, dollar sign and
    // spacing included.
    void balanceSheet_data() {
        QTest::addColumn<RowBook>("book");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("rows");

        QTest::newRow("three blocks at the end of March")
            << ThreeBlocks << 3 << 2024 << "Balance Sheet:  March 31, 2024" << ThreeBlocksMarch;
        // The cut-off moves to December 31 and lets the April sale in: Receivables become 800 +
        // 999 = 1,799, and the income -100 + 999 = 899. The other accounts stay as they were in
        // March.
        QTest::newRow("the whole year is the sheet at December 31")
            << ThreeBlocks << 0 << 2024 << "Balance Sheet:  December 31, 2024"
            << QStringList{"",
                           "101|Cash Account||$ 4,200.00",
                           "102|Cash on Hand||$ 0.00",
                           "120|Receivables||$ 1,799.00",
                           "150|Equipment||$ 2,000.00",
                           "|Total Assets||$ 7,999.00",
                           "",
                           "210|Loan|$ 2,000.00",
                           "|Total Liabilities||$ 2,000.00",
                           "",
                           "301|Capital|$ 5,100.00",
                           " |Current Income (Loss)|$ 899.00",
                           "|Total Capital||$ 5,999.00",
                           "",
                           "|Total Liabilities & Capital||$ 7,999.00"};
        // The transfer counts on both sides of the bank: 40 comes in as the bank's side of a bank
        // journal row and 40 goes out as the row's own credit to 101. Only the owner's 500 is
        // left.
        QTest::newRow("rows posted to 101 count in the bank line")
            << RowBook{{"General", "5/2/2024", "Owner", "101", "500.00", "", "General", "Cash Account"},
                       {"General", "5/2/2024", "Owner", "301", "", "500.00", "General", "Capital"},
                       {"Cash", "5/3/2024", "Transfer", "101", "", "40.00", "Bank", "Cash Account"}}
            << 5 << 2024 << "Balance Sheet:  May 31, 2024"
            << QStringList{"",
                           "101|Cash Account||$ 500.00",
                           "|Total Assets||$ 500.00",
                           "",
                           "301|Capital|$ 500.00",
                           " |Current Income (Loss)|$ 0.00",
                           "|Total Capital||$ 500.00",
                           "",
                           "|Total Liabilities & Capital||$ 500.00"};
        // The liabilities block has to close when no capital account follows it, and the capital
        // block still appears with its income line and total.
        QTest::newRow("a book without capital rows closes its blocks")
            << RowBook{{"Cash", "6/1/2024", "Loan", "210", "", "1000.00", "Bank", "Loan"}} << 6 << 2024
            << "Balance Sheet:  June 30, 2024"
            << QStringList{"",
                           "101|Cash Account||$ 1,000.00",
                           "|Total Assets||$ 1,000.00",
                           "",
                           "210|Loan|$ 1,000.00",
                           "|Total Liabilities||$ 1,000.00",
                           "",
                           " |Current Income (Loss)|$ 0.00",
                           "|Total Capital||$ 0.00",
                           "",
                           "|Total Liabilities & Capital||$ 1,000.00"};
        // No account of another class comes along to end the assets here, so the block must be
        // closed at the end of the accounts with 130 still in it. Its negative balance is shown in
        // parentheses and not moved to the liabilities.
        QTest::newRow("only assets: the last account stays an asset")
            << RowBook{{"General", "6/1/2024", "Move", "120", "10.00", "", "General", "Receivables"},
                       {"General", "6/1/2024", "Move", "130", "", "10.00", "General", "Prepaid"}}
            << 6 << 2024 << "Balance Sheet:  June 30, 2024"
            << QStringList{"",
                           "101|Cash Account||$ 0.00",
                           "120|Receivables||$ 10.00",
                           "130|Prepaid||$ (10.00)",
                           "|Total Assets||$ 0.00",
                           "",
                           " |Current Income (Loss)|$ 0.00",
                           "|Total Capital||$ 0.00",
                           "",
                           "|Total Liabilities & Capital||$ 0.00"};
        // With no rows at all the bank line, the income line and the totals remain, at zero; the
        // liabilities block is left out.
        QTest::newRow("an empty book") << RowBook{} << 0 << 2024 << "Balance Sheet:  December 31, 2024"
                                       << QStringList{"",
                                                      "101|Cash Account||$ 0.00",
                                                      "|Total Assets||$ 0.00",
                                                      "",
                                                      " |Current Income (Loss)|$ 0.00",
                                                      "|Total Capital||$ 0.00",
                                                      "",
                                                      "|Total Liabilities & Capital||$ 0.00"};
        // One sale on each side of the year's end, 100 and then 50, to show on which side of a
        // cut-off each falls.
        const RowBook yearEnd{
            {"General", "12/15/2024", "Sale", "120", "100.00", "", "General", "Receivables"},
            {"General", "12/15/2024", "Sale", "401", "", "100.00", "General", "Sales"},
            {"General", "1/10/2025", "Sale", "120", "50.00", "", "General", "Receivables"},
            {"General", "1/10/2025", "Sale", "401", "", "50.00", "General", "Sales"}};
        // Each %1 is the one amount that a book of a single kind of sale shows everywhere:
        // receivables, assets, income and capital are all the same figure.
        const QStringList yearEndRows{"",
                                      "101|Cash Account||$ 0.00",
                                      "120|Receivables||$ %1",
                                      "|Total Assets||$ %1",
                                      "",
                                      " |Current Income (Loss)|$ %1",
                                      "|Total Capital||$ %1",
                                      "",
                                      "|Total Liabilities & Capital||$ %1"};
        // Only rows with a place for the amount go through arg(), since Qt warns when a string has
        // no marker to replace.
        auto withAmount = [](const QStringList& rows, const QString& amount) {
            QStringList out;
            for (const QString& r : rows)
                out.append(r.contains(u"%1") ? r.arg(amount) : r);
            return out;
        };
        // The sale of January 10, 2025 is past the cut-off, so 100 remains.
        QTest::newRow("December leaves out the next January")
            << yearEnd << 12 << 2024 << "Balance Sheet:  December 31, 2024"
            << withAmount(yearEndRows, "100.00");
        // The sheet sums from the start of the book, not from the start of the year. January has
        // 100 + 50 = 150, and the current income line holds last year's sale as well.
        QTest::newRow("January keeps last year's rows")
            << yearEnd << 1 << 2025 << "Balance Sheet:  January 31, 2025"
            << withAmount(yearEndRows, "150.00");
        // A sale on the last day of a leap February and another on the day after: a month taken as
        // 28 days would lose the 29, one taken too long would add the 1.
        const RowBook leap{{"General", "2/29/2024", "Sale", "120", "29.00", "", "General", "Receivables"},
                           {"General", "2/29/2024", "Sale", "401", "", "29.00", "General", "Sales"},
                           {"General", "3/1/2024", "Sale", "120", "1.00", "", "General", "Receivables"},
                           {"General", "3/1/2024", "Sale", "401", "", "1.00", "General", "Sales"}};
        QTest::newRow("leap-year February ends on the 29th")
            << leap << 2 << 2024 << "Balance Sheet:  February 29, 2024" << withAmount(yearEndRows, "29.00");
        // The same trap without a leap day: 28.00 is in, and the sale of March 1 stays out.
        QTest::newRow("February of a common year ends on the 28th")
            << RowBook{{"General", "2/28/2023", "Sale", "120", "28.00", "", "General", "Receivables"},
                       {"General", "2/28/2023", "Sale", "401", "", "28.00", "General", "Sales"},
                       {"General", "3/1/2023", "Sale", "120", "1.00", "", "General", "Receivables"},
                       {"General", "3/1/2023", "Sale", "401", "", "1.00", "General", "Sales"}}
            << 2 << 2023 << "Balance Sheet:  February 28, 2023" << withAmount(yearEndRows, "28.00");
        // In plain text order "1000" comes before "101", yet the bank line leads. Accounts without
        // a class follow the assets, the empty number first, then 0100 and A10, and count in the
        // assets' total: -3 + 20 - 20 - 5 + 3 + 5 = 0.
        QTest::newRow("accounts of no class follow the assets, and 1000 after the bank line")
            << RowBook{{"General", "7/1/2024", "Odd", "A10", "5.00", "", "General", "Letters"},
                       {"General", "7/1/2024", "Odd", "", "", "5.00", "General", "None"},
                       {"Cash", "7/1/2024", "Odd", "0100", "3.00", "", "Bank", "Zero"},
                       {"General", "7/2/2024", "Buy", "1000", "20.00", "", "General", "Inventory"},
                       {"General", "7/2/2024", "Buy", "1010", "", "20.00", "General", "Prepaid"}}
            << 7 << 2024 << "Balance Sheet:  July 31, 2024"
            << QStringList{"",
                           "101|Cash Account||$ (3.00)",
                           "1000|Inventory||$ 20.00",
                           "1010|Prepaid||$ (20.00)",
                           "|Accounts of No Class",
                           "|None||$ (5.00)",
                           "0100|Zero||$ 3.00",
                           "A10|Letters||$ 5.00",
                           "|Total Assets||$ 0.00",
                           "",
                           " |Current Income (Loss)|$ 0.00",
                           "|Total Capital||$ 0.00",
                           "",
                           "|Total Liabilities & Capital||$ 0.00"};
        // The bank's side of a row counts whatever account the row names.
        QTest::newRow("bank rows on an account of no class")
            << RowBook{{"Cash", "1/5/2024", "Owner", "301", "", "100.00", "Bank", "Capital"},
                       {"Cash", "2/1/2024", "Check", "0500", "88.01", "", "Bank", "Misc"},
                       {"Cash", "2/2/2024", "Deposit", "0500", "", "14.37", "Bank", "Misc"}}
            << 12 << 2024 << "Balance Sheet:  December 31, 2024"
            << QStringList{"",
                           "101|Cash Account||$ 26.36",
                           "|Accounts of No Class",
                           "0500|Misc||$ 73.64",
                           "|Total Assets||$ 100.00",
                           "",
                           "301|Capital|$ 100.00",
                           " |Current Income (Loss)|$ 0.00",
                           "|Total Capital||$ 100.00",
                           "",
                           "|Total Liabilities & Capital||$ 100.00"};
        // The deposit brings the bank 70 and clears the 70 of cash on hand; the fee takes 5, which
        // leaves 65. Were "cash", "BANK" or "DEPOSIT" matched by exact case, a row could be missed
        // and the sheet would not come out at 65.
        QTest::newRow("journal codes and Deposit in any letter case")
            << RowBook{{"Cash", "8/1/2024", "DEPOSIT", "102", "", "70.00", "cash", "Cash on Hand"},
                       {"Cash", "8/2/2024", "Fee", "602", "5.00", "", "BANK", "Fees"},
                       {"Retail", "8/1/2024", "Sale", "102", "70.00", "", "Cash", "Cash on Hand"},
                       {"Retail", "8/1/2024", "Sale", "401", "", "70.00", "Cash", "Sales"}}
            << 8 << 2024 << "Balance Sheet:  August 31, 2024"
            << QStringList{"",
                           "101|Cash Account||$ 65.00",
                           "102|Cash on Hand||$ 0.00",
                           "|Total Assets||$ 65.00",
                           "",
                           " |Current Income (Loss)|$ 65.00",
                           "|Total Capital||$ 65.00",
                           "",
                           "|Total Liabilities & Capital||$ 65.00"};
    }
    // Figures the sheet from sort lines and compares it as text, then checks the totals as
    // amounts, which the text alone would not tie together.
    void balanceSheet() {
        QFETCH(RowBook, book);
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QString, title);
        QFETCH(QStringList, rows);
        const BalanceSheet sheet = balanceSheetOfLines(book, month, year);
        QCOMPARE(sheet.title, title);
        QCOMPARE(joinedRows(sheet.rows), rows);
        // Every book here balances, so the sheet does.
        QCOMPARE(sheet.totalAssets, sheet.liabilitiesAndCapital);
        // The two blocks must also add up on their own; a sheet may balance in its last line while
        // a block's total is wrong.
        QCOMPARE(sheet.liabilitiesAndCapital, sheet.totalLiabilities + sheet.totalCapital);
        // Blank rows have five cells like the others. The joined text drops empty cells at the
        // end, so the comparison above cannot show a short row.
        for (const QStringList& r : sheet.rows)
            QCOMPARE(r.size(), 5);
    }

    // Takes one line of each kind, so that the count tells which were let through.
    void balanceSheetCountsSelectedLines() {
        // Lines after the cut-off or without a date are not selected; a line of no class
        // is, since the sheet lists its account.
        const RowBook book{{"General", "3/1/2024", "Later", "120", "1.00", "", "General", "R"},
                           {"General", "not a date", "Bad", "120", "1.00", "", "General", "R"},
                           {"General", "1/1/2024", "Odd", "X1", "1.00", "", "General", "R"}};
        // At the end of February only the X1 line of January 1 is in. The end of March adds the
        // line of March 1, and the line without a date stays out of both.
        QCOMPARE(balanceSheetOfLines(book, 2, 2024).selectedLines, 1);
        QCOMPARE(balanceSheetOfLines(book, 3, 2024).selectedLines, 2);
    }

    // A month with ytd set covers January through that month, and without it the month alone;
    // month 0 covers the year.
    void incomeStatement_data() {
        QTest::addColumn<RowBook>("book");
        QTest::addColumn<int>("month");
        QTest::addColumn<bool>("ytd");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("rows");

        // Revenue is 1,500 - 100 = 1,400, and each percent is a share of it: 600 of cost is
        // 42.86%. Then 1,400 - 600 - 700 + 50 = 150 net. The 8000 account holds a credit, which
        // adds to income, and the asset account 1200 takes no part.
        QTest::newRow("each section")
            << RowBook{{"Sales", "1/9/2024", "Sale", "4000", "", "1500.00", "Sales", "Sales"},
                       {"Sales", "1/10/2024", "Refund", "4000", "100.00", "", "Sales", "Sales"},
                       {"Purchases", "2/1/2024", "Stock", "5000", "600.00", "", "Purchases", "Cost of Sales"},
                       {"Cash", "2/2/2024", "Rent", "6000", "500.00", "", "Bank", "Rent"},
                       {"Cash", "2/3/2024", "Power", "7000", "200.00", "", "Bank", "Utilities"},
                       {"General", "3/3/2024", "Interest", "8000", "", "50.00", "General", "Interest"},
                       {"General", "3/3/2024", "Odd", "1200", "77.00", "", "General", "Asset"}}
            << 0 << false << 2024 << "Income Statement: Year to Date Totals 2024"
            << QStringList{"",
                           "4000|Sales||$ 1,400.00|100.00%",
                           "|Net Revenue||$ 1,400.00|100.00%",
                           "",
                           "5000|Cost of Sales|$ 600.00||42.86%",
                           "|Cost of Goods Sold||$ 600.00|42.86%",
                           "",
                           "|Gross Margin||$ 800.00|57.14%",
                           "",
                           "6000|Rent|$ 500.00||35.71%",
                           "7000|Utilities|$ 200.00||14.29%",
                           "|Operating Expenses||$ 700.00|50.00%",
                           "",
                           "|Operating Income||$ 100.00|7.14%",
                           "",
                           "8000|Interest|$ 50.00||3.57%",
                           "|Other Income & Expenses||$ 50.00|3.57%",
                           "",
                           "|Net Income||$ 150.00|10.71%"};
        // Net revenue is 100 - 300 = -200, and the percents are divided by that signed figure:
        // sales of 100 come to -50%, returns of -300 to 150%, and a loss of 250 to 125%.
        QTest::newRow("returns larger than sales")
            << RowBook{{"Sales", "5/1/2024", "Sale", "4000", "", "100.00", "Sales", "Sales"},
                       {"Sales", "5/2/2024", "Return", "4100", "300.00", "", "Sales", "Returns"},
                       {"Cash", "5/3/2024", "Fee", "6000", "50.00", "", "Bank", "Fees"}}
            << 5 << false << 2024 << "Income Statement:  May 2024"
            << QStringList{"",
                           "4000|Sales||$ 100.00|(50.00%)",
                           "4100|Returns||$ (300.00)|150.00%",
                           "|Net Revenue||$ (200.00)|100.00%",
                           "",
                           "6000|Fees|$ 50.00||(25.00%)",
                           "|Total Expenses||$ 50.00|(25.00%)",
                           "",
                           "|Net Income||$ (250.00)|125.00%"};
        // A rebate larger than the purchases leaves the cost negative, and taking it away raises
        // the income: 1,000 + 250 = 1,250. With costs as the only expenses there is no gross
        // margin, and their total is labelled Total Expenses.
        QTest::newRow("negative cost of goods sold")
            << RowBook{{"Sales", "5/1/2024", "Sale", "4000", "", "1000.00", "Sales", "Sales"},
                       {"Purchases", "5/2/2024", "Rebate", "5000", "", "250.00", "Purchases",
                        "Cost of Sales"}}
            << 5 << false << 2024 << "Income Statement:  May 2024"
            << QStringList{
                   "", "4000|Sales||$ 1,000.00|100.00%",          "|Net Revenue||$ 1,000.00|100.00%",
                   "", "5000|Cost of Sales|$ (250.00)||(25.00%)", "|Total Expenses||$ (250.00)|(25.00%)",
                   "", "|Net Income||$ 1,250.00|125.00%"};
        // Gross margin is 100 - 300 = -200 and operating income -250. The last section counts
        // income as positive, so a debit of 10 to account 9000 appears as -10 and brings the net
        // to -260, where a debit in the expense sections appears as a positive cost.
        QTest::newRow("a loss in gross margin and operating income keeps its sign")
            << RowBook{{"Sales", "5/1/2024", "Sale", "4000", "", "100.00", "Sales", "Sales"},
                       {"Purchases", "5/2/2024", "Stock", "5000", "300.00", "", "Purchases", "Cost of Sales"},
                       {"Cash", "5/3/2024", "Rent", "6000", "50.00", "", "Bank", "Rent"},
                       {"General", "5/4/2024", "Fine", "9000", "10.00", "", "General", "Penalties"}}
            << 5 << false << 2024 << "Income Statement:  May 2024"
            << QStringList{"",
                           "4000|Sales||$ 100.00|100.00%",
                           "|Net Revenue||$ 100.00|100.00%",
                           "",
                           "5000|Cost of Sales|$ 300.00||300.00%",
                           "|Cost of Goods Sold||$ 300.00|300.00%",
                           "",
                           "|Gross Margin||$ (200.00)|(200.00%)",
                           "",
                           "6000|Rent|$ 50.00||50.00%",
                           "|Operating Expenses||$ 50.00|50.00%",
                           "",
                           "|Operating Income||$ (250.00)|(250.00%)",
                           "",
                           "9000|Penalties|$ (10.00)||(10.00%)",
                           "|Other Income & Expenses||$ (10.00)|(10.00%)",
                           "",
                           "|Net Income||$ (260.00)|(260.00%)"};
        // Sales and refund cancel out, and a share of zero cannot be worked out, so the percent
        // cells are empty while the amounts are still shown.
        QTest::newRow("zero revenue: no percents")
            << RowBook{{"Sales", "5/1/2024", "Sale", "4000", "", "100.00", "Sales", "Sales"},
                       {"Sales", "5/2/2024", "Refund", "4000", "100.00", "", "Sales", "Sales"},
                       {"Cash", "5/3/2024", "Fee", "6000", "40.00", "", "Bank", "Fees"}}
            << 5 << false << 2024 << "Income Statement:  May 2024"
            << QStringList{"", "4000|Sales||$ 0.00",    "|Net Revenue||$ 0.00",
                           "", "6000|Fees|$ 40.00",     "|Total Expenses||$ 40.00",
                           "", "|Net Income||$ (40.00)"};
        // Expenses need a revenue figure to be taken from, so the zero line is there even though
        // no revenue account is.
        QTest::newRow("no revenue account: a zero net revenue opens the statement")
            << RowBook{{"Cash", "5/3/2024", "Fee", "6000", "40.00", "", "Bank", "Fees"}} << 5 << false << 2024
            << "Income Statement:  May 2024"
            << QStringList{"", "|Net Revenue||$ 0.00",  "", "6000|Fees|$ 40.00", "|Total Expenses||$ 40.00",
                           "", "|Net Income||$ (40.00)"};
        // Sales on the last day of one year and the first day of the next, to show that a year's
        // statement starts afresh, unlike the balance sheet.
        const RowBook yearEnd{{"Sales", "12/31/2023", "Sale", "4000", "", "100.00", "Sales", "Sales"},
                              {"Sales", "1/1/2024", "Sale", "4000", "", "200.00", "Sales", "Sales"},
                              {"Cash", "1/15/2024", "Fee", "6000", "10.00", "", "Bank", "Fees"}};
        // Only 200 of the sales lies in 2024; the fee of 10 is 5% of it, and 190 remains.
        QTest::newRow("the whole year leaves out the year before")
            << yearEnd << 0 << false << 2024 << "Income Statement: Year to Date Totals 2024"
            << QStringList{"", "4000|Sales||$ 200.00|100.00%", "|Net Revenue||$ 200.00|100.00%",
                           "", "6000|Fees|$ 10.00||5.00%",     "|Total Expenses||$ 10.00|5.00%",
                           "", "|Net Income||$ 190.00|95.00%"};
        // Asked for 2023, the same book gives only the sale of December 31. A statement with no
        // expense section says Total Revenue in place of Net Revenue and shows no percents.
        QTest::newRow("December leaves out the next January; revenue alone has no percents")
            << yearEnd << 12 << true << 2023 << "Income Statement for the year to date: Dec 31, 2023"
            << QStringList{"", "4000|Sales||$ 100.00", "|Total Revenue||$ 100.00", "",
                           "|Net Income||$ 100.00"};
        // The first row has the right month but the wrong year, the last one falls a day after the
        // cut-off.
        const RowBook leap{{"Sales", "2/28/2023", "Sale", "4000", "", "7.00", "Sales", "Sales"},
                           {"Sales", "1/31/2024", "Sale", "4000", "", "100.00", "Sales", "Sales"},
                           {"Sales", "2/29/2024", "Sale", "4000", "", "50.00", "Sales", "Sales"},
                           {"Sales", "3/1/2024", "Sale", "4000", "", "999.00", "Sales", "Sales"}};
        // January's 100 and the 50 of February 29 are in; the 7 of the year before and the 999 of
        // March 1 are not.
        QTest::newRow("year to date through February 29")
            << leap << 2 << true << 2024 << "Income Statement for the year to date: Feb 29, 2024"
            << QStringList{"", "4000|Sales||$ 150.00", "|Total Revenue||$ 150.00", "",
                           "|Net Income||$ 150.00"};
        // The same month without ytd drops January's 100 and leaves 50.
        QTest::newRow("February alone")
            << leap << 2 << false << 2024 << "Income Statement:  February 2024"
            << QStringList{"", "4000|Sales||$ 50.00", "|Total Revenue||$ 50.00", "", "|Net Income||$ 50.00"};
        // The lines are in the month, but none belongs to an income account. The statement is then
        // two zero lines, with no row made up for an account.
        QTest::newRow("nothing selected: no row for a missing account")
            << RowBook{{"General", "5/1/2024", "Buy", "1200", "5.00", "", "General", "Asset"},
                       {"General", "5/1/2024", "Buy", "2000", "", "5.00", "General", "Debt"}}
            << 5 << false << 2024 << "Income Statement:  May 2024"
            << QStringList{"", "|Total Revenue||$ 0.00", "", "|Net Income||$ 0.00"};
    }
    void incomeStatement() {
        QFETCH(RowBook, book);
        QFETCH(int, month);
        QFETCH(bool, ytd);
        QFETCH(int, year);
        QFETCH(QString, title);
        QFETCH(QStringList, rows);
        // Bank and other lines go in together here: the income statement has no bank line, so it
        // needs no bank side of a row.
        const IncomeStatement s =
            incomeStatementFigures(sortLinesOf(book), IncomePeriod{month, ytd, year}, QStringLiteral("$ "));
        QCOMPARE(s.title, title);
        QCOMPARE(joinedRows(s.rows), rows);
        for (const QStringList& r : s.rows)
            QCOMPARE(r.size(), 5);
    }

    // The count is what tells an empty period from one whose figures happen to be zero.
    void incomeStatementSelectsNothingOutsideTheYear() {
        const RowBook book{{"Sales", "5/1/2023", "Sale", "4000", "", "5.00", "Sales", "Sales"},
                           {"Sales", "5/1/2024", "Sale", "4000", "", "5.00", "Sales", "Sales"}};
        // Whole year 2025 in a book that ends in 2024.
        QCOMPARE(
            incomeStatementFigures(sortLinesOf(book), IncomePeriod{0, false, 2025}, QString()).selectedLines,
            0);
        // The two rows differ only in their year, so a match on the month alone would count 2.
        QCOMPARE(
            incomeStatementFigures(sortLinesOf(book), IncomePeriod{5, false, 2024}, QString()).selectedLines,
            1);
    }

    // Sort lines normally arrive by account. Here both lists are turned end for end, and the sheet
    // must still come out in account order with the same sums, so the figures may not lean on the
    // order of their input.
    void linesInAnyOrderGiveTheSameFigures() {
        QStringList bank = sortLinesOf(ThreeBlocks, true);
        QStringList others = sortLinesOf(ThreeBlocks, false);
        std::reverse(bank.begin(), bank.end());
        std::reverse(others.begin(), others.end());
        QCOMPARE(joinedRows(balanceSheetFigures(bank, others, 3, 2024, QStringLiteral("$ ")).rows),
                 ThreeBlocksMarch);
    }

    // The figures straight from the journals are those of their sort lines.
    void balanceSheetFromJournals_data() {
        // Borrows the columns and books of the text test. It has to run before the row below is
        // added, since that row fills the columns it sets up.
        balanceSheet_data();
        // The title and rows are left empty because the test does not fetch them: its expected
        // answer is worked out from the sort lines as it runs.
        QTest::newRow("titles from the first row") << ManyTitles << 3 << 2024 << QString() << QStringList();
    }
    void balanceSheetFromJournals() {
        QFETCH(RowBook, book);
        QFETCH(int, month);
        QFETCH(int, year);
        Book b;
        fillBook(b, book);
        // Each book is tried at its own month and also for the whole year, January and December,
        // so a book written for one cut-off is checked at others too.
        for (int m : {month, 0, 1, 12}) {
            const BalanceSheet fromLines = balanceSheetOfLines(book, m, year);
            // The bank journal is first in the list and is passed by itself, so mid(1) takes it
            // off. Left in, its rows would be counted a second time.
            const BalanceSheet fromRows =
                balanceSheetFigures(*b.Cash, statementJournals(b).mid(1), m, year, QStringLiteral("$ "));
            QCOMPARE(fromRows.title, fromLines.title);
            QCOMPARE(fromRows.rows, fromLines.rows);
            QCOMPARE(fromRows.selectedLines, fromLines.selectedLines);
        }
    }

    void incomeStatementFromJournals_data() {
        // As for the balance sheet, the columns must be there before the extra row, whose title
        // and rows go unused.
        incomeStatement_data();
        QTest::newRow("titles from the first row")
            << ManyTitles << 3 << false << 2024 << QString() << QStringList();
    }
    void incomeStatementFromJournals() {
        QFETCH(RowBook, book);
        QFETCH(int, month);
        QFETCH(bool, ytd);
        QFETCH(int, year);
        Book b;
        fillBook(b, book);
        const QStringList lines = sortLinesOf(book);
        // The month is tried both alone and as a year to date, then the whole year in its two
        // spellings, month 0 and December to date.
        for (const IncomePeriod& p : {IncomePeriod{month, ytd, year}, IncomePeriod{month, !ytd, year},
                                      IncomePeriod{0, false, year}, IncomePeriod{12, true, year}}) {
            const IncomeStatement fromLines = incomeStatementFigures(lines, p, QStringLiteral("$ "));
            const IncomeStatement fromRows =
                incomeStatementFigures(statementJournals(b), p, QStringLiteral("$ "));
            QCOMPARE(fromRows.title, fromLines.title);
            QCOMPARE(fromRows.rows, fromLines.rows);
            QCOMPARE(fromRows.selectedLines, fromLines.selectedLines);
        }
    }

    // On a book whose entries balance, the three statements tell one story: the balance
    // sheet balances, its bank is the trial balance's, each of its accounts has the trial
    // balance's figure, and its current income is the income accounts' net, which is the
    // income statement's net income.
    void statementsAgree_data() {
        QTest::addColumn<RowBook>("book");
        QTest::addColumn<int>("year"); // every row dated in or before it, the income rows in it
        QTest::addColumn<QString>("bank");
        QTest::newRow("three blocks") << ThreeBlocks << 2024 << "4,200.00";
        // 12.00 put in by the owner less 1.50 paid out. The bank row with no amount changes
        // nothing.
        QTest::newRow("many titles") << ManyTitles << 2024 << "10.50";
        // The bank journal gives 5,000 + 250 + 40 - 900 + 10 = 4,400. The rows posted to 101
        // itself add 50 and take 10 and 5. Together that is 4,435, reached only if each row's bank
        // side is counted once.
        QTest::newRow("every kind of bank row") << BankSide << 2024 << "4,435.00";
        // The check to 0500 takes 88.01 from the 100.00. The general entry moves 10.00 between two
        // other accounts and leaves the bank alone.
        QTest::newRow("bank rows on an account of no class")
            << RowBook{{"Cash", "1/5/2024", "Owner", "301", "", "100.00", "Bank", "Capital"},
                       {"Cash", "2/1/2024", "Check", "0500", "88.01", "", "Bank", "Misc"},
                       {"General", "2/3/2024", "Move", "0500", "", "10.00", "General", "Misc"},
                       {"General", "2/3/2024", "Move", "601", "10.00", "", "General", "Fees"}}
            << 2024 << "11.99";
    }
    void statementsAgree() {
        QFETCH(RowBook, book);
        QFETCH(int, year);
        QFETCH(QString, bank);
        Book b;
        fillBook(b, book);
        const StatementJournals others = statementJournals(b).mid(1);
        // December of the given year takes in every dated row of these books, so that the sheet
        // covers the same rows as the trial balance below.
        const BalanceSheet sheet = balanceSheetFigures(*b.Cash, others, 12, year, QString());
        const TrialBalance trial = trialBalanceFigures(*b.Cash, others, TrialPeriod{}, QString());
        // The income statement covers one year and the sheet's current income the whole book, so
        // the two can be equal only because the income rows all lie in that year.
        const IncomeStatement income =
            incomeStatementFigures(statementJournals(b), IncomePeriod{0, false, year}, QString());

        QCOMPARE(formatMask(sheet.bankBalance, Mask::Statement), bank);
        QCOMPARE(sheet.totalAssets, sheet.liabilitiesAndCapital);
        QCOMPARE(trial.totalDebits, trial.totalCredits);

        // The balance sheet's accounts as it shows them.
        QHash<QString, Money> shown;
        for (const QStringList& row : sheet.rows) {
            const QString account = row.value(0).trimmed();
            // Blank rows, headings and totals have no account number. The bank line is left out
            // because it merges two figures of the trial balance, and it is compared on its own
            // below.
            if (account.isEmpty() || account == u"101") continue;
            // Assets and accounts of no class have their amount in the fourth cell, liabilities
            // and capital in the third.
            shown.insert(account, figure(accountClass(account) <= 1 ? row.value(3) : row.value(2)));
        }
        // The trial balance's bank row, its own 101 row, and its other accounts.
        Money trialBank = figure(trial.rows.first().value(4));
        // Gathers the accounts that the sheet does not list one by one but folds into its current
        // income line.
        Money incomeAccounts;
        int listed = 0;
        // Leaves off the first row, the bank's, and the last, the totals.
        for (const QStringList& row : trial.rows.mid(1, trial.rows.size() - 2)) {
            const QString& account = row.value(0);
            const Money balance = figure(row.value(4));
            if (account == u"101") {
                // The trial balance keeps rows posted to 101 apart from the bank's side of the
                // bank journal, where the sheet has one line for both. In the book with every kind
                // of bank row this is 4,400 + 35 = 4,435.
                trialBank += balance;
            } else if (accountClass(account) <= 1) {
                // An asset has the same sign in both, since debits count as positive on the trial
                // balance.
                QCOMPARE(shown.value(account), balance);
                ++listed;
            } else if (account.startsWith(u'2') || account.startsWith(u'3')) {
                // Liabilities and capital grow by credits, so the sign turns: a loan of 2,000 is
                // -2,000 on the trial balance and 2,000 on the sheet.
                QCOMPARE(shown.value(account), -balance);
                ++listed;
            } else {
                // Subtracting turns credits into income. In the first book the sales stand at
                // -2,099 and the rent at 1,200, so the sum is 2,099 - 1,200 = 899.
                incomeAccounts -= balance;
            }
        }
        // A lookup of an account the sheet lacks gives a zero amount and would pass for one with a
        // zero balance. The count catches that, and also a sheet account which the trial balance
        // never named.
        QCOMPARE(listed, int(shown.size()));
        QCOMPARE(sheet.bankBalance, trialBank);
        QCOMPARE(sheet.currentIncome, incomeAccounts);
        // Closes the circle: trial balance, balance sheet and income statement have reached this
        // figure by three separate sums.
        QCOMPARE(income.netIncome, sheet.currentIncome);
    }

    // A large book's rows are summed in runs side by side: every statement comes out as
    // its sort lines give it, titles from each account's first row included.
    void aLargeBookSummedInRunsGivesTheFiguresOfItsLines() {
        // The book is filled once and every period reads it, since building 200,000 rows is the
        // slow part and the figures leave them as they are.
        Book b;
        fillLarge(b);
        const StatementJournals journals = statementJournals(b);
        const QStringList bank = accountLines({b.Cash});
        const QStringList others = accountLines(journals.mid(1));
        const QStringList all = bank + others;
        qsizetype lastProgress = -1;
        // Progress may repeat a number but not fall back, even with several runs under way. A
        // QVERIFY that fails in here returns from the lambda alone: the test is marked failed but
        // the summing goes on.
        const LineProgress progress = [&](qsizetype i) {
            QVERIFY(i >= lastProgress);
            lastProgress = i;
        };
        for (const int month : {0, 3, 12}) {
            // Each sheet reports from the beginning again, so the last value of the month before
            // must be forgotten.
            lastProgress = -1;
            const BalanceSheet fromRows =
                balanceSheetFigures(*b.Cash, journals.mid(1), month, 2024, QStringLiteral("$ "), progress);
            // The final report has to reach the full count, 5 journals of 40,000 rows, whatever
            // part of them the month selects.
            QCOMPARE(lastProgress, qsizetype(200000));
            const BalanceSheet fromLines =
                balanceSheetFigures(bank, others, month, 2024, QStringLiteral("$ "));
            QCOMPARE(fromRows.rows, fromLines.rows);
            QCOMPARE(fromRows.selectedLines, fromLines.selectedLines);

            // The three turns give three kinds of period: the whole year, March alone, and the
            // year to date through December.
            const IncomePeriod period{month, month == 12, 2024};
            const IncomeStatement income = incomeStatementFigures(journals, period, QStringLiteral("$ "));
            QCOMPARE(income.rows, incomeStatementFigures(all, period, QStringLiteral("$ ")).rows);

            // The trial balance takes the same months, each time without the year to date.
            const TrialPeriod trialPeriod{month, false, 2024};
            const TrialBalance trial =
                trialBalanceFigures(*b.Cash, journals.mid(1), trialPeriod, QStringLiteral("$ "));
            const TrialBalance trialOfLines =
                trialBalanceFigures(bank, others, trialPeriod, QStringLiteral("$ "));
            QCOMPARE(trial.rows, trialOfLines.rows);
            // The amounts could agree over two different spans of dates, so the ends of the period
            // are compared too.
            QCOMPARE(trial.from, trialOfLines.from);
            QCOMPARE(trial.to, trialOfLines.to);
        }
    }

    // A sum that stays in the book's range row after row is not thrown out of it by
    // summing the rows in runs: a check early in the bank, then two deposits at the end,
    // each over half the range, leave the bank and the income at one deposit's worth.
    void runsLeaveNoSumOutOfRangeThatOnePassKeeps() {
        // The case is about joining the sums of separate runs, which do not arise on a single
        // core.
        if (coresAvailable() < 2) QSKIP("one core sums in one pass");
        Book b;
        // Two of these together go past what an amount may hold, while one alone, of either sign,
        // fits.
        const char* big = "600000000000.00";
        // A check to the rent puts the bank at minus one big amount, and the income as well,
        // before anything else is summed.
        fillBook(b, {{"Cash", "1/2/2024", "Check", "601", big, "", "Bank", "Rent"}});
        QVector<ListRow> notes;
        // Filler with zero amounts, which changes no figure. It makes the book long enough to be
        // split, and holds the check and the deposits far apart, so that they can fall into
        // different runs.
        for (int r = 0; r < 140000; ++r) {
            QStringList cells(b.General->cellCount());
            cells[Journal::Date] = QStringLiteral("2/1/2024");
            cells[Journal::Description] = QStringLiteral("Note");
            cells[Journal::Acct] = QStringLiteral("150");
            cells[Journal::Debit] = QStringLiteral("0.00");
            cells[Journal::Jnl] = QStringLiteral("General");
            notes.append(ListRow{cells, false});
        }
        b.General->appendRows(std::move(notes));
        // Row by row the bank goes from -600 to 0 to 600 billion, in range at each step. A run
        // that holds just these rows would reach 1,200 billion by itself. The sales go to two
        // accounts so that neither passes the range on its own.
        fillBook(b, {{"Retail", "3/1/2024", "Sale", "101", big, "", "Cash", "Cash Account"},
                     {"Retail", "3/1/2024", "Sale", "401", "", big, "Cash", "Sales"},
                     {"Retail", "3/2/2024", "Sale", "101", big, "", "Cash", "Cash Account"},
                     {"Retail", "3/2/2024", "Sale", "402", "", big, "Cash", "Sales Two"}});
        const BalanceSheet sheet =
            balanceSheetFigures(*b.Cash, statementJournals(b).mid(1), 12, 2024, QStringLiteral("$ "));
        QCOMPARE(sheet.bankBalance, readAmount(QString::fromLatin1(big)));
        // The income takes the same path as the bank: two sales less one rent leave one big
        // amount.
        QCOMPARE(sheet.currentIncome, readAmount(QString::fromLatin1(big)));
        QCOMPARE(sheet.totalAssets, sheet.liabilitiesAndCapital);
    }

    // The trial balance summed from the journals titles each account from its first row,
    // and the bank's rows stand for the bank too.
    void trialBalanceOfAMonth() {
        Book b;
        fillBook(b, ManyTitles);
        // The bank's debits are the 12.00 of the owner's credit, and its credit the 1.50 paid out.
        // Account 120 takes its title from March 1 though that row was entered second. The two
        // rows of 4000 share a date and description, and the line with 5.00 and "Sales A" sorts
        // first.
        const TrialBalance trial = trialBalanceFigures(*b.Cash, {b.Sales, b.General, b.Purchases, b.Retail},
                                                       TrialPeriod{3, false, 2024}, QStringLiteral("$ "));
        QCOMPARE(
            joinedRows(trial.rows),
            (QStringList{"101|Cash Account|$ 12.00|$ 1.50|$ 10.50", "120|First title|$ 12.00|$ 0.00|$ 12.00",
                         "301|Capital|$ 0.00|$ 12.00|$ (12.00)", "4000|Sales A|$ 0.00|$ 12.00|$ (12.00)",
                         "6100|Kept as typed|$ 1.50|$ 0.00|$ 1.50",
                         "|Total Debits & Credits|$ 25.50|$ 25.50|$ 0.00"}));
    }

    // The sums find an account by where its text lies before they look at the text: one
    // address read at two sizes is two accounts, one text at two addresses is one, and
    // the title is the first row's of each.
    void accountTotalsGoByTheText() {
        // Raw-data strings point into this array and do not copy it, so it must outlive them,
        // hence static. The 1 after "4000" shows that a text is to be read by its size and not up
        // to a terminator.
        static const char16_t digits[] = u"40001";
        const auto at = [](qsizetype size) {
            return QString::fromRawData(reinterpret_cast<const QChar*>(digits), size);
        };
        // Rows 0 and 3 are "4000" and rows 1 and 4 "400", all four starting at one address; row 2
        // is "4000" from another. An account told by address alone would merge the first two
        // kinds, and one told by address and size alone would split off row 2.
        const QStringList accounts{at(4), at(3), QStringLiteral("4000"), at(4), at(3)};
        std::vector<TypedRow> rows(std::size_t(accounts.size()));
        AccountTotals totals;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i].account = accounts.at(qsizetype(i));
            rows[i].title = QStringLiteral("Row %1").arg(i);
            // Keys run 10, 9, 8, 7, 6, so each row of an account replaces the title held so far,
            // and the last one added must win.
            rows[i].seconds = qint64(10 - i); // each row before the one ahead of it
            totals.add(rows[i], Money::fromCents(qint64(100 * (i + 1))), Money());
        }
        // In text order the shorter "400" comes before "4000", which the checks by position rely
        // on.
        const QList<AccountTotal> sums = totals.sorted();
        QCOMPARE(sums.size(), 2);
        QCOMPARE(sums.at(0).account, u"400");
        // Rows 1 and 4, 200 and 500 cents; row 4 has the lowest key, 6, and gives the title.
        QCOMPARE(sums.at(0).debit, Money::fromCents(200 + 500));
        QCOMPARE(sums.at(0).title, u"Row 4");
        QCOMPARE(sums.at(1).account, u"4000");
        // Rows 0, 2 and 3, with row 2 counted in although its text lies elsewhere. Row 3 has the
        // lowest key of the three, 7.
        QCOMPARE(sums.at(1).debit, Money::fromCents(100 + 300 + 400));
        QCOMPARE(sums.at(1).title, u"Row 3");
    }
};

KESTOL_TEST(StatementFiguresTest)
#include "StatementFiguresTest.moc"
