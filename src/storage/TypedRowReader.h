#pragma once

#include "book/RowMemory.h"

#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

struct ListRow;
class Statement;

// A journal table's rows made from a select, cell by cell, as the journal keeps them. The
// opening's every reading of a journal comes through here, whether through the book's own
// connection or side by side in parts (JournalReaders.h), which is why it stands apart
// from both: one way of making a row, however the rows are shared out.
namespace bookfile {

// The rows of a journal table, read by column position (an older Sales table without
// FolioDate by column name); `eachRow` runs after every row. `rows` is the prepared
// "select * from <journal>", not yet stepped.
QVector<ListRow> readJournalRows(Statement& rows, bool sales, const std::function<void()>& eachRow = {});
// The same rows as the journal keeps them, without making the text of any cell;
// `expected` rows are made room for at once. `rowsRead` hears how many rows were read
// since it last heard, every RowsPerReport rows and at the end. A date, amount, cleared
// mark or taxable figure that cannot be read (see CellReaders.h) stops the
// reading with no rows; `problem` then names its row and column. With `rowids`, `rows` is
// a select that gives each row's rowid after the table's columns (Schema's
// selectWithRowidsStatement), and the rowids come in `rowids`, one for each row. With
// `undated`, the rows (from 0) whose date is empty are told there. With `rowSum` (and
// `rowids`), the digest of each row as stored (storage::RowDigest) is added to it.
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
