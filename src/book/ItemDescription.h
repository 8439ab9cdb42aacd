#pragma once

#include "book/Money.h"

#include <QString>
#include <QStringView>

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

// The item as a reader of a report takes it: the description, then its quantity and
// unit price in words, "Thermostat (2 at 249.99)"; a text without a quantity unchanged.
QString itemInWords(const QString& text);

// What an item description reads back as: the quantity times the unit price, worked
// exactly and rounded once, half away from zero, to the cent.
Money itemLineAmount(QStringView quantity, QStringView price);
// The unit price an item description carries for a line of `amount` (to the cent) at
// the quantity written as `quantity`, so that the description reads back to the amount:
// to two decimals where they give it back ("10.00" for 20.00 at 2), else to three
// ("9.995" for 19.99 at 2, "3.333" for 10.00 at 3), else to four, the most an amount
// holds. Past a quantity of 100 four decimals may not reach every cent: the nearest
// price is written then. A zero quantity gives "0.00".
QString itemPriceText(Money amount, QStringView quantity);
