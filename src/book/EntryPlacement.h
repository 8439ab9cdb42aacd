#pragma once

#include "book/Book.h"

#include <optional>

// The lines of the entry `key` of `journal` as they stand, before a replace or a
// removal takes them.
JournalLines entryLines(const Book& book, const Journal* journal, const EntryKey& key);

// Posts the rows of one entry into `journal`: in the place of the entry `replaced` when
// one is given, after removing the entry `key` already in the journal when
// `overwrite`, or in the place of that entry when nothing is replaced. Where the rows
// to give way are gone, the new rows go to the end of the journal. The lines taken
// away are added to `taken` (for the product statistics).
Book::PostResult placeEntry(Book& book, Journal* journal, const EntryKey& key,
                            const std::optional<EntryKey>& replaced, bool overwrite,
                            const JournalLines& lines, JournalLines* taken = nullptr);
