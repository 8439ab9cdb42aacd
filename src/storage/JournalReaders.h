#pragma once

// The journals of a company file read side by side: each journal in parts by its rowids,
// each part on a thread of its own through a read-only connection, beside SQLite's check
// of the whole file. The opening (BookRead.cpp) plans the parts, starts them and puts
// the book together once all are in.

#include "book/BankSide.h"
#include "book/Journal.h"
#include "storage/BookFile.h"

#include <QSet>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class Database;

namespace storage {

// A part of a journal table read on a thread of its own: the rows of a range of rowids
// (the whole table when the table is not split), made in place among the journal's rows.
struct JournalPart {
    qint64 first = 0, last = 0; // the rowids, when the table is split
    qsizetype count = 0;        // rows in the part
    qsizetype offset = 0;       // rows of the parts before it
    bookfile::RowFault fault;   // a cell that cannot be read, its row counted within the part
    QString error;              // why the part could not be read otherwise
    BankTotals bank;            // what its rows add to the cash balance
};

// A journal table read in parts, side by side.
struct JournalTable {
    QString name;
    bool split = false;
    qint64 span = 0; // rowids from the first to the last, when split
    std::vector<JournalPart> parts;
    TypedRows rows;
    // Under the readers' lock: whether every rowid of the span holds a row, once known;
    // the parts whose rows are counted, and whether the table's rows have their room.
    bool densityKnown = false;
    bool dense = false;
    std::size_t counted = 0;
    bool roomMade = false;
};

// The journal tables the file connected to `db` has among `tables` (lower-case names),
// in the order the opening reads them, each split by its rowids into parts of at least
// `smallestPart` rows and about equal size, so that together the parts keep `threads`
// threads busy; a small book reads each journal whole.
std::vector<JournalTable> planJournals(Database& db, const QSet<QString>& tables, int threads,
                                       qint64 smallestPart);

// The journal tables, each being read in parts on threads of their own from the moment
// this is made, and the file's whole check beside them (`checkWhole`); every thread has
// ended when it is gone. Each part counts its rows first; once every part of a table is
// counted, the table's rows get their room at once and each part makes its rows in its
// own stretch of them, so no row is ever moved or copied. `rowsRead` counts the rows
// made so far.
class JournalReaders {
  public:
    JournalReaders(const Database& db, std::vector<JournalTable>& tables, bool checkWhole,
                   std::atomic<qint64>& rowsRead);
    ~JournalReaders();
    JournalReaders(const JournalReaders&) = delete;
    JournalReaders& operator=(const JournalReaders&) = delete;

    // Waits until every part is counted: the number of rows they hold together.
    qint64 waitCounted();
    // Waits until every part is read and the check is done; `meanwhile` runs every few
    // hundredths of a second on this thread (the progress window's turn).
    void waitAll(const std::function<void()>& meanwhile);
    // What the whole check found wrong, for the user; empty for a sound file.
    const QString& damage() const;

  private:
    class Threads;
    std::unique_ptr<Threads> m_threads;
};

} // namespace storage
