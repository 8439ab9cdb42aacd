#include "book/ItemDescription.h"

#include "book/Money.h"

ItemDescription splitItemDescription(const QString& text) {
    ItemDescription d;
    d.description = text;
    const qsizetype last = text.lastIndexOf(u'-');
    if (last <= 0) return d;
    const qsizetype before = text.lastIndexOf(u'-', last - 1);
    if (before < 0) return d;
    const QString quantity = text.mid(before + 1, last - before - 1);
    const QString price = text.mid(last + 1);
    // A minus sign is a separator here, so neither field can be empty or signed.
    if (quantity.isEmpty() || price.isEmpty() || !isNumberText(quantity) || !isNumberText(price)) return d;
    d.description = text.left(before);
    d.quantity = quantity;
    d.price = price;
    return d;
}

QString joinItemDescription(const QString& description, const QString& quantity, const QString& price) {
    return description + u'-' + quantity + u'-' + price;
}
