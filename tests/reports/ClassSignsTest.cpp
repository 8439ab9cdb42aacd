#include "ReportFixture.h"

#include "book/Book.h"
#include "book/DynamicBudget.h"
#include "book/MonthBudget.h"
#include "book/MonthToMonth.h"
#include "book/StatementFigures.h"

#include <QTest>

namespace {
// Two months of a business that pays interest on a loan: 901 Interest Expense is a debit,
// an expense of the other income and expenses.
const RowBook InterestPaid{
    {"Cash", "1/10/2024", "Deposit", "401", "", "50000.00", "Bank", "Sales"},
    {"Cash", "1/28/2024", "Bank", "901", "20000.00", "", "Bank", "Interest Expense"},
    {"Cash", "2/10/2024", "Deposit", "401", "", "60000.00", "Bank", "Sales"},
    {"Cash", "2/28/2024", "Bank", "901", "27962.42", "", "Bank", "Interest Expense"},
    {"General", "2/15/2024", "Interest", "801", "", "120.00", "General", "Interest Income"},
    {"Cash", "2/20/2024", "Bank", "902", "15.00", "", "Bank", "Bank Charges"},
};

// The cell of `column` in the first row whose cell `keyColumn` (the account, or a
// total's label) is `key`.
QString cellOf(const QList<QStringList>& rows, const QString& key, int column, int keyColumn = 0) {
    for (const QStringList& r : rows)
        if (r.value(keyColumn) == key) return r.value(column);
    return QStringLiteral("no row");
}
const QString OtherItems = QStringLiteral("Other Income & Expenses");
} // namespace

class ClassSignsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Every report that lists the other income and expenses shows them as the income
    // statement does, credits less debits: interest paid below zero, interest earned above.
    void otherItemsKeepTheIncomeStatementsSign() {
        Book b;
        fillBook(b, InterestPaid);
        b.chart->appendRow(ListRow{{"801", "Interest Income", QString(), QString()}, false});
        b.chart->appendRow(ListRow{{"901", "Interest Expense", QString(), QString()}, false});
        b.chart->appendRow(ListRow{{"902", "Bank Charges", QString(), QString()}, false});
        const QString dollar = QStringLiteral("$ ");

        const IncomeStatement income =
            incomeStatementFigures(statementJournals(b), IncomePeriod{2, false, 2024}, dollar);
        QCOMPARE(cellOf(income.rows, "901", 2), QStringLiteral("$ (27,962.42)"));
        QCOMPARE(cellOf(income.rows, "801", 2), QStringLiteral("$ 120.00"));
        QCOMPARE(cellOf(income.rows, "902", 2), QStringLiteral("$ (15.00)"));

        const MonthBudget month = monthBudget({b.Cash, b.Sales, b.General, b.Purchases, b.Retail}, *b.chart,
                                              2, 2024, QDate(2024, 3, 1), dollar);
        QList<QStringList> monthRows;
        for (const MonthBudgetRow& r : month.rows)
            monthRows.append(r.cells);
        QCOMPARE(cellOf(monthRows, "901", 4), QStringLiteral("$ (27,962.42)"));
        QCOMPARE(cellOf(monthRows, "801", 4), QStringLiteral("$ 120.00"));
        QCOMPARE(cellOf(monthRows, "902", 4), QStringLiteral("$ (15.00)"));

        const DynamicBudget dynamic = dynamicBudget(*b.Cash, {b.Sales, b.General, b.Purchases, b.Retail});
        QCOMPARE(dynamic.monthStart, QDate(2024, 2, 1));
        QCOMPARE(cellOf(dynamic.cells(dollar), "901", 6), QStringLiteral("$ (27,962.42)"));
        QCOMPARE(cellOf(dynamic.cells(dollar), "801", 6), QStringLiteral("$ 120.00"));
        QCOMPARE(cellOf(dynamic.cells(dollar), "902", 6), QStringLiteral("$ (15.00)"));

        const MonthToMonth year =
            monthToMonth(*b.Cash, {b.Sales, b.General, b.Purchases, b.Retail}, *b.chart, 2024);
        QList<QStringList> yearRows;
        for (const MonthRow& r : year.rows)
            yearRows.append(r.cells);
        QCOMPARE(cellOf(yearRows, "Interest Expense", 2), QStringLiteral("-27,962.42"));
        QCOMPARE(cellOf(yearRows, "Interest Income", 2), QStringLiteral("120.00"));
        QCOMPARE(cellOf(yearRows, "Bank Charges", 2), QStringLiteral("-15.00"));
        // The block's total reads the same way in every report.
        QCOMPARE(cellOf(income.rows, OtherItems, 3, 1), QStringLiteral("$ (27,857.42)"));
        QCOMPARE(cellOf(monthRows, OtherItems, 4, 1), QStringLiteral("$ (27,857.42)"));
        QCOMPARE(cellOf(dynamic.cells(dollar), OtherItems, 6, 1), QStringLiteral("$ (27,857.42)"));
        QCOMPARE(cellOf(yearRows, OtherItems, 2), QStringLiteral("-27,857.42"));
    }
};

KESTOL_TEST(ClassSignsTest)
#include "ClassSignsTest.moc"
