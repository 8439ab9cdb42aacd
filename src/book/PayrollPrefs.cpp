#include "book/PayrollPrefs.h"

#include "book/DateText.h"
#include "book/Money.h"
#include "book/ShownFigure.h"
#include "book/TaxTables.h"
#include "book/Text.h"

#include <utility>

PayrollPrefs PayrollPrefs::read(const QString& record) {
    PayrollPrefs p;
    for (int n = 1; n <= FieldCount; ++n)
        p.setField(n, ::field(record, n));
    if (p.field(eFICArate).isEmpty()) p.setField(eFICArate, p.field(FICArate));
    p.closedThrough = ::field(record, FieldCount + 1);
    return p;
}

QString PayrollPrefs::fieldName(int n) {
    static const char* const names[] = {"overtime pay rate", "sales commission rate",
                                        "FICA tax rate",     "FICA wage base",
                                        "Medicare tax rate", "FUTA tax rate",
                                        "FUTA wage base",    "SUTA tax rate",
                                        "SUTA wage base",    "employer identification number",
                                        "employee FICA rate"};
    return n >= 1 && n <= FieldCount ? QString::fromLatin1(names[n - 1]) : QString();
}

QString PayrollPrefs::record() const {
    QStringList parts;
    for (const QString& f : fields)
        parts.append(f);
    // A book no close inside the calendar year made keeps the eleven fields it always had.
    if (!closedThrough.isEmpty()) parts.append(closedThrough);
    return parts.join(u'\t');
}

QDate payrollClosedThrough(const QString& payPrefs) {
    const QString day = field(payPrefs, PayrollPrefs::FieldCount + 1);
    return day.isEmpty() ? QDate() : parseDate(day);
}

QString withPayrollClosedThrough(const QString& payPrefs, const QDate& day) {
    if (payPrefs.isEmpty()) return payPrefs;
    // The eleven fields stay exactly as they stand; a record of ten (no employee FICA rate)
    // gets its eleventh, empty, only to hold a date after it.
    QStringList parts = payPrefs.split(u'\t');
    if (!day.isValid() && parts.size() <= PayrollPrefs::FieldCount) return payPrefs;
    parts.resize(PayrollPrefs::FieldCount);
    if (day.isValid()) parts.append(shortDate(day));
    return parts.join(u'\t');
}

QString payRateText(const QString& typed) {
    if (typed.isEmpty()) return typed;
    return shownFigure(typed, PayRateMask);
}

QString keptPayRate(const QString& typed) {
    if (typed.trimmed().isEmpty()) return QString();
    const std::optional<QString> plain = typedNumberText(typed);
    if (!plain) return typed;
    // More decimals than a rate keeps: the rate kept is the one its field shows.
    const qsizetype point = plain->indexOf(u'.');
    if (point >= 0 && plain->size() - point - 1 > 4) return formatMask(readTypedAmount(*plain, 4), u"0.####");
    return *plain;
}

namespace {
// A rate or wage base holding text in which the one reader finds no number: stored, it
// would read as 0 and every paycheck would go without that tax.
bool notANumber(const PayrollPrefs& p, int n) {
    return !p.field(n).trimmed().isEmpty() && !typedNumberText(p.field(n));
}
} // namespace

QString missingPreference(const PayrollPrefs& p, const QStringList& taxes, const QString& payExpAccts,
                          const QString& payAccruals) {
    if (!TaxTables::entered(taxes))
        return QStringLiteral("The federal withholding tables need to be entered.");
    if (payExpAccts.isEmpty() || payAccruals.isEmpty())
        return QStringLiteral("The payroll accounts need to be activated.");
    struct Required {
        int field;
        const char* missing;
    };
    const Required required[] = {
        {PayrollPrefs::OTrate, "The overtime pay rate needs to entered."},
        {PayrollPrefs::CommissionRate, "The sales commission rate needs to be entered."},
        {PayrollPrefs::FICArate, "The FICA tax rate needs to be entered."},
        {PayrollPrefs::FICAbase, "The FICA wage base needs to be entered."},
        {PayrollPrefs::MedRate, "The Medicare tax rate needs to be entered."},
        {PayrollPrefs::FUTArate, "The FUTA tax rate needs to entered."},
        {PayrollPrefs::FUTAbase, "The FUTA wage base needs to be entered."},
        {PayrollPrefs::SUTArate, "The SUTA tax rate needs to be entered."},
    };
    for (const auto& [n, missing] : required) {
        if (p.field(n).isEmpty()) return QString::fromUtf8(missing);
        if (notANumber(p, n)) return notAnAmountText(PayrollPrefs::fieldName(n), p.field(n));
    }
    // Without a base no wages would ever be charged the SUTA rate.
    if (readNumber(p.field(PayrollPrefs::SUTArate)) > 0 && p.field(PayrollPrefs::SUTAbase).isEmpty())
        return QStringLiteral("The SUTA wage base needs to be entered.");
    if (notANumber(p, PayrollPrefs::SUTAbase))
        return notAnAmountText(PayrollPrefs::fieldName(PayrollPrefs::SUTAbase),
                               p.field(PayrollPrefs::SUTAbase));
    // May be empty: the employee's FICA is then withheld at the employer's rate.
    if (notANumber(p, PayrollPrefs::eFICArate))
        return notAnAmountText(PayrollPrefs::fieldName(PayrollPrefs::eFICArate),
                               p.field(PayrollPrefs::eFICArate));
    return QString();
}

Money overtimeRate(const ExactAmount& hourlyRate, QStringView factorText) {
    return hourlyRate.timesExact(ExactAmount::fromText(factorText)).toCents();
}
