#include "entry/EntryValues.h"

#include "book/Bill.h"
#include "book/Text.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"

#include <QLocale>
#include <cmath>

namespace entry {

Money readTypedAmount(QStringView text, int decimals) {
    const QLocale locale;
    const QString t = text.trimmed().toString();
    bool ok = false;
    locale.toDouble(t, &ok);
    if (!ok) return readAmount(text, decimals);
    // The user's form, read from its digits: a double would round the amount before the
    // cents are taken, and lose the digits of a large one.
    QString plain = t;
    plain.remove(locale.groupSeparator());
    plain.replace(locale.decimalPoint(), QStringLiteral("."));
    plain.replace(locale.negativeSign(), QStringLiteral("-"));
    plain.replace(locale.positiveSign(), QStringLiteral("+"));
    plain.replace(locale.exponential(), QStringLiteral("e"), Qt::CaseInsensitive);
    return readAmount(plain, decimals);
}

bool amountFits(const QString& typed, const QString& fieldName) {
    if (readTypedAmount(typed).isValid()) return true;
    showNotice(QStringLiteral("The %1 is more than the book can hold.").arg(fieldName),
               QStringLiteral("Enter an amount of at most %1.").arg(largestAmountText()));
    return false;
}

bool readsAsTypedAmount(QStringView text) {
    const QString t = text.trimmed().toString();
    bool ok = false;
    QLocale().toDouble(t, &ok);
    if (ok) return true;
    QString plain = t;
    plain.remove(u'$').remove(u',');
    return isNumberText(plain.trimmed());
}

bool quantityAccepted(const QString& typed) {
    if (typed.trimmed().isEmpty()) return true;
    if (readsAsTypedAmount(typed) && readTypedAmount(typed, 4) > Money()) return true;
    // A return is one way in every item dialog: a quantity above zero at a negative price.
    showNotice(QStringLiteral("The quantity must be a number greater than zero."),
               QStringLiteral("Enter an item taken back or credited at a negative price."));
    return false;
}

QString nextCheckNumber(const ListBox* cash) {
    return ::nextCheckNumber(*cash->model());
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
