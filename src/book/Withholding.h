#pragma once

#include "book/ExactAmount.h"
#include "book/Money.h"
#include "book/TaxTables.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVector>

struct ListRow;
struct PayrollPrefs;

// The federal income tax, social security and Medicare withheld from one paycheck,
// worked out from the payroll preferences, the federal tax tables, the employee's
// withholding certificate and the employee's earlier paychecks of the year. Every
// step is worked exactly (ExactAmount) and each output is rounded once, half away from
// zero, to the cent. Rates, wage bases, allowances,
// deductions and brackets all come from the book (read through PayrollPrefs and
// TaxTables); nothing of a tax year is written here.

// ------------------------------------------------------------------ the brackets

// The tax tables' elements that begin a bracket set (its lower bounds; the base taxes and
// the percents follow in the next two elements).
namespace TaxSlot {
enum {
    Single = 2,
    Married = 5,
    HeadOfHousehold = 8,
    TwoJobsSingle = 12,
    TwoJobsMarried = 15,
    TwoJobsHeadOfHousehold = 18,
};
}

// One bracket: the yearly wage it starts above, the tax owed there, and the percent on
// what lies above it.
struct Bracket {
    Money lower;
    Money base;
    Money percent;
};
// The brackets of the set whose three elements start at `firstElement`, lowest column
// first. A column whose lower bound is empty holds no bracket.
using BracketSet = QVarLengthArray<Bracket, 8>;
BracketSet bracketSet(const TaxTables& tables, int firstElement);

// ------------------------------------------------------------------ the steps

// The yearly tax on `wage`, exactly: the highest column whose lower bound the wage
// exceeds taxes it; none exceeded gives zero.
ExactAmount bracketTax(const BracketSet& brackets, const ExactAmount& wage);

// The employee's gross pay of the pay date's year up to that date (yearToDate), leaving
// out the posted paycheck `replacedRef` that is being replaced (earlierPay; empty for a
// new paycheck).
Money yearToDateGross(const QVector<ListRow>& payroll, const QString& employee, const QDate& payDate,
                      const QString& replacedRef);

// The part of `gross` below the social security wage base once `yearToDate` is counted;
// never below zero.
Money ficaWages(Money gross, Money yearToDate, Money base);

// The per-pay federal amount of the allowance method: the yearly tax spread over the
// paychecks, plus the extra withholding, rounded once; empty for zero.
QString allowancePerPay(const ExactAmount& annualTax, int paychecks, Money additional);
// The per-pay federal amount of the certificate method: the yearly tax and the
// dependents amount each spread over the paychecks, the difference held at zero, plus
// the extra withholding, rounded once.
QString certificatePerPay(const ExactAmount& annualTax, int paychecks, Money dependents, Money additional);

// Social security on the FICA wages plus Medicare on the whole gross pay, rounded once;
// empty for a family member under 18 (family mark "18").
QString ficaWithholding(Money ficaWages, Money gross, const QString& family, const PayrollPrefs& prefs);

// ------------------------------------------------------------------ the whole paycheck

// The employee's withholding certificate as the pay entry form holds it.
struct WithholdingCertificate {
    QString exemptions; // the older certificate's count; empty for the newer certificate
    QString status;     // "S", "M" or "H"
    QString twoJobs;    // "YES" when the two-jobs box is ticked
    QString family;     // "18" for a family member under 18, "21", or empty
    Money additional;   // extra withholding each paycheck
    Money dependents;   // the dependents amount, a year
    Money otherIncome;  // a year
    Money deductions;   // a year
};

struct Withholding {
    QString federal;
    QString fica;
    // Set when the paycheck cannot be worked out: the message's two lines. The two texts
    // above are empty then.
    QString problem;
    QString problemDetail;
    bool refused() const { return !problem.isEmpty(); }
};

// The texts of the Federal and FICA fields for a paycheck of `employee` with `gross` pay
// on `payDate`. An employee with an exemptions count is taxed by the allowance method,
// every other employee by the certificate method. Refused when the tax tables name no
// pay frequency of the five.
Withholding computeWithholding(Money gross, const QDate& payDate, const QString& employee,
                               const WithholdingCertificate& certificate, const QString& payPrefs,
                               const QStringList& taxes, const QVector<ListRow>& payroll,
                               const QString& replacedRef);
