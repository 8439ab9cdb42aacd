#pragma once

#include "book/Money.h"

#include <QString>
#include <atomic>
#include <functional>

class Book;
class Database;

// A company file into a book: the opening's reading, on the threads it may use. Nothing
// here asks the user anything or shows anything: the windows do that around these calls.
namespace storage {

// How many rows the journal and payroll tables of the file hold; false with the reason
// when the file cannot be read.
bool countRows(Database& db, qint64* total, QString* error);

// How the file is read into a book.
struct ReadOptions {
    // Hears how many journal and payroll rows the file holds, once that is known and
    // before they are read.
    std::function<void(qint64 total)> counted;
    // Hears the number of journal rows read, now and then and at the end.
    std::function<void(qint64 rowsRead)> rowsRead;
    // The file is also checked whole as it is read (SQLite's quick check; see
    // bookfile::checkWhole), for a file connected without that check.
    bool checkWhole = false;
    // The journals are read side by side, each in parts of at least `smallestPart` rows
    // (by their rowids), on `threads` threads: 0 for one per core the program may run on.
    // With one (or one core) they are read through the book's connection, in turn.
    int threads = 0;
    qint64 smallestPart = 8192;
    // Set by the user to stop the reading (the opening's Cancel, Ctrl+Q): every statement
    // of the reading ends at once, and the reading with it. `turn` runs now and then
    // inside a long statement of the book's connection (the event loop's turn).
    const std::atomic<bool>* stop = nullptr;
    std::function<void()> turn;
};
// What a reading came to.
struct ReadOutcome {
    // Why the file could not be read.
    QString error;
    // `error` is the whole message for the user: the file is damaged, or a file beside it
    // was refused as the library went to open it (companionfiles::isRefusal).
    bool damaged = false;
    // The file kept a window layout.
    bool hasWindowSettings = false;
    // The book's cash balance (Book::cashBalance), summed as the rows were read.
    Money cashBalance;
    // The reading was stopped (ReadOptions::stop) before it ended: nothing was read.
    bool stopped = false;
};
// Reads the whole file into `book`, replacing its journals, chart, employees and
// properties. A file that cannot be read whole leaves the book as it was and gives
// false with the reason in `outcome`.
bool readBook(Database& db, Book& book, const ReadOptions& options, ReadOutcome* outcome);
// The same with only `rowsRead`: `hasWindowSettings` tells whether the file kept a window
// layout.
bool readBook(Database& db, Book& book, QString* error, bool* hasWindowSettings = nullptr,
              const std::function<void(qint64 rowsRead)>& rowsRead = {});

} // namespace storage
