#pragma once

#include "book/Money.h"

#include <QList>
#include <QStringList>
#include <QStringView>
#include <cstddef>
#include <optional>

class Book;
class Journal;
struct TypedRow;

// The one rule that says which rows are the bank, so every statement, the
// reconcilement, the cash balance and the account detail show one bank figure.
//
// - A row of the bank journal names the other side of a bank movement (its account): it
//   stands for the bank on the opposite side, its Deposits (credit) money in and its
//   Checks (debit) money out, whatever its journal code or description.
// - A row of any journal posted to the bank account "101" is the bank's own: its debit
//   is money in, its credit money out.
// - No other row moves the bank. A Retail row described "Deposit" is cash on hand moved
//   out; the bank's side of that deposit is the bank-journal row the receipts wrote.

// Whether the account is the bank account, "101" (letter case ignored).
bool isBankAccount(QStringView account);

// A setting whose account a bank row names (the cash on hand the receipts deposit, the
// wages payable every paycheck is drawn on) may not be the bank itself: its rows would
// stand on the bank, move nothing and never be outstanding. The two lines of the notice
// that refuses the account, `role` being the setting's caption and `holds` what its
// account holds; none when `account` (blanks aside) is not the bank.
QStringList bankSettingRefusal(const QString& account, const QString& role, const QString& holds);

// What one row moves in the bank, as the bank's own debit (`in`) and credit (`out`).
struct BankMove {
    Money in;
    Money out;
    bool moves = false;       // the row is the bank in some way
    bool bankAccount = false; // the row is posted to the bank account itself
};
BankMove bankMove(QStringView account, Money debit, Money credit, bool bankJournal);
BankMove bankMove(const TypedRow& row, bool bankJournal);

// What the rows of one journal add to the cash balance (Book::cashBalance), summed, so
// that rows read in parts can be summed part by part.
struct BankTotals {
    // The bank journal's rows for the bank on their other side: a check, or else a
    // deposit (a check counts only as the check).
    Money side;
    // The rows posted to the bank account itself, debits less credits.
    Money own;
    BankTotals& operator+=(const BankTotals& other);
};
// The totals of `count` rows of the journal named `journal` ("Cash" is the bank journal;
// a journal that moves no bank adds nothing).
BankTotals bankTotals(QStringView journal, const TypedRow* rows, std::size_t count);
// Whether rows of the journal named `journal` may move the bank: every journal but Folios.
bool journalMovesBank(QStringView journal);
// What one bank-journal row adds to the balance: a check counts only as the check.
Money bankRowAmount(const TypedRow& row);

// The balance per bank and the rows the bank has still to clear, the one reading the
// reconcilement, the main window's bank balance and the year-end close share.
// - A bank-journal row the user ticked counts in the balance per bank.
// - A bank-journal row not ticked is outstanding, unless it is posted to the bank
//   account itself: its two sides cancel, so it moves nothing and waits for nothing.
// - A row of another journal posted to the bank account can never be ticked (only the
//   bank journal keeps a cleared mark), so it is never left outstanding: it counts in
//   the balance per bank as it stands.
// The balance per bank plus the outstanding rows is the bank figure of the statements.
struct OutstandingBankRow {
    int row = 0; // in the bank journal
    BankMove move;
};
struct BankClearing {
    Money cleared;
    QList<OutstandingBankRow> outstanding; // in row order
};
// With `through` (a Julian day) only the rows dated on or before it count; without it
// every row, whether its date reads or not.
BankClearing bankClearing(const Book& book, std::optional<qint64> through = std::nullopt);

// The journals whose lines are postings, the bank journal first: bank, Sales, General,
// Purchases, Retail. Folio lines are documents waiting to be billed, not postings: no
// figure of any report counts them.
QList<const Journal*> postingJournals(const Book& book);
// The journals whose rows count for the bank: the postings.
QList<const Journal*> bankJournals(const Book& book);
