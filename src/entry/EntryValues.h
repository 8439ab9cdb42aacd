#pragma once

#include "book/Money.h"

#include <QString>
#include <QStringView>

class ListBox;
class QLineEdit;

// Values the bank and general entry windows compute from their fields and the journals.
namespace entry {

// The program's one reading of a typed amount (book/Money.h), also reached by this name.
using ::readsAsTypedAmount;
using ::readTypedAmount;
// Whether the amount typed in the named field is blank or one number within the book's
// range; if not, says so naming the field ("The Check Amount "1.2.3" is not an amount.",
// "The Check Amount is more than the book can hold.") and the field keeps the focus.
bool amountFits(QLineEdit* field, const QString& fieldName);

// Whether the quantity typed into an item dialog may stand: empty, or a number above
// zero. Otherwise says so, and that a return is entered at a negative price.
bool quantityAccepted(QLineEdit* field);

// The next reference of a journal code: the reference of the last row (from the bottom)
// carrying the code, plus one with the fraction cut off; "1" when no row carries it or
// the result is below 1.
QString nextReference(const ListBox* journal, const QString& code);

// The sum of debits (cell 2) minus credits (cell 3) of the general entry's items, and
// the way the entry window shows it: "125.00", "(125.00)", "0.00".
Money itemBalance(const ListBox* items);
QString balanceText(Money balance);

} // namespace entry
