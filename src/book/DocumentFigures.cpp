#include "book/DocumentFigures.h"

#include "book/ExactAmount.h"

Money documentDiscount(Money total, QStringView percentText) {
    return ExactAmount(total).timesPercent(ExactAmount::fromText(percentText)).toCents();
}

Money documentTaxable(Money taxableLines, Money discount, Money total) {
    return taxableLines - shareOf(discount, taxableLines, total);
}

Money documentTax(Money taxable, QStringView rateText) {
    return ExactAmount(taxable).timesPercent(ExactAmount::fromText(rateText)).toCents();
}
