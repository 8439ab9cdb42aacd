#pragma once

#include "book/Money.h"

#include <QString>

// The amount of a check written out for its amount line: "One thousand two hundred
// thirty four and 56/100". Words for the dollars (one blank between words, "Zero" for
// none), then " and " and the cents over 100.

// The largest amount a check can carry.
inline constexpr Money LargestCheckAmount = Money::fromCents(99999999999);

// The words of an amount of 0.00 up to LargestCheckAmount, rounded to cents; empty for
// a negative amount or a larger one.
QString amountInWords(Money amount);

// The words of an amount text as the program's amount reader takes it ("1234.56",
// "1,000", "$ 12.50"); empty for a text that is not an amount, and as amountInWords.
QString spellitout(const QString& amountText);
