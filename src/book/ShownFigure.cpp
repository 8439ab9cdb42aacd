#include "book/ShownFigure.h"

#include "book/ExactAmount.h"
#include "book/Money.h"

#include <optional>

QString shownFigure(QStringView typed, QStringView mask) {
    const std::optional<QString> number = typedNumberText(typed);
    if (!number) return typed.toString();
    const QString masked = formatMask(readTypedAmount(typed, 4), mask);
    if (ExactAmount::fromText(masked) == ExactAmount::fromText(*number)) return masked;
    return *number;
}
