#include "ReportFixture.h"

#include "book/BankReconcilement.h"
#include "book/LedgerQuery.h"

Q_DECLARE_METATYPE(RowBook)

namespace {
// Deposits of 16,730.87, then the owner's draw of 500.00 that a general entry takes out
// of the bank account.
const RowBook OwnersDraw{
    {"Cash", "1/2/2024", "Opening", "301", "", "15000.00", "Bank", "Capital"},
    {"Cash", "2/3/2024", "Smith", "401", "", "1730.87", "Bank", "Sales"},
    {"General", "3/1/2024", "Owner's draw", "302", "500.00", "", "General", "Drawing"},
    {"General", "3/1/2024", "Owner's draw", "101", "", "500.00", "General", "Bank Account"},
};

// A day of cash sales: 180.00 of it went to the bank (the receipts' bank row, described
// "Deposit"), a check of 250.00 went out, and a Retail sale of 80.00 is described
// "Deposit" too but stayed on hand.
const RowBook ReceiptsDeposit{
    {"Retail", "4/5/2024", "Sale", "102", "180.00", "", "Cash", "Cash on Hand"},
    {"Retail", "4/5/2024", "Sale", "401", "", "180.00", "Cash", "Sales"},
    {"Cash", "4/5/2024", "Deposit", "102", "", "180.00", "Cash", "Cash on Hand"},
    {"Retail", "4/6/2024", "Deposit", "102", "80.00", "", "Cash", "Cash on Hand"},
    {"Retail", "4/6/2024", "Deposit", "401", "", "80.00", "Cash", "Sales"},
    {"Cash", "4/7/2024", "Rent", "601", "250.00", "", "Bank", "Rent"},
};

// Rows on the bank account in every journal that can hold one, a bank row posted to the
// bank itself, and a paycheck's bank row.
const RowBook EveryJournal{
    {"Cash", "1/5/2024", "Owner", "301", "", "5000.00", "Bank", "Capital"},
    {"Cash", "3/25/2024", "Paycheck", "601", "900.00", "", "Payroll", "Wages"},
    {"Cash", "3/26/2024", "Transfer", "101", "", "10.00", "Bank", "Cash Account"},
    {"General", "3/27/2024", "Fee", "601", "5.00", "", "General", "Wages"},
    {"General", "3/27/2024", "Fee", "101", "", "5.00", "General", "Bank Account"},
    {"Retail", "3/28/2024", "Deposit", "101", "50.00", "", "Cash", "Cash Account"},
    {"Retail", "3/28/2024", "Deposit", "102", "", "50.00", "Cash", "Cash on Hand"},
    {"Sales", "3/29/2024", "Smith", "101", "80.00", "", "Sales", "Cash Account"},
    {"Sales", "3/29/2024", "Smith", "401", "", "80.00", "Sales", "Sales"},
    {"Purchases", "3/30/2024", "Supplier", "501", "70.00", "", "Purchases", "Stock"},
    {"Purchases", "3/30/2024", "Supplier", "101", "", "70.00", "Purchases", "Cash Account"},
};

Money shownFigure(const QString& cell) {
    QString text = cell;
    text.remove(QStringLiteral("$ "));
    return readFormattedAmount(text);
}
} // namespace

