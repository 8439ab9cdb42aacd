#pragma once

#include "book/Money.h"

#include <QStringView>
#include <QtGlobal>
#include <optional>

// An amount of dollars held exactly, as a fraction, while a figure is worked out from
// rates, shares and divisions. A tax worked out in steps that are each rounded to the
// ten-thousandth puts a cent wrong on about one figure in a hundred (1,000.98 at 7.65 %
// is 76.57497, which two rounded parts make 76.58), so a figure stays exact through its
// steps and is rounded once, to the cent, where it is shown or stored.
//
// The numerator and the denominator are 128-bit integers kept in lowest terms. A step
// whose result would not fit leaves the amount out of range (isValid() false), and it
// stays so through every further step; toCents() then gives an out-of-range Money.
class ExactAmount;

// The leading number of a reference (a check, invoice, purchase or folio number) cut
// toward zero to a whole number, when that number is above zero and one more is still a
// 64-bit whole number; none otherwise. Exact at every length: a double would give a
// 16-digit number back as its own successor.
std::optional<qint64> referenceNumber(QStringView ref);

class ExactAmount {
  public:
    constexpr ExactAmount() = default;
    // The amount to the ten-thousandth, as Money holds it.
    ExactAmount(Money m); // NOLINT: an exact amount stands wherever an amount does

    // `percent` percent of `amount` (a percent of 6.2 is 6.2 %).
    static ExactAmount percentOf(Money amount, Money percent);
    // The number a text holds, as the program's one number reading finds it ("6.3",
    // "(5.00)", "8.875 %"), kept exactly as written: "3.822" is 3822/1000, never the
    // nearest double nor a figure rounded to the ten-thousandth. No number reads as zero;
    // one with more digits than the exact steps carry is out of range.
    static ExactAmount fromText(QStringView text);

    bool isValid() const { return m_den != 0; }
    bool isZero() const { return isValid() && m_num == 0; }
    bool isNegative() const { return isValid() && m_num < 0; }

    ExactAmount operator-() const;
    ExactAmount operator+(const ExactAmount& o) const;
    ExactAmount operator-(const ExactAmount& o) const { return *this + -o; }
    ExactAmount& operator+=(const ExactAmount& o) { return *this = *this + o; }
    ExactAmount& operator-=(const ExactAmount& o) { return *this = *this - o; }
    ExactAmount times(qint64 n) const;
    // A zero divisor leaves the amount out of range.
    ExactAmount dividedBy(qint64 n) const;
    // Times a number held as Money: a count such as 1.5 exemptions, or a rate kept as a
    // fraction such as 0.0270.
    ExactAmount timesNumber(Money factor) const;
    // `percent` percent of this amount.
    ExactAmount timesPercent(Money percent) const;
    // Times another exact number: a rate read from its text, an hourly figure.
    ExactAmount timesExact(const ExactAmount& factor) const;
    ExactAmount timesPercent(const ExactAmount& percent) const { return timesExact(percent).dividedBy(100); }
    // Divided by another exact number; a zero divisor leaves the amount out of range.
    ExactAmount dividedByExact(const ExactAmount& divisor) const;

    // Zero for a negative amount.
    ExactAmount atLeastZero() const { return isNegative() ? ExactAmount() : *this; }

    // Rounded half away from zero to the cent: the one rounding of a figure.
    Money toCents() const { return rounded(2); }
    // Rounded half away from zero to 0 to 4 decimals: a rate shown to three.
    Money rounded(int decimals) const;
    // Cut toward zero to a whole number; none when out of range or past a 64-bit whole
    // number.
    std::optional<qint64> whole() const;

    // Out-of-range amounts compare equal to each other only, and below every other.
    bool operator==(const ExactAmount& o) const;
    bool operator<(const ExactAmount& o) const;
    bool operator>(const ExactAmount& o) const { return o < *this; }
    bool operator<=(const ExactAmount& o) const { return !(o < *this); }
    bool operator>=(const ExactAmount& o) const { return !(*this < o); }

    // num / den, for the number reading; out of range for a zero denominator.
    static ExactAmount fraction(__int128 num, __int128 den) { return make(num, den); }

  private:
    using Wide = __int128;
    constexpr ExactAmount(Wide num, Wide den) : m_num(num), m_den(den) {}
    // num / den in lowest terms with a positive denominator; out of range for den 0.
    static ExactAmount make(Wide num, Wide den);
    static ExactAmount outOfRange() { return ExactAmount(0, 0); }
    Wide m_num = 0;
    Wide m_den = 1; // 0 marks an amount out of range
};
