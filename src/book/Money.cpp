#include "book/Money.h"
#include "book/ExactAmount.h"
#include "book/WideDivision.h"

#include <array>

#include <QList>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

qint64 pow10(int n) {
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Divides rounding half away from zero.
qint64 divRound(qint64 num, qint64 den) {
    const qint64 q = num / den;
    const qint64 r = num % den;
    if (2 * (r < 0 ? -r : r) >= den) return num < 0 ? q - 1 : q + 1;
    return q;
}

// A number as an exact decimal: sign, integer digits, fraction digits.
struct Decimal {
    bool negative = false;
    QString whole;    // without leading zeros; empty for zero
    QString fraction; // exactly the requested number of digits
};

Decimal decimalFromUnits(qint64 units, int scaleDigits, int decimals) {
    // units carry scaleDigits decimals; round to `decimals`.
    Decimal d;
    qint64 v = units;
    if (decimals < scaleDigits) {
        v = divRound(units, pow10(scaleDigits - decimals));
        scaleDigits = decimals;
    }
    d.negative = v < 0;
    const quint64 a = v < 0 ? quint64(-(v + 1)) + 1 : quint64(v);
    const quint64 p = quint64(pow10(scaleDigits));
    const quint64 whole = a / p;
    const quint64 frac = a % p;
    d.whole = whole == 0 ? QString() : QString::number(whole);
    d.fraction = scaleDigits > 0 ? QString::number(frac).rightJustified(scaleDigits, u'0') : QString();
    while (d.fraction.size() < decimals)
        d.fraction.append(u'0');
    if (a == 0 || (whole == 0 && frac == 0)) d.negative = false;
    return d;
}

Decimal decimalFromDouble(double value, int decimals) {
    Decimal d;
    if (!std::isfinite(value)) value = 0;
    d.negative = value < 0;
    double a = std::fabs(value);
    // Nudge by a few ulps so that 2.675 stored as 2.67499999... still rounds up, as
    // the user wrote it.
    const double scaled = a * std::pow(10.0, decimals);
    double r = std::floor(scaled + 0.5 + scaled * 4 * std::numeric_limits<double>::epsilon());
    QString digits = QString::number(r, 'f', 0);
    if (digits == u"0") {
        d.negative = false;
        digits.clear();
    }
    if (decimals > 0) {
        digits = digits.rightJustified(decimals, u'0');
        d.fraction = digits.right(decimals);
        d.whole = digits.left(digits.size() - decimals);
    } else {
        d.whole = digits;
    }
    while (d.whole.startsWith(u'0'))
        d.whole.remove(0, 1);
    return d;
}

struct Section {
    QString prefix, suffix;
    int minWhole = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
    bool percent = false;
};

Section parseSection(QStringView s) {
    Section sec;
    // Split into literal prefix, placeholder body, literal suffix. Quoted characters
    // are literals wherever they stand.
    enum { Prefix, Body, Suffix } where = Prefix;
    bool afterPoint = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'\\' && i + 1 < s.size()) {
            (where == Prefix ? sec.prefix : sec.suffix).append(s[++i]);
            if (where == Body) where = Suffix;
            continue;
        }
        const bool placeholder = c == u'#' || c == u'0' || c == u'.' || c == u',';
        if (placeholder && where != Suffix) {
            where = Body;
            if (c == u'.') {
                afterPoint = true;
            } else if (c == u',') {
                if (!afterPoint) sec.grouping = true;
            } else if (afterPoint) {
                ++sec.maxDecimals;
                if (c == u'0') sec.minDecimals = sec.maxDecimals;
            } else if (c == u'0') {
                ++sec.minWhole;
            }
            continue;
        }
        if (c == u'%') sec.percent = true;
        if (where == Prefix)
            sec.prefix.append(c);
        else {
            where = Suffix;
            sec.suffix.append(c);
        }
    }
    return sec;
}

