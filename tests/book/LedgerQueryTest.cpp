/*
 * Checks the queries a book answers: field queries that list matching rows, the account detail
 * that groups rows by account, the choices offered for a typed value, and the queries a book
 * remembers. The usual path is that rows written as texts parted by bars go into a fresh book, a
 * query with a fixed today runs over it, and the report is compared with texts and sums worked out
 * beforehand. Rows keep the order they are written in, and the tests rely on that, since a listed
 * row names its journal and its row number there. One test uses generated rows and computes the
 * expected order itself.
 */
#include "book/LedgerQuery.h"
#include "book/Book.h"
#include "book/DateText.h"
#include "book/QueryTypeAhead.h"
#include "book/Text.h"
#include "support/BookRows.h"
#include "support/TestRegistry.h"
#include "support/TiedRows.h"

#include <QSignalSpy>
#include <QTest>
#include <algorithm>

namespace {

// A journal row written "list|date|description|ref|account|debit|credit|code|title|memo",
// with "*" after the list's name for a cleared row.
void put(Book& book, const QString& text) {
    // The first seven fields, from the list to the credit, go through the shared row helper. The
    // code, title, memo and mark are set on the finished row afterwards.
    QStringList f = text.split(u'|');
    const bool cleared = f[0].endsWith(u'*');
    // The star has to go before the name is used, as it is no part of the journal's name.
    if (cleared) f[0].chop(1);
    putRows(book, {f.mid(0, 7).join(u'|')});
    Journal* j = book.journal(f.at(0));
    // Counts on the helper having added the row at the end, so that the last row is the one just
    // written. The list must name a journal the book has, as the pointer is used at once.
    const int r = j->rowCount() - 1;
    // value() gives an empty text past the end of the list, so a row may stop short after its
    // credit.
    j->setCell(r, Journal::Jnl, f.value(7));
    j->setCell(r, Journal::Title, f.value(8));
    j->setCell(r, Journal::Memo, f.value(9));
    j->setChecked(r, cleared);
}

// Row numbers follow the order of the list, counted apart for each journal: after two cash rows,
// the first general row is still row 0 of its own journal.
void put(Book& book, const QStringList& rows) {
    for (const QString& r : rows)
        put(book, r);
}

// Fixes today at June 5, 2024, so that no result hangs on the clock. The currency ends in a blank,
// which is why amounts read $ 0.00. The range and the working year are left for the test to set.
LedgerQuery query(const QString& field, const QString& value) {
    LedgerQuery q;
    q.field = field;
    q.value = value;
    q.today = QDate(2024, 6, 5);
    q.company = QStringLiteral("Corner Shop");
    q.currency = QStringLiteral("$ ");
    return q;
}

// An empty start means no range at all, whatever the end holds.
std::optional<DateSpan> span(const QString& from, const QString& to) {
    if (from.isEmpty()) return std::nullopt;
    return DateSpan{parseDate(from), parseDate(to)};
}

// A row of nine cells gives eight bars, so a row of empty cells reads as eight bars and nothing
// else.
QStringList texts(const Report& report) {
    QStringList rows;
    for (const ReportRow& r : report.rows)
        rows.append(r.cells.join(u'|'));
    return rows;
}

// The book of the field queries: descriptions, accounts, codes and memos that look
// alike, rows on both sides of January 2024, an undated row, and folio lines billed,
// unbilled and on the receivables account.
void queryBook(Book& b) {
    // Tabs part the fields. The second one, 1200, is the account of folio line F4 and plays the
    // receivables account in the folio rule.
    b.InvoiceAccts = QStringLiteral("1000\t1200\t4900\t5100\t4950\t2300\t0.07\tVAToff\tnoFolioDates");
    // Near misses stand beside the matches: Blue Widget and Widgets against Widget, 1010 and 10
    // against 101, and 1045, A-104 and a 104 with a blank in front against 104. C1 and C4 lie on
    // the first and last day of January 2024, C2 and C3 one day outside it, and C6 has no date.
    put(b, {
               "Cash*|1/1/2024|Widget|C1|1010|10.00||Bank|Bank Fees|104",
               "Cash|12/31/2023|Blue Widget|C2|101||20.00|Bank|Cash|1045",
               "Cash|2/1/2024|Widgets|C3|101|5.00||Bank|Cash|A-104",
               "Cash|1/31/2024|Rent-Office|C4|10|7.00||Bank|Ten| 104",
               "Cash|1/15/2024|Deposit|C5|101||30.00|Cash|Cash|",
               "Cash||Widget|C6|101|1.00||Bank|Cash|104",
               "Sales|1/10/2024|widget-2-10.00|S1|4000||20.00|Sales|Sales|104-Kitchen",
               "General|1/20/2024|WIDGET-|G1|101|3.00||Adjusting|Cash|104-",
               "General|1/21/2024| Widget|G2|6000||3.00|General|Rent|JOB7-Smith",
               "Retail|1/5/2024|Cup-1-2.00|R1|4000||2.00|Cash|Sales|",
               "Purchases|1/6/2024|Paper-1-1.00|P1|5000|1.00||Purchases|Supplies|",
               "Folios|1/7/2024|Widget|F1|101|4.00||Folios|Cash|",
               "Folios*|1/8/2024|Widget|F2|4000||6.00|Folios|Sales|",
               "Folios|1/9/2024|Widget|F3|4000||8.00|Folios|Sales|",
               "Folios|1/9/2024|Widget|F4|1200||9.00|Folios|Receivables|",
           });
}

} // namespace

