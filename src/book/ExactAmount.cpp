/*
 * Holds a figure as a fraction of two 128-bit integers, so a chain of sums, products and quotients
 * loses nothing until rounded() or whole() ends it. The arithmetic checks its operands, multiplies
 * with overflow detection and hands the result to make, which keeps fractions in lowest terms with
 * a positive denominator. A failed step gives the out-of-range value, which later steps pass along
 * until rounded() turns it into Money's own.
 */
#include "book/ExactAmount.h"

#include "book/WideDivision.h"

#include <limits>

namespace {
using Wide = __int128;

Wide absolute(Wide v) {
    return v < 0 ? -v : v;
}

// Euclid's method of repeated remainders. With zero as one argument it gives the other, so make
// reduces 0/10000 to 0/1 and zero has one form.
Wide gcd(Wide a, Wide b) {
    a = absolute(a);
    b = absolute(b);
    while (b != 0) {
        const Wide r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// Returns false on overflow; `out` then holds a wrapped number that must not be used.
bool multiply(Wide a, Wide b, Wide* out) {
    return !__builtin_mul_overflow(a, b, out);
}

// The largest magnitude a numerator or denominator may reach: far beyond any figure of
// the book (its amounts stay below 2^54 ten-thousandths); every product is checked all
// the same.
constexpr Wide Bound = Wide(1) << 100;
} // namespace

// An amount starts as its units over Money::Scale: 12.50 is 125000/10000, which make reduces to
// 25/2.
ExactAmount::ExactAmount(Money m) : m_num(m.units()), m_den(Money::Scale) {
    if (!m.isValid()) {
        *this = outOfRange();
        return;
    }
    *this = make(m_num, m_den);
}

// The sign moves to the numerator because the comparisons rely on positive denominators. The bound
// is tested after reducing, so a large product that cancels down is still accepted.
ExactAmount ExactAmount::make(Wide num, Wide den) {
    if (den == 0) return outOfRange();
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const Wide g = gcd(num, den);
    if (g > 1) {
        num /= g;
        den /= g;
    }
    if (den > Bound || absolute(num) > Bound) return outOfRange();
    return ExactAmount(num, den);
}

ExactAmount ExactAmount::percentOf(Money amount, Money percent) {
    return ExactAmount(amount).timesPercent(percent);
}

ExactAmount ExactAmount::operator-() const {
    return isValid() ? ExactAmount(-m_num, m_den) : *this;
}

// Uses the least common denominator to keep the terms small. For 1/6 + 1/4, g is 2, left is 2 and
// right is 3, giving (2 + 3)/12 = 5/12.
ExactAmount ExactAmount::operator+(const ExactAmount& o) const {
    if (!isValid() || !o.isValid()) return outOfRange();
    const Wide g = gcd(m_den, o.m_den);
    const Wide left = o.m_den / g; // what this denominator is multiplied by
    const Wide right = m_den / g;  // and the other's
    Wide a = 0, b = 0, den = 0, num = 0;
    if (!multiply(m_num, left, &a) || !multiply(o.m_num, right, &b) || !multiply(m_den, left, &den) ||
        __builtin_add_overflow(a, b, &num))
        return outOfRange();
    return make(num, den);
}

ExactAmount ExactAmount::times(qint64 n) const {
    if (!isValid()) return *this;
    Wide num = 0;
    if (!multiply(m_num, n, &num)) return outOfRange();
    return make(num, m_den);
}

// A negative n makes the denominator negative for a moment; make turns the sign over.
ExactAmount ExactAmount::dividedBy(qint64 n) const {
    if (!isValid() || n == 0) return outOfRange();
    Wide den = 0;
    if (!multiply(m_den, n, &den)) return outOfRange();
    return make(m_num, den);
}

ExactAmount ExactAmount::timesNumber(Money factor) const {
    if (!isValid() || !factor.isValid()) return outOfRange();
    Wide num = 0, den = 0;
    if (!multiply(m_num, factor.units(), &num) || !multiply(m_den, Money::Scale, &den)) return outOfRange();
    return make(num, den);
}

// 7.25 percent becomes 72500/10000 and then a hundredth of that, 29/400, with no rounding.
ExactAmount ExactAmount::timesPercent(Money percent) const {
    return timesNumber(percent).dividedBy(100);
}

ExactAmount ExactAmount::timesExact(const ExactAmount& factor) const {
    if (!isValid() || !factor.isValid()) return outOfRange();
    Wide num = 0, den = 0;
    if (!multiply(m_num, factor.m_num, &num) || !multiply(m_den, factor.m_den, &den)) return outOfRange();
    return make(num, den);
}

ExactAmount ExactAmount::dividedByExact(const ExactAmount& divisor) const {
    if (!isValid() || !divisor.isValid() || divisor.m_num == 0) return outOfRange();
    Wide num = 0, den = 0;
    if (!multiply(m_num, divisor.m_den, &num) || !multiply(m_den, divisor.m_num, &den)) return outOfRange();
    return make(num, den);
}

// Counts in steps of the last decimal kept. For 1/3 at two decimals, scale and step are both 100,
// q is 33 and the result is 3300 units, or 0.33. Decimals above four act as four, and negative
// ones as zero.
Money ExactAmount::rounded(int decimals) const {
    if (!isValid()) return Money::outOfRange();
    Wide scale = 1;
    for (int i = 0; i < decimals && i < 4; ++i)
        scale *= 10;
    const Wide step = Money::Scale / scale;
    Wide n = 0;
    if (!multiply(m_num, scale, &n)) return Money::outOfRange();
    const Wide q = divideRounded(n, m_den);
    // Comparing with MaxUnits / step keeps q * step within Money's range before it is narrowed to
    // 64 bits.
    if (q > Money::MaxUnits / step || q < -(Money::MaxUnits / step)) return Money::outOfRange();
    return Money::fromUnits(qint64(q * step));
}

std::optional<qint64> ExactAmount::whole() const {
    if (!isValid()) return std::nullopt;
    // Division of integers cuts toward zero.
    const Wide q = m_num / m_den;
    if (q > std::numeric_limits<qint64>::max() || q < std::numeric_limits<qint64>::min()) return std::nullopt;
    return qint64(q);
}

std::optional<qint64> referenceNumber(QStringView ref) {
    // Most references are a plain run of digits, read without building an exact number.
    qsizetype digits = 0;
    while (digits < ref.size() && ref[digits] >= u'0' && ref[digits] <= u'9')
        ++digits;
    const QChar after = digits < ref.size() ? ref[digits] : QChar();
    // Eighteen digits always fit in a qint64. Text after the digits is ignored, so "1042-A" gives
    // 1042, but a point or an "e" may continue the number and goes to the exact reading below.
    if (digits > 0 && digits <= 18 && after != u'.' && after != u'e' && after != u'E') {
        qint64 n = 0;
        for (qsizetype i = 0; i < digits; ++i)
            n = n * 10 + (ref[i].unicode() - u'0');
        if (n > 0) return n;
        return std::nullopt;
    }
    const ExactAmount value = ExactAmount::fromText(ref);
    if (!(value > ExactAmount())) return std::nullopt;
    const std::optional<qint64> whole = value.whole();
    // Refusing the largest qint64 means a returned number can be raised by one without overflow.
    if (!whole || *whole == std::numeric_limits<qint64>::max()) return std::nullopt;
    return whole;
}

bool ExactAmount::operator==(const ExactAmount& o) const {
    // Both in lowest terms with positive denominators: equal values have equal terms.
    return m_num == o.m_num && m_den == o.m_den;
}

// An out-of-range value sorts below the valid ones, and two of them are not less than each other,
// which keeps sorting consistent.
bool ExactAmount::operator<(const ExactAmount& o) const {
    if (!isValid() || !o.isValid()) return !isValid() && o.isValid();
    Wide a = 0, b = 0;
    if (multiply(m_num, o.m_den, &a) && multiply(o.m_num, m_den, &b)) return a < b;
    // Terms may reach 2^100, so a cross product can overflow 128 bits; the order is then decided
    // approximately, by floating-point quotients.
    return static_cast<long double>(m_num) / static_cast<long double>(m_den) <
           static_cast<long double>(o.m_num) / static_cast<long double>(o.m_den);
}
