#pragma once

#include <QString>
#include <QStringList>

// Bills to pay as the book keeps them (LedgerWindow::unpaidbills, element 0 empty): seven
// tab-separated fields: date, description, amount, account, title, memo or job, mailing
// address (lines joined by a carriage return).

// The bill a drag of the bills list carries: its cells in the list's column order (date,
// description, memo/job, amount without commas, account, title, mailing) and then
// "from unpaids". Returns the bill in the book's field order.
QString billFromPayload(const QString& payload);

// The index in `bills` of the bill equal to `bill` (texts equal, amounts equal as money),
// skipping element 0; -1 when there is none.
int findBill(const QStringList& bills, const QString& bill);

// Told after a bill has been paid and taken out of LedgerWindow::unpaidbills. The
// bills-to-pay window, once built, takes the same bill out of its open list here and
// refreshes its total and the main window's bills badge.
void billPaid(const QString& bill);
