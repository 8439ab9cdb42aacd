#pragma once

#include "book/Bill.h"
#include "support/DragDrop.h"

#include <QList>
#include <QString>
#include <QStringList>

class LedgerWindow;
class Unpaids;

// The bills window's tests: a fresh book with a small chart and the given bills, drops as
// the window system makes them, and the bills window's entry fields filled as typed.
namespace billstest {

// Account 101 Cash, 102 Savings, 110 Receivables, 610 Rent, 6100 Rent Expense.
LedgerWindow* freshBook(const Bills& bills = {});
// A bill charged to 6100 Rent Expense.
Bill bill(const QString& date, const QString& payee, const QString& amount, const QString& memo = {},
          const QString& mailing = {});
// A bank row with its address.
void addBankRow(const QString& date, const QString& payee, const QString& ref, const QString& account,
                const QString& checks, const QString& title = {}, const QString& street = {},
                const QString& city = {});
// Closes the bills window, as its Close button does, and any notice left open.
void closeBills();

// Types a bill into the entry fields (the look-ups run as they do for the user).
void typeBill(Unpaids* u, const QString& date, const QString& payee, const QString& account,
              const QString& amount, const QString& memo = {});

// Opens a company file as File > Open does; saves the book as File > Save As does.
LedgerWindow* openBook(const QString& path);
void saveAs(LedgerWindow* w, const QString& path);

} // namespace billstest
