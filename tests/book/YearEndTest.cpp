#include "book/YearEnd.h"
#include "book/BankReconcilement.h"
#include "book/Bill.h"
#include "book/Book.h"
#include "book/CashReceipts.h"
#include "book/DateText.h"
#include "book/Folio.h"
#include "book/Invoice.h"
#include "book/PayJournalReport.h"
#include "book/PayPosting.h"
#include "book/PayrollPrefs.h"
#include "book/PurchaseOrder.h"
#include "book/QuarterlyPayroll.h"
#include "book/StatementFigures.h"
#include "book/Withholding.h"
#include "support/PayrollRows.h"
#include "support/TestRegistry.h"
#include "support/YearBook.h"

#include <QTest>

namespace {
// A line as "date|description|ref|account|debit|credit|code|title", with "|c" when
// cleared.
QString lineText(const JournalLine& l) {
    QString t = shortDate(l.date) + u'|' + l.description + u'|' + l.ref + u'|' + l.account + u'|' +
                journalAmount(l.debit) + u'|' + journalAmount(l.credit) + u'|' + l.jnl + u'|' + l.title;
    return l.cleared ? t + QStringLiteral("|c") : t;
}
// A year's row read as a journal line; an empty line past the last row.
JournalLine lineAt(const TypedRows& rows, std::size_t at) {
    if (at >= rows.size()) return JournalLine();
    return JournalLine::fromCells(rows[at].cells(13), rows[at].checked, false);
}
QStringList lineTexts(const TypedRows& rows) {
    QStringList out;
    for (std::size_t r = 0; r < rows.size(); ++r)
        out.append(lineText(lineAt(rows, r)));
    return out;
}
QStringList paycheckDates(const QList<QStringList>& payroll) {
    QStringList out;
    for (const QStringList& p : payroll)
        out.append(p.value(0) + u' ' + p.value(2));
    return out;
}
// Every row of a list, its cells and its check joined by "|".
QStringList rowTexts(const QVector<ListRow>& rows) {
    QStringList out;
    for (const ListRow& r : rows)
        out.append(r.cells.join(u'|') + (r.checked ? "|c" : ""));
    return out;
}
QStringList nameTexts(const QList<NameBalance>& names) {
    QStringList out;
    for (const NameBalance& n : names)
        out.append(n.name + u' ' + journalAmount(n.balance.abs()) + (n.balance.isNegative() ? "-" : ""));
    return out;
}

const ClosingAccounts Accounts{"301", "Owner's Capital", "120", "201"};

// The reconcilement's figures: the balance per bank, the outstanding items (dates and
// amounts) and the balance per books.
struct Reconciled {
    Money perBank;
    QStringList outstanding;
    Money perBooks;
};
Reconciled reconciled(const Book& book) {
    const StatementListing r = reconcilement(book, QString());
    Reconciled out;
    for (const QStringList& row : r.rows) {
        const QString& caption = row.value(1);
        if (caption == u"Balance per Bank:") out.perBank = readFormattedAmount(row.value(4));
        if (caption == u"Balance per Books") out.perBooks = readFormattedAmount(row.value(4));
        if (!row.value(0).isEmpty())
            out.outstanding.append(row.value(0) + u' ' + row.value(3) + row.value(4));
    }
    return out;
}

BalanceSheet decemberSheet(const Book& b) {
    return balanceSheetFigures(*b.Cash, {b.Sales, b.General, b.Purchases, b.Retail}, 12, 2024, QString());
}
const QDate NewYear(2025, 1, 1);

} // namespace

class YearEndTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Every figure below is worked by hand from the year of the small business.
    void aYearOfASmallBusiness() {
        Book book;
        putLines(book, smallBusinessYear());
        putPaychecks(book);
        const YearEndClose c = closeYear(book, NewYear, Accounts);

        QCOMPARE(c.closingDate, QDate(2024, 12, 31));
        // 5000 + 300 - 1200 + 250 (the cleared receipts deposit on the closing date).
        QCOMPARE(c.clearedBalance, Money::fromCents(435000));

        // The closing trial balance: the bank's side (deposits 5000 + 300 + 250 + 150,
        // checks 1200 + 400), then each account.
        QCOMPARE(c.worksheet.bankDebits, Money::fromCents(570000));
        QCOMPARE(c.worksheet.bankCredits, Money::fromCents(160000));
        QStringList accounts;
        for (const ClosingAccount& a : c.worksheet.accounts)
            accounts.append(a.account + u' ' + journalAmount(a.debit) + u' ' + journalAmount(a.credit));
        QCOMPARE(accounts, (QStringList{"120 580.00 300.00", "201 400.00 490.00", "301  5000.00",
                                        "401  980.00", "510 490.00 ", "610 1200.00 "}));
        QCOMPARE(c.worksheet.totalDebits, Money::fromCents(837000));
        QCOMPARE(c.worksheet.totalCredits, Money::fromCents(837000));

        // Acme owes 500 - 300; Bolt Ltd 80. Supplier Co is paid; Widget Inc is owed 90.
        QCOMPARE(nameTexts(c.receivables), (QStringList{"Acme 200.00", "Bolt Ltd 80.00"}));
        QCOMPARE(nameTexts(c.payables), (QStringList{"Widget Inc 90.00"}));

        // The new year: the cleared balance, the two uncleared rows on the capital account,
        // then the later rows whole.
        QCOMPARE(lineTexts(c.newYearBook.cash),
                 (QStringList{"12/31/2024|Beginning Balance|TB|301||4350.00|Bank|Owner's Capital|c",
                              "12/20/2024|Deposit|D4|301||150.00|Cash|Owner's Capital",
                              "12/30/2024|Supplier Co|1002|301|400.00||Bank|Owner's Capital",
                              "1/1/2025|Landlord|1003|610|1200.00||Bank|Title of 610|c",
                              "1/3/2025|Acme|D5|120||200.00|Bank|Title of 120"}));
        QCOMPARE(lineTexts(c.newYearBook.sales),
                 (QStringList{"1/1/2025|ACME|3|120|60.00||Sales|Title of 120",
                              "1/1/2025|Item-1-60.00|3|401||60.00|Sales|Title of 401"}));
        QVERIFY(c.newYearBook.purchases.empty());
        QVERIFY(c.newYearBook.retail.empty());
        // The opening entry carries 120 and 201 by name; 301, 401, 510 and 610 close into
        // the capital row, which balances 200 + 80 - 90.
        QCOMPARE(lineTexts(c.newYearBook.general),
                 (QStringList{"12/31/2024|Acme|TB|120|200.00||Trial Balance|Accounts Receivable",
                              "12/31/2024|Bolt Ltd|TB|120|80.00||Trial Balance|Accounts Receivable",
                              "12/31/2024|Widget Inc|TB|201||90.00|Trial Balance|Accounts Payable",
                              "12/31/2024|Beginning Capital|TB|301||190.00|Trial Balance|Owner's Capital"}));
        QCOMPARE(paycheckDates(c.newYearBook.payroll), (QStringList{"1/15/2025 56", "1/1/2025 57"}));

        // The prior year: every row to the closing date as it was, in its order.
        QCOMPARE(lineTexts(c.priorYearBook.cash),
                 (QStringList{"1/5/2024|Opening deposit|D1|301||5000.00|Bank|Title of 301|c",
                              "3/10/2024|Acme|D2|120||300.00|Bank|Title of 120|c",
                              "6/1/2024|Landlord|1001|610|1200.00||Bank|Title of 610|c",
                              "12/30/2024|Supplier Co|1002|201|400.00||Bank|Title of 201",
                              "12/31/2024|Deposit|D3|401||250.00|Cash|Title of 401|c",
                              "12/20/2024|Deposit|D4|401||150.00|Cash|Title of 401"}));
        QCOMPARE(c.priorYearBook.sales.size(), std::size_t(4));
        QCOMPARE(c.priorYearBook.purchases.size(), std::size_t(4));
        QVERIFY(c.priorYearBook.general.empty() && c.priorYearBook.retail.empty());
        QCOMPARE(paycheckDates(c.priorYearBook.payroll), (QStringList{"12/31/2024 55", "6/30/2024 40"}));
    }

    // The opening bank row carries the cleared balance of the rows dated to the closing
    // date, whatever its sign, and is there even at zero, where the new book's row shows
    // "0.00" in Deposits.
    void theOpeningBankRow_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("written"); // the new book's Checks and Deposits
        QTest::newRow("no rows") << QStringList{}
                                 << "12/31/2024|Beginning Balance|TB|301|||Bank|Owner's Capital|c"
                                 << "|0.00";
        QTest::newRow("deposits less checks")
            << QStringList{"Cash|3/1/2024|A|1|401||500.00||c", "Cash|4/1/2024|B|2|610|120.00|||c",
                           "Cash|5/1/2024|C|3|610|50.00", "Cash|1/1/2025|D|4|401||70.00||c"}
            << "12/31/2024|Beginning Balance|TB|301||380.00|Bank|Owner's Capital|c"
            << "|380.00";
        QTest::newRow("more checks than deposits")
            << QStringList{"Cash|3/1/2024|A|1|401||20.00||c", "Cash|4/1/2024|B|2|610|100.00|||c"}
            << "12/31/2024|Beginning Balance|TB|301|80.00||Bank|Owner's Capital|c"
            << "80.00|";
        QTest::newRow("cleared to nothing")
            << QStringList{"Cash|3/1/2024|A|1|401||100.00||c", "Cash|4/1/2024|B|2|610|100.00|||c"}
            << "12/31/2024|Beginning Balance|TB|301|||Bank|Owner's Capital|c"
            << "|0.00";
        QTest::newRow("receipts deposit")
            << QStringList{"Cash|12/31/2024|Deposit|D1|401||64.00|Cash|c"}
            << "12/31/2024|Beginning Balance|TB|301||64.00|Bank|Owner's Capital|c"
            << "|64.00";
    }
    void theOpeningBankRow() {
        QFETCH(QStringList, rows);
        QFETCH(QString, opening);
        QFETCH(QString, written);
        Book book;
        putLines(book, rows);
        const YearEndClose c = closeYear(book, NewYear, Accounts);
        QCOMPARE(lineText(lineAt(c.newYearBook.cash, 0)), opening);
        const std::unique_ptr<Book> year = bookOfYear(book, c.newYearBook);
        QCOMPARE(year->Cash->cell(0, Journal::Debit) + u'|' + year->Cash->cell(0, Journal::Credit), written);
        QCOMPARE(year->Cash->cell(0, Journal::Description), QStringLiteral("Beginning Balance"));
    }

    // The new book goes on from the last check it holds, whether the close carried it as
    // outstanding or it was written in the new year, past the receipts deposits its bank
    // journal ends with (the receipts number theirs 1, 2, 3 ...).
    void theNewYearsNextCheck_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("next");
        QTest::newRow("an outstanding check carried, then a deposit")
            << QStringList{"Cash|12/1/2024|Opening deposit|D1|301||5000.00||c",
                           "Cash|12/29/2024|Landlord|1097|610|900.00",
                           "Cash|1/2/2025|Deposit|1|102||75.00|Cash"}
            << "1098";
        QTest::newRow("a check of the new year, then deposits")
            << QStringList{"Cash|12/1/2024|Opening deposit|D1|301||5000.00||c",
                           "Cash|12/29/2024|Landlord|1097|610|900.00|||c",
                           "Cash|1/2/2025|Power Co|1098|620|80.00", "Cash|1/3/2025|Deposit|2|102||75.00|Cash",
                           "Cash|1/4/2025|Deposit|1|102||90.00|Cash"}
            << "1099";
    }
    void theNewYearsNextCheck() {
        QFETCH(QStringList, rows);
        QFETCH(QString, next);
        Book book;
        putLines(book, rows);
        const YearEndClose c = closeYear(book, NewYear, Accounts);
        const std::unique_ptr<Book> year = bookOfYear(book, c.newYearBook);
        QCOMPARE(year->Cash->cell(year->Cash->rowCount() - 1, Journal::Ref), QStringLiteral("1"));
        QCOMPARE(nextCheckNumber(*year->Cash), next);
    }

    // Each row goes into its year's book as a posting writes its line: the Seconds key of
    // its date (a check written at a moment keeps no time of day), amounts in the journal
    // form and netted to one side, a date read from any form it reads in and written
    // whole, one that does not read left empty, and only the cells of its journal's
    // layout; everything else as it was. An outstanding bank row goes into both books.
    void theRowsAsTheCloseCarriesThem_data() {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<QString>("prior"); // the row in each book, "" for none
        QTest::addColumn<QString>("later");
        QTest::newRow("a check written at a moment")
            << "Cash" << QStringList{"12/30/2024", "Landlord", "1001", "610",          "1200.00",
                                     "",           "Bank",     "Rent", "0212602370400"}
            << true << "12/30/2024|Landlord|1001|610|1200.00||Bank|Rent|0212602320000|||||c"
            << "";
        QTest::newRow("an outstanding check written at a moment")
            << "Cash" << QStringList{"12/30/2024", "Supplier", "1002",     "201",          "400.00",
                                     "",           "Bank",     "Payables", "0212602370400"}
            << false << "12/30/2024|Supplier|1002|201|400.00||Bank|Payables|0212602320000||||"
            << "12/30/2024|Supplier|1002|301|400.00||Bank|Owner's Capital|0212602320000||||";
        QTest::newRow("an amount of one decimal")
            << "General" << QStringList{"2/3/2025", "Supplies", "G1",       "610",          "12.5",
                                        "",         "General",  "Supplies", "0212605344000"}
            << false << ""
            << "2/3/2025|Supplies|G1|610|12.50||General|Supplies|0212605344000||||";
        QTest::newRow("an amount below a cent")
            << "General" << QStringList{"12/1/2024", "Interest", "G2",       "620",          "",
                                        "10.005",    "General",  "Interest", "0212599814400"}
            << false << "12/1/2024|Interest|G2|620||10.01|General|Interest|0212599814400||||"
            << "";
        QTest::newRow("a negative debit")
            << "Purchases" << QStringList{"11/15/2024", "Refund",    "P9",    "510",          "-20.00",
                                          "",           "Purchases", "Stock", "0212598432000"}
            << false << "11/15/2024|Refund|P9|510||20.00|Purchases|Stock|0212598432000||||"
            << "";
        QTest::newRow("a year of two digits")
            << "Retail" << QStringList{"1/5/24", "Till", "R1", "401", "", "35.00", "Cash", "Sales", ""}
            << false << "1/5/2024|Till|R1|401||35.00|Cash|Sales|0212571216000||||"
            << "";
        QTest::newRow("a date that does not read")
            << "Sales" << QStringList{"someday", "Acme", "7", "120", "10.00", "", "Sales", "Receivables", "1"}
            << false << "|Acme|7|120|10.00||Sales|Receivables||||||"
            << "";
        QTest::newRow("cells past its layout")
            << "Cash"
            << QStringList{"1/2/2025",      "Deposit", "D9",   "401",    "",     "50.00", "Bank", "Sales",
                           "0212602579200", "",        "memo", "street", "city", "x",     "y"}
            << true << ""
            << "1/2/2025|Deposit|D9|401||50.00|Bank|Sales|0212602579200||memo|street|city|c";
        QTest::newRow("a sales row whole")
            << "Sales" << QStringList{"1/2/2025", "Bolt Ltd", "8",           "120",           "60.00",
                                      "",         "Sales",    "Receivables", "0212602579200", "60.00",
                                      "J1",       "1/1/2025", "1 Main St",   "Springfield"}
            << false << ""
            << "1/2/2025|Bolt Ltd|8|120|60.00||Sales|Receivables|0212602579200|60.00|J1|1/1/2025|1 Main "
               "St|Springfield";
    }
    void theRowsAsTheCloseCarriesThem() {
        QFETCH(QString, journal);
        QFETCH(QStringList, cells);
        QFETCH(bool, cleared);
        QFETCH(QString, prior);
        QFETCH(QString, later);
        Book book;
        book.journal(journal)->appendRow(ListRow{cells, cleared});
        const YearEndClose c = closeYear(book, NewYear, Accounts);
        auto rowsOf = [&](const YearJournals& y) {
            const std::unique_ptr<Book> made = bookOfYear(book, y);
            const Journal* j = made->journal(journal);
            QStringList out;
            for (int r = 0; r < j->rowCount(); ++r)
                if (j->cell(r, Journal::Description) == cells.at(1))
                    out.append(j->row(r).cells.join(u'|') + (j->checked(r) ? "|c" : ""));
            return out;
        };
        QCOMPARE(rowsOf(c.priorYearBook), prior.isEmpty() ? QStringList() : QStringList{prior});
        QCOMPARE(rowsOf(c.newYearBook), later.isEmpty() ? QStringList() : QStringList{later});
    }

    // A row dated the closing date belongs to the closed year, one dated the new-year
    // date to the new one, in every journal and in the payroll.
    void theDayTheYearTurns_data() {
        QTest::addColumn<QString>("journal");
        for (const char* j : {"Cash", "Sales", "General", "Purchases", "Retail"})
            QTest::newRow(j) << QString::fromLatin1(j);
    }
    void theDayTheYearTurns() {
        QFETCH(QString, journal);
        Book book;
        putLines(book,
                 {journal + "|12/31/2024|Last|1|610|10.00|||c", journal + "|1/1/2025|First|2|610|20.00|||c"});
        book.PayJnl->appendRow(ListRow{{"1/1/2025", "Pat", "2"}, false});
        book.PayJnl->appendRow(ListRow{{"12/31/2024", "Pat", "1"}, false});
        const YearEndClose c = closeYear(book, NewYear, Accounts);
        auto of = [&journal](const YearJournals& y) {
            return journal == u"Cash"        ? y.cash
                   : journal == u"Sales"     ? y.sales
                   : journal == u"General"   ? y.general
                   : journal == u"Purchases" ? y.purchases
                                             : y.retail;
        };
        QStringList prior, later;
        for (const TypedRow& l : of(c.priorYearBook))
            prior.append(l.description);
        for (const TypedRow& l : of(c.newYearBook))
            later.append(l.description);
        QCOMPARE(prior, QStringList{"Last"});
        QVERIFY(later.contains(QStringLiteral("First")) && !later.contains(QStringLiteral("Last")));
        QCOMPARE(paycheckDates(c.priorYearBook.payroll), QStringList{"12/31/2024 1"});
        QCOMPARE(paycheckDates(c.newYearBook.payroll), QStringList{"1/1/2025 2"});
        // The row of the closed year counts in its trial balance, the other does not.
        QCOMPARE(c.worksheet.accounts.value(0).debit, Money::fromCents(1000));
    }

    // Balances are carried by class: assets and liabilities at any number length, the
    // capital accounts below the capital account; the rest closes into capital.
    void carriedByClass_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("capital");
        QTest::addColumn<bool>("carried");
        QTest::newRow("asset") << "110"
                               << "301" << true;
        QTest::newRow("longer asset") << "1010"
                                      << "301" << true;
        QTest::newRow("liability") << "299"
                                   << "301" << true;
        QTest::newRow("longer liability") << "2100"
                                          << "301" << true;
        QTest::newRow("capital below") << "300"
                                       << "301" << true;
        QTest::newRow("capital itself") << "301"
                                        << "301" << false;
        QTest::newRow("drawings above") << "302"
                                        << "301" << false;
        QTest::newRow("income, capital longer") << "401"
                                                << "3000" << false;
        QTest::newRow("capital below, shorter") << "310"
                                                << "3000" << true;
        QTest::newRow("longer income") << "4000"
                                       << "301" << false;
        QTest::newRow("expense") << "610"
                                 << "301" << false;
        QTest::newRow("other expense") << "9"
                                       << "301" << false;
        QTest::newRow("no class") << "X10"
                                  << "301" << true;
        // Numbers with more than digits are accounts of their own, never the capital.
        QTest::newRow("capital below, a letter after") << "3100"
                                                       << "3100A" << true;
        QTest::newRow("capital above, a letter after") << "3100A"
                                                       << "3100" << false;
        QTest::newRow("capital below, a decimal point") << "3010.1"
                                                        << "3100" << true;
        QTest::newRow("capital below, a hyphen") << "3100"
                                                 << "3100-01" << true;
        QTest::newRow("capital above, a hyphen") << "3100-02"
                                                 << "3100-01" << false;
        QTest::newRow("capital itself, a hyphen") << "3100-01"
                                                  << "3100-01" << false;
        QTest::newRow("asset, a letter after") << "1010A"
                                               << "3100-01" << true;
        QTest::newRow("income, a letter after") << "4000A"
                                                << "3100-01" << false;
        QTest::newRow("capital, no capital account") << "305"
                                                     << "" << false;
    }
    void carriedByClass() {
        QFETCH(QString, account);
        QFETCH(QString, capital);
        QFETCH(bool, carried);
        QCOMPARE(carriedForward(account, capital), carried);
    }

    // Mixed number lengths in one book: the opening entry carries 1010 and 2100 with
    // capital 3000, closes 401 and 4000, carries 310 below it and opens no row of zero.
    void mixedAccountLengths() {
        Book book;
        putLines(book, {"General|3/1/2024|Truck|G1|1010|9000.00", "General|3/1/2024|Loan|G1|2100||6000.00",
                        "General|3/1/2024|Paid in|G1|310||3000.00", "General|4/1/2024|Fees|G2|1010|700.00",
                        "General|4/1/2024|Fees|G2|401||500.00", "General|4/1/2024|Fees|G2|4000||200.00",
                        "General|5/1/2024|Settled|G3|150|40.00", "General|5/1/2024|Settled|G3|150||40.00"});
        const YearEndClose c = closeYear(book, NewYear, {"3000", "Retained Earnings", "", ""});
        QCOMPARE(
            lineTexts(c.newYearBook.general),
            (QStringList{"12/31/2024|Title of 1010|TB|1010|9700.00||Trial Balance|Title of 1010",
                         "12/31/2024|Title of 2100|TB|2100||6000.00|Trial Balance|Title of 2100",
                         "12/31/2024|Title of 310|TB|310||3000.00|Trial Balance|Title of 310",
                         "12/31/2024|Beginning Capital|TB|3000||700.00|Trial Balance|Retained Earnings"}));
    }

    // Without sales or purchase settings the receivables and payables accounts open as
    // one row each; an open name list of a carried account replaces its row.
    void receivablesByNameOnlyWithTheSettings() {
        Book book;
        putLines(book, {"Sales|2/1/2024|Acme|1|120|50.00", "Sales|2/1/2024|Item-1-50.00|1|401||50.00",
                        "Sales|2/2/2024|acme|2|120|25.00", "Sales|2/2/2024|Item-1-25.00|2|401||25.00",
                        "Cash|3/1/2024|Zed|D1|120||10.00||c", "Sales|3/5/2024|Zed|3|120||5.00"});
        const YearEndClose byName = closeYear(book, NewYear, Accounts);
        // One name whatever its letter case; an overpaid customer owes a negative amount.
        QCOMPARE(nameTexts(byName.receivables), (QStringList{"Acme 75.00", "Zed 15.00-"}));
        QCOMPARE(lineTexts(byName.newYearBook.general).mid(0, 2),
                 (QStringList{"12/31/2024|Acme|TB|120|75.00||Trial Balance|Accounts Receivable",
                              "12/31/2024|Zed|TB|120||15.00|Trial Balance|Accounts Receivable"}));
        const YearEndClose whole = closeYear(book, NewYear, {"301", "Owner's Capital", "", ""});
        QVERIFY(whole.receivables.isEmpty());
        QCOMPARE(lineText(lineAt(whole.newYearBook.general, 0)),
                 QStringLiteral("12/31/2024|Title of 120|TB|120|60.00||Trial Balance|Title of 120"));
    }

    // The close takes the balance per bank that the reconcilement and the main window
    // show: a ticked row counts, a row no one can tick (another journal's row on the bank
    // account, a bank row on the bank itself) is never outstanding. The new book goes on
    // from the old one: the same balance per bank and per books, the same outstanding
    // items, and a December balance sheet that balances on the old bank figure.
    void theClearedBalanceIsTheReconcilements_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("perBank");
        QTest::addColumn<QStringList>("outstanding");
        QTest::newRow("the receipts' cash on hand on the bank account")
            << QStringList{"Retail|12/1/2024|Sale|1|101|400.00",
                           "Retail|12/1/2024|Item-1-400.00|1|401||400.00",
                           "Retail|12/1/2024|Sale|2|101|246.18",
                           "Retail|12/1/2024|Item-1-246.18|2|401||246.18",
                           "Cash|12/1/2024|Deposit|3|101||646.18|Cash|c"}
            << "646.18" << QStringList{};
        QTest::newRow("a cleared deposit typed on the bank account")
            << QStringList{"Cash|1/5/2024|Owner|1|301||100.00||c", "Cash|6/2/2024|Deposit|4|101||1.88||c"}
            << "100.00" << QStringList{};
        QTest::newRow("a general entry on the bank account")
            << QStringList{"Cash|1/5/2024|Owner|1|301||100.00||c", "General|3/1/2024|Fee|G1|601|5.00",
                           "General|3/1/2024|Fee|G1|101||5.00", "Cash|3/2/2024|Check|1001|601|20.00"}
            << "95.00" << QStringList{"3/2/2024 20.00"};
        QTest::newRow("bank rows on an account of no class")
            << QStringList{"Cash|1/5/2024|Owner|1|301||100.00||c", "Cash|2/1/2024|Check|1001|0500|88.01",
                           "Cash|2/2/2024|Deposit|5|0500||14.37||c"}
            << "114.37" << QStringList{"2/1/2024 88.01"};
    }
    void theClearedBalanceIsTheReconcilements() {
        QFETCH(QStringList, rows);
        QFETCH(QString, perBank);
        QFETCH(QStringList, outstanding);
        Book book;
        putLines(book, rows);
        const Reconciled before = reconciled(book);
        QCOMPARE(journalAmount(before.perBank), perBank);
        QCOMPARE(before.outstanding, outstanding);
        QCOMPARE(book.bankBalance(), before.perBank);

        const YearEndClose c = closeYear(book, NewYear, Accounts);
        QCOMPARE(c.clearedBalance, before.perBank);
        QCOMPARE(c.worksheet.totalDebits, c.worksheet.totalCredits);

        const std::unique_ptr<Book> newYear = bookOfYear(book, c.newYearBook);
        const Reconciled after = reconciled(*newYear);
        QCOMPARE(after.perBank, before.perBank);
        QCOMPARE(after.outstanding, before.outstanding);
        QCOMPARE(after.perBooks, before.perBooks);

        const BalanceSheet old = decemberSheet(book);
        const BalanceSheet sheet = decemberSheet(*newYear);
        QCOMPARE(old.totalAssets, old.liabilitiesAndCapital);
        QCOMPARE(sheet.totalAssets, sheet.liabilitiesAndCapital);
        QCOMPARE(sheet.bankBalance, old.bankBalance);
        QCOMPARE(sheet.bankBalance, before.perBooks);
        QCOMPARE(sheet.totalAssets, old.totalAssets);
    }

    // A close on July 1 (a fiscal year) leaves the new book in the middle of the
    // payroll's calendar year: it keeps the year's paychecks before the close, so its
    // payroll figures for every later month and quarter are the open book's. Ann Lee
    // (30,000.00 a month) and Bo Chan (28,500.00) pass the 168,600.00 FICA base by June;
    // Cy Moss earns 2,950.22 to September and 5,000.00 after it.
    void aMidYearCloseKeepsThePayrollsYear() {
        Book book;
        book.PayPrefs = QStringLiteral("1.5\t5\t6.2\t168600\t1.45\t0.6\t7000\t2.7\t7000\t12-3456789\t6.2");
        int ref = 1000;
        auto pay = [&](const QDate& day, const QString& name, const QString& gross) {
            book.PayJnl->appendRow(ListRow{payRow(shortDate(day), name, QString::number(++ref),
                                                  {{PayCell::Gross, gross}, {PayCell::Net, gross}}),
                                           false});
        };
        pay(QDate(2023, 12, 15), QStringLiteral("Ann Lee"), QStringLiteral("30000.00"));
        for (int m = 1; m <= 12; ++m) {
            const QDate day(2024, m, 15);
            pay(day, QStringLiteral("Ann Lee"), QStringLiteral("30000.00"));
            pay(day, QStringLiteral("Bo Chan"), QStringLiteral("28500.00"));
            pay(day, QStringLiteral("Cy Moss"),
                m <= 8    ? QStringLiteral("327.80")
                : m == 9  ? QStringLiteral("327.82")
                : m == 10 ? QStringLiteral("1000.00")
                          : QStringLiteral("2000.00"));
        }
        const YearEndClose c = closeYear(book, QDate(2024, 7, 1), Accounts);
        const std::unique_ptr<Book> newYear = bookOfYear(book, c.newYearBook);
        // The prior year keeps its own paychecks; the new book every one of 2024.
        QCOMPARE(c.priorYearBook.payroll.size(), 1 + 6 * 3);
        QCOMPARE(c.newYearBook.payroll.size(), 12 * 3);
        QCOMPARE(c.newYearBook.payroll.first().value(PayCell::TransDate), QStringLiteral("1/15/2024"));

        const QVector<ListRow> open = book.PayJnl->rows(), carried = newYear->PayJnl->rows();
        for (int m = 7; m <= 12; ++m) {
            QCOMPARE(payrollMonthFigures(carried, newYear->PayPrefs, m, 2024),
                     payrollMonthFigures(open, book.PayPrefs, m, 2024));
            const QDate day(2024, m, 16);
            for (const QString name : {"Ann Lee", "Bo Chan", "Cy Moss"})
                QCOMPARE(yearToDateGross(carried, name, day, {}), yearToDateGross(open, name, day, {}));
            const PayJournalCriteria month{QStringLiteral("Date"),
                                           QLocale::c().monthName(m, QLocale::ShortFormat), 2024};
            QCOMPARE(payJournalReport(*newYear->PayJnl, *newYear->employees, newYear->PayPrefs, month).rows,
                     payJournalReport(*book.PayJnl, *book.employees, book.PayPrefs, month).rows);
        }
        for (int q = 3; q <= 4; ++q) {
            QCOMPARE(
                quarterlyPayroll(*newYear->PayJnl, *newYear->employees, newYear->PayPrefs, q, 2024).rows(),
                quarterlyPayroll(*book.PayJnl, *book.employees, book.PayPrefs, q, 2024).rows());
            const PayJournalCriteria quarter{QStringLiteral("Quarter"), QStringLiteral("Qtr %1").arg(q),
                                             2024};
            QCOMPARE(payJournalReport(*newYear->PayJnl, *newYear->employees, newYear->PayPrefs, quarter).rows,
                     payJournalReport(*book.PayJnl, *book.employees, book.PayPrefs, quarter).rows);
        }
        const PayJournalCriteria summary{QStringLiteral("Description"), QStringLiteral("Summary"), 2024};
        QCOMPARE(payJournalReport(*newYear->PayJnl, *newYear->employees, newYear->PayPrefs, summary).rows,
                 payJournalReport(*book.PayJnl, *book.employees, book.PayPrefs, summary).rows);

        // Worked by hand in the new book. July: only Cy Moss's 327.80 is under the FICA
        // base, and under FUTA's and SUTA's 7,000.00 after 6 x 327.80 = 1,966.80.
        const PayrollMonthFigures july = payrollMonthFigures(carried, newYear->PayPrefs, 7, 2024);
        QCOMPARE(july.ficaWages, Money::fromCents(32780));
        QCOMPARE(july.futaWages, Money::fromCents(32780));
        QCOMPARE(july.sutaWages, Money::fromCents(32780));
        // The third quarter: no FICA wages for the two past the base.
        const QuarterlyPayroll q3 =
            quarterlyPayroll(*newYear->PayJnl, *newYear->employees, newYear->PayPrefs, 3, 2024);
        QCOMPARE(q3.employees.size(), 3);
        QCOMPARE(q3.employees.at(0).ficaTaxable, Money());
        QCOMPARE(q3.employees.at(1).ficaTaxable, Money());
        QCOMPARE(q3.ficaTaxable, Money::fromCents(98342));
        // The fourth: FUTA on 7,000.00 - 2,950.22 = 4,049.78 at 0.6 %, 24.29868: 24.30.
        const QuarterlyPayroll q4 =
            quarterlyPayroll(*newYear->PayJnl, *newYear->employees, newYear->PayPrefs, 4, 2024);
        QCOMPARE(q4.futaTaxable, Money::fromCents(404978));
        QCOMPARE(q4.futaTax(), Money::fromCents(2430));
    }

    // A close on January 1 leaves the new book no paycheck of the year before.
    void aCloseOnNewYearsDayCarriesNoPaycheck() {
        Book book;
        book.PayJnl->appendRow(ListRow{payRow("6/14/2024", "Pat", "1"), false});
        book.PayJnl->appendRow(ListRow{payRow("12/31/2024", "Pat", "2"), false});
        book.PayJnl->appendRow(ListRow{payRow("1/2/2025", "Pat", "3"), false});
        book.PayJnl->appendRow(ListRow{payRow("someday", "Pat", "4"), false});
        const YearEndClose c = closeYear(book, NewYear, Accounts);
        QCOMPARE(paycheckDates(c.newYearBook.payroll), QStringList{"1/2/2025 3"});
        QCOMPARE(paycheckDates(c.priorYearBook.payroll),
                 (QStringList{"6/14/2024 1", "12/31/2024 2", "someday 4"}));
    }

    // The new year's invoices, cash receipts, purchases and folios go on from the open
    // book's numbers, whichever year they were written in, and a second close carries
    // them on though the year between wrote none.
    void theNewYearsDocumentsGoOnFromTheOldNumbers() {
        Book book;
        book.InvoiceAccts = QStringLiteral("102\t110\t410\t609\t411\t220\t\tVAToff\tnoFolioDates");
        book.PurchaseAccts = QStringLiteral("102\t201\t510\t609\t511\t220\t");
        putLines(book, {"Sales|3/10/2024|Item-1-5.00|5031|401||5.00|Sales",
                        "Sales|3/10/2024|Ann Lee|5031|110|5.00||Sales",
                        "Sales|12/1/2024|Item-1-5.00|5028|401||5.00|Sales",
                        "Sales|12/1/2024|Ann Lee|5028|110|5.00||Sales",
                        "Sales|12/2/2024|Adjustment|9000|401||1.00|General",
                        "Sales|12/2/2024|Adjustment|9000|110|1.00||General",
                        "Purchases|6/1/2024|Stock-1-3.00|77|510|3.00||Purchases",
                        "Purchases|6/1/2024|Mill Supply|77|201||3.00|Purchases",
                        "Retail|5/1/2024|Day|12|102|8.00||Cash", "Retail|5/1/2024|Day|12|401||8.00|Cash",
                        "Folios|12/5/2024|Acme|28|110|35.00||Folios"});
        const YearEndClose first = closeYear(book, NewYear, Accounts);
        const std::unique_ptr<Book> newYear = bookOfYear(book, first.newYearBook);
        QCOMPARE(newYear->Sales->rowCount(), 0);
        QCOMPARE(newYear->InvoiceAccts, book.InvoiceAccts + QStringLiteral("\t5031\t12"));
        QCOMPARE(newYear->PurchaseAccts, book.PurchaseAccts + QStringLiteral("\t77"));
        // Past the largest of the old book, not the last.
        QCOMPARE(nextInvoiceReference(*newYear), QStringLiteral("5032"));
        QCOMPARE(nextReceiptsReference(*newYear), QStringLiteral("13"));
        QCOMPARE(nextPurchaseReference(*newYear), QStringLiteral("78"));
        QCOMPARE(nextFolioNumber(newYear->Folios->references(u"Folios")), QStringLiteral("29"));
        // The prior year keeps its settings as they were.
        QCOMPARE(bookOfYear(book, first.priorYearBook)->InvoiceAccts, book.InvoiceAccts);

        // The new year writes invoice 5032 and nothing else; closed again, it goes on.
        putLines(*newYear, {"Sales|2/1/2025|Item-1-5.00|5032|401||5.00|Sales",
                            "Sales|2/1/2025|Bo Chan|5032|110|5.00||Sales"});
        const std::unique_ptr<Book> third =
            bookOfYear(*newYear, closeYear(*newYear, QDate(2026, 1, 1), Accounts).newYearBook);
        QCOMPARE(nextInvoiceReference(*third), QStringLiteral("5033"));
        QCOMPARE(nextReceiptsReference(*third), QStringLiteral("13"));
        QCOMPARE(nextPurchaseReference(*third), QStringLiteral("78"));
    }

    // A book whose sales or purchases were never set up posted no document: its empty
    // settings stay empty, so the new year is not set up either.
    void settingsNeverMadeStayEmpty() {
        Book book;
        putLines(book, {"Sales|3/10/2024|Item-1-5.00|5031|401||5.00|Sales"});
        const std::unique_ptr<Book> newYear =
            bookOfYear(book, closeYear(book, NewYear, Accounts).newYearBook);
        QVERIFY(newYear->InvoiceAccts.isEmpty());
        QVERIFY(newYear->PurchaseAccts.isEmpty());
    }

    // A close inside the calendar year leaves the new book its closing date as the twelfth
    // field of the payroll preferences, after the eleven as they stand: the paychecks up to
    // it are the prior year's, and so are the months that end by it. A close on January 1
    // leaves none, and takes away an earlier close's. The prior-year book keeps the open
    // book's preferences.
    void theNewBookKnowsItsClose_data() {
        const QString prefs =
            QStringLiteral("1.5\t5\t6.2\t168600\t1.45\t0.6\t7000\t2.7\t7000\t12-3456789\t6.2");
        QTest::addColumn<QString>("open");
        QTest::addColumn<QDate>("newYear");
        QTest::addColumn<QString>("newYears");
        QTest::addColumn<QDate>("closed");
        QTest::newRow("July 1") << prefs << QDate(2026, 7, 1) << prefs + QStringLiteral("\t6/30/2026")
                                << QDate(2026, 6, 30);
        QTest::newRow("January 15") << prefs << QDate(2026, 1, 15) << prefs + QStringLiteral("\t1/14/2026")
                                    << QDate(2026, 1, 14);
        QTest::newRow("January 1") << prefs << QDate(2026, 1, 1) << prefs << QDate();
        QTest::newRow("July 1 after an earlier close")
            << prefs + QStringLiteral("\t6/30/2025") << QDate(2026, 7, 1)
            << prefs + QStringLiteral("\t6/30/2026") << QDate(2026, 6, 30);
        QTest::newRow("January 1 after an earlier close")
            << prefs + QStringLiteral("\t6/30/2025") << QDate(2026, 1, 1) << prefs << QDate();
        // Ten fields: the employee FICA rate is the employer's; the eleventh comes empty.
        const QString ten = prefs.section(u'\t', 0, 9);
        QTest::newRow("ten fields, July 1")
            << ten << QDate(2026, 7, 1) << ten + QStringLiteral("\t\t6/30/2026") << QDate(2026, 6, 30);
        QTest::newRow("ten fields, January 1") << ten << QDate(2026, 1, 1) << ten << QDate();
        // Payroll not set up.
        QTest::newRow("no preferences") << QString() << QDate(2026, 7, 1) << QString() << QDate();
    }
    void theNewBookKnowsItsClose() {
        QFETCH(QString, open);
        QFETCH(QDate, newYear);
        QFETCH(QString, newYears);
        QFETCH(QDate, closed);
        Book book;
        book.PayPrefs = open;
        const YearEndClose c = closeYear(book, newYear, Accounts);
        const std::unique_ptr<Book> made = bookOfYear(book, c.newYearBook);
        QCOMPARE(made->PayPrefs, newYears);
        QCOMPARE(payrollClosedThrough(made->PayPrefs), closed);
        QCOMPARE(bookOfYear(book, c.priorYearBook)->PayPrefs, open);
        // The preferences read and written again, as their window's OK writes them, keep it.
        if (!newYears.isEmpty()) {
            const PayrollPrefs read = PayrollPrefs::read(made->PayPrefs);
            QCOMPARE(read.closedThrough,
                     closed.isValid()
                         ? QStringLiteral("%1/%2/%3").arg(closed.month()).arg(closed.day()).arg(closed.year())
                         : QString());
            QCOMPARE(payrollClosedThrough(read.record()), closed);
            QCOMPARE(read.field(PayrollPrefs::FICAbase), QStringLiteral("168600"));
        }
    }

    // The books made of the close keep the open book's folios, chart, employees and
    // settings, and the open book is left as it was.
    void theBooksOfTheClose() {
        Book book;
        putLines(book, smallBusinessYear());
        book.ensureAccount(QStringLiteral("301"), QStringLiteral("Owner's Capital"));
        book.employees->appendRow(ListRow{QStringList(Book::EmployeeCells, QStringLiteral("x")), false});
        book.InvoiceAccts = QStringLiteral("4000\t120");
        book.PayPrefs = QStringLiteral("1.5\t0.02");
        book.unpaidbills.append(QStringLiteral("1/2/2025\tPaper\t12.00\t2100\tPayables\t\t"));
        book.setChanged(false);
        const QStringList cashBefore = rowTexts(book.Cash->rows());
        const YearEndClose c = closeYear(book, NewYear, Accounts);
        for (const YearJournals* y : {&c.newYearBook, &c.priorYearBook}) {
            const std::unique_ptr<Book> made = bookOfYear(book, *y);
            QCOMPARE(rowTexts(made->Folios->rows()), rowTexts(book.Folios->rows()));
            QCOMPARE(rowTexts(made->chart->rows()), rowTexts(book.chart->rows()));
            QCOMPARE(rowTexts(made->employees->rows()), rowTexts(book.employees->rows()));
            // The new year's sales settings also keep the largest invoice number, 3.
            QCOMPARE(made->InvoiceAccts, y == &c.newYearBook ? QStringLiteral("4000\t120\t\t\t\t\t\t\t\t3\t")
                                                             : book.InvoiceAccts);
            QCOMPARE(made->PayPrefs, book.PayPrefs);
            QCOMPARE(made->unpaidbills, book.unpaidbills);
            QCOMPARE(made->Cash->rowCount(), int(y->cash.size()));
            QCOMPARE(lineText(made->Cash->line(0)), lineText(lineAt(y->cash, 0)));
            QCOMPARE(made->Cash->checked(0), lineAt(y->cash, 0).cleared);
            QVERIFY(!made->Changed);
        }
        QCOMPARE(rowTexts(book.Cash->rows()), cashBefore);
        QVERIFY(!book.Changed);
    }
};

KESTOL_TEST(YearEndTest)
#include "YearEndTest.moc"
