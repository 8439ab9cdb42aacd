/*
 * Converts the book's payroll accounts between their two stored texts and one array indexed by
 * role, and supplies the proposed numbers, role names and chart titles that go with them. The
 * Account order ties this together: both constant tables, the array and the TAB-separated fields
 * follow it. A separate check compares one account with the chart and leaves the chart unchanged.
 */
#include "book/PayrollAccounts.h"

#include "book/AccountClass.h"
#include "book/Book.h"
#include "book/Names.h"
#include "book/Text.h"

#include <QStringList>

const std::array<QString, PayrollAccounts::AccountCount>& PayrollAccounts::defaults() {
    static const std::array<QString, AccountCount> numbers{
        QStringLiteral("701"), QStringLiteral("210"), QStringLiteral("211"), QStringLiteral("212"),
        QStringLiteral("704"), QStringLiteral("109"), QStringLiteral("216"), QStringLiteral("702"),
        QStringLiteral("213"), QStringLiteral("214"), QStringLiteral("217")};
    return numbers;
}

const std::array<QString, PayrollAccounts::AccountCount>& PayrollAccounts::roles() {
    static const std::array<QString, AccountCount> names{QStringLiteral("Payroll Expense"),
                                                         QStringLiteral("Federal Withholding"),
                                                         QStringLiteral("FICA and Medicare Taxes"),
                                                         QStringLiteral("State Withholding"),
                                                         QStringLiteral("Employee Benefits"),
                                                         QStringLiteral("Employee Advances"),
                                                         QStringLiteral("Wages Payable"),
                                                         QStringLiteral("Payroll Taxes"),
                                                         QStringLiteral("FUTA Taxes Payable"),
                                                         QStringLiteral("SUTA Taxes Payable"),
                                                         QStringLiteral("Employee Pre-Tax Deductions")};
    return names;
}

// Puts the class's word in place of the role's own: "Wages Payable" in class 7 becomes "Wages
// Expense", while a class without a case, such as 1 or 3, gets the bare role.
QString PayrollAccounts::titleFor(Account role, const QString& number) {
    // The role without the word that names its usual class.
    QString base = roles()[std::size_t(role)];
    // Without this cut, a role that already ends in the class's word would carry it twice, as in
    // "FUTA Taxes Payable Payable".
    for (const QString& kind : {QStringLiteral(" Expense"), QStringLiteral(" Payable")})
        if (base.endsWith(kind)) base.chop(kind.size());
    switch (accountClass(number.trimmed())) {
    case 2:
        return base + QStringLiteral(" Payable");
    case 4:
    case 8:
        return base + QStringLiteral(" Income");
    case 5:
    case 6:
    case 7:
    case 9:
        return base + QStringLiteral(" Expense");
    default:
        return base;
    }
}

PayrollAccounts PayrollAccounts::read(const QString& payExpAccts, const QString& payAccruals) {
    PayrollAccounts a;
    a.accounts[PayAcct] = field(payExpAccts, 1);
    // An Account value is also its field number, FederalAcct 1 to ExemptPayAcct 10, so an
    // enumerator inserted among them would shift the accounts read from existing records.
    for (int k = FederalAcct; k < AccountCount; ++k)
        a.accounts[std::size_t(k)] = field(payAccruals, k);
    return a;
}

QString PayrollAccounts::payAccruals() const {
    QStringList fields;
    // An empty account still takes its field, so the later ones keep their numbers; with all ten
    // empty the text is nine TABs, not empty.
    for (int k = FederalAcct; k < AccountCount; ++k)
        fields.append(accounts[std::size_t(k)]);
    return fields.join(u'\t');
}

ChartCheck checkPayrollAccount(const Book& book, const QString& account, const QString& title) {
    ChartCheck check;
    check.account = account.trimmed();
    // A paycheck posts to every one of them: an account of no class has no place on a
    // statement.
    if (!classedAccount(check.account)) return check;
    const ListModel& chart = *book.chart;
    // The first row with this number decides the verdict; a later duplicate is not looked at.
    for (int r = 0; r < chart.rowCount(); ++r) {
        if (!textEq(chart.cell(r, 0).trimmed(), check.account)) continue;
        check.chartTitle = chart.cell(r, 1);
        check.verdict = textEq(check.chartTitle, title) ? ChartCheck::Same : ChartCheck::Differs;
        return check;
    }
    check.verdict = ChartCheck::Append;
    return check;
}
