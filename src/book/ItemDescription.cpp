#include "book/ItemDescription.h"

#include "book/Money.h"
#include "book/WideDivision.h"

#include <array>

namespace {
// The quantity field that ends just before the separator at `separator`: its start, or
// -1 when no separator stands before it.
qsizetype quantityStart(QStringView text, qsizetype separator) {
    if (separator <= 0) return -1;
    const qsizetype before = text.lastIndexOf(u'-', separator - 1);
    return before < 0 ? -1 : before + 1;
}

// The parts of an item description as views into its text; without a quantity and a
// price at its end the whole text is the description.
struct ItemParts {
    QStringView description, quantity, price;
};

ItemParts itemParts(QStringView text) {
    ItemParts d{text, {}, {}};
    const qsizetype last = text.lastIndexOf(u'-');
    if (last <= 0) return d;
    const QStringView price = text.mid(last + 1);
    if (price.isEmpty() || !isNumberText(price)) return d;
    auto take = [&](qsizetype start, qsizetype separator, QStringView itemPrice) {
        d.description = text.left(start - 1);
        d.quantity = text.mid(start, separator - start);
        d.price = itemPrice;
    };
    // A return or credit has a negative price, written with its minus sign after the
    // separator: "Widget-2.0--5.00".
    if (text.at(last - 1) == u'-') {
        const qsizetype start = quantityStart(text, last - 1);
        const QStringView quantity = start < 0 ? QStringView() : text.mid(start, last - 1 - start);
        if (!quantity.isEmpty() && isNumberText(quantity)) {
            take(start, last - 1, text.mid(last));
            return d;
        }
    }
    const qsizetype start = quantityStart(text, last);
    if (start < 0) return d;
    const QStringView quantity = text.mid(start, last - start);
    // An item without a quantity keeps its price: "Note--0.00".
    if (quantity.isEmpty() || isNumberText(quantity)) take(start, last, price);
    return d;
}
} // namespace

ItemDescription splitItemDescription(const QString& text) {
    const ItemParts parts = itemParts(text);
    ItemDescription d;
    d.description = parts.description.size() == text.size() ? text : parts.description.toString();
    d.quantity = parts.quantity.toString();
    d.price = parts.price.toString();
    return d;
}

QStringView itemDescriptionOf(QStringView text) {
    return itemParts(text).description;
}

QString joinItemDescription(const QString& description, const QString& quantity, const QString& price) {
    // An item with neither (an imported row, a line typed as a plain amount) is its
    // description alone, so a description that carried none gains no separators.
    if (quantity.isEmpty() && price.isEmpty()) return description;
    return description + u'-' + quantity + u'-' + price;
}

QString itemInWords(const QString& text) {
    const ItemDescription item = splitItemDescription(text);
    if (!item.hasQuantity()) return text;
    // A quantity is written with its decimals ("1.0"); its words need none that are zero.
    QString quantity = item.quantity;
    if (quantity.contains(u'.')) {
        while (quantity.endsWith(u'0'))
            quantity.chop(1);
        if (quantity.endsWith(u'.')) quantity.chop(1);
    }
    return QStringLiteral("%1 (%2 at %3)").arg(item.description, quantity, item.price);
}

namespace {
using Wide = __int128;

Money lineOf(Money quantity, Money price) {
    const Wide units = Wide(quantity.units()) * price.units();
    // units / Scale is the amount in Money units; to the cent is a further 100.
    return Money::fromCents(qint64(divideRounded(units, Wide(Money::Scale) * 100)));
}
} // namespace

Money itemLineAmount(QStringView quantity, QStringView price) {
    return lineOf(readAmount(quantity), readAmount(price));
}

QString itemPriceText(Money amount, QStringView quantity) {
    static const std::array<QStringView, 3> masks{u"####0.00", u"####0.000", u"####0.0000"};
    const Money q = readAmount(quantity);
    if (q.isZero() || !q.isValid() || !amount.isValid()) return formatMask(Money(), masks[0]);
    Wide n = Wide(amount.units()) * Money::Scale;
    Wide d = q.units();
    if (d < 0) {
        n = -n;
        d = -d;
    }
    Money nearest;
    for (std::size_t i = 0; i < masks.size(); ++i) {
        // The price to 2, 3 or 4 decimals, in Money units.
        qint64 step = 1;
        for (std::size_t k = i; k < 2; ++k)
            step *= 10;
        const Money price = Money::fromUnits(qint64(divideRounded(n, d * step)) * step);
        if (lineOf(q, price) == amount) return formatMask(price, masks[i]);
        nearest = price;
    }
    // The price beside the nearest may still give the cent back.
    for (const qint64 beside : {-1, 1}) {
        const Money price = Money::fromUnits(nearest.units() + beside);
        if (lineOf(q, price) == amount) return formatMask(price, masks[2]);
    }
    return formatMask(nearest, masks[2]);
}
