#pragma once

#include "book/Bill.h"
#include "book/Bills.h"

#include <QString>

class LedgerWindow;

// How a bill dropped on the main window is paid: straight into the bank journal (the
// reference "Bnk"), or by a check under the next check number, to be queued for printing.
enum class BillPaidBy { BankJournal, Check };

// Pays the bill a drop carried (its payload, which names the bill by its contents)
// through the book: the bill leaves the book's unpaid bills and a bank journal row pays
// it; the bills badge follows, and the bills window, when open, drops the same bill from
// its list. Only a bill the book still holds, with an amount above zero, is paid, so a
// stale payload never pays twice. Returns the new bank row, -1 when nothing was paid.
int payDroppedBill(LedgerWindow& w, const QString& payload, BillPaidBy how);

// Told after a bill has been paid and taken out of LedgerWindow::unpaidbills. The bills
// window takes the same bill out of its open list and refreshes its total.
void billPaid(const Bill& bill);
