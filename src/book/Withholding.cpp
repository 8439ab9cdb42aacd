#include "book/Withholding.h"

#include "book/Journal.h"
#include "book/PaycheckAdvice.h"
#include "book/Text.h"

namespace {

// `percent` percent of `amount`, exact to the fourth decimal.
Money atPercent(Money amount, Money percent) {
    return amount.mulDiv(percent.units(), Money::Scale * 100);
}

// One part in `paychecks` of a yearly amount, to the fourth decimal.
Money perPaycheck(Money yearly, int paychecks) {
    return yearly.mulDiv(1, paychecks);
}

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

Money setTax(const QStringList& taxes, int firstRow, Money wage) {
    return firstRow < 0 ? Money() : bracketTax(bracketSet(taxes, firstRow), wage);
}

} // namespace

std::optional<int> paychecksPerYear(QStringView frequency) {
    for (const PayFrequency& f : PayFrequencies)
        if (textEq(frequency, f.name)) return f.paychecks;
    return std::nullopt;
}

WithholdingPrefs withholdingPrefs(const QString& payPrefs) {
    WithholdingPrefs p;
    p.employerFica = readAmount(field(payPrefs, 3));
    p.ficaBase = readAmount(field(payPrefs, 4));
    p.medicare = readAmount(field(payPrefs, 5));
    const QString employee = field(payPrefs, 11);
    if (!employee.isEmpty()) p.employeeFica = readAmount(employee);
    return p;
}

TaxTableHeader taxTableHeader(const QStringList& taxes) {
    const QString record = taxes.value(TaxSlot::Header);
    TaxTableHeader h;
    h.payFrequency = field(record, 1);
    h.allowance = readAmount(field(record, 2));
    h.singleDeduction = readAmount(field(record, 3));
    h.marriedDeduction = readAmount(field(record, 4));
    return h;
}

BracketSet bracketSet(const QStringList& taxes, int firstRow) {
    constexpr int Columns = 8;
    const QStringList lower = taxes.value(firstRow).split(u'\t');
    const QStringList base = taxes.value(firstRow + 1).split(u'\t');
    const QStringList percent = taxes.value(firstRow + 2).split(u'\t');
    BracketSet set;
    for (int c = 0; c < Columns && c < lower.size(); ++c) {
        if (lower.at(c).trimmed().isEmpty()) continue;
        set.append({readAmount(lower.at(c)), readAmount(base.value(c)), readAmount(percent.value(c))});
    }
    return set;
}

Money bracketTax(const BracketSet& brackets, Money wage) {
    for (qsizetype c = brackets.size() - 1; c >= 0; --c) {
        const Bracket& b = brackets.at(c);
        if (wage > b.lower) return b.base + atPercent(wage - b.lower, b.percent);
    }
    return {};
}

Money yearToDateGross(const QVector<ListRow>& payroll, const QString& employee, const QDate& payDate,
                      const QString& replacedRef) {
    Money sum;
    if (!payDate.isValid()) return sum;
    for (const ListRow& row : payroll) {
        const QStringList& cells = row.cells;
        if (!paidInYearTo(cells, employee, payDate)) continue;
        if (!replacedRef.isEmpty() && textEq(cells.value(PayCell::Ref), replacedRef)) continue;
        sum += readAmount(cells.value(PayCell::Gross));
    }
    return sum;
}

Money ficaWages(Money gross, Money yearToDate, Money base) {
    const Money excess = atLeastZero(gross + yearToDate - base);
    return atLeastZero(gross - excess);
}

QString allowancePerPay(Money annualTax, int paychecks, Money additional) {
    const Money amount = atLeastZero(perPaycheck(annualTax, paychecks) + additional);
    return amount.isZero() ? QString() : payrollText(amount);
}

QString certificatePerPay(Money annualTax, int paychecks, Money dependents, Money additional) {
    const Money tax = atLeastZero(perPaycheck(annualTax, paychecks) - perPaycheck(dependents, paychecks));
    return payrollText(atLeastZero(tax + additional));
}

QString ficaWithholding(Money ficaWages, Money gross, const QString& family, const WithholdingPrefs& prefs) {
    if (textEq(family, u"18")) return {};
    const Money socialSecurity = atPercent(ficaWages, prefs.employeeFica.value_or(prefs.employerFica));
    return payrollText(socialSecurity + atPercent(gross, prefs.medicare));
}

Withholding computeWithholding(Money gross, const QDate& payDate, const QString& employee,
                               const WithholdingCertificate& certificate, const QString& payPrefs,
                               const QStringList& taxes, const QVector<ListRow>& payroll,
                               const QString& replacedRef) {
    Withholding w;
    const TaxTableHeader header = taxTableHeader(taxes);
    const std::optional<int> paychecks = paychecksPerYear(header.payFrequency);
    if (!paychecks) {
        // Without it a yearly tax would be withheld from one paycheck.
        w.problem = QStringLiteral("The federal withholding needs the pay frequency of the tax tables.");
        w.problemDetail = QStringLiteral("Choose Weekly, Biweekly, Semimonthly, Monthly or Daily in the "
                                         "Tax Tables (the Tables button of Payroll Preferences).");
        return w;
    }
    const WithholdingPrefs prefs = withholdingPrefs(payPrefs);
    const Money wages =
        ficaWages(gross, yearToDateGross(payroll, employee, payDate, replacedRef), prefs.ficaBase);

    Money annualWage = gross * *paychecks;
    if (!certificate.exemptions.isEmpty()) {
        const Money exemptions = readAmount(certificate.exemptions);
        annualWage -= header.allowance.mulDiv(exemptions.units(), Money::Scale);
        const Money tax = setTax(taxes, allowanceSet(certificate.status), annualWage);
        w.federal = allowancePerPay(tax, *paychecks, certificate.additional);
    } else {
        annualWage += certificate.otherIncome;
        annualWage -= certificate.deductions;
        // Only a ticked box says two jobs: a record stored before the box existed has none.
        const bool twoJobs = textEq(certificate.twoJobs, u"YES");
        if (!twoJobs)
            annualWage -= textEq(certificate.status, u"M") ? header.marriedDeduction : header.singleDeduction;
        const Money tax = setTax(taxes, certificateSet(certificate.status, twoJobs), annualWage);
        w.federal = certificatePerPay(tax, *paychecks, certificate.dependents, certificate.additional);
    }
    w.fica = ficaWithholding(wages, gross, certificate.family, prefs);
    return w;
}
