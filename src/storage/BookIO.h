#pragma once

#include "book/Money.h"
#include "storage/Database.h"
#include "storage/FileCheck.h"
#include "storage/Security.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <atomic>
#include <functional>

class Book;
struct ProductRow;

// A company file into a book and a book into a company file. Nothing here asks the
// user anything or shows anything: the windows do that around these calls.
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
    // The file is damaged: `error` is the whole message for the user.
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

// Writes the book into the file in one transaction, with the window layout and the
// verifier of `password` (none when empty): afterwards the file holds either the book as
// it was or the book as it is. When the file is in the state the book last left it in
// (book.savedFile), only what changed since is written: the journal and payroll rows
// removed, changed and added (each row keeps its rowid, a new one takes a rowid between
// those of its neighbours, and a table whose rows changed order or left no room between
// them is written whole), and each other table whose rows changed. Otherwise every
// table is written whole, its journal and payroll rows with room between their rowids.
// Afterwards the book knows what the file holds; a failed save leaves every change still
// to be written. False with the reason when it could not; a file that another program
// changed since the connection last opened or saved it is not written (the reason is then
// FileChangedMessage). Triggers and views in the file are left out of the saved book.
extern const QString FileChangedMessage;
// What a save is told when the file's state cannot be read (Database::fileUnread).
extern const QString FileInUseMessage;
bool writeBook(Database& db, Book& book, const QString& windowSettings, const QString& password,
               QString* error);

// Writes the whole book into a new company file at `target`, encrypted under the key of
// `password` (plain without one): the file is written beside the target and takes its
// place only once complete, so a target that was there stays as it was when the write
// fails. False with the reason when it could not. Afterwards the book knows what the new
// file holds, for the next save into it. `fileKey` receives the key made for the new file
// (Database::keySpec), so a connection to it needs no derivation of its own; `written`
// receives what the new file holds (Database::contents), for that connection.
bool writeBookFile(Book& book, const QString& target, const QString& windowSettings, const QString& password,
                   QString* error, security::SecretBytes* fileKey = nullptr,
                   Database::Contents* written = nullptr);

// Makes every table of the program's schema in a new, empty file.
bool createTables(Database& db, QString* error);

// The first journal or payroll row whose date does not read as a date, described for
// the user; empty when every row has its date. Such a book is not written.
QString undatedRow(const Book& book);

// Writes product statistics into an existing, empty PriceList table; false with the
// database's message in `error` when an insert fails.
bool insertProducts(Database& db, const QVector<ProductRow>& rows, QString* error);

// The stored value of the book's Security table: its first row, empty without one.
// False when the table cannot be read (an older file without it).
bool storedSecurityValue(Database& db, QString* value);

// Encrypts the file `path` that `ledger` is connected to with the key of `password` (or
// decrypts it when `password` is empty), storing the verifier of `password` in the same
// step; `ledger` is connected to the changed file afterwards, or left closed when it
// cannot be connected now. False with the reason when the file could not be changed; it
// is then as it was.
bool protectBook(Database& ledger, const QString& path, const QString& password, QString* error);

} // namespace storage
