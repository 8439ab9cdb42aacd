/*
 * Builds small books from journal rows and compares whole reports with expected text: the bank
 * reconcilement, the job detail, the customer and vendor ledgers, their summaries and the monthly
 * statements. Rows go in through putRows as text split by bars, and joined turns the report's rows
 * back into such text, so one comparison covers cells, order and amounts together. Each test fills
 * a Book of its own, so no test depends on another having run. The ledger and summary tests load
 * the same ledgerBook rows, so a change there shifts the expected figures of both.
 */
#include "book/AccountLedgers.h"
#include "book/BankReconcilement.h"
#include "book/Book.h"
#include "book/JobDetail.h"
#include "support/BookRows.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {
// Cells as "c0|c1|...", trailing empty cells dropped.
QString joined(QStringList cells) {
    // Works on a copy of the cells, so the report stays whole. Empty cells at the front or in the
    // middle remain, which is why a totals row starts with a bar, as in "|Totals:|||$ 60.00|$
    // 0.00". A row of nothing but empty cells becomes the empty text, as the spacer rows do in the
    // expected lists.
    while (!cells.isEmpty() && cells.last().isEmpty())
        cells.removeLast();
    return cells.join(u'|');
}

// Compares the cells alone. Whether a row opens a journal entry is not in this text, so the tests
// check row.entry separately.
QStringList joined(const ReportRows& rows) {
    QStringList out;
    for (const ReportRow& r : rows)
        out.append(joined(r.cells));
    return out;
}

// For the listings whose rows are plain lists of cells, which the reconcilement and the summaries
// return.
QStringList joined(const QList<QStringList>& rows) {
    QStringList out;
    for (const QStringList& r : rows)
        out.append(joined(r));
    return out;
}

// The receivables account 1200 and the payables account 2100.
void accountSettings(Book& b) {
    // Both settings are tab-separated, and the second field is the account the ledgers read: 1200
    // for customers, 2100 for vendors. Moving a field would make the ledgers look at another
    // account. The first field of entityData is the company name the reports show.
    b.InvoiceAccts = QStringLiteral("400\t1200\t4000");
    b.PurchaseAccts = QStringLiteral("5000\t2100\t5100");
    b.entityData = QStringLiteral("Corner Shop\t1 Main St");
}

// Customers and vendors: one name in three letter cases and with a trailing blank,
// amounts above a thousand, a row with both amounts, a credit balance, rows of the
// journals each side does not read, an undated row and a vendor named "All".
void ledgerBook(Book& b) {
    // Fields are journal, date, name, reference, account, then the two amounts. On 1200 the first
    // amount raises what a customer owes; on 2100 the second raises what is owed to a vendor. So
    // the Paper Mill purchases carry their 600.00 in the second amount and the payment of 250.00
    // in the first.
    accountSettings(b);
    putRows(
        b, {"Sales|3/1/2024|Harbor Cafe|5001|1200|1500.00", "Sales|3/1/2024|Harbor Cafe|5001|4000||1500.00",
            "Cash|2/20/2024|HARBOR CAFE|7|1200||200.00", "General|3/6/2024|Harbor Cafe |G1|1200|50.00",
            "Retail|3/8/2024|harbor cafe|R1|1200||100.00", "Purchases|3/9/2024|Harbor Cafe|P9|1200|999.00",
            "Folios|3/9/2024|Harbor Cafe|F1|1200|999.00", "Cash|3/10/2024|Harbor Cafe|8|1200|10.00|25.00",
            "Sales|3/10/2024|Bay Books|5002|1200|1234.56", "Cash|3/12/2024|Bay Books|9|1200||1300.00",
            "General||Harbor Cafe|G2|1200|5.00", "Cash|3/20/2024|Rent|10|610|700.00",
            "Purchases|3/2/2024|Paper Mill|P1|2100||600.00", "Purchases|3/15/2024|PAPER MILL|P2|2100||600.00",
            "Cash|3/16/2024|Paper Mill|103|2100|250.00", "Sales|3/17/2024|Paper Mill|5009|2100|9.00",
            "Cash|3/18/2024|All|104|2100|25.00", "Purchases|3/25/2024|Ink|P4|5000|40.00"});
}
} // namespace