QString render(const Decimal& d, const Section& sec) {
    QString whole = d.whole;
    while (whole.size() < sec.minWhole)
        whole.prepend(u'0');
    if (sec.grouping && whole.size() > 3) {
        QString g;
        const qsizetype n = whole.size();
        for (qsizetype i = 0; i < n; ++i) {
            g.append(whole[i]);
            const qsizetype left = n - 1 - i;
            if (left > 0 && left % 3 == 0) g.append(u',');
        }
        whole = g;
    }
    QString frac = d.fraction;
    while (frac.size() > sec.minDecimals && frac.endsWith(u'0'))
        frac.chop(1);
    QString out = sec.prefix + whole;
    if (!frac.isEmpty()) out += u'.' + frac;
    return out + sec.suffix;
}

template <typename MakeDecimal>
QString formatWith(bool negative, bool zero, QStringView mask, MakeDecimal make) {
    QList<QStringView> sections;
    qsizetype start = 0;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (mask[i] == u'\\') {
            ++i;
            continue;
        }
        if (mask[i] == u';') {
            sections.append(mask.mid(start, i - start));
            start = i + 1;
        }
    }
    sections.append(mask.mid(start));

    // A value that rounds to zero under the mask shows as zero, never "-0.00".
    {
        const Decimal probe = make(parseSection(sections[0]));
        const bool allZero =
            probe.whole.isEmpty() &&
            std::all_of(probe.fraction.cbegin(), probe.fraction.cend(), [](QChar c) { return c == u'0'; });
        if (allZero) {
            negative = false;
            zero = true;
        }
    }
    QStringView chosen = sections[0];
    bool explicitNegative = false;
    if (zero && sections.size() >= 3) {
        chosen = sections[2];
    } else if (negative && sections.size() >= 2) {
        chosen = sections[1];
        explicitNegative = true;
    }
    const Section sec = parseSection(chosen);
    Decimal d = make(sec);
    const bool showsNegative = d.negative;
    QString out = render(d, sec);
    if (showsNegative && !explicitNegative) out.prepend(u'-');
    return out;
}

struct Scan {
    bool ok = false;
    bool negative = false;
    // All digits, whole then fraction; kept in place, as numbers are read by the million.
    QVarLengthArray<QChar, 32> digits;
    int fractionDigits = 0;
    int exponent = 0;
    qsizetype end = 0;
};

// The longest leading number of the text.
Scan scanNumber(QStringView t) {
    Scan s;
    qsizetype i = 0;
    while (i < t.size() && t[i].isSpace())
        ++i;
    bool paren = false;
    if (i < t.size() && t[i] == u'(') {
        paren = true;
        ++i;
        while (i < t.size() && t[i].isSpace())
            ++i;
    }
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        s.negative = t[i] == u'-';
        ++i;
    }
    bool any = false;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
        s.digits.append(t[i++]);
        any = true;
    }
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
            s.digits.append(t[i++]);
            ++s.fractionDigits;
            any = true;
        }
    }
    if (!any) return s;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        qsizetype j = i + 1;
        bool eneg = false;
        if (j < t.size() && (t[j] == u'-' || t[j] == u'+')) eneg = t[j++] == u'-';
        int e = 0;
        bool edigits = false;
        while (j < t.size() && t[j].isDigit() && t[j].unicode() < 128) {
            if (e < 1000) e = e * 10 + t[j].digitValue();
            ++j;
            edigits = true;
        }
        if (edigits) {
            s.exponent = eneg ? -e : e;
            i = j;
        }
    }
    if (paren) {
        // "(5" is a typing slip, not five: without its closing parenthesis there is no number.
        qsizetype j = i;
        while (j < t.size() && t[j].isSpace())
            ++j;
        if (j >= t.size() || t[j] != u')') return s;
        s.negative = !s.negative;
        i = j + 1;
    }
    s.ok = true;
    s.end = i;
    return s;
}

