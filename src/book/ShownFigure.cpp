/*
 * Tries the mask first, reads the masked text back as an amount, and drops the mask when the value
 * changed.
 */
#include "book/ShownFigure.h"

#include "book/Money.h"

#include <optional>

QString shownFigure(QStringView typed, QStringView mask, int decimals) {
    const std::optional<Money> kept = typedAmount(typed, decimals);
    if (!kept || !kept->isValid()) return typed.toString();
    const QString masked = formatMask(*kept, mask);
    if (readAmount(masked, 4) == *kept) return masked;
    return formatMask(*kept, u"0.####");
}
