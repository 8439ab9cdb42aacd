#include "book/EntryPlacement.h"

QVector<ListRow> entryRows(const Book& book, const Journal* journal, const EntryKey& key) {
    QVector<ListRow> rows;
    for (int r : book.findEntry(journal, key))
        rows.append(journal->row(r));
    return rows;
}

Book::PostResult placeEntry(Book& book, Journal* journal, const EntryKey& key,
                            const std::optional<EntryKey>& replaced, bool overwrite,
                            const JournalLines& lines, QVector<ListRow>* taken) {
    if (taken) {
        if (replaced) *taken += entryRows(book, journal, *replaced);
        if (overwrite) *taken += entryRows(book, journal, key);
    }
    Book::PostResult result = Book::PostResult::NotFound;
    if (replaced) {
        if (overwrite) book.removeEntry(journal, key);
        result = book.replaceEntry(journal, *replaced, journal, lines);
    } else if (overwrite) {
        result = book.replaceEntry(journal, key, journal, lines);
    }
    if (result == Book::PostResult::NotFound) result = book.post(journal, lines);
    return result;
}