enum class ScanResult { Ok, OutOfRange };

// The scanned number in units of 10^-decimals, rounded once, half away from zero, from
// its digits as written; out of range when its size passes `limit`. Never overflows,
// whatever the number of digits or the exponent.
ScanResult scaledFromScan(const Scan& s, int decimals, qint64 limit, qint64* value) {
    *value = 0;
    qsizetype first = 0;
    while (first < s.digits.size() && s.digits[first] == u'0')
        ++first;
    const qsizetype significant = s.digits.size() - first;
    if (significant == 0) return ScanResult::Ok; // zero, whatever its exponent
    // limit has at most 16 digits, so more kept digits than that are beyond it.
    constexpr qsizetype MaxDigits = 16;
    const qint64 shift = qint64(s.exponent) - s.fractionDigits + decimals;
    qint64 magnitude = 0;
    if (shift >= 0) {
        if (significant + shift > MaxDigits) return ScanResult::OutOfRange;
        for (qsizetype i = first; i < s.digits.size(); ++i)
            magnitude = magnitude * 10 + s.digits[i].digitValue();
        for (qint64 k = 0; k < shift; ++k)
            magnitude *= 10;
    } else {
        const qint64 drop = -shift;
        if (drop > significant) return ScanResult::Ok; // below half the last place
        const qsizetype kept = significant - qsizetype(drop);
        if (kept > MaxDigits) return ScanResult::OutOfRange;
        for (qsizetype i = first; i < first + kept; ++i)
            magnitude = magnitude * 10 + s.digits[i].digitValue();
        if (s.digits[first + kept].digitValue() >= 5) ++magnitude;
    }
    if (magnitude > limit) return ScanResult::OutOfRange;
    *value = s.negative ? -magnitude : magnitude;
    return ScanResult::Ok;
}

// The scanned number as Money rounded to `decimals` (0 to 4); out of range past the book's.
Money moneyFromScan(const Scan& s, int decimals) {
    if (!s.ok) return {};
    decimals = std::clamp(decimals, 0, 4);
    const qint64 step = pow10(4 - decimals);
    qint64 value = 0;
    if (scaledFromScan(s, decimals, Money::MaxUnits / step, &value) != ScanResult::Ok)
        return Money::outOfRange();
    return Money::fromUnits(value * step);
}

} // namespace

Money Money::fromDouble(double value) {
    const double scaled = value * Scale;
    const double r = scaled < 0 ? -std::floor(-scaled + 0.5 + 1e-9) : std::floor(scaled + 0.5 + 1e-9);
    // Also false for a value that is no number, so nothing out of range reaches the cast.
    if (!(std::fabs(r) <= double(MaxUnits))) return outOfRange();
    return fromUnits(qint64(r));
}

double Money::toDouble() const {
    return isValid() ? double(m_units) / Scale : std::numeric_limits<double>::quiet_NaN();
}

Money Money::rounded(int decimals) const {
    if (decimals >= 4 || !isValid()) return *this;
    const qint64 p = pow10(4 - decimals);
    return fromUnits(divRound(m_units, p) * p);
}

Money Money::dividedBy(qint64 divisor, int decimals) const {
    if (!isValid()) return *this;
    if (divisor == 0) return {};
    const qint64 step = pow10(4 - std::clamp(decimals, 0, 4));
    // One division of the exact quotient, in steps of the last decimal kept.
    return fromUnits(qint64(divideRounded(__int128(m_units), __int128(divisor) * step)) * step);
}

Money Money::mulDiv(qint64 numerator, qint64 denominator) const {
    if (!isValid() || denominator == 0) return outOfRange();
    using Wide = __int128;
    const Wide q = divideRounded(Wide(m_units) * numerator, denominator);
    if (q < -MaxUnits || q > MaxUnits) return outOfRange();
    return Money(qint64(q));
}

