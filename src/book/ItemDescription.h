#pragma once

#include <QString>

// An item description as the entry windows write it: "description-quantity-price".
// The description itself may hold hyphens ("T-shirt-4-6.25"), so it is read from the
// right: the last two fields are the quantity and the unit price, the rest is the
// description. Without two number fields at its end the whole text is the description.
struct ItemDescription {
    QString description;
    QString quantity; // as written, empty when the text carries none
    QString price;    // as written, empty when the text carries none
    bool hasQuantity() const { return !quantity.isEmpty(); }
};

ItemDescription splitItemDescription(const QString& text);
QString joinItemDescription(const QString& description, const QString& quantity, const QString& price);
