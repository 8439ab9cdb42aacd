#pragma once

#include "book/ExactAmount.h"
#include "book/Money.h"
#include "book/PayJournalReport.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

class ListModel;
class PrintedPage;
struct PageFrame;

// The quarterly payroll tax report: one row per employee paid in a calendar quarter, then
// the summary lines the quarter's federal return, its tax deposits and the state and
// unemployment returns are prepared from. Worked out in one pass over the payroll journal
// (sums per employee in a hash), from the employee records and the payroll preferences;
// the report window only shows what `rows()` gives.

// The name an employee row carries for paychecks without an employee name.
inline constexpr QStringView NoEmployeeName = u"(no name)";

// The label of the row that heads the summary lines' columns (taxable wages, rate,
// amount); the printout repeats that row as the headings of the pages it goes on to.
inline constexpr QStringView QuarterTotalsLabel = u"Quarter Totals";

// One employee paid in the quarter.
struct QuarterEmployee {
    QString name; // as the employee's first paycheck of the quarter wrote it
    QString ssn;  // from the first employee record of that name; empty without one
    Money hours;  // regular plus overtime hours of the quarter
    Money wages;  // gross pay of the quarter, whatever the family mark
    // The quarter's wages taxable for each tax after its annual wage base.
    Money ficaTaxable, futaTaxable, sutaTaxable;
    bool operator==(const QuarterEmployee&) const = default;
};

struct QuarterlyPayroll {
    int quarter = 1; // 1 to 4
    int year = 0;
    QVector<QuarterEmployee> employees; // in the order of each one's first paycheck of the quarter

    // Sums of every paycheck of the quarter.
    Money wages, federal, state, eic;
    // Federal income tax less advance earned income credit of each month of the quarter.
    std::array<Money, 3> monthWithheld{};
    // The social security and Medicare taxes of both sides on each month's wages, exact.
    std::array<ExactAmount, 3> monthFicaTaxes{};
    std::array<Money, 3> monthState{};
    Money ficaTaxable;   // after the FICA wage base
    Money medicareWages; // no wage base
    Money futaTaxable, sutaTaxable;
    // Employer plus employee shares, in percent (12.4, 2.9).
    Money ficaPercent, medicarePercent;
    // FUTA and SUTA rates in percent, exactly as typed in the preferences (3.822).
    ExactAmount futaPercent, sutaPercent;

    // The taxes as the report shows them: each worked out exactly and rounded once, to
    // the cent.
    Money ficaTax() const;
    Money medicareTax() const;
    Money futaTax() const;
    Money sutaTax() const;
    // The shown FICA and Medicare taxes together; with the federal income tax withheld;
    // less the advance earned income credit.
    Money ficaMedicareTax() const { return ficaTax() + medicareTax(); }
    Money totalTaxes() const { return ficaMedicareTax() + federal.rounded(2); }
    Money federalLiability() const { return totalTaxes() - eic.rounded(2); }
    // A month's federal liability (month 0 to 2): the month's federal income tax less
    // credit and the social security and Medicare taxes on its wages, summed exactly and
    // rounded once. A month stands on its own paychecks, so a deposit made for it can be
    // checked against them whatever the other months hold.
    Money monthFederal(int month) const;
    // The sum of the three months as shown, so the deposits add up to it.
    Money quarterFederalLiability() const { return monthFederal(0) + monthFederal(1) + monthFederal(2); }

    // "Payroll Quarterly Report for Quarter 2", and the export name "Quarterly-Qtr2".
    QString title() const;
    QString name() const;
    // The report list: a blank row, the employee rows (name, SSN, hours, wages), then the
    // 26 summary lines (label, wages, rate, amount), the first after the blank row the
    // headings of those columns; five cells each, the fifth empty.
    QVector<QStringList> rows() const;
};

// The report for `quarter` (1 to 4) of `year` over the payroll journal `payJnl` (cells as
// PayCell), the employee records `employees` and the payroll preferences `payPrefs`.
// Paychecks whose date does not read count nowhere; paychecks without an employee name
// are one employee, NoEmployeeName. The preferences are only read.
QuarterlyPayroll quarterlyPayroll(const ListModel& payJnl, const ListModel& employees,
                                  const QString& payPrefs, int quarter, int year);

// The quarter payroll journal: every paycheck of `quarter` ("Qtr 1" to "Qtr 4", letter
// case aside) of `year`, in the journal's order, with its FICA withholding split into the
// social security part and the Medicare part (the Medicare rate of `payPrefs` on the gross
// pay), then a totals row of the shown amounts. Another quarter text lists no paycheck.
PayJournalReport quarterJournalReport(const ListModel& payJnl, const QString& payPrefs,
                                      const QString& quarter, int year);

// The labels the printout sets apart with a blank line after them.
bool isSpacedQuarterlyLabel(const QString& label);

// The printout of the report list `rows` under the company name and the report title, in
// the page's face (Times 12, line height h): from the paper's left and top edges + 36,
// the heading block (company, title, a rule, the column headings), then each row: one
// with an empty first cell a rule, any other a line of its first four cells, the spaced
// labels followed by a blank line, the summary lines' headings (QuarterTotalsLabel) by a
// rule. Each heading ends where its column's figures end. A line at or past the
// printable height less h starts a new page under the heading block again, headed by the
// summary lines' headings once those have been printed. Returns the pages.
int drawQuarterlyReport(PrintedPage& page, double h, const PageFrame& frame, const QString& company,
                        const QString& title, const QVector<QStringList>& rows);
