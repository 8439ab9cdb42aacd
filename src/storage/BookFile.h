#pragma once

#include "book/Money.h"

#include <functional>
#include <vector>

#include <QDate>
#include <QSet>
#include <QString>
#include <QVector>

struct ListRow;
struct TypedRow;
class Database;
class Statement;

// What the opening, the save and the encryption share about the company file.
namespace bookfile {

// Held while a book is opened, saved or encrypted. The long loops yield to the event
// loop with user input held back; this also keeps a second opening or save from
// starting inside one that is running.
class BusyScope {
  public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    static bool active();
};

// Column values by position, as the opening reads them.
QString textAt(const Statement& row, int column);
// A date column: its short-date text; a stored value that is not a date is kept as it
// is, so that nothing is lost and the save can name it.
QString dateCellAt(const Statement& row, int column);
Money amountAt(const Statement& row, int column);
// True for 1 (any non-zero number) and the text "true"; false for null, 0 and "false".
bool boolAt(const Statement& row, int column);
// A stored number as plain text (12000, 8.25); the empty text for null.
QString numberTextAt(const Statement& row, int column);

// The book's name as the program shows it: the file name without ".ldg".
QString displayName(const QString& path);

// Names (lower case) of the tables and views of the database; false when even the
// schema cannot be read.
bool tableNames(Database& db, QSet<QString>* names);

// Connects `db` to an existing company file: plainly, else with the database key of
// protected books. False when neither gives a readable database.
bool connectBook(Database& db, const QString& path);

// A file name beside `target` that does not exist yet, for writing a new file before
// it replaces the target.
QString scratchPathBeside(const QString& target);
// Removes a scratch database file and its journal.
void removeScratch(const QString& path);
// Puts `from` in the place of `to` in one step (the old `to`, if any, goes).
bool replaceFile(const QString& from, const QString& to, QString* error);

// The rows of a journal table, read by column position (an older Sales table without
// FolioDate by column name); `eachRow` runs after every row. `rows` is the prepared
// "select * from <journal>", not yet stepped.
QVector<ListRow> readJournalRows(Statement& rows, bool sales, const std::function<void()>& eachRow = {});
// The same rows as the journal keeps them, without making the text of any cell;
// `expected` rows are made room for at once. `rowsRead` hears how many rows were read
// since it last heard, every RowsPerReport rows and at the end.
constexpr qsizetype RowsPerReport = 1024;
std::vector<TypedRow> readTypedJournalRows(Statement& rows, bool sales,
                                           const std::function<void(qsizetype)>& rowsRead = {},
                                           qsizetype expected = 0);

} // namespace bookfile
