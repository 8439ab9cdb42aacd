#pragma once

#include "book/Report.h"

#include <functional>

class Book;

// The detail of one job (its number and name) in the report window: every dated row of
// the bank, Sales, General, Purchases and Folios journals whose job cell is the job's
// number (whole text, letter case ignored), and every row of the folio whose reference
// is that number except its receivables row. The rows stand account by account, in date
// order, each account after a blank row and a heading of its account and title, and
// closed by its debits, credits and their net. Rows without an account form a group of
// their own. An empty job number lists the rows whose job cell is empty. The balance is the listed credits
// minus debits. `progress` hears the row reached every few thousand rows.
Report jobDetailReport(const Book& book, const QString& job, const QString& name, const QString& currency,
                       const std::function<void(qsizetype)>& progress = {});
