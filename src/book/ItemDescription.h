#pragma once

#include <QString>

// An item description as the entry windows write it: "description-quantity-price".
// The description itself may hold hyphens ("T-shirt-4.0-6.25"), so it is read from the
// right: the last two fields are the quantity and the unit price, the rest is the
// description. A negative price keeps its minus sign ("Widget-2.0--5.00"); an item may
// have a price without a quantity ("Note--0.00"). Without a price at its end the whole
// text is the description. Joining what a split gives writes the text back unchanged.
struct ItemDescription {
    QString description;
    QString quantity; // as written, empty when the text carries none
    QString price;    // as written, empty when the text carries none
    bool hasQuantity() const { return !quantity.isEmpty(); }
};

ItemDescription splitItemDescription(const QString& text);
// The description alone, read the same way, as a view into `text`: for loops over many
// rows, which need not copy it.
QStringView itemDescriptionOf(QStringView text);
// The description alone when there is neither a quantity nor a price.
QString joinItemDescription(const QString& description, const QString& quantity, const QString& price);