Money shareOf(Money amount, Money part, Money whole) {
    if (!amount.isValid() || !part.isValid() || !whole.isValid()) return Money::outOfRange();
    if (whole.isZero()) return {};
    using Wide = __int128;
    // amount * part / whole in units, then to the cent: one division, one rounding.
    const Wide q = divideRounded(Wide(amount.units()) * part.units(), Wide(whole.units()) * 100);
    if (q > Money::MaxUnits / 100 || q < -Money::MaxUnits / 100) return Money::outOfRange();
    return Money::fromCents(qint64(q));
}

QString formatMask(Money value, QStringView mask) {
    if (!value.isValid()) return OutOfRangeText.toString();
    return formatWith(value.isNegative(), value.isZero(), mask, [&](const Section& sec) {
        qint64 units = value.units();
        if (sec.percent) units *= 100;
        if (sec.maxDecimals <= 4) return decimalFromUnits(units, 4, sec.maxDecimals);
        Decimal d = decimalFromUnits(units, 4, 4);
        while (d.fraction.size() < sec.maxDecimals)
            d.fraction.append(u'0');
        return d;
    });
}

QString formatMask(double value, QStringView mask) {
    if (!std::isfinite(value)) value = 0;
    return formatWith(value < 0, value == 0, mask, [&](const Section& sec) {
        return decimalFromDouble(sec.percent ? value * 100 : value, sec.maxDecimals);
    });
}

QString countFigure(qint64 count) {
    return formatMask(double(count), Mask::Count);
}

namespace {
// The form nearly every stored or listed amount has ("1234.50", "-20", ".5"), read
// directly; false for anything else, which the general reading takes.
bool plainDecimal(QStringView text, int decimals, Money* value) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    const bool negative = n > 0 && text[0] == u'-';
    if (negative) ++i;
    qint64 whole = 0;
    int digits = 0;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i, ++digits) {
        if (digits >= 14) return false;
        whole = whole * 10 + (text[i].unicode() - u'0');
    }
    qint64 fraction = 0;
    int places = 0;
    if (i < n && text[i] == u'.') {
        for (++i; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i, ++places) {
            if (places >= 4) return false;
            fraction = fraction * 10 + (text[i].unicode() - u'0');
        }
    }
    if (i != n || (digits == 0 && places == 0)) return false;
    if (places > decimals) return false; // rounding is the general reading's
    for (int p = places; p < 4; ++p)
        fraction *= 10;
    // Fourteen digits at most: whole * Scale stays within 64 bits before the range check.
    const qint64 units = whole * Money::Scale + fraction;
    *value = Money::fromUnits(negative ? -units : units);
    return true;
}
} // namespace

Money readAmount(QStringView text, int decimals) {
    if (text.isEmpty()) return {};
    Money plain;
    if (plainDecimal(text, decimals, &plain)) return plain;
    return moneyFromScan(scanNumber(text), decimals);
}

AmountCheck checkAmount(QStringView text, int decimals) {
    AmountCheck check;
    if (text.trimmed().isEmpty()) return check;
    if (plainDecimal(text, decimals, &check.value)) {
        if (!check.value.isValid()) check.problem = AmountProblem::OutOfRange;
        return check;
    }
    const Scan s = scanNumber(text);
    bool whole = s.ok;
    for (qsizetype i = s.end; whole && i < text.size(); ++i)
        whole = text[i].isSpace();
    if (!whole) {
        check.problem = AmountProblem::NotANumber;
        return check;
    }
    check.value = moneyFromScan(s, decimals);
    if (!check.value.isValid()) check.problem = AmountProblem::OutOfRange;
    return check;
}

QString largestAmountText() {
    return formatMask(Money::fromUnits(Money::MaxUnits), Mask::Statement);
}

