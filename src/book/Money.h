#pragma once

#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>

// An exact amount: a signed count of ten-thousandths of a dollar. Every amount the
// program sums or compares goes through this type, so a balanced entry compares equal
// no matter how its lines were typed.
class Money {
  public:
    static constexpr qint64 Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(qint64 units) { return Money(units); }
    static constexpr Money fromCents(qint64 cents) { return Money(cents * 100); }
    static constexpr Money fromWhole(qint64 dollars) { return Money(dollars * Scale); }
    // Rounds half away from zero at the fourth decimal.
    static Money fromDouble(double value);

    constexpr qint64 units() const { return m_units; }
    double toDouble() const { return double(m_units) / Scale; }
    constexpr bool isZero() const { return m_units == 0; }
    constexpr bool isNegative() const { return m_units < 0; }
    constexpr Money abs() const { return Money(m_units < 0 ? -m_units : m_units); }

    // Rounded half away from zero to the given number of decimals (0 to 4).
    Money rounded(int decimals = 2) const;
    // value * ratio, rounded half away from zero to the fourth decimal.
    Money times(double ratio) const;
    // value / divisor rounded to cents; a zero divisor gives zero.
    Money dividedBy(double divisor, int decimals = 2) const;

    constexpr Money operator-() const { return Money(-m_units); }
    constexpr Money operator+(Money o) const { return Money(m_units + o.m_units); }
    constexpr Money operator-(Money o) const { return Money(m_units - o.m_units); }
    constexpr Money operator*(qint64 n) const { return Money(m_units * n); }
    Money& operator+=(Money o) {
        m_units += o.m_units;
        return *this;
    }
    Money& operator-=(Money o) {
        m_units -= o.m_units;
        return *this;
    }
    constexpr auto operator<=>(const Money&) const = default;

  private:
    constexpr explicit Money(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

// The masks the program formats amounts with.
namespace Mask {
inline constexpr QStringView Journal = u"###########0.00;-###########0.00";
inline constexpr QStringView Entry = u"######0.00;(######0.00)";
inline constexpr QStringView Statement = u"###,###,###,##0.00;(###,###,###,##0.00)";
inline constexpr QStringView Payroll = u"#########0.00";
inline constexpr QStringView Quantity = u"####0.0#";
} // namespace Mask

// Formats with a mask of up to three sections (positive;negative;zero). '#' is an
// optional digit, '0' a required one, ',' anywhere in the whole part turns on digit
// grouping, '.' is the decimal point, '%' multiplies by 100, '\' quotes the next
// character; everything else is literal. A single section puts "-" before a negative
// value. Rounds half away from zero.
QString formatMask(Money value, QStringView mask);
QString formatMask(double value, QStringView mask);

// The program's one reading of a number typed or stored as text: leading blanks are
// skipped, then an optional sign and the longest leading number (digits, one point,
// an optional exponent) is taken; what follows is ignored; no number reads as 0.
// "(12.50)" reads as -12.50. A leading currency "$" and grouping commas are not part
// of a plain number: "1,234" reads as 1.
Money readAmount(QStringView text);
double readNumber(QStringView text);
// True when the text holds a number and nothing but blanks around it ("(12.50)" too).
bool isNumberText(QStringView text);
// Reads a statement figure that may carry "$", grouping commas or parentheses.
Money readFormattedAmount(QStringView text);

// A journal amount cell: empty for zero, else the journal mask.
QString journalAmount(Money value);
