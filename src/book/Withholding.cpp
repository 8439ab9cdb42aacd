#include "book/Withholding.h"

#include "book/FamilyMark.h"

#include "book/Journal.h"
#include "book/PaycheckAdvice.h"
#include "book/PayrollPrefs.h"
#include "book/Text.h"

namespace {

Money atLeastZero(Money m) {
    return m.isNegative() ? Money() : m;
}

QString payrollText(Money m) {
    return formatMask(m, Mask::Payroll);
}

// The first row of the bracket set for a filing status, -1 for a status without one.
// The allowance method has only the single and the married sets; head of household is
// taxed there as single.
int allowanceSet(const QString& status) {
    if (textEq(status, u"M")) return TaxSlot::Married;
    if (textEq(status, u"S") || textEq(status, u"H")) return TaxSlot::Single;
    return -1;
}

int certificateSet(const QString& status, bool twoJobs) {
    if (textEq(status, u"S")) return twoJobs ? TaxSlot::TwoJobsSingle : TaxSlot::Single;
    if (textEq(status, u"M")) return twoJobs ? TaxSlot::TwoJobsMarried : TaxSlot::Married;
    if (textEq(status, u"H")) return twoJobs ? TaxSlot::TwoJobsHeadOfHousehold : TaxSlot::HeadOfHousehold;
    return -1;
}

ExactAmount setTax(const TaxTables& tables, int firstElement, const ExactAmount& wage) {
    return firstElement < 0 ? ExactAmount() : bracketTax(bracketSet(tables, firstElement), wage);
}

Money prefsAmount(const PayrollPrefs& prefs, int n) {
    return readAmount(prefs.field(n));
}

} // namespace

BracketSet bracketSet(const TaxTables& tables, int firstElement) {
    // List row r holds element r + 1.
    const int first = firstElement - 1;
    if (first < 0 || first + 2 >= TaxTables::ListRows) return {};
    const QStringList& lower = tables.rows[std::size_t(first)];
    const QStringList& base = tables.rows[std::size_t(first + 1)];
    const QStringList& percent = tables.rows[std::size_t(first + 2)];
    BracketSet set;
    for (int c = 0; c < TaxTables::Columns; ++c) {
        if (lower.value(c).trimmed().isEmpty()) continue;
        set.append({readAmount(lower.value(c)), readAmount(base.value(c)), readAmount(percent.value(c))});
    }
    return set;
}

ExactAmount bracketTax(const BracketSet& brackets, const ExactAmount& wage) {
    for (qsizetype c = brackets.size() - 1; c >= 0; --c) {
        const Bracket& b = brackets.at(c);
        if (wage > ExactAmount(b.lower))
            return ExactAmount(b.base) + (wage - ExactAmount(b.lower)).timesPercent(b.percent);
    }
    return {};
}

Money yearToDateGross(const QVector<ListRow>& payroll, const QString& employee, const QDate& payDate,
                      const QString& replacedRef) {
    const YearToDate y = replacedRef.isEmpty() ? yearToDate(payroll, employee, payDate)
                                               : earlierPay(payroll, employee, payDate, replacedRef);
    return y.gross;
}

Money ficaWages(Money gross, Money yearToDate, Money base) {
    const Money excess = atLeastZero(gross + yearToDate - base);
    return atLeastZero(gross - excess);
}

QString allowancePerPay(const ExactAmount& annualTax, int paychecks, Money additional) {
    // Held at zero before it is rounded: a tax below half a cent shows nothing.
    const Money amount = (annualTax.dividedBy(paychecks) + additional).atLeastZero().toCents();
    return amount.isZero() ? QString() : payrollText(amount);
}

QString certificatePerPay(const ExactAmount& annualTax, int paychecks, Money dependents, Money additional) {
    const ExactAmount tax =
        (annualTax.dividedBy(paychecks) - ExactAmount(dependents).dividedBy(paychecks)).atLeastZero();
    return payrollText((tax + additional).atLeastZero().toCents());
}

QString ficaWithholding(Money ficaWages, Money gross, const QString& family, const PayrollPrefs& prefs) {
    if (!familyTaxes(family).fica) return {};
    const ExactAmount socialSecurity =
        ExactAmount::percentOf(ficaWages, prefsAmount(prefs, PayrollPrefs::eFICArate));
    const ExactAmount medicare = ExactAmount::percentOf(gross, prefsAmount(prefs, PayrollPrefs::MedRate));
    return payrollText((socialSecurity + medicare).toCents());
}

Withholding computeWithholding(Money gross, const QDate& payDate, const QString& employee,
                               const WithholdingCertificate& certificate, const QString& payPrefs,
                               const QStringList& taxes, const QVector<ListRow>& payroll,
                               const QString& replacedRef) {
    Withholding w;
    // Read as stored: the Tax Tables dialog shows a pay period it does not know as
    // "Weekly", but withholding a week's tax from another period's pay would be wrong.
    const std::optional<int> paychecks = paychecksPerYear(field(taxes.value(0), 1));
    if (!paychecks) {
        // Without it a yearly tax would be withheld from one paycheck.
        w.problem = QStringLiteral("The federal withholding needs the pay frequency of the tax tables.");
        w.problemDetail = QStringLiteral("Choose Weekly, Biweekly, Semimonthly, Monthly or Daily in the "
                                         "Tax Tables (the Tables button of Payroll Preferences).");
        return w;
    }
    const PayrollPrefs prefs = PayrollPrefs::read(payPrefs);
    const TaxTables tables = TaxTables::fromTaxes(taxes);
    const Money wages = ficaWages(gross, yearToDateGross(payroll, employee, payDate, replacedRef),
                                  prefsAmount(prefs, PayrollPrefs::FICAbase));

    // Every step stays exact; the per-pay amount is rounded once, to the cent.
    ExactAmount annualWage = ExactAmount(gross).times(*paychecks);
    if (!certificate.exemptions.isEmpty()) {
        const Money exemptions = readAmount(certificate.exemptions);
        annualWage -= ExactAmount(readAmount(tables.allowance)).timesNumber(exemptions);
        const ExactAmount tax = setTax(tables, allowanceSet(certificate.status), annualWage);
        w.federal = allowancePerPay(tax, *paychecks, certificate.additional);
    } else {
        annualWage += certificate.otherIncome;
        annualWage -= certificate.deductions;
        // Only a ticked box says two jobs: a record stored before the box existed has none.
        const bool twoJobs = textEq(certificate.twoJobs, u"YES");
        if (!twoJobs) {
            // The single deduction serves every status but married.
            const int deduction = textEq(certificate.status, u"M") ? 2 : 1;
            annualWage -= readAmount(field(tables.stdDeduction, deduction));
        }
        const ExactAmount tax = setTax(tables, certificateSet(certificate.status, twoJobs), annualWage);
        w.federal = certificatePerPay(tax, *paychecks, certificate.dependents, certificate.additional);
    }
    w.fica = ficaWithholding(wages, gross, certificate.family, prefs);
    return w;
}