double readNumber(QStringView text) {
    const Scan s = scanNumber(text);
    if (!s.ok) return 0;
    if (s.exponent == 0 && s.digits.size() <= 15 && s.fractionDigits <= 15) {
        // Both parts are exact in a double, and one division rounds correctly: the same
        // value the text conversion gives, without building a text.
        static constexpr std::array<double, 16> tens{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        qint64 whole = 0;
        for (QChar c : s.digits)
            whole = whole * 10 + (c.unicode() - u'0');
        const double v = double(whole) / tens[std::size_t(s.fractionDigits)];
        return s.negative ? -v : v;
    }
    QString literal(s.digits.constData(), s.digits.size());
    if (s.fractionDigits > 0) literal.insert(literal.size() - s.fractionDigits, u'.');
    literal += u'e' + QString::number(s.exponent);
    const double v = literal.toDouble();
    return s.negative ? -v : v;
}

ExactAmount ExactAmount::fromText(QStringView text) {
    const Scan s = scanNumber(text);
    if (!s.ok) return {};
    qsizetype first = 0;
    while (first < s.digits.size() && s.digits[first] == u'0')
        ++first;
    if (first == s.digits.size()) return {};
    // Twenty-eight digits, and as many powers of ten, stay below the exact steps' bound.
    constexpr qint64 MaxDigits = 28;
    const qint64 shift = qint64(s.exponent) - s.fractionDigits;
    const qsizetype significant = s.digits.size() - first;
    if (significant + std::max<qint64>(shift, 0) > MaxDigits || -shift > MaxDigits) return fraction(0, 0);
    __int128 num = 0;
    for (qsizetype i = first; i < s.digits.size(); ++i)
        num = num * 10 + s.digits[i].digitValue();
    __int128 den = 1;
    for (qint64 k = 0; k < shift; ++k)
        num *= 10;
    for (qint64 k = 0; k < -shift; ++k)
        den *= 10;
    return fraction(s.negative ? -num : num, den);
}

bool isNumberText(QStringView text) {
    const Scan s = scanNumber(text);
    if (!s.ok) return false;
    for (qsizetype i = s.end; i < text.size(); ++i)
        if (!text[i].isSpace()) return false;
    return true;
}

namespace {
bool asciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The whole typed text as the plain number it stands for ("($1,234.50)" as "-1234.50"),
// or none when it is blank or not one number in the US form.
std::optional<QString> usNumberText(QStringView t) {
    qsizetype i = 0;
    const qsizetype n = t.size();
    auto blanks = [&] {
        while (i < n && t[i].isSpace())
            ++i;
    };
    bool dollar = false;
    auto takeDollar = [&] {
        if (dollar || i >= n || t[i] != u'$') return;
        dollar = true;
        ++i;
        blanks();
    };
    blanks();
    takeDollar();
    bool negative = false;
    bool paren = false;
    if (i < n && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i++] == u'-';
    } else if (i < n && t[i] == u'(') {
        paren = negative = true;
        ++i;
        blanks();
    }
    takeDollar();
    QString plain;
    plain.reserve(n + 1);
    if (negative) plain.append(u'-');
    // The whole part: plain digits, or groups of three after a first of one to three.
    qsizetype group = 0;
    bool grouped = false;
    int wholeDigits = 0;
    for (; i < n; ++i) {
        if (asciiDigit(t[i])) {
            plain.append(t[i]);
            ++group;
            ++wholeDigits;
            if (grouped && group > 3) return std::nullopt;
        } else if (t[i] == u',') {
            if (group == 0 || group > 3 || (grouped && group != 3)) return std::nullopt;
            // A first group starts with a figure other than zero: "0,500" and "01,000"
            // are no way of writing a number, and a slip for "0.500" must not read as 500.
            if (!grouped && t[i - group] == u'0') return std::nullopt;
            grouped = true;
            group = 0;
        } else {
            break;
        }
    }
    if (grouped && group != 3) return std::nullopt;
    int fractionDigits = 0;
    if (i < n && t[i] == u'.') {
        plain.append(u'.');
        for (++i; i < n && asciiDigit(t[i]); ++i, ++fractionDigits)
            plain.append(t[i]);
    }
    if (wholeDigits == 0 && fractionDigits == 0) return std::nullopt;
    blanks();
    if (paren) {
        if (i >= n || t[i] != u')') return std::nullopt;
        ++i;
        blanks();
    }
    if (i != n) return std::nullopt;
    return plain;
}
} // namespace

