#include "book/Paycheck.h"

#include "book/ExactAmount.h"
#include "book/Money.h"
#include "book/ShownFigure.h"

namespace {
constexpr QStringView HoursMask = u"#####0.0#";
constexpr QStringView EarningsMask = u"#####0.00";
constexpr QStringView AmountMask = u"###0.00";
constexpr QStringView TotalMask = u"##########0.00";

// Hours and the rates the form was given, as typed, kept to their own decimals.
Money plain(const QString& text) {
    return readTypedAmount(text, 4);
}

Money amount(const QString& text) {
    return readFormattedAmount(text);
}

void rewrite(QString& text, Money value, QStringView mask) {
    if (!text.isEmpty()) text = formatMask(value, mask);
}

// Hours keep every decimal typed: the mask shows them only where it drops none.
void rewriteHours(QString& text) {
    if (!text.isEmpty()) text = shownFigure(text, HoursMask);
}
} // namespace

Paycheck addEarnings(Paycheck p) {
    rewriteHours(p.Regular);
    if (!p.hrRate.isEmpty())
        p.hrEarnings =
            formatMask(ExactAmount(plain(p.hrRate)).timesNumber(plain(p.Regular)).toCents(), EarningsMask);
    rewriteHours(p.Overtime);
    if (!p.otRate.isEmpty())
        p.otEarnings =
            formatMask(ExactAmount(plain(p.otRate)).timesNumber(plain(p.Overtime)).toCents(), EarningsMask);
    p.hrTotal = formatMask(plain(p.Overtime) + plain(p.Regular), HoursMask);
    p.TotalEarnings = formatMask(amount(p.otEarnings) + amount(p.hrEarnings), EarningsMask);

    rewrite(p.Sales, amount(p.Sales), EarningsMask);
    // The rate is a percent of the sales, read as typed; each earning is worked exactly and
    // rounded once to the cent.
    if (!p.cmRate.isEmpty())
        p.Commission =
            formatMask(ExactAmount(amount(p.Sales)).timesPercent(ExactAmount::fromText(p.cmRate)).toCents(),
                       EarningsMask);
    rewrite(p.OtherPay1, amount(p.OtherPay1), AmountMask);
    rewrite(p.OtherPay2, amount(p.OtherPay2), AmountMask);
    rewrite(p.Bonus, amount(p.Bonus), AmountMask);

    const Money total = amount(p.TotalEarnings) + amount(p.Commission) + amount(p.OtherPay1) +
                        amount(p.OtherPay2) + amount(p.Bonus);
    p.TotalPay = formatMask(total, EarningsMask);
    p.TaxablePay = formatMask(total - amount(p.ExemptPay), EarningsMask);
    p.GrossPay = p.TaxablePay;
    return p;
}

Paycheck netCalc(Paycheck p) {
    const Money deductions =
        amount(p.Federal) + amount(p.FICA) + amount(p.State) + amount(p.Benefits) + amount(p.Advances);
    p.Deductions = formatMask(deductions, TotalMask);
    p.NetPay = formatMask(amount(p.GrossPay) - deductions + amount(p.EIC), TotalMask);
    return p;
}

QString amountFieldText(const QString& typed) {
    if (typed.isEmpty()) return typed;
    // Text that is no number stays as typed, for the form to refuse.
    const std::optional<Money> value = typedAmount(typed);
    if (!value) return typed;
    return formatMask(*value, AmountMask);
}

QString rateFieldText(const QString& typed) {
    if (typed.isEmpty()) return typed;
    return shownFigure(typed, AmountMask);
}

bool paycheckInProgress(const Paycheck& p) {
    return amount(p.TotalPay) > Money();
}
