#include "book/InvoiceAccounts.h"

#include "book/Text.h"

#include <QStringList>

namespace {
QString oneField(QString text) {
    for (QChar& c : text)
        if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
    return text;
}
} // namespace

InvoiceAccounts InvoiceAccounts::read(const QString& record) {
    InvoiceAccounts a;
    for (int i = 0; i < AccountCount; ++i) {
        const QString number = field(record, i + 1);
        if (!number.isEmpty()) a.accounts[i] = number;
    }
    a.rate = field(record, 7);
    a.vat = textEq(field(record, 8), u"VATon");
    a.folioDates = textEq(field(record, 9), u"useFolioDates");
    return a;
}

QString InvoiceAccounts::record() const {
    QStringList fields;
    for (const QString& number : accounts)
        fields.append(oneField(number));
    fields.append(oneField(rate));
    fields.append(vat ? QStringLiteral("VATon") : QStringLiteral("VAToff"));
    fields.append(folioDates ? QStringLiteral("useFolioDates") : QStringLiteral("noFolioDates"));
    return fields.join(u'\t');
}
