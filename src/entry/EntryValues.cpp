#include "entry/EntryValues.h"

#include "book/Text.h"
#include "book/Yield.h"
#include "ui/ListBox.h"

#include <QLocale>
#include <cmath>

namespace entry {

Money readTypedAmount(QStringView text) {
    const QString t = text.trimmed().toString();
    bool ok = false;
    const double local = QLocale().toDouble(t, &ok);
    if (ok && std::isfinite(local)) return Money::fromDouble(local);
    return readAmount(text);
}

namespace {
// The reference plus one, cut to a whole number; 0 when the reference is not above 0.
qint64 followingNumber(const QString& ref) {
    const double value = readNumber(ref);
    if (!(value > 0) || !std::isfinite(value)) return 0;
    const double next = std::trunc(value + 1);
    if (next >= 9.2e18) return 0;
    return qint64(next);
}
} // namespace

QString nextCheckNumber(const ListBox* cash) {
    for (int r = cash->rowCount() - 1; r >= 0; --r) {
        if (const qint64 n = followingNumber(cash->cell(r, 2)); n > 0) return QString::number(n);
        yieldToEvents();
    }
    return QString();
}

QString nextReference(const ListBox* journal, const QString& code) {
    for (int r = journal->rowCount() - 1; r >= 0; --r) {
        if (!textEq(journal->cell(r, 6), code)) continue;
        const double next = std::trunc(readNumber(journal->cell(r, 2)) + 1);
        if (next >= 1 && next < 9.2e18) return QString::number(qint64(next));
        return QStringLiteral("1");
    }
    return QStringLiteral("1");
}

Money itemBalance(const ListBox* items) {
    Money sum;
    for (int r = 0; r < items->rowCount(); ++r)
        sum += readAmount(items->cell(r, 2)) - readAmount(items->cell(r, 3));
    return sum;
}

QString balanceText(Money balance) {
    return formatMask(balance, u"#####0.00;(#####0.00)");
}

int accountClassOf(const QString& account) {
    if (account.isEmpty() || !account.at(0).isDigit()) return 0;
    return account.at(0).digitValue();
}

} // namespace entry
