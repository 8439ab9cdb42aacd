/*
 * Spells an amount as check wording by cutting its whole dollars into three-digit groups that
 * share one helper. A text must first pass as an amount, then takes the same path as a Money
 * value. An empty result is the only sign of refusal.
 */
#include "book/AmountWords.h"

#include <QStringList>

namespace {
const char* const Ones[] = {"",         "one",     "two",     "three",     "four",     "five",    "six",
                            "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
                            "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const char* const Tens[] = {"",      "",      "twenty",  "thirty", "forty",
                            "fifty", "sixty", "seventy", "eighty", "ninety"};

// Words of 1 to 999.
void hundreds(int n, QStringList& words) {
    // Each step strips what it has spelled: 234 gives "two hundred", then "thirty", then "four".
    if (n >= 100) {
        words << QString::fromLatin1(Ones[n / 100]) << QStringLiteral("hundred");
        n %= 100;
    }
    if (n >= 20) {
        words << QString::fromLatin1(Tens[n / 10]);
        n %= 10;
    }
    if (n > 0) words << QString::fromLatin1(Ones[n]);
}
} // namespace

QString amountInWords(Money amount) {
    const Money cents = amount.rounded(2);
    // Tested after rounding, so the limit holds for the figure printed. It also keeps the million
    // group within the three digits that hundreds() can spell.
    if (!cents.isValid() || cents.isNegative() || cents > LargestCheckAmount) return {};
    const qint64 hundredths = cents.units() / (Money::Scale / 100);
    qint64 dollars = hundredths / 100;
    const int rest = int(hundredths % 100);

    QStringList words;
    if (dollars == 0) words << QStringLiteral("zero");
    static const char* const Scales[] = {"million", "thousand", ""};
    qint64 divisor = 1000000;
    for (const char* scale : Scales) {
        const int group = int(dollars / divisor);
        dollars %= divisor;
        divisor /= 1000;
        // An empty group drops its scale word too: 1,000,005 gives "one million five".
        if (group == 0) continue;
        hundreds(group, words);
        if (*scale) words << QString::fromLatin1(scale);
    }
    QString text = words.join(u' ');
    text[0] = text[0].toUpper();
    return text + QStringLiteral(" and %1/100").arg(rest, 2, 10, QLatin1Char('0'));
}

QString spellitout(const QString& amountText) {
    if (!readsAsTypedAmount(amountText)) return {};
    return amountInWords(readFormattedAmount(amountText));
}
