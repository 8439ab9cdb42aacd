#pragma once

#include "book/Book.h"
#include "storage/Database.h"

#include <QHash>
#include <QString>
#include <QVariantList>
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
class TablesAside;
class FileRows;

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
// What a save writes of the book but its journals' and payroll's rows (which the book
// holds for the save, SaveHold), as the save takes it: what the event loop's turns change
// after goes to the next save, never half into this one.
struct TakenValues {
    // Each table written whole when its rows changed, with the values of its rows.
    std::vector<std::pair<QString, QList<QVariantList>>> tables;
    // The revision of the item rows the price list is counted from
    // (Book::productRowsRevision).
    quint64 productRows = 0;
};
TakenValues takeValues(const Book& book, const QString& windowSettings);

// `aside`: tables filled aside for a whole book's writing into a new file (fillTablesAside),
// moved into it in place of their rows. `taken`: the values the save took as it began,
// when it did not begin here (the tables filled aside came first); taken here otherwise.
void writeTables(Database& db, Book& book, const QString& windowSettings, const QString& password,
                 const SavedFile* since, const Database::Contents* before, Written* written,
                 QHash<QString, TableDigest>* digests, TablesAside* aside = nullptr,
                 const TakenValues* taken = nullptr);

// The journals of `book` a whole book's writing into a new file fills aside (TablesAside):
// the large ones, when there are two or more, after the price list, the largest first.
QStringList tablesWorthFillingAside(const Book& book);
// Starts filling the tables `aside` holds with the rows of `book`'s journals as the save
// holds them (SaveHold), on threads side by side; `file`'s stop ends the filling. The
// writing (writeTables) takes each as it comes to it: a row the save refuses there (a
// date that does not read, an amount beyond the book's range) throws WriteError, the
// first in the order the journals are written. `fromFile`: the journals whose rows are
// taken from the file the book came from as they are stored there (they last as long).
void fillTablesAside(TablesAside& aside, Book& book, const Database& file,
                     const FileRows* fromFile = nullptr);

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
