#include "purchases/Bills.h"

#include "book/Money.h"
#include "book/Text.h"

QString billFromPayload(const QString& payload) {
    const QStringList fields{field(payload, 1), field(payload, 2), field(payload, 4), field(payload, 5),
                             field(payload, 6), field(payload, 3), field(payload, 7)};
    return fields.join(u'\t');
}

int findBill(const QStringList& bills, const QString& bill) {
    for (int i = 1; i < bills.size(); ++i) {
        const QString& b = bills.at(i);
        bool same = readFormattedAmount(field(b, 3)) == readFormattedAmount(field(bill, 3));
        for (int f : {1, 2, 4, 5, 6, 7})
            if (same && field(b, f) != field(bill, f)) same = false;
        if (same) return i;
    }
    return -1;
}

void billPaid(const QString& bill) {
    Q_UNUSED(bill);
}
