#include "book/ShownFigure.h"

#include "book/ExactAmount.h"
#include "book/Money.h"

#include <optional>

QString shownFigure(QStringView typed, QStringView mask) {
    const QString masked = formatMask(readTypedAmount(typed, 4), mask);
    const std::optional<QString> number = typedNumberText(typed);
    if (!number) return typed.trimmed().isEmpty() ? masked : typed.toString();
    if (ExactAmount::fromText(masked) == ExactAmount::fromText(*number)) return masked;
    return *number;
}
