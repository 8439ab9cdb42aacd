#pragma once

#include "book/AccountClass.h"

#include <QString>

// The item part of an item description ("name-quantity-price"); a description that
// is no item description is all item.
QString itemName(const QString& description);

// The remembered-name entry of a description on an account: the item part for accounts
// of classes 4 to 9 (income and expenses carry item descriptions), the whole description
// otherwise; then a tab and the account.
QString aDescription(const QString& description, const QString& account);
