/*
 * Checks the sales tax report from journal rows to printed cells. Rows written as "|"-separated
 * strings are put into a Book, its journals go with a period to salesTaxLines or salesTaxReport,
 * and the result is compared with figures worked out by hand. The first tests follow single lines
 * into the collected or paid block and read period titles; the later ones compare report rows as
 * text, so wording, blank rows, order and amount format all count. Books are locals of the test or
 * helper that fills them, so no state passes from one test to the next.
 */
#include "book/SalesTaxReport.h"

#include "support/BookRows.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {
// The report matches this as exact text: the rows below with " 220" and with "400" yield no line
// at all.
const QString TaxAccount = QStringLiteral("220");
// The trailing blank is part of the prefix. The prefix also stands before the parentheses of a
// negative amount, as in "$ (110.14)".
const QString Currency = QStringLiteral("$ ");

// The initialiser is positional: Sales, Purchases, Retail, General. Exchanging Sales and Purchases
// here would turn collected tax into paid tax in every test. The Cash and Folios rows used below
// stay out of the report because this list does not hand those journals over.
SalesTaxJournals taxJournals(const Book& b) {
    return {b.Sales, b.Purchases, b.Retail, b.General};
}

// A row as "cell0|cell1|...", trailing empty cells dropped.
QStringList joined(const QList<QStringList>& rows) {
    // A row of nothing but empty cells becomes "", which is how blank report rows appear in the
    // expectations. Empty cells before the last filled one are kept, so the cells "", "Total
    // Sales:", "", "$ 7.00" give "|Total Sales:||$ 7.00" and a value in the wrong column fails the
    // comparison.
    QStringList out;
    for (QStringList r : rows) {
        // r is a copy, so the caller's rows keep their cells. Emptiness is tested first because
        // last() may not be called on an empty list, which is what an all-blank row ends up as.
        while (!r.isEmpty() && r.last().isEmpty())
            r.removeLast();
        out.append(r.join(u'|'));
    }
    return out;
}

// Each string in book is one journal row: journal, date, description, reference, account, debit,
// credit, taxable amount. Cells may be left off at the end, so a row that stops after the debit
// has neither credit nor taxable amount. Only the printed rows come back; tests that need the
// title or the totals call salesTaxReport themselves.
QStringList reportRows(const QStringList& book, const SalesTaxPeriod& period, bool detail) {
    Book b;
    putRows(b, book);
    return joined(salesTaxReport(taxJournals(b), TaxAccount, period, detail, Currency).rows);
}

// start and end count only for the word "Dates". The data-driven tests pass them for every word,
// and a month, a quarter or "All" goes by the year instead.
SalesTaxPeriod period(const QString& word, int year = 2024, const QString& start = {},
                      const QString& end = {}) {
    return SalesTaxPeriod::fromWord(word, year, start, end);
}
} // namespace

