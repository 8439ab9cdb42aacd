#pragma once

#include "book/Journal.h"
#include "book/JournalLine.h"
#include "book/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class Book;

// Closing a year: the open book becomes two books. The new-year book opens on the last
// day of the closed year with the cleared bank balance, the bank rows that have not
// cleared, an opening entry that carries the balance sheet accounts (receivables and
// payables name by name) and closes everything else into capital, and then holds every
// row and paycheck dated after that day, with the paychecks of the calendar year before
// it (the payroll's year). The prior-year book keeps every row and paycheck dated on or
// before it. Both are worked out in one pass over the rows, before anything is written.

// The accounts the close works with: the capital account the year is closed into (with
// the title its opening rows carry) and the receivables and payables accounts, whose
// balances open name by name (field 2 of the sales and of the purchase settings; empty
// when those settings were never made).
struct ClosingAccounts {
    QString capital;
    QString capitalTitle;
    QString receivables;
    QString payables;
};

// One account of the closing trial balance: its rows dated on or before the closing
// date, summed.
struct ClosingAccount {
    QString account;
    QString title; // of its first row, as the trial balance titles it
    Money debit;
    Money credit;
    Money balance() const { return debit - credit; }
    bool operator==(const ClosingAccount&) const = default;
};

// The closing trial balance, summed by the trial balance's rule (TrialSums of
// StatementFigures.h): the bank's side first (every bank-journal row also stands for the
// bank, and a row posted to the bank account is the bank's own), then every other
// account in ascending text order, then the totals, the bank's side included.
struct ClosingWorksheet {
    Money bankDebits;
    Money bankCredits;
    QList<ClosingAccount> accounts;
    Money totalDebits;
    Money totalCredits;
};

// What a customer still owes (receivables) or what is still owed to a supplier
// (payables) at the closing date; negative when more was paid than billed.
struct NameBalance {
    QString name;
    Money balance;
    bool operator==(const NameBalance&) const = default;
};

// The five journals and the payroll journal of one of the two books, the rows as the
// book of that year holds them. Folios, the chart, the employees and the settings are the
// open book's in both, but for the sales and the purchase settings of the new year, which
// also keep the numbers its documents go on from, and its payroll preferences, which keep
// the closing date of a close inside the calendar year.
struct YearJournals {
    TypedRows cash;
    TypedRows sales;
    TypedRows general;
    TypedRows purchases;
    TypedRows retail;
    QList<QStringList> payroll; // the 26 cells of each paycheck
    // The sales, purchase and payroll settings where they are not the open book's.
    std::optional<QString> invoiceAccts;
    std::optional<QString> purchaseAccts;
    std::optional<QString> payPrefs;
};

struct YearEndClose {
    QDate newYear;
    QDate closingDate; // the day before the new year
    // The balance per bank on the closing date (bankClearing of BankSide.h).
    Money clearedBalance;
    ClosingWorksheet worksheet;
    // In ascending order of name (letter case ignored), one entry per name whose balance
    // is not zero to the cent.
    QList<NameBalance> receivables;
    QList<NameBalance> payables;
    YearJournals newYearBook;
    YearJournals priorYearBook;
};

// Whether an account's closing balance opens the new year as a row of its own: assets
// and liabilities (classes 1 and 2) and the capital accounts numbered below the capital
// account, at any number length (by leading number, then as text: "3100" stands below
// "3100A"); also an account of no class, which no statement closes.
// The capital account itself, the capital accounts above it and every income and
// expense account (classes 4 to 9) are closed into capital.
bool carriedForward(QStringView account, QStringView capital);

// Called with the count of rows gone through, every few thousand rows.
using CloseProgress = std::function<void(qsizetype rows)>;

// Closes the year that ends the day before `newYear` (a valid date). Every row of the
// bank, Sales, General, Purchases and Retail journals goes back into its own journal, as
// its cells read back as a journal line (JournalLine::fromCells) give it: the Seconds key
// the date's, the amounts read as figures and written as a posting writes them, a date
// that does not read left empty, only the cells of its journal's layout:
// - a row dated on or before the closing date goes into the prior-year book as it was,
//   cleared mark included; a row whose date does not read goes there too;
// - a row dated after it goes into the new-year book as it was;
// - a bank row dated on or before it that is still outstanding goes into both: into the
//   new-year book on the capital account and title, not cleared.
// The new-year bank journal opens with "Beginning Balance" (reference "TB", cleared, on
// the capital account) for the cleared balance, written even when that is zero ("0.00"
// in Deposits, the one journal amount written at zero); then
// come the uncleared rows and the later rows by date and reference. Sales, Purchases and
// Retail hold their later rows by date and reference; General its later rows in their
// order and then the opening entry: reference "TB", journal code "Trial Balance", dated
// the closing date, one row per carried account with a balance (per name on the
// receivables and payables accounts) and "Beginning Capital" on the capital account for
// what balances it. A paycheck goes by its date; one whose date does not read stays with
// the prior year. A paycheck of the new year's calendar year dated on or before the
// closing date (a close inside the calendar year) goes into both books, so the new
// book's withholding, wage bases, payroll reports and month entries count the whole
// calendar year as the open book does. The new year's sales and purchase settings keep,
// after their own fields, the open book's largest invoice, cash receipts and purchase
// numbers (fields 10 and 11 of the sales settings, 8 of the purchase settings), so its
// documents go on from them; settings never made stay empty. After a close inside the
// calendar year the new year's payroll preferences keep the closing date (field 12,
// payrollClosedThrough of PayrollPrefs.h): the paychecks up to it are there for the
// year's payroll to count, and are changed, like the months they fall in, in the prior
// year's book. A close on January 1 leaves the new year's preferences no closing date.
YearEndClose closeYear(const Book& book, const QDate& newYear, const ClosingAccounts& accounts,
                       const CloseProgress& progress = {});

// A book like `book` (its Folios, chart, employees and settings) holding `journals`, with
// the settings `journals` gives; the rows are moved into it, or copied from a const one.
std::unique_ptr<Book> bookOfYear(const Book& book, YearJournals&& journals);
std::unique_ptr<Book> bookOfYear(const Book& book, const YearJournals& journals);

// The first day of the book's own year: the day after the opening entry a close leaves in
// the General journal (the latest, where there are several), or after `payrollClosed`
// where that is later. Invalid for a book no close made.
QDate bookYearBegins(const Book& book, const QDate& payrollClosed = {});
