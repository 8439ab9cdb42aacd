/*
 * Puts an entry's lines into a journal, in place of the entry they supersede where it can still be
 * found and otherwise as a new posting.
 */
#include "book/EntryPlacement.h"

JournalLines entryLines(const Book& book, const Journal* journal, const EntryKey& key) {
    JournalLines lines;
    for (int r : book.findEntry(journal, key))
        lines.append(journal->line(r));
    return lines;
}

Book::PostResult placeEntry(Book& book, Journal* journal, const EntryKey& key,
                            const std::optional<EntryKey>& replaced, bool overwrite,
                            const JournalLines& lines, JournalLines* taken) {
    // Copied before anything is removed, since the old lines cannot be read from the journal
    // afterwards.
    if (taken) {
        if (replaced) *taken += entryLines(book, journal, *replaced);
        if (overwrite) *taken += entryLines(book, journal, key);
    }
    Book::PostResult result = Book::PostResult::NotFound;
    if (replaced) {
        // The entry already under `key` goes first, so the new lines do not join it.
        if (overwrite) book.removeEntry(journal, key);
        result = book.replaceEntry(journal, *replaced, journal, lines);
    } else if (overwrite) {
        result = book.replaceEntry(journal, key, journal, lines);
    }
    // Reached with NotFound when nothing was to be replaced or the old entry is gone; other
    // results are returned unchanged.
    if (result == Book::PostResult::NotFound) result = book.post(journal, lines);
    return result;
}
