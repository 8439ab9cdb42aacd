#pragma once

#include <QString>
#include <QStringView>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>

// An exact amount: a signed count of ten-thousandths of a dollar. Every amount the
// program sums or compares goes through this type, so a balanced entry compares equal
// no matter how its lines were typed.
//
// The book holds amounts up to 999,999,999,999.99 either way: twelve whole digits, the
// widest the journal and statement masks show, and no more than a double in the company
// file keeps to the cent. Arithmetic is checked: a result outside that range is an
// out-of-range amount (isValid() false), never a wrapped or clamped one, and stays out
// of range through any further sum, so a caller that posts checks once at the end.
class Money {
  public:
    static constexpr qint64 Scale = 10000;
    static constexpr qint64 MaxUnits = 9'999'999'999'999'900; // 999,999,999,999.99

    constexpr Money() = default;
    static constexpr Money fromUnits(qint64 units) {
        return units >= -MaxUnits && units <= MaxUnits ? Money(units) : outOfRange();
    }
    static constexpr Money fromCents(qint64 cents) {
        return cents >= -MaxUnits / 100 && cents <= MaxUnits / 100 ? Money(cents * 100) : outOfRange();
    }
    static constexpr Money fromWhole(qint64 dollars) {
        return dollars >= -MaxUnits / Scale && dollars <= MaxUnits / Scale ? Money(dollars * Scale)
                                                                           : outOfRange();
    }
    static constexpr Money outOfRange() { return Money(OutOfRangeUnits); }
    // Rounds half away from zero at the fourth decimal; a value beyond the range, or no
    // number at all, is out of range.
    static Money fromDouble(double value);

    // False for an amount that left the book's range.
    constexpr bool isValid() const { return m_units != OutOfRangeUnits; }
    constexpr qint64 units() const { return m_units; }
    double toDouble() const;
    constexpr bool isZero() const { return m_units == 0; }
    constexpr bool isNegative() const { return m_units < 0 && isValid(); }
    constexpr Money abs() const { return isNegative() ? Money(-m_units) : *this; }

    // Rounded half away from zero to the given number of decimals (0 to 4).
    Money rounded(int decimals = 2) const;
    // value / divisor worked exactly and rounded once, half away from zero, to the given
    // number of decimals (0 to 4); a zero divisor gives zero.
    Money dividedBy(qint64 divisor, int decimals = 2) const;
    // No amount is ever multiplied or divided by a double: a ratio held in a double puts
    // a cent wrong on about one figure in a hundred. A rate is an ExactAmount.
    Money dividedBy(std::floating_point auto, int = 2) const = delete;
    Money operator*(std::floating_point auto) const = delete;
    // value * numerator / denominator worked exactly, then rounded half away from zero at
    // the fourth decimal; a zero denominator, or a result beyond the range, is out of
    // range.
    Money mulDiv(qint64 numerator, qint64 denominator) const;

    constexpr Money operator-() const { return isValid() ? Money(-m_units) : *this; }
    // Both within the range, the exact sum fits in 64 bits before it is checked.
    constexpr Money operator+(Money o) const {
        return isValid() && o.isValid() ? fromUnits(m_units + o.m_units) : outOfRange();
    }
    constexpr Money operator-(Money o) const {
        return isValid() && o.isValid() ? fromUnits(m_units - o.m_units) : outOfRange();
    }
    constexpr Money operator*(qint64 n) const {
        qint64 product = 0;
        if (!isValid() || __builtin_mul_overflow(m_units, n, &product)) return outOfRange();
        return fromUnits(product);
    }
    Money& operator+=(Money o) { return *this = *this + o; }
    Money& operator-=(Money o) { return *this = *this - o; }
    constexpr auto operator<=>(const Money&) const = default;

