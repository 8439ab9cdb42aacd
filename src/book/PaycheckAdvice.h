#pragma once

#include "book/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

struct ListRow;

// Cells of a payroll journal row, in the order of table Payroll.
namespace PayCell {
enum {
    TransDate,
    Employee,
    Ref,
    Acct,
    Gross,
    Federal,
    FICA,
    State,
    Benefits,
    Advances,
    EIC,
    Net,
    PayEnd,
    RegHours,
    Regular,
    OTHours,
    Overtime,
    Sales,
    Commission,
    Bonus,
    Other1,
    OtherPay1,
    Other2,
    OtherPay2,
    ExemptPay,
    FamExempt,
    Count
};
}

// The first payroll row that holds the queued paycheck: same employee, and the same
// reference (as numbers when both are numbers, so "0012" finds 12). -1 when none.
int findPaycheckRow(const QVector<QStringList>& rows, const QString& ref, const QString& employee);

// An employee's pay for the year up to and including one pay date.
struct YearToDate {
    Money gross, federal, fica, state, benefits, advances, eic, net, exemptPay;
    Money regular, overtime, commission, bonus, otherPay1, otherPay2;
    bool operator==(const YearToDate&) const = default;
};

// The payroll row is a paycheck of `employee` (letter case aside) dated in the year of
// `payDate`, on or before it; false for a row whose date does not read.
bool paidInYearTo(const QStringList& cells, const QString& employee, const QDate& payDate);

// Sums the employee's paychecks dated in the year of `payDate`, on or before it. Rows
// whose date does not read are left out.
YearToDate yearToDate(const QVector<QStringList>& rows, const QString& employee, const QDate& payDate);
// The same sums without the paycheck of reference `ref` (as findPaycheckRow matches it):
// what a printout that takes that paycheck's own figures from its window counts besides.
YearToDate earlierPay(const QVector<QStringList>& rows, const QString& employee, const QDate& payDate,
                      const QString& ref);
// The same over the payroll journal's own rows.
YearToDate yearToDate(const QVector<ListRow>& rows, const QString& employee, const QDate& payDate);
YearToDate earlierPay(const QVector<ListRow>& rows, const QString& employee, const QDate& payDate,
                      const QString& ref);

// What the paycheck template prints: the check part and the texts of one advice stub
// (both stubs carry the same). Lines are joined with "\n".
struct PaycheckAdvice {
    QString theDate, payee, amount, spelledout;
    QString employer, dates, employee, empSSN;
    QString earnings, hrs, rates, currentE, ytdE;
    QString deductions, currentD, ytdD;
    QString currentNet, ytdNet;
    bool operator==(const PaycheckAdvice&) const = default;
};

// What the advice needs besides the payroll row.
struct PaycheckSettings {
    QString payPrefs;           // the payroll preferences, TAB-separated
    std::optional<QString> ssn; // from the employee record; none without a record
    QString benefitsCaption = QStringLiteral("Benefits");
    QString advancesCaption = QStringLiteral("Advances");
};

// The advice of the paycheck row `cells`. Rates are blank without regular hours, the SSN
// line is blank without an employee record.
PaycheckAdvice paycheckAdvice(const QStringList& cells, const YearToDate& ytd,
                              const PaycheckSettings& settings);

// A paycheck whose Net is above zero and within what a check can carry.
bool isPaycheckAmount(const QStringList& cells);
