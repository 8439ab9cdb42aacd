#pragma once

#include "book/StatementListing.h"

class Book;

// The bank reconcilement of the bank journal as it stands: the balance per bank (the
// cleared rows), the deposits and the checks not yet cleared, each listed in the
// journal's row order, and the balance per books. Every uncleared check is
// outstanding, whatever its journal code, so the balance per books is always the bank
// journal's balance. The title carries the date of the journal's last row by position.
// `currency` prefixes every amount.
StatementListing reconcilement(const Book& book, const QString& currency);
