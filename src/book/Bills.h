#pragma once

#include "book/JournalLine.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// Bills to pay as the book keeps them (Book::unpaidbills, element 0 empty): seven
// tab-separated fields: date, description, amount, account, title, memo or job, mailing
// address (lines joined by a carriage return).

// The bill a drag of the bills list carries: its cells in the list's column order (date,
// description, memo/job, amount without commas, account, title, mailing) and then
// "from unpaids". Returns the bill in the book's field order.
QString billFromPayload(const QString& payload);

// The index in `bills` of the bill equal to `bill` (texts equal, amounts equal as money),
// skipping element 0; -1 when there is none.
int findBill(const QStringList& bills, const QString& bill);

// The bank row that pays the bill of a bills-list payload: a check dated `when`, under
// reference `ref`, to the bill's account, with its memo and mailing address.
JournalLine billCheck(const QString& payload, const QString& ref, const QDateTime& when);
