#include "book/Names.h"

#include "book/ItemDescription.h"

QString itemName(const QString& description) {
    // Read from the right: an item's own name may hold hyphens ("T-shirt-2-5.00").
    return splitItemDescription(description).description;
}

QString aDescription(const QString& description, const QString& account) {
    const QString name = accountClass(account) > 3 ? itemName(description) : description;
    // Made at its size at once: an import makes one for every bank line.
    QString entry;
    entry.reserve(name.size() + 1 + account.size());
    return entry.append(name).append(u'\t').append(account);
}
