#pragma once

#include <QString>

class Database;

// Keeps the company file's product table PriceList in step with one journal row just
// added: an item description ("product-quantity-price", read from the right as
// everywhere, so the product's own hyphens stay in its name) on journal code "Sales" or
// "Cash" adds its quantity to the product's sold count at that price, on "Purchases" to
// its purchased count at that cost; a product not met at that price or cost gets a new
// record (which the table's key on Description refuses when the product already has
// one). Any other row, or a book without a company file, leaves the table alone. Nothing
// is committed here.
void aProduct(Database& db, const QString& description, const QString& account, const QString& journal);
