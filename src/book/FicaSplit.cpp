#include "book/FicaSplit.h"

#include "book/WideDivision.h"

#include <algorithm>

namespace {
// `percent` percent of `amount`, rounded once, half away from zero, to the cent: one
// wide division, as a report does it for every paycheck.
Money percentInCents(Money amount, Money percent) {
    using Wide = __int128;
    // units x units of a percent / 10^8 is the amount in cents.
    const Wide q = divideRounded(Wide(amount.units()) * percent.units(), Wide(Money::Scale) * Money::Scale);
    if (q > Money::MaxUnits / 100 || q < -(Money::MaxUnits / 100)) return Money::outOfRange();
    return Money::fromCents(qint64(q));
}
} // namespace

FicaParts splitFica(Money ficaWithheld, Money medicareWages, Money medicareRate) {
    FicaParts parts;
    if (!ficaWithheld.isValid() || !medicareWages.isValid() || !medicareRate.isValid()) {
        parts.socialSecurity = parts.medicare = Money::outOfRange();
        return parts;
    }
    const Money medicare = percentInCents(medicareWages, medicareRate);
    if (!medicare.isValid()) {
        parts.socialSecurity = parts.medicare = medicare;
        return parts;
    }
    parts.medicare = std::clamp(medicare, std::min(Money(), ficaWithheld), std::max(Money(), ficaWithheld));
    parts.socialSecurity = (ficaWithheld - parts.medicare).rounded(2);
    return parts;
}
