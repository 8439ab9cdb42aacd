#pragma once

#include "book/Book.h"
#include "storage/Database.h"

#include <QHash>
#include <QString>
#include <QVector>

#include <utility>
#include <vector>

class ListModel;
struct ProductRow;

// The book's rows into the file's tables, inside the transaction of a save (BookWriter): the
// journals and the payroll row by row where the file holds them as the book last left them,
// every other table whole when it changed; what was written, for the book to take once
// the file holds it for good.
namespace storage {

struct TableDigest;

// Raised inside the writing when a statement fails; the whole save is rolled back.
struct WriteError {
    QString message;
};

// What a save wrote, for the book to take once the file holds it for good.
struct Written {
    struct Rows {
        ListModel* list = nullptr;
        quint64 revision = 0;
        bool whole = true;
        std::vector<std::pair<std::size_t, qint64>> placed;
    };
    std::vector<Rows> rows;
    SavedFile saved;
};

// Writes the tables of `book` (held by the save) through `db`, inside its transaction:
// with `since`, what the file holds when it is in the state the book last left it in,
// only what changed since; null to write every table whole. `before`: what the file
// holds (Database::contents), when it is in that state. `digests` receives what the
// tables whose changes alone were written hold now, as contentsOf takes them. Throws
// WriteError when a statement fails; the save then rolls back.
void writeTables(Database& db, Book& book, const QString& windowSettings, const QString& password,
                 const SavedFile* since, const Database::Contents* before, Written* written,
                 QHash<QString, TableDigest>* digests);

// The book takes what the save wrote: its rows stand where the file holds them now, and
// it knows what the file holds. A list that changed meanwhile (the save gives the events
// a turn) is written whole at the next save.
void takeWritten(Book& book, Written& written, const QByteArray& state);

// A row whose date does not read, described for the user from its first three cells.
QString describeUndated(const ListModel& list, int r);

// Writes product statistics into an existing, empty PriceList table; false with the
// database's message in `error` when an insert fails. With `digest`, what the table then
// holds, as contentsOf would read it, made from the values written; -1 rows where a value
// cannot be told as stored.
bool insertProducts(Database& db, const QVector<ProductRow>& rows, QString* error,
                    TableDigest* digest = nullptr);

} // namespace storage
