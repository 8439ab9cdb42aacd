#include "book/FicaSplit.h"

#include "book/ExactAmount.h"

#include <algorithm>

FicaParts splitFica(Money ficaWithheld, Money medicareWages, Money medicareRate) {
    const Money medicare = ExactAmount::percentOf(medicareWages, medicareRate).toCents();
    FicaParts parts;
    if (!medicare.isValid() || !ficaWithheld.isValid()) {
        parts.socialSecurity = parts.medicare = Money::outOfRange();
        return parts;
    }
    parts.medicare = std::clamp(medicare, std::min(Money(), ficaWithheld), std::max(Money(), ficaWithheld));
    parts.socialSecurity = (ficaWithheld - parts.medicare).rounded(2);
    return parts;
}
