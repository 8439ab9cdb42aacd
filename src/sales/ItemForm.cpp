/*
 * Maps lower-cased tags to accessor functions, so a form is found by its tag in any letter case;
 * the accessor runs at each lookup and not at registration.
 */
#include "sales/ItemForm.h"

#include "book/Text.h"

#include <QHash>

namespace {
QHash<QString, std::function<ItemForm*()>>& forms() {
    static QHash<QString, std::function<ItemForm*()>> registry;
    return registry;
}
} // namespace

void registerItemForm(const QString& tag, std::function<ItemForm*()> accessor) {
    forms().insert(tag.toLower(), std::move(accessor));
}

ItemForm* itemForm(const QString& tag) {
    const auto it = forms().constFind(tag.toLower());
    return it != forms().constEnd() && *it ? (*it)() : nullptr;
}

bool pricedItems(const QString& tag) {
    return textEq(tag, u"Invoice") || textEq(tag, u"Purchase");
}