// Qt Test runs each private slot as a test and pairs it with the slot of the same name plus
// "_data", so both names must change together. QFETCH looks a column up by its name and type, and
// the values of a data row must follow the order of the addColumn calls.
class SalesTaxReportTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Which rows the report reads and on which side: a row of the Sales or Retail journal
    // is a sale and one of the Purchases journal a purchase, whichever side its tax
    // stands on (a return); in the General journal the Debit cell decides.
    void linesAreSplitByTheDebitCell_data() {
        // The row is both the input and the source of the expected values: the test cuts
        // description, debit and credit out of the same string, so only the side is stated here.
        // "none" means that the row yields no line in either block.
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("side");
        QTest::newRow("an invoice's tax") << "Sales|3/5/2024|Acme|1|220||6.50|100.00"
                                          << "Mar"
                                          << "collected";
        QTest::newRow("a purchase's tax") << "Purchases|3/5/2024|Mill|1|220|6.50||100.00"
                                          << "Mar"
                                          << "paid";
        // Debit is empty and credit is 6.50, yet the line stays a purchase. Its tax text comes
        // from the credit cell and it is marked reversed.
        QTest::newRow("a purchase crediting the account") << "Purchases|3/5/2024|Mill|1|220||6.50"
                                                          << "Mar"
                                                          << "paid";
        QTest::newRow("a sale debiting the account") << "Sales|3/5/2024|Acme|1|220|6.50"
                                                     << "Mar"
                                                     << "collected";
        QTest::newRow("a cash sale refunded") << "Retail|3/5/2024|Walk-in|1|220|1.00||(10.00)"
                                              << "Mar"
                                              << "collected";
        QTest::newRow("a general credit") << "General|3/5/2024|Note|1|220||6.50"
                                          << "Mar"
                                          << "collected";
        QTest::newRow("a general debit") << "General|3/5/2024|Note|1|220|6.50"
                                         << "Mar"
                                         << "paid";
        // With both cells empty the debit test finds nothing, so the line falls to the collected
        // side. It is still kept, with an empty tax text and without the reversed mark.
        QTest::newRow("neither amount") << "General|3/5/2024|Note|1|220"
                                        << "Mar"
                                        << "collected";
        // The side depends on whether the Debit cell holds text, not on its value. Testing the
        // amount for zero instead would move this line to the collected side.
        QTest::newRow("a debit of 0.00 is a text") << "General|3/5/2024|Note|1|220|0.00"
                                                   << "Mar"
                                                   << "paid";
        QTest::newRow("a cash sale") << "Retail|3/5/2024|Walk-in|1|220||1.00|10.00"
                                     << "Mar"
                                     << "collected";
        QTest::newRow("another account") << "Sales|3/5/2024|Acme|1|400||6.50|100.00"
                                         << "Mar"
                                         << "none";
        QTest::newRow("the account with a blank") << "Sales|3/5/2024|Acme|1| 220||6.50"
                                                  << "Mar"
                                                  << "none";
        QTest::newRow("the bank journal") << "Cash|3/5/2024|Deposit|1|220||6.50"
                                          << "Mar"
                                          << "none";
        QTest::newRow("the folios journal") << "Folios|3/5/2024|Job|1|220||6.50"
                                            << "Mar"
                                            << "none";
        // "All" covers the year asked for and not the whole journal, so a 2023 row yields no line
        // for 2024, not even one marked as outside the period.
        QTest::newRow("another year") << "Sales|3/5/2023|Acme|1|220||6.50"
                                      << "All"
                                      << "none";
        QTest::newRow("a date that does not read") << "Sales|3/45/2024|Acme|1|220||6.50"
                                                   << "All"
                                                   << "none";
        // The range 12/1/23 to 1/31/24 takes in this 2023 date although the year passed is 2024.
        QTest::newRow("a range across the year end") << "Sales|12/30/2023|Acme|1|220||6.50"
                                                     << "Dates"
                                                     << "collected";
        QTest::newRow("before the range") << "Sales|11/30/2023|Acme|1|220||6.50"
                                          << "Dates"
                                          << "none";
    }
    void linesAreSplitByTheDebitCell() {
        QFETCH(QString, row);
        QFETCH(QString, word);
        QFETCH(QString, side);
        Book b;
        putRows(b, {row});
        const TaxLines lines =
            salesTaxLines(taxJournals(b), TaxAccount, period(word, 2024, "12/1/23", "1/31/24"));
        // The sum shows that a row is never listed in both blocks, but not which block holds it;
        // the description read from the named block below settles that. A failed QCOMPARE leaves
        // the function, so at(0) is not reached when no line was found.
        QCOMPARE(lines.collected.size() + lines.paid.size(), side == u"none" ? 0u : 1u);
        if (side == u"none") return;
        const TaxLine& line = side == u"collected" ? lines.collected.at(0) : lines.paid.at(0);
        QCOMPARE(line.description, row.section(u'|', 2, 2));
        // The tax's cell: the block's own side, or the other one for a return.
        const QString debit = row.section(u'|', 5, 5);
        const QString credit = row.section(u'|', 6, 6);
        const QString own = side == u"collected" ? credit : debit;
        const QString other = side == u"collected" ? debit : credit;
        // For the purchase with only a credit of 6.50, own is empty and other is "6.50", so the
        // text is "6.50" and reversed is true. When both cells are empty the text stays empty and
        // the line is not reversed, which is why other is tested too.
        QCOMPARE(line.taxText, own.isEmpty() && !other.isEmpty() ? other : own);
        QCOMPARE(line.reversed, own.isEmpty() && !other.isEmpty());
        QVERIFY(line.inPeriod);
    }

    // Lines of the year outside the period are kept (they decide the report's shape) but
    // marked; journals keep their order, Sales first.
    void linesKeepTheirOrderAndPeriodMark() {
        // The General row is entered first and the April sale before the March one, so the input
        // order differs from the journal order and the Sales rows are not in date order.
        Book b;
        putRows(b, {"General|3/1/2024|G|1|220||1.00", "Sales|4/1/2024|S2|1|220||1.00",
                    "Sales|3/9/2024|S1|1|220||1.00", "Retail|3/2/2024|R|1|220||1.00"});
        const TaxLines lines = salesTaxLines(taxJournals(b), TaxAccount, period(QStringLiteral("Mar")));
        QStringList seen;
        for (const TaxLine& l : lines.collected)
            seen.append(l.description + (l.inPeriod ? u'+' : u'-'));
        // S2 of 4/1 stays ahead of S1 of 3/9: salesTaxLines does not sort by date. S2 carries "-"
        // because April is outside the month but inside the year. General comes last although it
        // was entered first.
        QCOMPARE(seen, (QStringList{"S2-", "S1+", "R+", "G+"}));
    }

    void titleOfEachPeriod_data() {
        // The spacing is part of the title: two blanks follow the colon, except for "Year to
        // Date", which has one. A range repeats its two dates as typed, so "12/1/23" keeps its
        // short year beside "1/31/2024".
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("title");
        QTest::newRow("a month") << "Mar"
                                 << "Sales Tax Report:  March 2024";
        QTest::newRow("December") << "Dec"
                                  << "Sales Tax Report:  December 2024";
        QTest::newRow("a quarter") << "Qtr 2"
                                   << "Sales Tax Report:  Quarter 2 2024";
        QTest::newRow("the year") << "All"
                                  << "Sales Tax Report: Year to Date 2024";
        QTest::newRow("a range") << "Dates"
                                 << "Sales Tax Report:  Transactions between 12/1/23 and 1/31/2024";
    }
    void titleOfEachPeriod() {
        QFETCH(QString, word);
        QFETCH(QString, title);
        QCOMPARE(period(word, 2024, "12/1/23", "1/31/2024").title(), title);
    }

    // March 2024 with detail, every figure worked by hand: two customers (one over
    // 1,000), a purchase and a general entry's tax typed short ("1.5"). April, 2023 and
    // the bank journal stay out.
    void aMonthWithDetail() {
        // Sales come to 200 + 100 + 1,200 = 1,500.00 with tax 13.00 + 6.50 + 78.00 = 97.50.
        // Purchases are 200.00, since the general entry has no taxable amount, with tax 12.00 +
        // 1.50 = 13.50. That leaves a net of 1,300.00 and 84.00. The row on account 400 repeats
        // reference 1001 and would count that sale twice if the account were not checked.
        const QStringList book{
            "Sales|3/20/2024|Acme Supply|1007|220||13.00|200.00",
            "Sales|3/5/2024|Acme Supply|1001|220||6.50|100.00",
            "Sales|4/1/2024|Acme Supply|1010|220||5.00|80.00",
            "Sales|3/5/2023|Acme Supply|0907|220||9.00|140.00",
            "Sales|3/5/2024|Acme Supply|1001|400||100.00",
            "Retail|3/12/2024|Blue Garage|1003|220||78.00|1200.00",
            "Purchases|3/15/2024|Paper Mill|P-7|220|12.00||200.00",
            "General|3/31/2024|Tax adjustment|G1|220|1.5",
            "Cash|3/31/2024|Tax payment|5001|220|90.00",
        };
        // Sales lines are printed through the amount mask, while ordinary purchase lines show
        // their cells as typed: "200.00", "1.5" and an empty amount. Subtotals are masked on both
        // sides, so the same entry reads $ 0.00 and $ 1.50 there. Acme's sale of 3/5 is listed
        // before that of 3/20 although it was entered after it.
        const QStringList expected{
            "",
            "|Total Sales:||$ 1,500.00|$ 97.50",
            "|Total Purchases:||$ 200.00|$ 13.50",
            "",
            "|Net Transactions and Tax:||$ 1,300.00|$ 84.00",
            "",
            "",
            "",
            "|Tax Collected On Sales:",
            "Date|Transaction|Reference|Amount|Tax",
            "3/5/2024|Acme Supply|1001|$ 100.00|$ 6.50",
            "3/20/2024|Acme Supply|1007|$ 200.00|$ 13.00",
            "|Sales for Acme Supply||$ 300.00|$ 19.50",
            "",
            "3/12/2024|Blue Garage|1003|$ 1,200.00|$ 78.00",
            "|Sales for Blue Garage||$ 1,200.00|$ 78.00",
            "",
            "|Total Taxable Sales & Tax for March||$ 1,500.00|$ 97.50",
            "",
            "",
            "|Tax Paid On Purchases:",
            "Date|Transaction|Reference|Amount|Tax",
            "3/15/2024|Paper Mill|P-7|200.00|12.00",
            "|Purchases for Paper Mill||$ 200.00|$ 12.00",
            "",
            "3/31/2024|Tax adjustment|G1||1.5",
            "|Purchases for Tax adjustment||$ 0.00|$ 1.50",
            "",
            "|Total Taxable Purchases & Tax for March||$ 200.00|$ 13.50",
        };
        QCOMPARE(reportRows(book, period(QStringLiteral("Mar")), true), expected);
        // Without detail only the subtotals follow the summary.
        const QStringList subtotals{
            "|Sales for Acme Supply||$ 300.00|$ 19.50", "|Sales for Blue Garage||$ 1,200.00|$ 78.00",
            "|Purchases for Paper Mill||$ 200.00|$ 12.00", "|Purchases for Tax adjustment||$ 0.00|$ 1.50"};
        // The first eight expected rows are the seven of the summary and the blank one after it.
        // The subtotals then follow each other with no headings, blank rows or block totals
        // between them.
        QCOMPARE(reportRows(book, period(QStringLiteral("Mar")), false), expected.mid(0, 8) + subtotals);
    }

    // A returned sale is a sale with a negative amount: listed in the sales block through
    // the amount mask, its taxable figure and its refunded tax below zero, so Total Sales
    // and the net fall by it. A returned purchase alike in the purchases block.
    void returnsStandInTheirOwnBlock() {
        // The two returns write a negative amount in both accepted ways, "-20.14" and "(10.00)".
        // Their tax is typed as a positive figure on the opposite side, so its minus sign has to
        // come from the side it stands on.
        const QStringList book{
            "Sales|3/5/2024|Acme Supply|1001|220||6.50|100.00",
            // The return's taxable figure as a book read from its file holds it.
            "Sales|3/8/2024|Acme Supply|1002|220|1.27||-20.14",
            "Purchases|3/15/2024|Paper Mill|P-7|220|12.00||200.00",
            "Purchases|3/16/2024|Paper Mill|P-8|220||0.65|(10.00)",
        };
        // Sales are 100.00 - 20.14 = 79.86 with tax 6.50 - 1.27 = 5.23; purchases are 200.00 -
        // 10.00 = 190.00 with tax 12.00 - 0.65 = 11.35. The net is -110.14 and -6.12. The returned
        // purchase is printed through the mask, unlike the ordinary purchase above it, which keeps
        // its typed text.
        const QStringList expected{
            "",
            "|Total Sales:||$ 79.86|$ 5.23",
            "|Total Purchases:||$ 190.00|$ 11.35",
            "",
            "|Net Transactions and Tax:||$ (110.14)|$ (6.12)",
            "",
            "",
            "",
            "|Tax Collected On Sales:",
            "Date|Transaction|Reference|Amount|Tax",
            "3/5/2024|Acme Supply|1001|$ 100.00|$ 6.50",
            "3/8/2024|Acme Supply|1002|$ (20.14)|$ (1.27)",
            "|Sales for Acme Supply||$ 79.86|$ 5.23",
            "",
            "|Total Taxable Sales & Tax for March||$ 79.86|$ 5.23",
            "",
            "",
            "|Tax Paid On Purchases:",
            "Date|Transaction|Reference|Amount|Tax",
            "3/15/2024|Paper Mill|P-7|200.00|12.00",
            "3/16/2024|Paper Mill|P-8|$ (10.00)|$ (0.65)",
            "|Purchases for Paper Mill||$ 190.00|$ 11.35",
            "",
            "|Total Taxable Purchases & Tax for March||$ 190.00|$ 11.35",
        };
        QCOMPARE(reportRows(book, period(QStringLiteral("Mar")), true), expected);
    }

    // The total rows name their period after "for": the year's as the title does.
    void totalRowsNameTheirPeriod_data() {
        // A month and a quarter lose the year that their title carries: "March" here against
        // "March 2024" there.
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("words");
        QTest::newRow("the year") << "All"
                                  << "Year to Date 2024";
        QTest::newRow("a month") << "Mar"
                                 << "March";
        QTest::newRow("a quarter") << "Qtr 1"
                                   << "Quarter 1";
        QTest::newRow("dates") << "Dates"
                               << "Transactions between 3/1/24 and 3/31/24";
    }
    void totalRowsNameTheirPeriod() {
        QFETCH(QString, word);
        QFETCH(QString, words);
        // Both rows fall in March, which all four periods include, so the figures stay the same
        // and only the words vary. Detail must be on, because the total rows are not printed
        // without it.
        const QStringList rows = reportRows(
            {"Sales|3/5/2024|Acme|1|220||6.50|100.00", "Purchases|3/15/2024|Mill|P-7|220|1.20||20.00"},
            period(word, 2024, "3/1/24", "3/31/24"), true);
        QVERIFY(
            rows.contains(QStringLiteral("|Total Taxable Sales & Tax for ") + words + "||$ 100.00|$ 6.50"));
        QVERIFY(rows.contains(QStringLiteral("|Total Taxable Purchases & Tax for ") + words +
                              "||$ 20.00|$ 1.20"));
    }

    // A quarter shows its three months, a month without lines at 0.00, and a net tax
    // that is negative in parentheses after the prefix.
    void quarterWithANegativeNetTax() {
        // The first quarter sells 100.00 + 40.00 with tax 5.00 + 2.00 and buys 20.00 + 500.00 with
        // tax 1.00 + 30.00, so the net is 140 - 520 = -380.00 and 7 - 31 = -24.00. The February
        // purchase is entered before the January one to show that the month rows follow the
        // calendar. The three sales stand first because the second half of the test takes them
        // alone.
        const QStringList book{
            "Sales|1/10/2024|Acme|1|220||5.00|100.00",     "Sales|3/3/2024|Acme|2|220||2.00|40.00",
            "Sales|4/3/2024|Acme|3|220||9.00|90.00",       "Purchases|2/14/2024|Mill|P1|220|30.00||500.00",
            "Purchases|1/20/2024|Mill|P2|220|1.00||20.00",
        };
        const SalesTaxPeriod q1 = period(QStringLiteral("Qtr 1"));
        QCOMPARE(reportRows(book, q1, false), (QStringList{
                                                  "||January|$ 100.00|$ 5.00",
                                                  "||February|$ 0.00|$ 0.00",
                                                  "||March|$ 40.00|$ 2.00",
                                                  "|Total Sales:||$ 140.00|$ 7.00",
                                                  "",
                                                  "||January|$ 20.00|$ 1.00",
                                                  "||February|$ 500.00|$ 30.00",
                                                  "||March|$ 0.00|$ 0.00",
                                                  "|Total Purchases:||$ 520.00|$ 31.00",
                                                  "",
                                                  "|Net Transactions and Tax:||$ (380.00)|$ (24.00)",
                                                  "",
                                                  "",
                                                  "",
                                                  "|Sales for Acme||$ 140.00|$ 7.00",
                                                  "|Purchases for Mill||$ 520.00|$ 31.00",
                                              }));
        Book b;
        putRows(b, book);
        const SalesTaxReport r = salesTaxReport(taxJournals(b), TaxAccount, q1, false, Currency);
        // Purchases hold their tax as a positive total, so the net is found by subtraction: 700 -
        // 3100 = -2400 cents.
        QCOMPARE(r.sales.tax - r.purchases.tax, -Money::fromCents(2400));
        // Without a tax-paid line the summary is the sales part and two blank rows.
        QCOMPARE(
            reportRows(book.mid(0, 3), period(QStringLiteral("Qtr 2")), false),
            (QStringList{"||April|$ 90.00|$ 9.00", "||May|$ 0.00|$ 0.00", "||June|$ 0.00|$ 0.00",
                         "|Total Sales:||$ 90.00|$ 9.00", "", "", "", "|Sales for Acme||$ 90.00|$ 9.00"}));
    }

    // Lines without a description are a group of their own on both sides; their amounts
    // never join the next description's subtotal.
    void emptyDescriptions_data() {
        QTest::addColumn<QStringList>("book");
        QTest::addColumn<bool>("detail");
        QTest::addColumn<QStringList>("body");
        // The sale and the purchase without a description both stand in the book, the sale just
        // ahead of Zed's. If an empty name were taken for "no group yet", its 10.00 would run into
        // Zed's 20.00.
        const QStringList book{"Sales|3/1/2024||1|220||1.00|10.00", "Sales|3/2/2024|Zed|2|220||2.00|20.00",
                               "Purchases|3/3/2024||P1|220|3.00||30.00"};
        QTest::newRow("without detail")
            << book << false
            << QStringList{"|Sales for ||$ 10.00|$ 1.00", "|Sales for Zed||$ 20.00|$ 2.00",
                           "|Purchases for ||$ 30.00|$ 3.00"};
        // The blank after "for" stays in the cell when the name is empty. The description cell of
        // the detail line is simply empty, giving "3/1/2024||1".
        QTest::newRow("with detail") << book << true
                                     << QStringList{
                                            "|Tax Collected On Sales:",
                                            "Date|Transaction|Reference|Amount|Tax",
                                            "3/1/2024||1|$ 10.00|$ 1.00",
                                            "|Sales for ||$ 10.00|$ 1.00",
                                            "",
                                            "3/2/2024|Zed|2|$ 20.00|$ 2.00",
                                            "|Sales for Zed||$ 20.00|$ 2.00",
                                            "",
                                            "|Total Taxable Sales & Tax for March||$ 30.00|$ 3.00",
                                            "",
                                            "",
                                            "|Tax Paid On Purchases:",
                                            "Date|Transaction|Reference|Amount|Tax",
                                            "3/3/2024||P1|30.00|3.00",
                                            "|Purchases for ||$ 30.00|$ 3.00",
                                            "",
                                            "|Total Taxable Purchases & Tax for March||$ 30.00|$ 3.00"};
        // Lines of the year but none in the month: the sales side still closes with one
        // subtotal of nothing, the purchases side with its total alone.
        QTest::newRow("none in the period")
            << QStringList{"Sales|4/1/2024|Zed|2|220||2.00|20.00",
                           "Purchases|4/3/2024|Mill|P1|220|3.00||30.00"}
            << true
            << QStringList{"|Tax Collected On Sales:",
                           "Date|Transaction|Reference|Amount|Tax",
                           "|Sales for ||$ 0.00|$ 0.00",
                           "",
                           "|Total Taxable Sales & Tax for March||$ 0.00|$ 0.00",
                           "",
                           "",
                           "|Tax Paid On Purchases:",
                           "Date|Transaction|Reference|Amount|Tax",
                           "|Total Taxable Purchases & Tax for March||$ 0.00|$ 0.00"};
    }
    void emptyDescriptions() {
        QFETCH(QStringList, book);
        QFETCH(bool, detail);
        QFETCH(QStringList, body);
        // The data rows here each include a purchase of the year, even when it lies outside March.
        // That is enough for the purchases and net rows to appear, so the summary has the same
        // length in each case and the body starts at index 8.
        const QStringList rows = reportRows(book, period(QStringLiteral("Mar")), detail);
        // The summary of a month with tax-paid lines is seven rows, then the blank row
        // that opens the body.
        QCOMPARE(rows.mid(8), body);
    }

    // A range is judged by its dates alone: both ends count, and it runs across the
    // year end whatever year the dialog showed.
    void aRangeAcrossTheYearEnd() {
        // Each tax is twice the one before, so a total tells which lines were counted: 14.00 can
        // only be 2 + 4 + 8, the three inside the range. The days just outside both ends, 11/30
        // and 2/1, would add 1.00 and 16.00.
        const QStringList book{
            "Sales|11/30/2023|Acme|1|220||1.00|10.00", "Sales|12/1/2023|Acme|2|220||2.00|20.00",
            "Sales|12/31/2023|Zed|3|220||4.00|40.00", "Sales|1/31/2024|Acme|4|220||8.00|80.00",
            "Sales|2/1/2024|Acme|5|220||16.00|160.00"};
        // The year 1999 fits none of the rows and must not matter. Acme's lines are gathered into
        // one group although Zed's stands between them in the journal, and 12/1/2023 comes before
        // 1/31/2024. With no purchases in the book, three blank rows follow Total Sales.
        QCOMPARE(reportRows(book, period(QStringLiteral("Dates"), 1999, "12/1/23", "1/31/24"), true),
                 (QStringList{"", "|Total Sales:||$ 140.00|$ 14.00", "", "", "", "|Tax Collected On Sales:",
                              "Date|Transaction|Reference|Amount|Tax", "12/1/2023|Acme|2|$ 20.00|$ 2.00",
                              "1/31/2024|Acme|4|$ 80.00|$ 8.00", "|Sales for Acme||$ 100.00|$ 10.00", "",
                              "12/31/2023|Zed|3|$ 40.00|$ 4.00", "|Sales for Zed||$ 40.00|$ 4.00", "",
                              "|Total Taxable Sales & Tax for Transactions between 12/1/23 and 1/31/24||$ "
                              "140.00|$ 14.00"}));
    }

    // The dialog's year is the report's year, whatever year the journals end in.
    void theYearIsTheOneAsked() {
        // The same day in two years: only the tax of 3.00 belongs to June 2023, so a report that
        // took its year from the last entry would show 5.00.
        const QStringList book{"Sales|6/1/2023|Acme|1|220||3.00|30.00",
                               "Sales|6/1/2024|Acme|2|220||5.00|50.00"};
        Book b;
        putRows(b, book);
        const SalesTaxReport r =
            salesTaxReport(taxJournals(b), TaxAccount, period(QStringLiteral("Jun"), 2023), false, Currency);
        QCOMPARE(r.title, QStringLiteral("Sales Tax Report:  June 2023"));
        QCOMPARE(r.sales.tax, Money::fromCents(300));
        // A year of 0 means that none was given. "All" cannot do without one, while a range
        // carries its years in its own two dates and so does not count as lacking it.
        QVERIFY(SalesTaxPeriod::fromWord(QStringLiteral("All"), 0).hasNoYear());
        QVERIFY(!SalesTaxPeriod::fromWord(QStringLiteral("Dates"), 0, "1/1/24", "1/2/24").hasNoYear());
    }
};

// The include below brings in the moc output for the Q_OBJECT class. It is needed because the
// class is defined in a .cpp file, and it must come after the class definition.
KESTOL_TEST(SalesTaxReportTest)
#include "SalesTaxReportTest.moc"