// Every report that shows the bank shows the balance sheet's figure, whichever journal a
// row on the bank account was posted in.
class BankFigureTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void oneBankFigure_data() {
        QTest::addColumn<RowBook>("book");
        QTest::addColumn<QString>("bank");
        QTest::newRow("an owner's draw out of the bank") << OwnersDraw << "16,230.87";
        QTest::newRow("a Retail sale described Deposit") << ReceiptsDeposit << "(70.00)";
        QTest::newRow("rows on the bank account in every journal") << EveryJournal << "4,155.00";
    }
    void oneBankFigure() {
        QFETCH(RowBook, book);
        QFETCH(QString, bank);
        Book b;
        fillBook(b, book);
        b.entityData = QStringLiteral("Corner Shop");
        const StatementJournals others = statementJournals(b).mid(1);

        const BalanceSheet sheet = balanceSheetFigures(*b.Cash, others, 12, 2024, QString());
        QCOMPARE(formatMask(sheet.bankBalance, Mask::Statement), bank);
        QCOMPARE(sheet.totalAssets, sheet.liabilitiesAndCapital);

        // The trial balance: one bank row, the same figure, and totals that agree.
        const TrialBalance trial = trialBalanceFigures(*b.Cash, others, TrialPeriod{}, QString());
        QStringList bankRows;
        for (const QStringList& row : trial.rows)
            if (row.value(0) == u"101") bankRows.append(row.value(1) + u'|' + row.value(4));
        QCOMPARE(bankRows, QStringList{QStringLiteral("Cash Account|") + bank});
        QCOMPARE(trial.totalDebits, trial.totalCredits);
        // The sort-line form agrees.
        const TrialBalance lines =
            trialBalanceFigures(sortLinesOf(book, true), sortLinesOf(book, false), TrialPeriod{}, QString());
        QCOMPARE(lines.rows, trial.rows);

        // The reconcilement's balance per books.
        const StatementListing reconciled = reconcilement(b, QStringLiteral("$ "));
        QCOMPARE(reconciled.rows.last().value(1), QStringLiteral("Balance per Books"));
        QCOMPARE(shownFigure(reconciled.rows.last().value(4)), sheet.bankBalance);

        // The main window's cash balance.
        QCOMPARE(b.cashBalance(), sheet.bankBalance);

        // The account detail of the year: its cash account block, and a balanced total.
        LedgerQuery query;
        query.field = QStringLiteral("Date");
        query.value = QStringLiteral("All");
        query.range = DateSpan{QDate(2024, 1, 1), QDate(2024, 12, 31)};
        query.currency = QStringLiteral("$ ");
        const std::optional<Report> detail = runLedgerQuery(b, query);
        QVERIFY(detail);
        int cashTotals = 0;
        for (const ReportRow& row : detail->rows) {
            QVERIFY2(row.cells.value(1) != u"Totals for Bank Account", "the bank account has one block");
            if (row.cells.value(1) != u"Totals for Cash Account") continue;
            ++cashTotals;
            QCOMPARE(shownFigure(row.cells.value(7)), sheet.bankBalance);
        }
        QCOMPARE(cashTotals, 1);
        QCOMPARE(detail->rows.last().cells.value(1), QStringLiteral("Total Debits & Credits:"));
        QCOMPARE(detail->rows.last().cells.value(7), QStringLiteral("$ 0.00"));
    }

    // The account detail lists a row posted to the bank account in the cash account's
    // block, where it counts.
    void accountDetailListsBankRowsInTheCashBlock() {
        Book b;
        fillBook(b, OwnersDraw);
        LedgerQuery query;
        query.field = QStringLiteral("Date");
        query.value = QStringLiteral("Mar");
        query.selectedYear = 2024;
        query.today = QDate(2024, 6, 1);
        query.currency = QStringLiteral("$ ");
        const std::optional<Report> detail = runLedgerQuery(b, query);
        QVERIFY(detail);
        QStringList rows;
        for (const ReportRow& row : detail->rows.mid(0, 6))
            rows.append(row.cells.mid(0, 8).join(u'|'));
        QCOMPARE(rows, (QStringList{"|||||||", "101|Cash Account||||||",
                                    "3/1/2024|Owner's draw|R1|101||500.00|General|Bank Account",
                                    "3/31/2024|Total Deposits|SUM|101|$ 0.00||Bank|Cash Account",
                                    "3/31/2024|Total Checks|SUM|101||$ 500.00|Bank|Cash Account",
                                    "101|Totals for Cash Account|||$ 0.00|$ 500.00||$ (500.00)"}));
    }

    // A general entry on the bank account moves the main window's cash balance at once.
    void cashBalanceFollowsAGeneralEntry() {
        LedgerWindow* main = freshBook();
        JournalLine bank;
        bank.date = QDate(2024, 3, 1);
        bank.description = QStringLiteral("Owner's draw");
        bank.ref = QStringLiteral("G1");
        bank.jnl = QStringLiteral("General");
        JournalLine draw = bank;
        draw.account = QStringLiteral("302");
        draw.debit = readAmount(u"500.00");
        bank.account = QStringLiteral("101");
        bank.credit = readAmount(u"500.00");
        QCOMPARE(main->book().post(main->book().General, {draw, bank}), Book::PostResult::Posted);
        QCOMPARE(main->CashBalance->text(), QStringLiteral("Cash Balance:  $ (500.00)"));
    }
};

KESTOL_TEST(BankFigureTest)
#include "BankFigureTest.moc"