// Each test slot makes its own book, so the tests can run alone and in any order.
class LedgerQueryTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Which rows each field query lists, in date order: descriptions and memos up to
    // their first "-", accounts and codes whole, letter case ignored; the range's bounds
    // included; the folio rule; never an undated row.
    void fieldQueriesMatch_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("refs");
        QTest::addColumn<QString>("balance");
        const QString all;
        // Debits of 10, 4 and 3 less credits of 6, 9 and 20 make -18, shown in brackets. The
        // undated C6, the longer names and G2 with its leading blank do not match, and F3 falls to
        // the folio rule.
        QTest::newRow("description before the first dash")
            << "Description"
            << "widget" << all << all << QStringList{"C1", "F1", "F2", "F4", "S1", "G1"} << "$ (18.00)";
        // The row's text is cut to Rent before the comparison, but the value is taken whole, so
        // the two cannot be equal.
        QTest::newRow("a value with a dash never matches")
            << "Description"
            << "Rent-Office" << all << all << QStringList{} << "$ 0.00";
        QTest::newRow("the part before the dash") << "Description"
                                                  << "RENT" << all << all << QStringList{"C4"} << "$ 7.00";
        // 5 and 3 less 20 and 30 make -42. F1 is on account 101 as well, yet it is not listed,
        // because the account query passes over the folios.
        QTest::newRow("an exact account, folios left out")
            << "Account"
            << "101" << all << all << QStringList{"C2", "C5", "G1", "C3"} << "$ (42.00)";
        // C2 of December 31 and C3 of February 1 drop out; 3 less 30 leaves -27.
        QTest::newRow("an account in a range") << "Account"
                                               << "101"
                                               << "1/1/2024"
                                               << "1/31/2024" << QStringList{"C5", "G1"} << "$ (27.00)";
        // C2 is the oldest row and comes first, though it was written second. 10, 7 and 5 less 20
        // make 2.
        QTest::newRow("the bank's code")
            << "Journal"
            << "bank" << all << all << QStringList{"C2", "C1", "C4", "C3"} << "$ 2.00";
        QTest::newRow("the range's bounds") << "Journal"
                                            << "Bank"
                                            << "1/1/2024"
                                            << "1/31/2024" << QStringList{"C1", "C4"} << "$ 17.00";
        // The row's code is matched, not the journal that holds it: R1 is in the retail journal
        // and C5 in the cash journal, and both carry the code Cash. The other cash rows carry Bank
        // and stay out.
        QTest::newRow("cash sales and receipts' deposits")
            << "Journal"
            << "Cash" << all << all << QStringList{"R1", "C5"} << "$ (32.00)";
        // F3 alone is missing, an uncleared credit on account 4000. F1 is an uncleared debit, F2
        // is cleared and F4 is on the receivables account. 4 less 6 and 9 makes -11.
        QTest::newRow("the folio rule")
            << "Journal"
            << "Folios" << all << all << QStringList{"F1", "F2", "F4"} << "$ (11.00)";
        QTest::newRow("a general journal's name")
            << "Journal"
            << "adjusting" << all << all << QStringList{"G1"} << "$ 3.00";
        // 104, 104-Kitchen and 104- all give 104 before the dash. 1045, A-104 and the memo with a
        // blank in front give something else, and C6 has no date. 10 and 3 less 20 make -7.
        QTest::newRow("a job before the first dash")
            << "Memo/Job#"
            << "104" << all << all << QStringList{"C1", "S1", "G1"} << "$ (7.00)";
        QTest::newRow("a memo in other letters") << "Memo/Job#"
                                                 << "job7" << all << all << QStringList{"G2"} << "$ (3.00)";
        QTest::newRow("a memo value with a dash") << "Memo/Job#"
                                                  << "104-Kitchen" << all << all << QStringList{} << "$ 0.00";
        QTest::newRow("a range that holds nothing") << "Description"
                                                    << "Widget"
                                                    << "3/1/2024"
                                                    << "3/31/2024" << QStringList{} << "$ 0.00";
        // A field the query does not know gives an empty listing and not an error, even though a
        // row's reference equals the value.
        QTest::newRow("no such field") << "Reference"
                                       << "C1" << all << all << QStringList{} << "$ 0.00";
    }
    void fieldQueriesMatch() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, refs);
        QFETCH(QString, balance);
        Book b;
        queryBook(b);
        LedgerQuery q = query(field, value);
        // Cases with an empty start leave the range unset, so their queries reach across 2023 and
        // 2024.
        q.range = span(from, to);
        const Report r = fieldQuery(b, q);
        QStringList listed;
        for (const ReportRow& row : r.rows)
            listed.append(row.cells.at(2));
        QCOMPARE(listed, refs);
        QCOMPARE(r.balance, balance);
        // The two entry points differ when nothing matches: fieldQuery gives a report with no rows
        // and a zero balance, while runLedgerQuery gives no report.
        QCOMPARE(runLedgerQuery(b, q).has_value(), !refs.isEmpty());
    }

    // A listed row shows the journal's own texts, its job or memo, the cleared mark of a
    // bank row, and the journal row it stands for; the report names itself after the
    // value.
    void queryRowsAndFrame() {
        Book b;
        queryBook(b);
        const Report r = fieldQuery(b, query(QStringLiteral("Memo/Job#"), QStringLiteral("104")));
        QCOMPARE(r.kind, ReportKind::Query);
        QCOMPARE(r.title, QStringLiteral("Query"));
        QCOMPARE(r.name, QStringLiteral("104"));
        QCOMPARE(r.definition, QStringLiteral("Memo/Job#:  104"));
        QCOMPARE(r.company, QStringLiteral("Corner Shop"));
        QVERIFY(r.clearedMarks);
        QCOMPARE(r.headings, (QStringList{"Date", "Description", "Ref", "Acct", "Debit", "Credit", "Jnl",
                                          "Title", "Job Memo"}));
        // The memo is cut for the match alone. The listing shows it whole, as in 104-Kitchen, and
        // the descriptions keep their quantities and prices too.
        QCOMPARE(texts(r), (QStringList{"1/1/2024|Widget|C1|1010|10.00||Bank|Bank Fees|104",
                                        "1/10/2024|widget-2-10.00|S1|4000||20.00|Sales|Sales|104-Kitchen",
                                        "1/20/2024|WIDGET-|G1|101|3.00||Adjusting|Cash|104-"}));
        QVERIFY(r.rows.at(0).checked);
        QCOMPARE(r.rows.at(0).entry->journal, QStringLiteral("Cash"));
        // The number is the row's place in the journal it names: C1 was the first row written to
        // Cash.
        QCOMPARE(r.rows.at(0).entry->row, 0);
        QCOMPARE(r.rows.at(2).entry->journal, QStringLiteral("General"));
    }

    // The account detail of a small book worked by hand: the cash account's checks and
    // deposits on top, the accounts in text order ("1010" before "110"), the lines
    // without an account a group of their own, no folio line (documents waiting to be
    // billed, not postings), nothing of another month or year or with an unreadable date.
    void accountDetailByHand() {
        Book b;
        b.InvoiceAccts = QStringLiteral("1000\t1200");
        // The rows of another month, another year and the unreadable date carry 999.00, so one let
        // in by mistake would stand out in the totals. G3 is written before G2, so the listing has
        // to put them in date order itself.
        put(b, {
                   "Cash|3/5/2024|Check 1|1|6000|250.00||Bank|Rent|",
                   "Cash|3/6/2024|Deposit|2|4000||100.00|Bank|Sales|",
                   "Cash|3/7/2024|DEPOSIT|3|1200||40.00|Cash|Receivables|",
                   "General|3/10/2024|Accrual|G1|110|300.00||General|Prepaid|",
                   "General|3/12/2024|Accrual|G3|1010||50.00|General|Petty Cash|job 4",
                   "General|3/11/2024|Accrual|G2|1010|200.00||General|Petty Cash|",
                   "General|4/1/2024|April|G4|1010|999.00||General|Petty Cash|",
                   "General|3/1/2023|Last year|G5|1010|999.00||General|Petty Cash|",
                   "General|3/32/2024|Unreadable|G6|1010|999.00||General|Petty Cash|",
                   "Sales|3/15/2024|Widget-1-5.00|S1|||5.00|Sales|No account|",
                   "Folios|3/20/2024|Hours|F1|4000||9.00|Folios|Sales|",
                   "Folios|3/21/2024|Hours|F2|1200||8.00|Folios|Receivables|",
               });
        // The value names the month and the working year completes it, giving March 2024.
        LedgerQuery q = query(QStringLiteral("Date"), QStringLiteral("Mar"));
        q.selectedYear = 2024;
        const std::optional<Report> r = runLedgerQuery(b, q);
        QVERIFY(r);
        QCOMPARE(r->kind, ReportKind::AccountDetail);
        QCOMPARE(r->title, QStringLiteral("Account Detail"));
        QCOMPARE(r->definition, QStringLiteral("Month:  March 2024"));
        QCOMPARE(r->name, QStringLiteral("Mar"));
        const QString blank(8, u'|');
        // The cash rows are listed under their own accounts, and the bank's side of them is
        // summed: credits of 100 and 40 make 140 deposited, the debit of 250 makes 250 paid out,
        // which leaves -110. Both sum rows carry the last day of the month. The grand total adds
        // up the blocks: debits of 140, 200, 300 and 250 make 890, credits of 250, 5, 50, 40 and
        // 100 make 445. They differ because the general and sales rows here have no opposite
        // entries.
        QCOMPARE(texts(*r), (QStringList{
                                blank,
                                "101|Cash Account|||||||",
                                "3/31/2024|Total Deposits|SUM|101|$ 140.00||Bank|Cash Account|",
                                "3/31/2024|Total Checks|SUM|101||$ 250.00|Bank|Cash Account|",
                                "101|Totals for Cash Account|||$ 140.00|$ 250.00||$ (110.00)|",
                                blank,
                                "|No account|||||||",
                                "3/15/2024|Widget-1-5.00|S1|||5.00|Sales|No account|",
                                "|Totals for No account|||$ 0.00|$ 5.00||$ (5.00)|",
                                blank,
                                "1010|Petty Cash|||||||",
                                "3/11/2024|Accrual|G2|1010|200.00||General|Petty Cash|",
                                "3/12/2024|Accrual|G3|1010||50.00|General|Petty Cash|",
                                "1010|Totals for Petty Cash|||$ 200.00|$ 50.00||$ 150.00|",
                                blank,
                                "110|Prepaid|||||||",
                                "3/10/2024|Accrual|G1|110|300.00||General|Prepaid|",
                                "110|Totals for Prepaid|||$ 300.00|$ 0.00||$ 300.00|",
                                blank,
                                "1200|Receivables|||||||",
                                "3/7/2024|DEPOSIT|3|1200||40.00|Cash|Receivables|",
                                "1200|Totals for Receivables|||$ 0.00|$ 40.00||$ (40.00)|",
                                blank,
                                "4000|Sales|||||||",
                                "3/6/2024|Deposit|2|4000||100.00|Bank|Sales|",
                                "4000|Totals for Sales|||$ 0.00|$ 100.00||$ (100.00)|",
                                blank,
                                "6000|Rent|||||||",
                                "3/5/2024|Check 1|1|6000|250.00||Bank|Rent|",
                                "6000|Totals for Rent|||$ 250.00|$ 0.00||$ 250.00|",
                                blank,
                                "|Total Debits & Credits:|||$ 890.00|$ 445.00||$ 445.00|",
                            }));
        QCOMPARE(r->balance, QStringLiteral("$ 445.00"));
        // Detail rows open their entries; headings and totals open nothing.
        QCOMPARE(r->rows.at(11).entry->journal, QStringLiteral("General"));
        // G2 was the third general row written, so its number is 2 although it is listed first in
        // its account.
        QCOMPARE(r->rows.at(11).entry->row, 2);
        // Row 2 is the sum of the deposits, row 10 the heading of account 1010 and row 13 its
        // totals.
        QVERIFY(!r->rows.at(2).entry && !r->rows.at(10).entry && !r->rows.at(13).entry);
        for (const ReportRow& row : r->rows)
            QVERIFY(!row.checked);
    }

    // Rows posted without a title name their account by the chart's title, in the
    // account's heading and its totals; a row's own title still names its account.
    void accountDetailNamesAccountsByTheChart() {
        Book b;
        put(b, {
                   "Cash|3/5/2024|Check 1|1|6000|250.00||Bank||",
                   "Cash|3/6/2024|Deposit|2|4000||100.00|Bank||",
                   "Cash|3/7/2024|Fee|3|6100|2.00||Bank|Bank charges|",
               });
        // A chart row starts with the account's number and title. The chart calls 6100 Fees, while
        // its journal row above has the title Bank charges.
        b.chart->appendRow(ListRow{{"4000", "Sales", QString(), QString()}, false});
        b.chart->appendRow(ListRow{{"6000", "Rent", QString(), QString()}, false});
        b.chart->appendRow(ListRow{{"6100", "Fees", QString(), QString()}, false});
        LedgerQuery q = query(QStringLiteral("Date"), QStringLiteral("Mar"));
        q.selectedYear = 2024;
        const std::optional<Report> r = runLedgerQuery(b, q);
        QVERIFY(r);
        QStringList named;
        // Picks the accounts' headings and totals, which have a first cell and no reference.
        // Detail rows and the bank's sum rows have a text in the reference cell, and the spacers
        // and the grand total have nothing in the first cell.
        for (const ReportRow& row : r->rows)
            if (!row.cells.value(0).isEmpty() && row.cells.value(0) != u"101" && row.cells.value(2).isEmpty())
                named.append(row.cells.value(0) + u'|' + row.cells.value(1));
        // The row's own title wins for 6100, and the chart's titles fill in for the two rows
        // posted without one.
        QCOMPARE(named,
                 (QStringList{"4000|Sales", "4000|Totals for Sales", "6000|Rent", "6000|Totals for Rent",
                              "6100|Bank charges", "6100|Totals for Bank charges"}));
    }

    // An invoiced folio: its lines (billed and cleared, and one still waiting) stay in the
    // folios, and the invoice posted the work. Every account's totals in the account
    // detail are the trial balance's, and the detail balances.
    void accountDetailLeavesOutFolioLines() {
        Book b;
        b.InvoiceAccts = QStringLiteral("401\t110\t402");
        // The invoice balances: credits of 69.28, 571.30 and 3.81 make the 644.39 debited. Were
        // the folio lines counted as well, account 110 would come to 1288.78 and account 401 to
        // -158.56, the waiting 20.00 included.
        put(b, {
                   "Folios*|3/2/2024|Acme|7|110|644.39||Folios|Receivables|",
                   "Folios*|3/2/2024|Hours-2-34.64|7|401||69.28|Folios|Sales|",
                   "Folios*|3/2/2024|Parts-1-571.30|7|402||571.30|Folios|Parts|",
                   "Folios*|3/2/2024|Tax|7|220||3.81|Folios|Sales Tax|",
                   "Folios|3/9/2024|Hours-1-20.00|8|401||20.00|Folios|Sales|",
                   "Sales|3/5/2024|Acme|1001|110|644.39||Sales|Receivables|",
                   "Sales|3/5/2024|Hours-2-34.64|1001|401||69.28|Sales|Sales|",
                   "Sales|3/5/2024|Parts-1-571.30|1001|402||571.30|Sales|Parts|",
                   "Sales|3/5/2024|Tax|1001|220||3.81|Sales|Sales Tax|",
               });
        LedgerQuery q = query(QStringLiteral("Date"), QStringLiteral("Mar"));
        q.selectedYear = 2024;
        const std::optional<Report> r = runLedgerQuery(b, q);
        QVERIFY(r);
        QStringList totals;
        // Cell 7 holds the debits less the credits. The bank's block is there at zero though no
        // cash row was written, and the last entry is the grand total, whose account cell is
        // empty.
        for (const ReportRow& row : r->rows)
            if (row.cells.value(1).startsWith(u"Totals for") ||
                row.cells.value(1).startsWith(u"Total Debits"))
                totals.append(row.cells.value(0) + u'|' + row.cells.value(7));
        QCOMPARE(totals, (QStringList{"101|$ 0.00", "110|$ 644.39", "220|$ (3.81)", "401|$ (69.28)",
                                      "402|$ (571.30)", "|$ 0.00"}));
    }

    // The account detail keeps its journal rows as typed rows and makes their cells when
    // asked: each listed row reads as the journal row did when the listing was made (the
    // cells of journalRow without the job or memo, no cleared mark), through every way
    // the listing is read, for rows whose texts the typed row keeps apart or that test
    // the amounts' and dates' texts.
    void accountDetailRowsReadAsMade_data() {
        QTest::addColumn<QString>("row");
        QTest::newRow("plain") << "General|3/5/2024|Accrual|G1|6000|250.00||General|Rent|";
        // An amount below zero stays in the debit column with its sign and does not move over to
        // the credits.
        QTest::newRow("a negative amount") << "General|3/5/2024|Refund|G2|6000|-12.50||General|Rent|";
        // The brackets are part of the typed text and have to come back as they are, not as -3.00.
        QTest::newRow("an amount kept as typed") << "Cash|3/6/2024|Fee back|7|6100||(3.00)|Bank|Fees|";
        QTest::newRow("a cent and the most")
            << "General|3/7/2024|Odd|G3|6000|0.01|999999999999.99|General|Rent|";
        QTest::newRow("a date kept as typed") << "General|03/05/2024|Typed date|G4|6000|1.00||General|Rent|";
        QTest::newRow("a two-digit year") << "General|3/5/24|Short year|G5|6000|1.00||General|Rent|";
        // Names of 300 and 200 letters, so that nothing may be cut to a shorter length on the way.
        QTest::newRow("a long name") << "General|3/5/2024|" + QString(300, u'n') + "|G6|6000|1.00||General|" +
                                            QString(200, u't') + "|";
        // The journal row has a mark and a memo, and the listing must show neither.
        QTest::newRow("a cleared row with a memo")
            << "Cash*|3/8/2024|Deposit|8|4000||100.00|Bank|Sales|job 9";
        QTest::newRow("no account") << "Sales|3/9/2024|Widget-1-5.00|S1|||5.00|Sales||";
        // A general row on account 101 is listed as a detail row, beside the summed deposits and
        // checks.
        QTest::newRow("the bank account") << "General|3/9/2024|Transfer|G7|101|40.00||General|Bank|";
        // Bars part the fields of these test rows, so a tab can stand inside a description.
        QTest::newRow("letters and a tab")
            << "General|3/9/2024|Caf\u00e9\tM\u00fcller|G8|abc|2.00||General|Misc|";
    }
    void accountDetailRowsReadAsMade() {
        QFETCH(QString, row);
        Book b;
        // Two more rows stand in the book in each case, so the listing mixes accounts and
        // journals. Account ABC differs from the abc of the last case in letter case alone.
        put(b, {
                   "Cash|3/1/2024|Check 1|1|6000|250.00||Bank|Rent|",
                   "General|3/2/2024|Supplies|G0|ABC|5.00||General|Misc|",
               });
        put(b, row);
        const QString description = row.split(u'|').value(2);
        LedgerQuery q = query(QStringLiteral("Date"), QString());
        // The range takes the place of the month, so the value can stay empty. It covers 2024, the
        // year of all the cases' dates.
        q.range = DateSpan{QDate(2024, 1, 1), QDate(2024, 12, 31)};
        const std::optional<Report> r = runLedgerQuery(b, q);
        QVERIFY(r);
        const ReportRows& rows = r->rows;
        int found = 0;
        // One buffer serves all the rows in turn, so the views of a row are compared before the
        // next call uses it again.
        ReportRows::CellBuffer buffer;
        // A row has nine cells, 0 to 8. Column 9 lies past the end and has to read as empty
        // through the views, as it does through value().
        const QVector<int> columns{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        QVector<QStringView> views(columns.size());
        qsizetype i = 0;
        // Walking the listing, at(), mid(), single cells and views are separate ways to the same
        // row. Each is held against the row that the walk gives.
        for (const ReportRow& listed : rows) {
            QCOMPARE(listed, rows.at(i));
            QCOMPARE(rows.mid(i, 1), QVector<ReportRow>{listed});
            if (listed.entry) {
                const Journal* journal = b.journal(listed.entry->journal);
                QVERIFY(journal);
                // Makes the expected row afresh from the journal, which has not changed since the
                // query, then takes away what the account detail leaves out: the memo in cell 8
                // and the mark.
                ReportRow made = ReportRow::journalRow(*journal, listed.entry->row);
                made.cells[8] = QString();
                made.checked = false;
                QCOMPARE(listed, made);
                if (listed.cells.at(1) == description) ++found;
            }
            for (int c = 0; c <= 10; ++c)
                QCOMPARE(rows.cell(i, c), listed.cells.value(c));
            QCOMPARE(rows.checked(i), listed.checked);
            // Headings, totals and spacers stand for no journal row, and their journal name is
            // empty.
            QCOMPARE(rows.journalOf(i), listed.entry ? listed.entry->journal : QString());
            rows.cellViews(i, columns, views.data(), buffer);
            for (qsizetype k = 0; k < columns.size(); ++k)
                QCOMPARE(views.at(k).toString(), listed.cells.value(columns.at(k)));
            ++i;
        }
        QCOMPARE(i, rows.size());
        // The row under test has to turn up exactly once. Without this, a listing that dropped it
        // would pass all the checks above.
        QCOMPARE(found, 1);
    }

    // A journal row changed, removed or moved after the account detail was made stays
    // listed as it was, and still stands for the row it was.
    void accountDetailKeepsRowsAsListed_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("cells changed") << "cells";
        QTest::newRow("a row before removed") << "removed";
        QTest::newRow("the journal sorted") << "sorted";
        QTest::newRow("the journal emptied") << "emptied";
    }
    void accountDetailKeepsRowsAsListed() {
        QFETCH(QString, change);
        Book b;
        put(b, {
                   "General|3/9/2024|Last|G3|6000|3.00||General|Rent|",
                   "General|3/5/2024|First|G1|6000|1.00||General|Rent|",
                   "General|3/7/2024|Middle|G2|6000|2.00||General|Rent|",
                   "Cash|3/6/2024|Deposit|1|4000||100.00|Bank|Sales|",
               });
        LedgerQuery q = query(QStringLiteral("Date"), QStringLiteral("Mar"));
        q.selectedYear = 2024;
        const std::optional<Report> r = runLedgerQuery(b, q);
        QVERIFY(r);
        // Texts and entries are copied out before the change and read again after it from the same
        // report, which is not made anew.
        const QStringList before = texts(*r);
        QVector<std::optional<JournalRowRef>> entries;
        for (const ReportRow& row : r->rows)
            entries.append(row.entry);
        QVERIFY(before.contains("3/7/2024|Middle|G2|6000|2.00||General|Rent|"));
        if (change == u"cells") {
            // Row 2 is the Middle row. Its new date falls in April, so a listing read from the
            // journal at this point would show other texts and a row outside March.
            b.General->setCell(2, Journal::Description, QStringLiteral("Changed"));
            b.General->setCell(2, Journal::Debit, QStringLiteral("9.00"));
            b.General->setCell(2, Journal::Date, QStringLiteral("4/1/2024"));
        } else if (change == u"removed") {
            // Middle moves up from row 2 to row 1, and the listing still has to say 2, the number
            // it had when listed.
            b.General->removeRowAt(0);
        } else if (change == u"sorted") {
            // The general rows were written Last, First, Middle. In date order they are First,
            // Middle, Last, so each of the numbers 0, 1 and 2 now holds another row.
            b.General->sort(SortKey::Date);
        } else {
            // The rows taken out are dropped at once, so the listing cannot lean on the journals,
            // or on this test, to keep them.
            b.General->takeTypedRows();
            b.Cash->takeTypedRows();
        }
        QCOMPARE(texts(*r), before);
        QVector<std::optional<JournalRowRef>> after;
        for (const ReportRow& row : r->rows)
            after.append(row.entry);
        QCOMPARE(after, entries);
    }

    // A period with no line still reports: the cash account's block at zero, an empty
    // totals row and the grand total.
    void accountDetailOfNothing() {
        Book b;
        put(b, "Cash|5/1/2024|Check|1|6000|10.00||Bank|Rent|");
        LedgerQuery q = query(QStringLiteral("Date"), QStringLiteral("Mar"));
        q.selectedYear = 2024;
        const std::optional<Report> r = runLedgerQuery(b, q);
        QVERIFY(r);
        const QString blank(8, u'|');
        // Nothing matches, yet there is a report, unlike for a field query. The totals row without
        // an account has no heading above it, and both its number and its title are empty.
        QCOMPARE(texts(*r), (QStringList{blank, "101|Cash Account|||||||",
                                         "3/31/2024|Total Deposits|SUM|101|$ 0.00||Bank|Cash Account|",
                                         "3/31/2024|Total Checks|SUM|101||$ 0.00|Bank|Cash Account|",
                                         "101|Totals for Cash Account|||$ 0.00|$ 0.00||$ 0.00|",
                                         "|Totals for |||$ 0.00|$ 0.00||$ 0.00|", blank,
                                         "|Total Debits & Credits:|||$ 0.00|$ 0.00||$ 0.00|"}));
    }

    // The year to date runs from January 1 of the period year to the day that stands for
    // today, not over every year.
    void yearToDateKeepsToItsYear() {
        Book b;
        // The rows stand on both sides of each bound: December 31 and June 6 have to stay out,
        // January 1 and June 5 to come in.
        put(b, {
                   "General|12/31/2023|Before|1|6000|1.00||General|Rent|",
                   "General|1/1/2024|First day|2|6000|2.00||General|Rent|",
                   "General|6/5/2024|Today|3|6000|4.00||General|Rent|",
                   "General|6/6/2024|Tomorrow|4|6000|8.00||General|Rent|",
                   "General|3/3/2025|Next year|5|6000|16.00||General|Rent|",
               });
        LedgerQuery q = query(QStringLiteral("Date"), QStringLiteral("All"));
        q.selectedYear = 2024;
        const std::optional<Report> r = runLedgerQuery(b, q);
        QVERIFY(r);
        QStringList listed;
        for (const ReportRow& row : r->rows)
            if (row.entry) listed.append(row.cells.at(1));
        QCOMPARE(listed, (QStringList{"First day", "Today"}));
        // Row 2 is the deposits sum of the bank's block. It is dated at the end of the period, so
        // this reads where the year to date stops.
        QCOMPARE(r->cell(2, 0), QStringLiteral("6/5/2024"));
    }

    // Lines of one date and reference stand in the order of the rest of their sort
    // lines (the description next), in a query and within an account alike.
    void tiesFollowTheRestOfTheLine() {
        Book b;
        // Written in the exact reverse of the expected order, so rows left where they were would
        // fail.
        put(b, {
                   "General|3/2/2024|Second line|E1|6000|2.00||General|Rent|",
                   "General|3/2/2024|First line|E1|6000|1.00||General|Rent|",
                   "General|3/2/2024|Earlier ref|E0|6000|4.00||General|Rent|",
                   "General|3/1/2024|Earlier day|E9|6000|8.00||General|Rent|",
               });
        // The account detail's headings and totals have no entry and fall away, so one helper can
        // read both kinds of report.
        auto descriptions = [](const Report& r) {
            QStringList listed;
            for (const ReportRow& row : r.rows)
                if (row.entry) listed.append(row.cells.at(1));
            return listed;
        };
        const QStringList order{"Earlier day", "Earlier ref", "First line", "Second line"};
        QCOMPARE(descriptions(fieldQuery(b, query(QStringLiteral("Journal"), QStringLiteral("General")))),
                 order);
        LedgerQuery q = query(QStringLiteral("Date"), QStringLiteral("Mar"));
        q.selectedYear = 2024;
        QCOMPARE(descriptions(*runLedgerQuery(b, q)), order);
    }

    // On rows that tie far along their lines, a field query lists its rows as their date
    // sort lines order as text, and the account detail each account's rows as their
    // seconds keys, then references, then account sort lines do (texts compared code
    // unit by code unit); rows that tie on all keep the journals' order.
    void queriesOrderTiedRowsByTheirLines_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("hard"); // rows of texts hard on keys made of their first units
        QTest::newRow("journal code") << "Journal"
                                      << "general" << false;
        QTest::newRow("description") << "Description"
                                     << "apple" << false;
        QTest::newRow("account") << "Account"
                                 << "abc" << false;
        QTest::newRow("memo") << "Memo/Job#"
                              << "JOB 1" << false;
        QTest::newRow("account detail") << "Date"
                                        << "All" << false;
        QTest::newRow("journal code, hard texts") << "Journal"
                                                  << "sales" << true;
        QTest::newRow("long description, hard texts")
            << "Description"
            << "customer account payable, 2024 first quarter" << true;
        QTest::newRow("account detail, hard texts") << "Date"
                                                    << "All" << true;
    }
    void queriesOrderTiedRowsByTheirLines() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, hard);
        Book b;
        // Goes up by one for each journal, so the three are not filled from the same seed.
        quint32 seed = 5;
        for (Journal* j : {b.Cash, b.Sales, b.General}) {
            // The bank's seconds keys all plain numbers, the others' not.
            j->appendRows(hard ? hardTextRows(1500, j->cellCount(), seed, j != b.Cash)
                               : tiedRows(1500, j->cellCount(), seed));
            ++seed;
        }
        struct Row {
            const Journal* journal;
            int row;
        };
        auto cellsOf = [](const std::vector<Row>& rows) {
            QList<QStringList> cells;
            for (const Row& r : rows)
                cells.append(ReportRow::journalRow(*r.journal, r.row).cells);
            return cells;
        };
        const DateSpan days{QDate(2023, 1, 1), QDate(2024, 12, 31)};
        LedgerQuery q = query(field, value);
        // Set in all the cases. For the account detail it takes the place of the period that the
        // value All would give.
        q.range = days;
        const std::optional<Report> report = runLedgerQuery(b, q);
        QVERIFY(report);
        QList<QStringList> listed;
        for (const ReportRow& row : report->rows)
            if (row.entry) listed.append(row.cells);

        if (field != u"Date") {
            // Works out the compared text without the query's help: descriptions and memos up to
            // the first dash, accounts and codes whole. The cut parts are turned into strings so
            // that all the returns have one type.
            auto fieldText = [&](const TypedRow& t) {
                if (field == u"Description") return beforeFirstDash(t.description).toString();
                if (field == u"Memo/Job#") return beforeFirstDash(t.text(Journal::Memo)).toString();
                return field == u"Account" ? t.account : t.jnl;
            };
            // The journals are read in the order cash, sales, general, and the stable sort below
            // keeps that order for rows whose lines are equal.
            std::vector<Row> expected;
            for (const Journal* j : {b.Cash, b.Sales, b.General})
                for (int r = 0; r < j->rowCount(); ++r)
                    if (j->isDated(r) && days.contains(j->typedRow(r).readDay()) &&
                        textEq(fieldText(j->typedRow(r)), value))
                        expected.push_back({j, r});
            // Whole lines are compared code unit by code unit, so capitals and small letters
            // differ here. A journal's own sort goes field by field and ignores letter case.
            std::stable_sort(expected.begin(), expected.end(), [](const Row& x, const Row& y) {
                return x.journal->sortLine(x.row, SortKey::Date) < y.journal->sortLine(y.row, SortKey::Date);
            });
            // A handful of rows would hold few ties and prove little about their order.
            QVERIFY(expected.size() > 50);
            QCOMPARE(listed, cellsOf(expected));
            return;
        }
        // The account detail's blocks: the bank account's rows first, then each account
        // (letter case ignored) in order.
        std::map<std::pair<bool, QString>, std::vector<Row>> blocks;
        // Undated rows get no check of their own here: the test counts on the day that stands for
        // none lying outside the two years.
        for (const Journal* j : {b.Cash, b.Sales, b.General})
            for (int r = 0; r < j->rowCount(); ++r)
                if (days.contains(j->typedRow(r).readDay())) {
                    const QString& account = j->typedRow(r).account;
                    // False sorts before true, so the pair puts account 101 first and the others
                    // after it by their folded text. Folding also brings ABC and abc into one
                    // block.
                    blocks[{account != u"101", account.toCaseFolded()}].push_back({j, r});
                }
        QList<QStringList> expected;
        for (auto& [account, rows] : blocks) {
            std::stable_sort(rows.begin(), rows.end(), [](const Row& x, const Row& y) {
                const TypedRow& a = x.journal->typedRow(x.row);
                const TypedRow& b = y.journal->typedRow(y.row);
                // The seconds keys are compared as texts and not as numbers, so that 10 would come
                // before 9. Keys that are no plain numbers get their place by the same rule.
                if (const int c = a.text(Journal::Seconds).compare(b.text(Journal::Seconds)); c != 0)
                    return c < 0;
                if (const int c = a.ref.compare(b.ref); c != 0) return c < 0;
                return x.journal->sortLine(x.row, SortKey::Account) <
                       y.journal->sortLine(y.row, SortKey::Account);
            });
            for (QStringList cells : cellsOf(rows)) {
                cells[8] = QString(); // the account detail shows no job or memo
                expected.append(cells);
            }
        }
        // The three journals hold 4500 rows. More than 2000 of them must fall in the range, over
        // more than four accounts, for the order to be well tried.
        QVERIFY(blocks.size() > 4 && expected.size() > 2000);
        QCOMPARE(listed, expected);
    }

    // The period, its end and its label at a fixed today (June 5, 2024).
    void accountDetailPeriods_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("selectedYear");
        QTest::addColumn<QString>("lastBankDate");
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("rangeFrom");
        QTest::addColumn<QString>("rangeTo");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("label");
        const QString none;
        const QString june5 = QStringLiteral("6/5/2024");
        QTest::newRow("a month in small letters")
            << "jan" << 2024 << none << june5 << none << none << 1 << 2024 << "1/1/2024"
            << "1/31/2024"
            << "Month:  January 2024";
        QTest::newRow("a leap February")
            << "Feb" << 2024 << none << june5 << none << none << 2 << 2024 << "2/1/2024"
            << "2/29/2024"
            << "Month:  February 2024";
        QTest::newRow("a plain February")
            << "Feb" << 2023 << none << june5 << none << none << 2 << 2023 << "2/1/2023"
            << "2/28/2023"
            << "Month:  February 2023";
        QTest::newRow("April") << "Apr" << 2024 << none << june5 << none << none << 4 << 2024 << "4/1/2024"
                               << "4/30/2024"
                               << "Month:  April 2024";
        // December lies after today and still runs to its last day: today bounds the year to date,
        // not a month.
        QTest::newRow("December") << "Dec" << 2024 << none << june5 << none << none << 12 << 2024
                                  << "12/1/2024"
                                  << "12/31/2024"
                                  << "Month:  December 2024";
        // The month is 13 for a year to date. By June 2024 the year 2023 is over, so its period
        // ends on December 31.
        QTest::newRow("the year to date of an earlier year is the whole year")
            << "All" << 2023 << none << june5 << none << none << 13 << 2023 << "1/1/2023"
            << "12/31/2023"
            << "Year to Date:  2023";
        QTest::newRow("two years back in January")
            << "All" << 2023 << none << "1/18/2025" << none << none << 13 << 2023 << "1/1/2023"
            << "12/31/2023"
            << "Year to Date:  2023";
        // A year still ahead ends on today's month and day within that year, here June 5, 2025.
        QTest::newRow("the year to date of a later year")
            << "All" << 2025 << none << june5 << none << none << 13 << 2025 << "1/1/2025"
            << "6/5/2025"
            << "Year to Date:  2025";
        // 2025 has no February 29, so the end falls back to February 28.
        QTest::newRow("a leap day in a plain year")
            << "All" << 2025 << none << "2/29/2024" << none << none << 13 << 2025 << "1/1/2025"
            << "2/28/2025"
            << "Year to Date:  2025";
        // A working year of 0 leaves the choice to the last row of the cash journal, whose date
        // gives 2022.
        QTest::newRow("no working year: the bank's last row")
            << "Mar" << 0 << "8/9/2022" << june5 << none << none << 3 << 2022 << "3/1/2022"
            << "3/31/2022"
            << "Month:  March 2022";
        QTest::newRow("the year to date of the bank's last row, a year gone by")
            << "All" << 0 << "8/9/2022" << june5 << none << none << 13 << 2022 << "1/1/2022"
            << "12/31/2022"
            << "Year to Date:  2022";
        // The bank row gives more than the year here: its day, March 9, stands for today, so the
        // period ends there and not on June 5.
        QTest::newRow("the year to date of the bank's last row this year")
            << "All" << 0 << "3/9/2024" << june5 << none << none << 13 << 2024 << "1/1/2024"
            << "3/9/2024"
            << "Year to Date:  2024";
        // The last cash row is undated, so today gives the year. The row of 2020 before it is not
        // used, although it has a date.
        QTest::newRow("no working year, no bank row") << "All" << 0 << none << june5 << none << none << 13
                                                      << 2024 << "1/1/2024" << june5 << "Year to Date:  2024";
        // The range outweighs both the month and the working year. The month is then 0, and the
        // year is that of the range's last day, 2025.
        QTest::newRow("a range") << "Mar" << 2023 << none << june5 << "1/1/2024"
                                 << "3/15/2025" << 0 << 2025 << "1/1/2024"
                                 << "3/15/2025"
                                 << "From 1/1/2024 to 3/15/2025";
        // A value that names no month gives month 0 and an end one day before the start, so the
        // period holds no day.
        QTest::newRow("no month") << "Foo" << 2024 << none << june5 << none << none << 0 << 2024 << "1/1/2024"
                                  << "12/31/2023"
                                  << "Month:   2024";
    }
    void accountDetailPeriods() {
        QFETCH(QString, value);
        QFETCH(int, selectedYear);
        QFETCH(QString, lastBankDate);
        QFETCH(QString, today);
        QFETCH(QString, rangeFrom);
        QFETCH(QString, rangeTo);
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QString, first);
        QFETCH(QString, end);
        QFETCH(QString, label);
        Book b;
        // A row of 2020 comes first in all the cases, so the result shows that the last bank row
        // counts and not the first. A case without a bank date gets an undated row in that place.
        put(b, "Cash|1/1/2020|Older|1|6000|1.00||Bank|Rent|");
        if (!lastBankDate.isEmpty())
            put(b, "Cash|" + lastBankDate + "|Last|2|6000|1.00||Bank|Rent|");
        else
            put(b, "Cash||Undated|2|6000|1.00||Bank|Rent|");
        LedgerQuery q = query(QStringLiteral("Date"), value);
        q.selectedYear = selectedYear;
        q.today = parseDate(today);
        q.range = span(rangeFrom, rangeTo);
        const AccountDetailPeriod p = accountDetailPeriod(b, q);
        QCOMPARE(p.month, month);
        QCOMPARE(p.year, year);
        QCOMPARE(shortDate(p.days.from), first);
        QCOMPARE(shortDate(p.end), end);
        QCOMPARE(p.label, label);
        // The end is given twice, on its own and as the last day of the span, and the two must
        // agree.
        QCOMPARE(p.days.to, p.end);
    }

    // A period year below 1 reports nothing.
    void noPeriodYearNoReport() {
        Book b;
        put(b, "Cash|1/1/2024|Check|1|6000|1.00||Bank|Rent|");
        LedgerQuery q = query(QStringLiteral("Date"), QStringLiteral("Jan"));
        // Unlike 0, a negative year does not fall back on the last bank row. The book has a row in
        // January 2024, so the missing report is due to the year and not to an empty book.
        q.selectedYear = -1;
        QVERIFY(!runLedgerQuery(b, q));
    }

    // A click offers the descriptions, jobs and memos of the journal on show, each up to
    // its first "-", and still looks for the value in every journal the query reads.
    void clickOffersTheShownJournal_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<bool>("matches");
        // Names that start with the typed text are offered: Blue Widget has a w in it but begins
        // with another letter. No description is just w, so the typed text itself matches nothing
        // yet.
        QTest::newRow("bank descriptions") << "Description"
                                           << "Cash"
                                           << "w" << QStringList{"Widget", "Widgets"} << false;
        QTest::newRow("sales items by their names") << "Description"
                                                    << "Sales"
                                                    << "widget" << QStringList{"widget"} << true;
        // WIDGET- is offered without its dash. The other general description has a blank in front
        // and so does not begin with W.
        QTest::newRow("general descriptions cut too") << "Description"
                                                      << "General"
                                                      << "W" << QStringList{"WIDGET"} << false;
        QTest::newRow("folios offer no description") << "Description"
                                                     << "Folios"
                                                     << "Widget" << QStringList{} << true;
        QTest::newRow("the payroll journal offers nothing") << "Memo/Job#"
                                                            << "PayJnl"
                                                            << "104" << QStringList{} << true;
        // 104-Kitchen is offered as 104. The typed 10 is the start of a memo and not a whole one,
        // so it does not match.
        QTest::newRow("memos cut at the dash") << "Memo/Job#"
                                               << "Sales"
                                               << "10" << QStringList{"104"} << false;
        // JOB7-Smith stands in the general journal. Cut at the dash, and with letter case ignored,
        // it equals job7.
        QTest::newRow("a memo of another journal still matches") << "Memo/Job#"
                                                                 << "Retail"
                                                                 << "job7" << QStringList{} << true;
    }
    void clickOffersTheShownJournal() {
        QFETCH(QString, field);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QStringList, offered);
        QFETCH(bool, matches);
        Book b;
        queryBook(b);
        const QueryTypeAhead found = queryTypeAhead(b, field, typed, QString(), shown);
        QCOMPARE(found.offered, offered);
        QCOMPARE(found.matches, matches);
        // Every value offered finds rows.
        for (const QString& value : offered)
            QVERIFY2(runLedgerQuery(b, query(field, value)), qPrintable(value));
    }

    // Remembered queries: one entry per field and value (an account by its number, also
    // against a title an older book kept); an account shows its title and runs by its
    // number; the book is marked changed only by a new entry.
    void rememberedQueries() {
        Book b;
        // Two accounts share the title Rent and 6300 has an empty one, so a title alone cannot
        // tell the accounts apart.
        b.chart->appendRow(ListRow{{"6100", "Rent", QString(), QString()}, false});
        b.chart->appendRow(ListRow{{"6200", "Rent", QString(), QString()}, false});
        b.chart->appendRow(ListRow{{"6300", "", QString(), QString()}, false});
        // The first entry is an empty text and no query, which is why the loop below starts at 1.
        // The second has the older form, an account kept by its title.
        b.queryArray = {QString(), "Rent\tAccount"};
        QSignalSpy changed(&b, &Book::changedFlag);
        // Rent leads to the first account with that title, 6100, so the older entry already stands
        // for this query and nothing is added.
        QVERIFY(!rememberQuery(b, QStringLiteral("Account"), QStringLiteral("6100")));
        QVERIFY(!b.Changed);
        QVERIFY(rememberQuery(b, QStringLiteral("Account"), QStringLiteral("6200")));
        QVERIFY(b.Changed);
        // One signal after two calls: the query that was already there sent none.
        QCOMPARE(changed.count(), 1);
        b.setChanged(false);
        QVERIFY(rememberQuery(b, QStringLiteral("Description"), QStringLiteral("Rent")));
        // Letter case is ignored in the field as well as in the value. The same value under
        // another field, as in the next call, is a new entry.
        QVERIFY(!rememberQuery(b, QStringLiteral("description"), QStringLiteral("RENT")));
        QVERIFY(rememberQuery(b, QStringLiteral("Memo/Job#"), QStringLiteral("Rent")));
        QVERIFY(rememberQuery(b, QStringLiteral("Account"), QStringLiteral("6300")));
        // The chart has no such account. It is remembered and shown by its number, as is 6300,
        // whose title is empty.
        QVERIFY(rememberQuery(b, QStringLiteral("Account"), QStringLiteral("7000")));
        QVERIFY(rememberQuery(b, QStringLiteral("Date"), QStringLiteral("Jan")));
        QVERIFY(!rememberQuery(b, QStringLiteral("Date"), QStringLiteral("jan")));
        // A tab parts the value from the field in an entry, so a tab inside the value becomes a
        // blank.
        QVERIFY(rememberQuery(b, QStringLiteral("Description"), QStringLiteral("Tab\there")));
        QCOMPARE(b.queryArray, (QStringList{QString(), "Rent\tAccount", "6200\tAccount", "Rent\tDescription",
                                            "Rent\tMemo/Job#", "6300\tAccount", "7000\tAccount", "Jan\tDate",
                                            "Tab here\tDescription"}));
        QStringList captions;
        QStringList values;
        for (qsizetype k = 1; k < b.queryArray.size(); ++k) {
            captions.append(rememberedQueryCaption(b, b.queryArray.at(k)));
            values.append(rememberedQueryValue(b, b.queryArray.at(k)));
        }
        // Four captions read Rent, two of them for different accounts, so a caption is not enough
        // to run a query again; the values below are what tells 6100 from 6200.
        QCOMPARE(captions, (QStringList{"Rent", "Rent", "Rent", "Rent", "6300", "7000", "Jan", "Tab here"}));
        QCOMPARE(values, (QStringList{"6100", "6200", "Rent", "Rent", "6300", "7000", "Jan", "Tab here"}));
    }

    // A query run over a date range is remembered with its range, shows it and runs it
    // again; the same query over another range, or over none, is another entry. An entry
    // an older book kept has no range.
    void rememberedQueriesKeepTheirRange() {
        Book b;
        b.queryArray = {QString(), "Rent\tDescription"};
        const DateSpan march{QDate(2024, 3, 1), QDate(2024, 3, 15)};
        const DateSpan year{QDate(2024, 1, 1), QDate(2024, 12, 31)};
        QVERIFY(rememberQuery(b, QStringLiteral("Date"), QStringLiteral("Jan"), march));
        QVERIFY(!rememberQuery(b, QStringLiteral("Date"), QStringLiteral("Jan"), march));
        // The same query without its range is another query, so it gets an entry beside the ranged
        // one.
        QVERIFY(rememberQuery(b, QStringLiteral("Date"), QStringLiteral("Jan")));
        QVERIFY(rememberQuery(b, QStringLiteral("Description"), QStringLiteral("Rent"), year));
        QVERIFY(!rememberQuery(b, QStringLiteral("Description"), QStringLiteral("rent"), year));
        // A range adds two more fields to the entry, its first and its last day. An entry without
        // a range ends after the field's name.
        QCOMPARE(b.queryArray, (QStringList{QString(), "Rent\tDescription", "Jan\tDate\t3/1/2024\t3/15/2024",
                                            "Jan\tDate", "Rent\tDescription\t1/1/2024\t12/31/2024"}));
        QStringList captions;
        QList<std::optional<DateSpan>> ranges;
        for (qsizetype k = 1; k < b.queryArray.size(); ++k) {
            captions.append(rememberedQueryCaption(b, b.queryArray.at(k)));
            ranges.append(rememberedQueryRange(b.queryArray.at(k)));
        }
        // For the account detail the range outweighs the month, so the caption gives the days and
        // leaves Jan out. A field query still needs its value, so the days follow it.
        QCOMPARE(captions,
                 (QStringList{"Rent", "From 3/1/2024 to 3/15/2024", "Jan", "Rent, 1/1/2024 to 12/31/2024"}));
        QCOMPARE(ranges, (QList<std::optional<DateSpan>>{std::nullopt, march, std::nullopt, year}));

        // The account detail of a range is named by its days, so its export is too.
        put(b, "Cash|3/2/2024|Rent|1|6000|100.00||Bank|Rent|");
        LedgerQuery q = query(QStringLiteral("Date"), QStringLiteral("Jan"));
        q.range = march;
        // The days are written with dashes here and with slashes in the caption, since a slash
        // cannot stand in a file name.
        QCOMPARE(runLedgerQuery(b, q)->name, QStringLiteral("From 3-1-2024 to 3-15-2024"));
    }
};

// The class has Q_OBJECT in a source file, so its generated meta-object code is included at the
// end, where the class is already complete.
KESTOL_TEST(LedgerQueryTest)
#include "LedgerQueryTest.moc"
