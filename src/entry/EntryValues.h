#pragma once

#include "book/Money.h"

#include <QString>
#include <QStringView>

class ListBox;

// Values the bank and general entry windows compute from their fields and the journals.
namespace entry {

// An amount as the user typed it: the user's number format first ("1,234.50" where that
// is the local form), else the program's plain reading ("12.5", "(12.50)", "7x" reads 7);
// rounded once, from the digits typed, to the cent. Beyond the book's range it is out of
// range (not valid). Quantities, unit prices and percents keep more `decimals` (up to 4).
Money readTypedAmount(QStringView text, int decimals = 2);
// Whether the amount typed in the named field is within the book's range; if not, says
// so naming the field ("The Check Amount is more than the book can hold.").
bool amountFits(const QString& typed, const QString& fieldName);
// Whether the text reads as a number at all (the user's form, "$", grouping commas,
// "(12.50)"); "abc" does not.
bool readsAsTypedAmount(QStringView text);

// Whether the quantity typed into an item dialog may stand: empty, or a number above
// zero. Otherwise says so, and that a return is entered at a negative price.
bool quantityAccepted(const QString& typed);

// The next check number: the last reference of the bank journal, from the bottom, that
// reads as a number above zero, plus one with the fraction cut off; empty when no row
// has such a reference.
QString nextCheckNumber(const ListBox* cash);

// The next reference of a journal code: the reference of the last row (from the bottom)
// carrying the code, plus one with the fraction cut off; "1" when no row carries it or
// the result is below 1.
QString nextReference(const ListBox* journal, const QString& code);

// The sum of debits (cell 2) minus credits (cell 3) of the general entry's items, and
// the way the entry window shows it: "125.00", "(125.00)", "0.00".
Money itemBalance(const ListBox* items);
QString balanceText(Money balance);

// The class of an account: its first character as a digit, 0 when it is none.
int accountClassOf(const QString& account);

} // namespace entry
