#pragma once

#include "book/Report.h"
#include "book/StatementListing.h"

#include <QVector>

class Book;

// The receivables and payables reports. A customer is the description of the rows on
// the receivables account (field 2 of the invoice account settings) in the bank,
// Sales, General and Retail journals; a vendor that of the rows on the payables account
// (field 2 of the purchase account settings) in the bank, General, Purchases and Retail
// journals. Descriptions that differ only in letter case are one customer or vendor,
// spelled as in its first row in date order; blanks count, so a trailing blank makes
// another one. Every dated row counts, whatever its year, in date order and then by
// reference. On the receivables account a debit raises what is owed (an invoice) and a
// credit lowers it (a payment); on the payables account a credit raises it (an order)
// and a debit lowers it. A row with both amounts counts both. `currency` prefixes the
// totals.
enum class AccountSide { Receivables, Payables };

// One customer's or vendor's account in the report window: each row with its amounts as
// the journal writes them and the running balance, then a totals row. `billing`: a
// customer's account printed as a statement to mail.
Report accountLedger(const Book& book, AccountSide side, const QString& name, const QString& currency,
                     bool billing = false);
// A row's amount of such an account as its printout shows it: in the mask of the
// running balance ("13,332.31"); an empty cell stays empty.
QString ledgerAmountText(const QString& journalAmount);

// Every customer or vendor with the sums of its rows and its balance, in name order
// (letter case ignored), then a totals row. The title carries the date of the latest
// dated row of the side's journals, whatever its account; none when no date reads.
StatementListing accountSummary(const Book& book, AccountSide side, const QString& currency);

// The statements of account for `month` (1-12) of `year`, one for every customer whose
// balance at the month's end is above zero, in name order: the balance brought forward
// from every earlier row, the month's rows with the running balance, and the month's
// totals. Rows after the month and rows whose date does not read take no part. None
// when the month cannot be formed.
QVector<Report> customerStatements(const Book& book, int month, int year, const QString& currency);
