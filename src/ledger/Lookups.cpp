#include "ledger/Lookups.h"

int accountClass(const QString& account) {
    if (account.isEmpty()) return 0;
    const QChar first = account.at(0);
    return first >= u'0' && first <= u'9' ? first.digitValue() : 0;
}

QString itemName(const QString& description) {
    const qsizetype dash = description.indexOf(u'-');
    return dash < 0 ? description : description.left(dash);
}

QString aDescription(const QString& description, const QString& account) {
    const QString name = accountClass(account) > 3 ? itemName(description) : description;
    return name + u'\t' + account;
}
