#pragma once

#include "book/StatementListing.h"

class Book;

// The bank reconcilement as the book stands: the balance per bank and the deposits and
// checks not yet cleared, each listed in row order, as bankClearing (BankSide.h) gives
// them, and the balance per books. Every uncleared check is outstanding,
// whatever its journal code, so the balance per books is the bank figure of the
// statements. The title carries the date of the journal's last row by position.
// `currency` prefixes every amount.
StatementListing reconcilement(const Book& book, const QString& currency);