std::optional<Money> typedAmount(QStringView text, int decimals) {
    if (text.trimmed().isEmpty()) return Money();
    const std::optional<QString> plain = usNumberText(text);
    if (!plain) return std::nullopt;
    return readAmount(*plain, decimals);
}

Money readTypedAmount(QStringView text, int decimals) {
    return typedAmount(text, decimals).value_or(Money());
}

bool readsAsTypedAmount(QStringView text) {
    return usNumberText(text).has_value();
}

AmountCheck checkTypedAmount(QStringView text, int decimals) {
    AmountCheck check;
    const std::optional<Money> value = typedAmount(text, decimals);
    if (!value) {
        check.problem = AmountProblem::NotANumber;
        return check;
    }
    check.value = *value;
    if (!value->isValid()) check.problem = AmountProblem::OutOfRange;
    return check;
}

std::optional<QString> plainAmountText(QStringView typed) {
    if (typed.trimmed().isEmpty()) return typed.toString();
    const std::optional<QString> plain = usNumberText(typed);
    if (!plain) return std::nullopt;
    // What the plain reading already reads alike is kept as written, blanks and all.
    if (isNumberText(typed)) return typed.toString();
    return plain;
}

QString keptAmountText(QStringView typed) {
    return plainAmountText(typed).value_or(typed.toString());
}

std::optional<QString> typedNumberText(QStringView typed) {
    return usNumberText(typed);
}

QString notAnAmountText(const QString& fieldName, QStringView typed) {
    return QStringLiteral("The %1 \"%2\" is not an amount.").arg(fieldName, typed.toString());
}

QString howFiguresAreWritten() {
    return QStringLiteral("Type one number, with a point before its decimals and commas only between "
                          "groups of three digits, such as 1,234.50, 1.5, $5 or (12.50).");
}

Money readFormattedAmount(QStringView text) {
    return readTypedAmount(text, 4);
}

namespace {
// Writes the journal text of `cents` (not zero) so that it ends at `end`; returns where
// it begins.
char16_t* writeJournalCents(qint64 cents, char16_t* end) {
    const quint64 magnitude = cents < 0 ? 0 - quint64(cents) : quint64(cents);
    char16_t* at = end;
    quint64 rest = magnitude;
    for (int place = 0; place < 3 || rest > 0; ++place) {
        if (place == 2) *--at = u'.';
        *--at = char16_t(u'0' + rest % 10);
        rest /= 10;
    }
    if (cents < 0) *--at = u'-';
    return at;
}
} // namespace

QString journalAmount(Money value) {
    if (!value.isValid()) return OutOfRangeText.toString();
    // The journal mask spelt out (no grouping, two decimals, a leading minus): loading
    // and sorting a large book formats every amount cell. The value is rounded to the
    // cent once, here; what rounds to zero is an empty cell.
    const qint64 cents = value.rounded(2).units() / 100;
    if (cents == 0) return QString();
    // Written from the right into a buffer, so the text is made once at its own size: a
    // long report holds one such text per amount.
    char16_t digits[24];
    const char16_t* at = writeJournalCents(cents, std::end(digits));
    return QString(reinterpret_cast<const QChar*>(at), std::end(digits) - at);
}

QStringView journalAmountView(Money value, char16_t (&buffer)[32]) {
    if (!value.isValid()) return OutOfRangeText;
    const qint64 cents = value.rounded(2).units() / 100;
    if (cents == 0) return {};
    const char16_t* at = writeJournalCents(cents, std::end(buffer));
    return QStringView(at, std::end(buffer) - at);
}
