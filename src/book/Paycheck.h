#pragma once

#include <QString>

// One paycheck as the pay entry form shows it: the text of every field and label the
// user types or reads, each named as the form's control. Until it is posted the form is
// the paycheck's only record, so the computations below work on these texts and read
// each value back from the text as it is shown.
//
// Hours and the rates the form was given are read as plain numbers ("1,5" hours read as
// 1); every amount goes through the one amount reader ("$", grouping commas, "(12.50)"),
// however its field was left, so "1,234.56" counts in full whether or not it has been
// rewritten yet.
struct Paycheck {
    // Header.
    QString PayDate, Ref, PayEnd, Employee, SSN;
    // Earnings page.
    QString Regular, hrRate, hrEarnings, Overtime, otRate, otEarnings, hrTotal, TotalEarnings;
    QString Sales, cmRate, Commission, Other1, OtherPay1, Other2, OtherPay2, Bonus, TotalPay;
    QString ExemptPay, TaxablePay;
    // Deductions page.
    QString GrossPay, Federal, FICA, State, Benefits, Advances, Deductions, EIC, NetPay;

    bool operator==(const Paycheck&) const = default;
};

// The earnings page worked out, in the form's order: hours that are filled rewritten
// "#####0.0#" where that drops no decimal typed (shownFigure); regular and overtime earnings as rate times
// hours (a rate label that is empty leaves its earnings as they are); the total hours and total earnings; the
// sales, other pays and bonus that are filled rewritten "#####0.00" / "###0.00"; the commission as the
// percent `cmRate` of the sales; the total pay of the earnings, commission, other pays and bonus as shown;
// the taxable pay (also GrossPay) the total pay less the pre-tax deductions. Results are written "#####0.00".
Paycheck addEarnings(Paycheck p);

// The total deductions (Federal, FICA, State, Benefits, Advances) and the net pay: the
// taxable pay less the deductions, plus the earned income credit paid with the check.
// Both are written "##########0.00"; a negative net pay keeps its minus.
Paycheck netCalc(Paycheck p);

// The reformat of a typed amount field of the payroll forms ("###0.00"): an empty text
// stays empty; any other reads through the one amount reader; a text that is no number
// stays as typed, for the form to refuse. A reformatted text reformats to itself.
QString amountFieldText(const QString& typed);
// The same for a pay rate, which keeps the decimals typed (shownFigure): "12.5" shows
// "12.50", "12.345" stays "12.345".
QString rateFieldText(const QString& typed);

// A paycheck is in progress, and closing its window would lose work, while its total
// pay is above zero.
bool paycheckInProgress(const Paycheck& p);
