/*
 * Handles unpaid bills as tab-separated text: reorders a dragged row into the book's field order,
 * finds that bill in the stored list, and builds the bank row that pays it.
 */
#include "book/Bills.h"

#include "book/Money.h"
#include "book/Text.h"

#include <QRegularExpression>

QString billFromPayload(const QString& payload) {
    // The payload has the memo third and the amount fourth; the book wants the amount third and
    // the memo sixth, so only fields 3 to 6 move.
    const QStringList fields{field(payload, 1), field(payload, 2), field(payload, 4), field(payload, 5),
                             field(payload, 6), field(payload, 3), field(payload, 7)};
    return fields.join(u'\t');
}

int findBill(const QStringList& bills, const QString& bill) {
    for (int i = 1; i < bills.size(); ++i) {
        const QString& b = bills.at(i);
        // Compared as money, so the book's "1,250.00" matches a payload's "1250.00".
        bool same = readFormattedAmount(field(b, 3)) == readFormattedAmount(field(bill, 3));
        for (int f : {1, 2, 4, 5, 6, 7})
            if (same && field(b, f) != field(bill, f)) same = false;
        if (same) return i;
    }
    return -1;
}

JournalLine billCheck(const QString& payload, const QString& ref, const QDateTime& when) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList mailing = field(payload, 7).split(lineBreak);
    JournalLine l;
    l.date = when.date();
    l.moment = when;
    l.description = field(payload, 2);
    l.ref = ref;
    l.account = field(payload, 5);
    l.debit = readFormattedAmount(field(payload, 4));
    l.jnl = QStringLiteral("Bank");
    l.title = field(payload, 6);
    l.memo = field(payload, 3);
    l.street = mailing.value(0);
    l.city = mailing.value(1);
    return l;
}
