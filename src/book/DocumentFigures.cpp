#include "book/DocumentFigures.h"

#include "book/ExactAmount.h"

DocumentFigures documentFigures(Money total, Money taxableLines, QStringView percentText,
                                QStringView rateText) {
    const ExactAmount percent = ExactAmount::fromText(percentText);
    const ExactAmount taxable = ExactAmount(taxableLines) - ExactAmount(taxableLines).timesPercent(percent);
    DocumentFigures f;
    f.discount = ExactAmount(total).timesPercent(percent).toCents();
    f.taxable = taxable.toCents();
    f.tax = taxable.timesPercent(ExactAmount::fromText(rateText)).toCents();
    return f;
}

bool postsPercentOnly(QStringView percentText, Money discount) {
    const ExactAmount percent = ExactAmount::fromText(percentText);
    return discount.isZero() && percent.isValid() && !percent.isZero();
}
