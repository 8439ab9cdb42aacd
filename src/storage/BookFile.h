#pragma once

#include "book/Money.h"
#include "book/RowMemory.h"
#include "storage/ScratchFiles.h"

#include <functional>
#include <memory>
#include <vector>

#include <QDate>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>

struct ListRow;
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
// Every number, date and true/false column is read checked, as the amounts are: a value
// the book cannot read gives false and says why in `problem`, naming the value, so the
// opening stops with the table, row and column rather than keep a zero, an empty cell or
// a text the save would turn into one. Null and blank cells are empty values.

// A date column: its short-date text; empty for null or blanks.
bool checkedDateAt(const Statement& row, int column, QString* cell, QString* problem);
// The amount of a stored cell: a number beyond the book's range (more than
// 999,999,999,999.99 either way), or a cell holding anything but a number or blanks,
// is refused; nothing is wrapped or zeroed. Null and blank cells are zero.
bool checkedAmountAt(const Statement& row, int column, Money* amount, QString* problem);
// A true/false column: true for any non-zero number and the text "true", false for
// null, blanks, 0 and "false"; any other text is refused.
bool checkedBoolAt(const Statement& row, int column, bool* value, QString* problem);
// A stored number as plain text (12000, 8.25), the text as stored; empty for null or
// blanks. Text that is no number is refused, but for the word `mark` when one is given
// (the taxable mark "Tx" a line may carry in place of an amount).
bool checkedNumberTextAt(const Statement& row, int column, QString* text, QString* problem,
                         QStringView mark = {});

// A stored value as the file holds it: an integer, a real number, a text, bytes, or an
// invalid QVariant for null; a value of the same kind bound in its place stores the same.
QVariant storedValue(const Statement& row, int column);
// Whether two tables' rows hold the same values, each of the same kind.
bool sameStoredValues(const QList<QVariantList>& a, const QList<QVariantList>& b);

// The file the connection has open and the state it lies in (Database::FileIdentity) as
// one value, which two connections to the file find alike while nobody writes to it;
// empty when it cannot be known.
QByteArray fileState(const Database& db);

// Whether the file's table has the program's layout and rowids (no table made without
// them), so that its rows can be read and written by their rowids.
bool rowidLayout(Database& db, const QString& table);

// Whether the file keeps its changes in a write-ahead log beside it (as another SQLite
// program may leave it).
bool inWalMode(Database& db);

// The book's name as the program shows it: the file name without ".ldg".
QString displayName(const QString& path);

// Names (lower case) of the tables and views of the database; false when even the
// schema cannot be read.
bool tableNames(Database& db, QSet<QString>* names);
// Connecting to an existing company file.
enum class Access {
    Readable,      // `db` is connected to a sound book
    NeedsPassword, // an encrypted file: only the book's password can open it
    Refused,       // not a book, damaged, unreadable or locked: db.lastError() says which
};
// How much of a file connectBook checks: all of it, or all but SQLite's quick check,
// which the opening then runs beside its reading (storage::ReadOptions::checkWhole).
enum class Check { Whole, LeaveQuickCheck };
// Connects `db` to the file at `path`: an SQLite file plainly; an encrypted one gives
// NeedsPassword unconnected. Before anything is read the file's header is checked, and
// a connected book is checked whole (size against its page count, SQLite's quick
// check). Nothing is ever written to the file. Refused leaves `db` unconnected with the
// reason for the user as its last error.
Access connectBook(Database& db, const QString& path, Check check = Check::Whole);
// connectBook on a connection that only reads (Database::openForReading), with the same
// checks before anything else is read.
Access connectBookForReading(Database& db, const QString& path, Check check = Check::Whole);
// Connects `db` to an encrypted book with the key derived from `password`, or to a book
// protected by an earlier version (under the former built-in key) whose verifier takes
// `password`, checked as connectBook does. NeedsPassword when the password does not
// open the file.
Access unlockBook(Database& db, const QString& path, const QString& password, Check check = Check::Whole);
// SQLite's quick check of the connected file: false with the message for the user when
// the file is damaged or cannot be read. The second form checks the file at `path`
// through a read-only connection of its own keyed with `key`, giving the message in
// `damage` (left as it is for a sound file).
bool checkWhole(Database& db, QString* damage);
// The same check in SQLite's words: Damaged with what it found; Unread when the file
// could not be read for it, with what the check found when the disk failed to read a page
// of it, empty when the check could not run at all (the connection's last error says why).
enum class Soundness { Sound, Damaged, Unread };
Soundness quickCheck(Database& db, QString* finding);
void checkWhole(const QString& path, const QByteArray& key, QString* damage);
// What the user is told of a book whose stored password check is damaged
// (security::verifierProblem gives `problem`): it is refused before any password is
// hashed against it.
QString damagedVerifier(const QString& problem);
// connectBook, then unlockBook with `password` when the file asks for it.
Access connectBook(Database& db, const QString& path, const QString& password);

