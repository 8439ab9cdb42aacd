#pragma once

#include <QtGlobal>
#include <cstddef>
#include <utility>
#include <vector>

// Where the rows of a list stand in the company file, so that a save writes only what
// changed: each row's rowid in the file's table (NotInFile for a row the file does not
// hold yet) and whether the row changed since the file last held it, the rowids of the
// rows removed since, and whether the table is to be written whole instead (its rows
// were put in another order or replaced, or the file never held them). While the
// table is to be written whole nothing per row is kept.
class RowMarks {
  public:
    static constexpr qint64 NotInFile = 0;

    bool whole() const { return m_whole; }
    std::size_t size() const { return m_rowids.size(); }
    qint64 rowid(std::size_t row) const { return m_rowids[row]; }
    bool altered(std::size_t row) const { return m_altered[row] != 0; }
    // The rowids of the rows the file holds that are no longer in the list.
    const std::vector<qint64>& removed() const { return m_removed; }

    // The list changed: `count` new rows at `at`; the row at `at` removed; the cells of
    // rows `first` to `last` changed.
    void inserted(std::size_t at, std::size_t count);
    void erased(std::size_t at, std::size_t count);
    void altered(std::size_t first, std::size_t last);
    // The rows were put in another order or replaced: the table is written whole.
    void reordered();

    // The list's rows are those the file holds with these rowids, in this order. Rowids
    // that do not rise from row to row above NotInFile cannot place new rows between
    // them: the table is then written whole at the next save.
    void settle(std::vector<qint64> rowids);
    // A save wrote the rows that were new with the rowids given (row, rowid), the changed
    // rows and the removals: the list is as the file holds it.
    void saved(const std::vector<std::pair<std::size_t, qint64>>& placed);

  private:
    std::vector<qint64> m_rowids;
    std::vector<quint8> m_altered;
    std::vector<qint64> m_removed;
    bool m_whole = true;
};