  private:
    static constexpr qint64 OutOfRangeUnits = std::numeric_limits<qint64>::min();
    constexpr explicit Money(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

// The share of `amount` that `part` is of `whole` (amount * part / whole), exact until it
// is rounded once, half away from zero, to the cent; zero for a zero whole. A discount
// shared out over the taxable lines this way leaves the taxable figure within the net.
Money shareOf(Money amount, Money part, Money whole);

// The masks the program formats amounts with.
namespace Mask {
inline constexpr QStringView Journal = u"###########0.00;-###########0.00";
inline constexpr QStringView Entry = u"######0.00;(######0.00)";
inline constexpr QStringView Statement = u"###,###,###,##0.00;(###,###,###,##0.00)";
inline constexpr QStringView Payroll = u"#########0.00";
// Quantities: 4 is "4.0", 2.25 stays "2.25".
inline constexpr QStringView Quantity = u"####0.0#";
// The quantity the quantity dialog adds to a description when it splits an amount: a
// whole number ("Widgets-4-25.00"); a fractional one keeps its decimals
// ("Widgets-2.5-4.00"), so that it times the unit price still gives the amount.
inline constexpr QStringView ItemQuantity = u"####0.##";
// A count of things (lines, bytes): whole, grouped as the statements' figures are.
inline constexpr QStringView Count = u"###,###,###,###,##0";
} // namespace Mask

// Formats with a mask of up to three sections (positive;negative;zero). '#' is an
// optional digit, '0' a required one, ',' anywhere in the whole part turns on digit
// grouping, '.' is the decimal point, '%' multiplies by 100, '\' quotes the next
// character; everything else is literal. A single section puts "-" before a negative
// value. Rounds half away from zero.
QString formatMask(Money value, QStringView mask);
QString formatMask(double value, QStringView mask);
// A count as the program shows counts to a user: "227,328".
QString countFigure(qint64 count);

// The program's one reading of a number typed or stored as text: leading blanks are
// skipped, then an optional sign and the longest leading number (digits, one point,
// an optional exponent) is taken; what follows is ignored; no number reads as 0.
// "(12.50)" reads as -12.50; an opening parenthesis without its closing one is no
// number. A leading currency "$" and grouping commas are not part of a plain number:
// "1,234" reads as 1. The amount is rounded once, half away from zero, to `decimals`
// (0 to 4) from the digits as written; one beyond the book's range is out of range.
Money readAmount(QStringView text, int decimals = 4);
double readNumber(QStringView text);
// True when the text holds a number and nothing but blanks around it ("(12.50)" too).
bool isNumberText(QStringView text);
// The one reading of a figure a user types into any field (an amount, a rate, a
// quantity, a price, hours; and a figure a statement shows): the whole text must be one
// number in the US form, or it is no number. Blanks may stand around it; a "$" may
// stand once, before or after the sign or the opening parenthesis, with blanks after
// it ("$5", "-$5", "$-5", "($5.00)", "$ (1,490.00)"); a "-" or "+" stands right before
// the digits or the "$", or parentheses stand around the number for minus ("(12.50)");
// grouping commas stand only between groups of three digits after a first group of
// one to three that does not start with 0 ("1,200", "12,345,678.9"; not "0,500"); then an optional decimal
// point and decimals
// (".5" and "5." are numbers). Anything else is no number: "1,5", "1.2.3", "12abc",
// "(5", "--5", "5-", "1.234,50", "12 345", "1,2,3", an exponent, a minus other than
// "-" (the typographic one is not read as minus). Rounded once to `decimals` (0 to 4);
// one beyond the book's range is out of range. A blank text reads as 0: what a field
// left empty means is its window's. Quantities, unit prices and rates keep more
// decimals (up to 4).
std::optional<Money> typedAmount(QStringView text, int decimals = 2);
// typedAmount, with no number read as 0; for texts already checked or stored.
Money readTypedAmount(QStringView text, int decimals = 2);
// Whether the text is one number as typedAmount reads it; blank is not.
bool readsAsTypedAmount(QStringView text);
// A typed amount as a record keeps it, so that the plain reading (readAmount) of the
// record reads what the one reader reads in the typed text: a text that is already a
// plain number, or blank, is kept as typed ("4300", "(12.50)"); otherwise the plain
// number it stands for ("$4,300.00" is "4300.00", "($5)" is "-5").
// None for a text that is not one number.
std::optional<QString> plainAmountText(QStringView typed);
// plainAmountText, or the text as typed when it is no number, for a check to refuse.
QString keptAmountText(QStringView typed);
// The typed text as the plain number it stands for: "$6.2" is "6.2", " 1,234.50 " is
// "1234.50", "(1.5)" is "-1.5". None when it is blank or not one number ("6.2 %").
std::optional<QString> typedNumberText(QStringView typed);
// The one sentence that refuses a figure typed as no number, naming where it was typed
// and the text: "The Debit "1.2.3" is not an amount."; and how a figure is written.
QString notAnAmountText(const QString& fieldName, QStringView typed);
QString howFiguresAreWritten();
// Reads a statement figure that may carry "$", grouping commas or parentheses.
Money readFormattedAmount(QStringView text);

// The checked reading of a whole field: blank reads as zero; otherwise the field must
// be one number and nothing else but blanks, and its amount, rounded once as above,
// within the book's range.
enum class AmountProblem { None, NotANumber, OutOfRange };
struct AmountCheck {
    Money value;
    AmountProblem problem = AmountProblem::None;
    bool ok() const { return problem == AmountProblem::None; }
};
AmountCheck checkAmount(QStringView text, int decimals = 2);
// typedAmount as a checked reading of a whole field: blank is 0; no number or an amount
// beyond the book's range is refused.
AmountCheck checkTypedAmount(QStringView text, int decimals = 2);
// The largest amount the book holds, as messages name it: "999,999,999,999.99".
QString largestAmountText();

// What an out-of-range amount shows wherever an amount is formatted.
inline constexpr QStringView OutOfRangeText = u"out of range";

// A journal amount cell: the amount rounded to the cent in the journal mask; empty when
// that is zero.
QString journalAmount(Money value);
// The same text written into `buffer`, for a pass over many amounts that keeps none.
QStringView journalAmountView(Money value, char16_t (&buffer)[32]);