// Whether two paths name one file (two spellings of it, a link among them).
bool sameFile(const QString& a, const QString& b);

// A failed write of the company file `path` (or of a file beside it: its scratch file,
// its journal) for the user: what happened in the user's words first, where the failure
// has some, then in brackets what SQLite or the system said: "The disk is full (database
// or disk is full).", "The disk could not be written (disk I/O error).", "The folder
// "/home/ann/Books" cannot be written (unable to open database file).", "The file would
// be larger than the system lets the program write (File too large; disk I/O error)." A
// failure without such words keeps its own. `code` is SQLite's result code (0 for a
// failure of the system's alone), `systemError` the system's error number behind it (0
// when none is known), `words` what SQLite or the system said.
QString writeFailure(int code, int systemError, const QString& words, const QString& path);
// The same for the last error of `db`.
QString writeFailure(const Database& db, const QString& path);
// Puts `from` in the place of `to` in one step (the old `to`, if any, goes).
bool replaceFile(const QString& from, const QString& to, QString* error);
// Whether the company file `path` may be replaced: a rollback journal beside it would be
// played into whatever file takes its name at the next opening (pages of the old book
// in the new one, under a password pages of another key). A hot journal is rolled back
// first, through a connection keyed with `key`; one that no transaction holds is then
// removed. False with the reason when the journal stays (it cannot be rolled back, or
// another program is inside a transaction on the file).
bool journalSettled(const QString& path, const QByteArray& key, QString* error);

// The rows of a journal table, read by column position (an older Sales table without
// FolioDate by column name); `eachRow` runs after every row. `rows` is the prepared
// "select * from <journal>", not yet stepped.
QVector<ListRow> readJournalRows(Statement& rows, bool sales, const std::function<void()>& eachRow = {});
// The same rows as the journal keeps them, without making the text of any cell;
// `expected` rows are made room for at once. `rowsRead` hears how many rows were read
// since it last heard, every RowsPerReport rows and at the end. A date, amount, cleared
// mark or taxable figure that cannot be read (see the checked readers above) stops the
// reading with no rows; `problem` then names its row and column. With `rowids`, `rows` is
// a select that gives each row's rowid after the table's columns (Schema's
// selectWithRowidsStatement), and the rowids come in `rowids`, one for each row. With
// `undated`, the rows (from 0) whose date is empty are told there. With `rowSum` (and
// `rowids`), the digest of each row as stored (storage::rowDigest) is added to it.
constexpr qsizetype RowsPerReport = 4096;
TypedRows readTypedJournalRows(Statement& rows, bool sales,
                               const std::function<void(qsizetype)>& rowsRead = {}, qsizetype expected = 0,
                               QString* problem = nullptr, std::vector<qint64>* rowids = nullptr,
                               std::vector<qsizetype>* undated = nullptr, quint64* rowSum = nullptr);

// A cell the reading cannot take: its row, numbered from 1 among the rows read, its
// column and why.
struct RowFault {
    qsizetype row = 0;
    QString column;
    QString why;
    // "row 3, column Clr: ..." for the user, the row counted after `rowsBefore` rows read
    // ahead of these (a part of a table read on its own).
    QString text(qsizetype rowsBefore = 0) const;
};
// The texts a reading made, kept for the rows it reads next: the parts of a book read one
// after another on one thread share their names, accounts, titles and codes, which are
// then made once for the thread, not once for each part. One thread uses it at a time.
class TextPools {
  public:
    TextPools();
    ~TextPools();
    TextPools(const TextPools&) = delete;
    TextPools& operator=(const TextPools&) = delete;
    struct Pools;
    Pools& pools() { return *m_pools; }

  private:
    std::unique_ptr<Pools> m_pools;
};

// The same rows made in place, in the `room` default rows from `into` (and their rowids
// from `rowids`, the rows without a date in `undated`, when not null): the number of
// rows read, or -1 at a cell that cannot be read (then `fault`) or when the select gives
// more rows than there is room for. With `more`, the rows past the room are appended
// there (their rowids to `moreRowids`) and counted among those read. With `pools`, the
// texts come from and go to the pools of earlier readings. `rowSum` as above.
qsizetype readTypedJournalRowsInto(Statement& rows, bool sales, TypedRow* into, qint64* rowids,
                                   qsizetype room, const std::function<void(qsizetype)>& rowsRead,
                                   RowFault* fault, std::vector<qsizetype>* undated = nullptr,
                                   TypedRows* more = nullptr, std::vector<qint64>* moreRowids = nullptr,
                                   TextPools* pools = nullptr, quint64* rowSum = nullptr);

} // namespace bookfile
