#pragma once

// The journals of a company file read side by side: each journal in parts by its rowids,
// the parts shared out among a few threads (no more than the cores the program may run
// on), each thread reading through a read-only connection of its own and one of them
// also running SQLite's check of the whole file. The opening (BookRead.cpp) plans the
// parts, starts the readers and puts the book together once all are in.
//
// The readers open the file by its path, and a path can name another file by the time
// they do (another program, or this one's Save As, renames a new file over the book), or
// a file written in the meantime. Each reader therefore compares the file it opened, once
// inside its read transaction, with the one the book's own connection holds in its read
// transaction (Database::FileIdentity). One that finds another file, or the file in
// another state, abandons the reading, and the opening reads the journals through the
// book's connection instead.

#include "book/BankSide.h"
#include "book/Cores.h"
#include "book/Journal.h"
#include "storage/Database.h"
#include "storage/TypedRowReader.h"

#include <QSet>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace storage {

// A part of a journal table: the rows of a range of rowids (the whole table when the
// table is not split), made in place among the journal's rows.
struct JournalPart {
    qint64 first = 0, last = 0;     // the rowids, when the table is split
    qsizetype count = 0;            // rows in the part, once read
    qsizetype offset = 0;           // rows of the parts before it, once every part is read
    bookfile::RowFault fault;       // a cell that cannot be read, its row counted within the part
    QString error;                  // why the part could not be read otherwise
    BankTotals bank;                // what its rows add to the cash balance
    std::vector<qsizetype> undated; // its rows without a date, counted within the part
    quint64 rowSum = 0;             // the digests of its rows as stored, when read with rowids
    // Where its room among the table's rows begins and how many rows it holds: the
    // table's rows shared out by the part's share of the rowids. Rows past it wait in
    // `more` (their rowids in `moreRowids`) until the parts close up.
    qsizetype base = 0, room = 0;
    TypedRows more;
    std::vector<qint64> moreRowids;
};

// A journal table read in parts, side by side.
struct JournalTable {
    QString name;
    bool split = false;
    qint64 span = 0; // rowids from the first to the last, when split
    std::vector<JournalPart> parts;
    TypedRows rows;
    // A table of the program's own layout is read with each row's rowid, for the save.
    bool withRowids = false;
    std::vector<qint64> rowids;
    // Under the readers' lock: the rows the table holds once counted, whether its rows
    // have their room, and the parts read.
    qint64 count = 0;
    bool roomMade = false;
    std::size_t partsRead = 0;
};

using ::coresAvailable;

// The journal tables the file connected to `db` has among `tables` (lower-case names),
// in the order the opening reads them, each split by its rowids into parts of at least
// `smallestPart` rows (rowids), several to each of `threads` threads, smaller as the
// reading goes on, so that the threads keep busy to the end; a small book reads each
// journal whole.
std::vector<JournalTable> planJournals(Database& db, const QSet<QString>& tables, int threads,
                                       qint64 smallestPart);

// Moments of every opening at which a test may act on the file (rename another over it,
// commit to it) or fail; nothing runs there otherwise.
enum class ReadingMoment {
    Begun,       // the book's connection holds its read transaction; no reader has opened yet
    PartReading, // on a reader's thread: a part of `table` is about to be read
    Counted,     // the rows are counted and told (the progress window is up for a long book)
};
using ReadingSeam = std::function<void(ReadingMoment moment, const QString& table)>;
// Set before an opening starts and cleared after it ends; empty to clear.
void setReadingSeam(ReadingSeam seam);
void atReadingMoment(ReadingMoment moment, const QString& table = {});

// The journal tables, being read in parts by at most `threads` reader threads from the
// moment this is made, and the file's whole check among them (`checkWhole`); every
// thread has ended when it is gone. `db` is the book's connection inside its read
// transaction, `identity` its file as that transaction found it. Each table's rows are
// counted first, from its tree alone, and get their room at once; each part then makes
// its rows in its share of that room, and once every part of a table is read the parts
// close up. A row is moved at most once, within the table's rows, and no part waits for
// the rows of another to be counted. `rowsRead` counts the rows made so far. A fault of
// any kind in a part, an exception among them, becomes that part's error. The readers'
// statements watch `stop` (Database::watchStatements).
class JournalReaders {
  public:
    JournalReaders(const Database& db, const Database::FileIdentity& identity,
                   std::vector<JournalTable>& tables, bool checkWhole, std::atomic<qint64>& rowsRead,
                   int threads, const std::atomic<bool>* stop = nullptr);
    ~JournalReaders();
    JournalReaders(const JournalReaders&) = delete;
    JournalReaders& operator=(const JournalReaders&) = delete;

    // Waits until every reader has opened its connection and begun its transaction.
    void waitOpened();
    // Waits until every table is counted: the number of rows they hold together.
    // `meanwhile` runs as waitAll's does.
    qint64 waitCounted(const std::function<void()>& meanwhile = {});
    // Waits until every part is read and the check is done; `meanwhile` runs every few
    // hundredths of a second on this thread (the progress window's turn).
    void waitAll(const std::function<void()>& meanwhile);
    // What the whole check found wrong, for the user; empty for a sound file.
    const QString& damage() const;
    // Whether a reader could not be sure to read the book connection's file in its state
    // (it found another file there, or the file changed, or it could not open or reach
    // it): then nothing the readers found counts, the check's finding included, and the
    // journals are to be read through the book's connection. Known once waitAll() returns;
    // a reader that finds it so stops the others' reading early.
    bool abandoned() const;

  private:
    class Threads;
    std::unique_ptr<Threads> m_threads;
};

// The journals of the book named at the program's start, read from the start on, while
// the program builds its windows and shows its splash, by readers as above whose book
// connection is one of their own. True when they began: a plain book the checks of
// connectBook pass, with no journal beside it and not in WAL mode, on a machine of more
// than one core. The book's opening takes them (takeEarlyJournals) when it finds the
// same file in the same state in its own read transaction. The connection that checks
// and plans the book holds its transaction only until each reader has begun its own, and
// then closes, so the file is held against writers while it is read and no longer. One
// early reading at a time: a new one ends the one before.
bool readJournalsEarly(const QString& path);
// The same, begun on a thread of its own so that the program's start goes on meanwhile:
// the checks and the plan of the book take a few thousandths of a second before any
// reader starts. takeEarlyJournals and dropEarlyJournals wait for that thread first.
void beginReadingJournalsEarly(const QString& path);
// Ends the early reading, if any is left: the first opening, whatever book it opens or
// whether it opens one at all, is the last that could take it.
void dropEarlyJournals();

// An early reading as the opening takes it over.
struct EarlyJournals {
    Database::FileIdentity identity;
    std::vector<JournalTable> tables;
    std::atomic<qint64> rowsRead = 0;
    // Set by the opening that takes it when its user stops the reading.
    std::atomic<bool> stop = false;
    std::unique_ptr<JournalReaders> readers;
    ~EarlyJournals();
};
// The early reading of the file in the state `identity` shows, which the caller's read
// transaction holds; null when there is none (one of another file or state ends).
std::unique_ptr<EarlyJournals> takeEarlyJournals(const Database::FileIdentity& identity);

} // namespace storage