// QTest pairs a slot with the slot of the same name ending in _data, calls that one first and then
// runs the test once per row it made. Renaming one of the two alone breaks the pair, and QFETCH
// would find no data.
class AccountReportsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // ------------------------------------------------------------ bank reconcilement

    void reconcilement_data() {
        // In a bank row the amount after the account is money paid out and the next one money
        // received. The last two fields are the row's code and an x once the bank has cleared it.
        // The first case clears 900.00 in and 400.00 out, so the bank shows 500.00; the open
        // deposit of 250.00 makes 750.00, and the open check of 75.50 leaves 674.50 on the books.
        QTest::addColumn<QStringList>("bank");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("cleared and outstanding items")
            << QStringList{"Cash|1/2/2024|Opening deposit|1|301||900.00|||Bank|x",
                           "Cash|1/5/2024|Office rent|101|601|400.00||||Bank|x",
                           "Cash|1/20/2024|Customer payment|2|120||250.00",
                           "Cash|1/28/2024|Supplies|102|610|75.50"}
            << "Bank Reconcilement:  1/28/2024"
            << QStringList{"",
                           "|Balance per Bank:|||$ 500.00",
                           "",
                           "|Outstanding Deposits",
                           "1/20/2024|Customer payment|2||$ 250.00",
                           "|Balance after outstanding deposits:|||$ 750.00",
                           "",
                           "|Outstanding Checks",
                           "1/28/2024|Supplies|102|$ 75.50",
                           "|Total outstanding checks:|||$ 75.50",
                           "",
                           "|Balance per Books|||$ 674.50"};
        // Rows of the receipts window ("Cash") count as the bank's own do: an uncleared
        // check is outstanding whatever its code, so the books show the journal's
        // balance, here below zero.
        QTest::newRow("Bank and Cash codes, a negative balance")
            << QStringList{"Cash|3/1/2024|Deposit A|1|120||1000.00|||Bank|x",
                           "Cash|3/2/2024|Till deposit|2|400||300.00|||Cash|x",
                           "Cash|3/3/2024|Check B|101|610|150.00||||Bank|x",
                           "Cash|3/4/2024|Till payout|3|620|40.00||||Cash|x",
                           "Cash|3/5/2024|Deposit C|4|120||1200.00|||Bank",
                           "Cash|3/6/2024|Till deposit 2|5|400||60.00|||Cash",
                           "Cash|3/7/2024|Check D|102|610|2500.00||||Bank",
                           "Cash|3/8/2024|Till payout 2|6|620|25.00||||cash"}
            << "Bank Reconcilement:  3/8/2024"
            << QStringList{"",
                           "|Balance per Bank:|||$ 1,110.00",
                           "",
                           "|Outstanding Deposits",
                           "3/5/2024|Deposit C|4||$ 1,200.00",
                           "3/6/2024|Till deposit 2|5||$ 60.00",
                           "|Balance after outstanding deposits:|||$ 2,370.00",
                           "",
                           "|Outstanding Checks",
                           "3/7/2024|Check D|102|$ 2,500.00",
                           "3/8/2024|Till payout 2|6|$ 25.00",
                           "|Total outstanding checks:|||$ 2,525.00",
                           "",
                           "|Balance per Books|||$ (155.00)"};
        // With nothing outstanding both headings stay, with no item under them, and the checks
        // total reads $ 0.00. The bank's balance, 80.00 less 30.00, is then the books' balance as
        // well.
        QTest::newRow("every row cleared") << QStringList{"Cash|2/1/2024|Deposit|1|120||80.00|||Bank|x",
                                                          "Cash|2/2/2024|Check|101|610|30.00||||Bank|x"}
                                           << "Bank Reconcilement:  2/2/2024"
                                           << QStringList{"",
                                                          "|Balance per Bank:|||$ 50.00",
                                                          "",
                                                          "|Outstanding Deposits",
                                                          "|Balance after outstanding deposits:|||$ 50.00",
                                                          "",
                                                          "|Outstanding Checks",
                                                          "|Total outstanding checks:|||$ 0.00",
                                                          "",
                                                          "|Balance per Books|||$ 50.00"};
        // Items in the journal's order; the title takes the last row's date.
        QTest::newRow("rows out of date order")
            << QStringList{"Cash|5/1/2024|Late|1|120||10.00", "Cash|4/1/2024|Early|2|120||20.00"}
            << "Bank Reconcilement:  4/1/2024"
            << QStringList{"",
                           "|Balance per Bank:|||$ 0.00",
                           "",
                           "|Outstanding Deposits",
                           "5/1/2024|Late|1||$ 10.00",
                           "4/1/2024|Early|2||$ 20.00",
                           "|Balance after outstanding deposits:|||$ 30.00",
                           "",
                           "|Outstanding Checks",
                           "|Total outstanding checks:|||$ 0.00",
                           "",
                           "|Balance per Books|||$ 30.00"};
    }
    void reconcilement() {
        QFETCH(QStringList, bank);
        QFETCH(QString, title);
        QFETCH(QStringList, rows);
        Book b;
        // Only the company line is set; the invoice and purchase accounts stay unset, and the
        // listing is still expected in full.
        b.entityData = QStringLiteral("Corner Shop\t1 Main St");
        putRows(b, bank);
        // The leading :: is needed: inside this class the plain name finds the test slot, which
        // takes no arguments and hides the function under test.
        const StatementListing r = ::reconcilement(b, QStringLiteral("$ "));
        QCOMPARE(r.windowTitle, QStringLiteral("Bank Reconcilement"));
        QCOMPARE(r.kind, QStringLiteral("Bank Reconcilement"));
        QCOMPARE(r.company, QStringLiteral("Corner Shop"));
        QCOMPARE(r.title, title);
        QCOMPARE(r.headings, (QStringList{"Date", "Description", "Ref", " ", " "}));
        // The rows include the spacers and headings, so a section that is dropped or moved fails
        // here even when every sum is right.
        QCOMPARE(joined(r.rows), rows);
    }

    // ------------------------------------------------------------ job detail

    void jobDetail_data() {
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("invoiceAccts");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("balance");
        const QString settings = QStringLiteral("400\t1200");
        // The rows of job J12: without sales settings the folio's receivables row is one
        // of them.
        auto j12 = [](bool folioReceivablesRow) {
            // Groups come in order of account, the one without an account first, and each group is
            // a spacer, a heading, its rows and a totals row. A group's balance is its second
            // amounts less its first, so costs show in parentheses: 4000 gives 2000.00 + 300.00 =
            // 2,300.00, and 5000 gives (1,500.00).
            QStringList rows{"",
                             "|Title of ",
                             "3/9/2024|Unassigned|P1||40.00||Purchases",
                             "|Totals for Title of |||$ 40.00|$ 0.00||$ (40.00)",
                             "",
                             "1200|Title of 1200",
                             "3/6/2024|Deck job|5001|1200|2000.00||Sales"};
            // The folio's receivables row changes only group 1200, from 2,000.00 to 2,300.00. The
            // report's balance moves by the same 300.00, from (1,490.00) to (1,790.00), which the
            // two cases using this list expect.
            if (folioReceivablesRow)
                rows << "3/7/2024|Deck folio|J12|1200|300.00||Folios"
                     << "1200|Totals for Title of 1200|||$ 2,300.00|$ 0.00||$ (2,300.00)";
            else
                rows << "1200|Totals for Title of 1200|||$ 2,000.00|$ 0.00||$ (2,000.00)";
            return rows << ""
                        << "4000|Title of 4000"
                        << "3/6/2024|Deck job|5001|4000||2000.00|Sales"
                        << "3/7/2024|Deck folio|J12|4000||300.00|Folios"
                        << "4000|Totals for Title of 4000|||$ 0.00|$ 2,300.00||$ 2,300.00"
                        << ""
                        << "5000|Title of 5000"
                        << "3/1/2024|Lumber|101|5000|1500.00||Bank"
                        << "5000|Totals for Title of 5000|||$ 1,500.00|$ 0.00||$ (1,500.00)"
                        << ""
                        << "6000|Title of 6000"
                        << "3/2/2024|Labour|G1|6000|250.00||General"
                        << "6000|Totals for Title of 6000|||$ 250.00|$ 0.00||$ (250.00)";
        };
        // Whole texts only, letter case ignored; Retail, undated rows and a General row
        // whose reference is the number stay out; the folio's rows by reference except
        // its receivables row; rows without an account form their own group.
        QTest::newRow("J12") << "J12" << settings << j12(false) << "$ (1,490.00)";
        // J123 begins with J12, yet neither job lists the other's rows. A search for part of the
        // text would bring Nails into J12 and change its 5000 group from 1,500.00 to 1,520.00.
        QTest::newRow("J123") << "J123" << settings
                              << QStringList{"", "5000|Title of 5000", "3/3/2024|Nails|102|5000|20.00||Bank",
                                             "5000|Totals for Title of 5000|||$ 20.00|$ 0.00||$ (20.00)"}
                              << "$ (20.00)";
        // No group at all is made, not even an empty one, and the balance is still written out as
        // zero. J1 is the beginning of every job number in the book, so this also guards the match
        // on the whole text.
        QTest::newRow("a job no row carries") << "J1" << settings << QStringList() << "$ 0.00";
        // An empty job number lists the rows whose job cell is empty.
        QTest::newRow("no job number")
            << "" << settings
            << QStringList{"",
                           "1200|Title of 1200",
                           "3/7/2024|Deck folio|J12|1200|300.00||Folios",
                           "1200|Totals for Title of 1200|||$ 300.00|$ 0.00||$ (300.00)",
                           "",
                           "4000|Title of 4000",
                           "3/7/2024|Deck folio|J12|4000||300.00|Folios",
                           "4000|Totals for Title of 4000|||$ 0.00|$ 300.00||$ 300.00",
                           "",
                           "6000|Title of 6000",
                           "3/8/2024|Accrual|J12|6000|5.00||General",
                           "6000|Totals for Title of 6000|||$ 5.00|$ 0.00||$ (5.00)"}
            << "$ (5.00)";
        // Without sales settings no account is the receivables account.
        QTest::newRow("folio without sales settings") << "J12"
                                                      << "" << j12(true) << "$ (1,790.00)";
    }
    // Every case runs over the same twelve journal rows; only the job number and the sales
    // settings change.
    void jobDetail() {
        QFETCH(QString, job);
        QFETCH(QString, invoiceAccts);
        QFETCH(QStringList, rows);
        QFETCH(QString, balance);
        Book b;
        b.InvoiceAccts = invoiceAccts;
        b.entityData = QStringLiteral("Corner Shop");
        // The job number is the ninth field. The folio rows leave it empty and carry J12 as their
        // reference, so they belong to J12 by reference. They also turn up under the empty job
        // number, there with the receivables row included, since the exception for that row holds
        // only when a folio is found by its reference. The sum there is 300.00 - 300.00 - 5.00 =
        // (5.00).
        putRows(
            b,
            {"Cash|3/1/2024|Lumber|101|5000|1500.00|||J12", "General|3/2/2024|Labour|G1|6000|250.00|||j12",
             "Cash|3/3/2024|Nails|102|5000|20.00|||J123", "Cash|3/4/2024|Screws|103|5000|30.00|||J12a",
             "Retail|3/5/2024|Walk-in|R1|4000||15.00||J12", "Sales|3/6/2024|Deck job|5001|4000||2000.00||J12",
             "Sales|3/6/2024|Deck job|5001|1200|2000.00|||J12", "Folios|3/7/2024|Deck folio|J12|4000||300.00",
             "Folios|3/7/2024|Deck folio|J12|1200|300.00", "General|3/8/2024|Accrual|J12|6000|5.00",
             "Purchases|3/9/2024|Unassigned|P1||40.00|||J12", "Cash||Undated|104|5000|9.00|||J12"});
        const Report r = jobDetailReport(b, job, QStringLiteral("Deck for Lee"), QStringLiteral("$ "));
        QCOMPARE(joined(r.rows), rows);
        QCOMPARE(r.balance, balance);
        QCOMPARE(r.kind, ReportKind::JobDetail);
        QCOMPARE(r.title, QStringLiteral("Job Detail"));
        QCOMPARE(r.exportName(), QStringLiteral("Job Detail"));
        // The heading line is the job number as asked for, a colon, two blanks and the description
        // passed in. An empty number leaves the line starting with the colon.
        QCOMPARE(r.definition, job + QStringLiteral(":  Deck for Lee"));
        QCOMPARE(r.company, QStringLiteral("Corner Shop"));
        // Only the listed journal rows open an entry.
        for (const ReportRow& row : r.rows)
            QCOMPARE(row.entry.has_value(), !row.cells.value(6).isEmpty());
    }

    // An item row of the job lists the item as the user typed it, its quantity and price
    // after it in words.
    void jobDetailListsItemsInWords() {
        Book b;
        b.InvoiceAccts = QStringLiteral("4000\t1200");
        // The item's quantity and price are the last two parts split by hyphens. They have to be
        // taken from the right, because the name may hold hyphens itself: "T-shirt-4.0-6.25" is
        // T-shirt, 4 at 6.25, which makes the 25.00 of the row. The quantity loses its ".0" in the
        // words.
        putRows(b, {"Sales|3/6/2024|Counter sale, programmable thermostat-1.0-249.99|5001|4000||249.99||J12",
                    "Sales|3/6/2024|T-shirt-4.0-6.25|5001|4000||25.00||J12",
                    "Sales|3/6/2024|Deck job|5001|1200|274.99|||J12"});
        const Report r =
            jobDetailReport(b, QStringLiteral("J12"), QStringLiteral("Lee"), QStringLiteral("$ "));
        QStringList descriptions;
        // Headings, spacers and totals open no entry, so this keeps the journal rows alone. "Deck
        // job" comes first although it is entered last, because its account 1200 is listed before
        // 4000; with no item parts it stays as typed.
        for (const ReportRow& row : r.rows)
            if (row.entry) descriptions.append(row.cells.value(1));
        QCOMPARE(descriptions, (QStringList{"Deck job", "Counter sale, programmable thermostat (1 at 249.99)",
                                            "T-shirt (4 at 6.25)"}));
    }

    // ------------------------------------------------------------ ledgers

    void ledgers_data() {
        // The side travels as an int and is turned back into AccountSide in the test. QFETCH must
        // name the very type given to addColumn, so a change here has to be made in both places.
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("balance");
        // One customer in any letter case but not with a trailing blank; a row with both
        // amounts counts both; the balance runs by date across the journals; every amount
        // in the one grouped mask.
        QTest::newRow("customer") << int(AccountSide::Receivables) << "Harbor Cafe"
                                  << QStringList{"2/20/2024|Bank|7|||200.00|(200.00)",
                                                 "3/1/2024|Sales|5001||1,500.00||1,300.00",
                                                 "3/8/2024|Cash|R1|||100.00|1,200.00",
                                                 "3/10/2024|Bank|8||10.00|25.00|1,185.00",
                                                 "|Totals:|||$ 1,510.00|$ 325.00|$ 1,185.00"}
                                  << "$ 1,185.00";
        // The second cell is the journal as users read it, not the code in the row: rows entered
        // as Cash read Bank, rows entered as Retail read Cash, and General, Sales and Purchases
        // keep their names.
        QTest::newRow("customer with a trailing blank")
            << int(AccountSide::Receivables) << "Harbor Cafe "
            << QStringList{"3/6/2024|General|G1||50.00||50.00", "|Totals:|||$ 50.00|$ 0.00|$ 50.00"}
            << "$ 50.00";
        // Asked for in small letters, the ledger finds the rows of "Bay Books". 1,234.56 less
        // 1,300.00 is -65.44, and a balance below zero is put in parentheses instead of taking a
        // minus sign.
        QTest::newRow("customer in credit")
            << int(AccountSide::Receivables) << "bay books"
            << QStringList{"3/10/2024|Sales|5002||1,234.56||1,234.56", "3/12/2024|Bank|9|||1,300.00|(65.44)",
                           "|Totals:|||$ 1,234.56|$ 1,300.00|$ (65.44)"}
            << "$ (65.44)";
        // For a vendor the columns swap sides: the row's second amount goes under orders and
        // raises the balance, the first goes under payments. 600.00 + 600.00 - 250.00 = 950.00.
        // The Sales row of 9.00 on the same account and name stays out.
        QTest::newRow("vendor") << int(AccountSide::Payables) << "Paper Mill"
                                << QStringList{"3/2/2024|Purchases|P1||600.00||600.00",
                                               "3/15/2024|Purchases|P2||600.00||1,200.00",
                                               "3/16/2024|Bank|103|||250.00|950.00",
                                               "|Totals:|||$ 1,200.00|$ 250.00|$ 950.00"}
                                << "$ 950.00";
        // "All" is an ordinary name here: the ledger holds this vendor's one payment and nothing
        // of Paper Mill.
        QTest::newRow("a vendor named All")
            << int(AccountSide::Payables) << "All"
            << QStringList{"3/18/2024|Bank|104|||25.00|(25.00)", "|Totals:|||$ 0.00|$ 25.00|$ (25.00)"}
            << "$ (25.00)";
        // A name without rows still gives a report, made of the totals row alone.
        QTest::newRow("a name with no row") << int(AccountSide::Payables) << "Nobody"
                                            << QStringList{"|Totals:|||$ 0.00|$ 0.00|$ 0.00"} << "$ 0.00";
    }
    void ledgers() {
        QFETCH(int, side);
        QFETCH(QString, name);
        QFETCH(QStringList, rows);
        QFETCH(QString, balance);
        Book b;
        ledgerBook(b);
        const bool receivables = AccountSide(side) == AccountSide::Receivables;
        const Report r = accountLedger(b, AccountSide(side), name, QStringLiteral("$ "), true);
        QCOMPARE(joined(r.rows), rows);
        QCOMPARE(r.balance, balance);
        QCOMPARE(r.kind, receivables ? ReportKind::Receivables : ReportKind::Payables);
        QCOMPARE(r.title,
                 receivables ? QStringLiteral("Accounts Receivable") : QStringLiteral("Accounts Payable"));
        QCOMPARE(r.name, receivables ? QStringLiteral("Receivables") : QStringLiteral("Payables"));
        QCOMPARE(r.headings.value(4), receivables ? QStringLiteral("Invoices") : QStringLiteral("Orders"));
        // The name is shown as it was asked for, so "bay books" stays in small letters, whereas a
        // summary takes its spelling from the rows.
        QCOMPARE(r.definition, name);
        QCOMPARE(r.company, QStringLiteral("Corner Shop"));
        // Only a customer's account prints as a statement to mail.
        QCOMPARE(r.mailAsStatement, receivables);
        // The totals row is the last and the only one that opens no entry. For a name without rows
        // it is the whole list, and the check then asks just that it has none.
        for (qsizetype i = 0; i < r.rows.size(); ++i)
            QCOMPARE(r.rows.at(i).entry.has_value(), i < r.rows.size() - 1);
    }

    // ------------------------------------------------------------ summaries

    void summaries_data() {
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QStringList>("rows");
        // Spelled as the earliest row by date, whatever its journal; the trailing blank
        // is another customer; the title's date is the latest row of the side's
        // journals, whatever its account.
        QTest::newRow("customers") << int(AccountSide::Receivables)
                                   << "Account Receivable Summary:  3/20/2024"
                                   << QStringList{" ", "Customer", "Invoices", "Payments", "Balance"}
                                   << QStringList{"|Bay Books|1,234.56|1,300.00|(65.44)",
                                                  "|HARBOR CAFE|1,510.00|325.00|1,185.00",
                                                  "|Harbor Cafe |50.00|0.00|50.00",
                                                  "|Totals:|2,794.56|1,625.00|$ 1,169.56"};
        // Here each vendor's balance carries the currency sign, while among the customers above
        // only the totals row does. The date comes from the Ink purchase of 3/25, which is on
        // account 5000 and so in none of the sums.
        QTest::newRow("vendors") << int(AccountSide::Payables) << "Account Payable Summary:  3/25/2024"
                                 << QStringList{" ", "Vendor", "Orders", "Payments", "Balance"}
                                 << QStringList{"|All|0.00|25.00|$ (25.00)",
                                                "|Paper Mill|1,200.00|250.00|$ 950.00",
                                                "|Totals:|1,200.00|275.00|$ 925.00"};
    }
    void summaries() {
        QFETCH(int, side);
        QFETCH(QString, title);
        QFETCH(QStringList, headings);
        QFETCH(QStringList, rows);
        Book b;
        // Summary and ledger must agree on the same book: Harbor Cafe shows 1,510.00, 325.00 and
        // 1,185.00 in both.
        ledgerBook(b);
        const bool receivables = AccountSide(side) == AccountSide::Receivables;
        const StatementListing r = accountSummary(b, AccountSide(side), QStringLiteral("$ "));
        QCOMPARE(r.title, title);
        QCOMPARE(r.headings, headings);
        QCOMPARE(joined(r.rows), rows);
        QCOMPARE(r.windowTitle,
                 receivables ? QStringLiteral("Accounts Receivable") : QStringLiteral("Accounts Payable"));
        QCOMPARE(r.kind, receivables ? QStringLiteral("Receivables") : QStringLiteral("Payables"));
        QCOMPARE(r.company, QStringLiteral("Corner Shop"));
    }

    // Many lines above a thousand sum exactly; a book without a dated row has no title
    // date and only the totals row.
    void summarySumsAsNumbers() {
        Book b;
        accountSettings(b);
        QStringList rows;
        // The remainder keeps the day between 1 and 28, so each of the 300 dates exists and no row
        // drops out as undated. 300 times 1234.57 is 370,371.00 to the cent. Each amount is above
        // a thousand, so sums made from the grouped text instead of the numbers would go wrong.
        for (int i = 0; i < 300; ++i)
            rows.append(QStringLiteral("Sales|1/%1/2024|Lee|%2|1200|1234.57").arg(1 + i % 28).arg(i));
        putRows(b, rows);
        StatementListing r = accountSummary(b, AccountSide::Receivables, QStringLiteral("$ "));
        QCOMPARE(joined(r.rows),
                 (QStringList{"|Lee|370,371.00|0.00|370,371.00", "|Totals:|370,371.00|0.00|$ 370,371.00"}));

        Book empty;
        accountSettings(empty);
        // The row has an amount but no date, so it gives the title nothing. The two blanks after
        // the colon stay, and the totals are written as zeros, not left empty.
        putRows(empty, {"Sales||Lee|1|1200|5.00"});
        r = accountSummary(empty, AccountSide::Payables, QStringLiteral("$ "));
        QCOMPARE(r.title, QStringLiteral("Account Payable Summary:  "));
        QCOMPARE(joined(r.rows), QStringList{"|Totals:|0.00|0.00|$ 0.00"});
    }

    // ------------------------------------------------------------ statements

    void statements_data() {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QStringList>("statements");
        // Harbor Cafe: the balance brought forward, the month's rows, nothing after it.
        // Late Payer owed at the month's end and paid later; Future Debt owes only
        // since (nothing before the month leaves the cell empty); Old Debt has no row in the month; In Credit
        // owes nothing; a General row has no journal word.
        QTest::newRow("March 2024")
            << 3 << 2024
            << QStringList{"General Adj = 3/1/2024|Balance Forward: / 3/7/2024||G1||60.00||60.00 / "
                           "|Totals:|||$ 60.00|$ 0.00",
                           "Harbor Cafe = 3/1/2024|Balance Forward:|||||250.00 / "
                           "3/4/2024|Invoice|5002||500.00||750.00 / "
                           "3/20/2024|Received On Account|2|||200.00|550.00 / |Totals:|||$ 500.00|$ 200.00",
                           "Late Payer = 3/1/2024|Balance Forward: / 3/5/2024|Invoice|5004||80.00||80.00 / "
                           "|Totals:|||$ 80.00|$ 0.00",
                           "Old Debt = 3/1/2024|Balance Forward:|||||1,200.00 / |Totals:|||$ 0.00|$ 0.00"};
        // In April Late Payer has paid and Future Debt owes; a Retail payment reads as
        // received on account.
        QTest::newRow("April 2024")
            << 4 << 2024
            << QStringList{"Future Debt = 4/1/2024|Balance Forward: / 4/5/2024|Invoice|5005||70.00||70.00 / "
                           "|Totals:|||$ 70.00|$ 0.00",
                           "General Adj = 4/1/2024|Balance Forward:|||||60.00 / |Totals:|||$ 0.00|$ 0.00",
                           "Harbor Cafe = 4/1/2024|Balance Forward:|||||550.00 / "
                           "4/2/2024|Invoice|5003||100.00||650.00 / "
                           "4/3/2024|Received On Account|R9|||1.00|649.00 / |Totals:|||$ 100.00|$ 1.00",
                           "Old Debt = 4/1/2024|Balance Forward:|||||1,200.00 / |Totals:|||$ 0.00|$ 0.00"};
        // The three cases below give an empty list. In January 2023 nobody owes anything yet;
        // month 13 and year 0 are no dates at all, as QDate knows no year 0, and they must not
        // fall back to some other month.
        QTest::newRow("before every row") << 1 << 2023 << QStringList();
        QTest::newRow("no such month") << 13 << 2024 << QStringList();
        QTest::newRow("no such year") << 3 << 0 << QStringList();
    }
    void statements() {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QStringList, statements);
        Book b;
        accountSettings(b);
        // Harbor Cafe in March: 400.00 less the 150.00 received in January is 250.00 brought
        // forward, then 500.00 makes 750.00 and the payment of 200.00 leaves 550.00, which April
        // brings forward. Late Payer owes 80.00 at the end of March and gets a statement, but none
        // for April, since the payment of 4/10 brings the balance to zero. In Credit stands at
        // -25.00 and gets none in either month.
        putRows(b,
                {"Cash|1/20/2024|Harbor Cafe|1|1200||150.00", "Sales|2/10/2024|Harbor Cafe|5001|1200|400.00",
                 "Sales|3/4/2024|harbor cafe|5002|1200|500.00",
                 "Sales|3/4/2024|Harbor Cafe|5002|4000||500.00", "Cash|3/20/2024|Harbor Cafe|2|1200||200.00",
                 "Sales|4/2/2024|Harbor Cafe|5003|1200|100.00", "Retail|4/3/2024|Harbor Cafe|R9|1200||1.00",
                 "Sales|3/5/2024|Late Payer|5004|1200|80.00", "Cash|4/10/2024|Late Payer|3|1200||80.00",
                 "Sales|4/5/2024|Future Debt|5005|1200|70.00", "Sales|11/3/2023|Old Debt|4000|1200|1200.00",
                 "Cash|2/1/2024|In Credit|4|1200||25.00", "General|3/7/2024|General Adj|G1|1200|60.00"});
        const QVector<Report> made = customerStatements(b, month, year, QStringLiteral("$ "));
        QStringList got;
        for (const Report& s : made) {
            // One text per statement: the customer, then its rows parted by slashes. The totals
            // row sums the month alone, so the 250.00 brought forward is not in Harbor Cafe's
            // 500.00 for March.
            got.append(s.definition + QStringLiteral(" = ") + joined(s.rows).join(QStringLiteral(" / ")));
            QCOMPARE(s.kind, ReportKind::Receivables);
            QVERIFY(s.mailAsStatement);
            QCOMPARE(s.company, QStringLiteral("Corner Shop"));
            // The balance forward and the totals open no entry; the month's rows do.
            QVERIFY(!s.rows.first().entry && !s.rows.last().entry);
            // Runs from the second row to the last but one. For Old Debt, with just the balance
            // forward and the totals, there is nothing between them to check.
            for (qsizetype i = 1; i < s.rows.size() - 1; ++i)
                QVERIFY(s.rows.at(i).entry);
        }
        // Compared only after the loop, and as a whole list, so the order by customer name counts,
        // and so does a statement too many or missing.
        QCOMPARE(got, statements);
    }
};

// The class is declared in a .cpp file and uses Q_OBJECT, so the moc output has to be included
// below it: that code needs the complete class, and without it the class's meta-object would be
// undefined at link time.
KESTOL_TEST(AccountReportsTest)
#include "AccountReportsTest.moc"
