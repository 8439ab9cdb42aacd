/*
 * Keeps two parallel vectors, rowid and altered flag, in step with a list's edits, plus the rowids
 * of removed rows. Once the whole-table state is entered, edits are ignored until settle gives a
 * rising set of rowids; saved does not leave that state.
 */
#include "book/RowMarks.h"

#include <algorithm>

// A change that names rows the marks do not have (no change of a list does) leaves
// nothing to go by: the table is written whole.

void RowMarks::inserted(std::size_t at, std::size_t count) {
    if (m_whole) return;
    // Inserting at the size itself is an append and is allowed.
    if (at > m_rowids.size()) return reordered();
    m_rowids.insert(m_rowids.begin() + std::ptrdiff_t(at), count, NotInFile);
    m_altered.insert(m_altered.begin() + std::ptrdiff_t(at), count, quint8(0));
}

void RowMarks::erased(std::size_t at, std::size_t count) {
    if (m_whole) return;
    if (at + count > m_rowids.size()) return reordered();
    const auto first = m_rowids.begin() + std::ptrdiff_t(at);
    const auto last = first + std::ptrdiff_t(count);
    // Collected before the erase destroys them. A row the file never held has nothing to delete
    // there, so it leaves no trace.
    for (auto r = first; r != last; ++r)
        if (*r != NotInFile) m_removed.push_back(*r);
    m_rowids.erase(first, last);
    m_altered.erase(m_altered.begin() + std::ptrdiff_t(at), m_altered.begin() + std::ptrdiff_t(at + count));
}

void RowMarks::altered(std::size_t first, std::size_t last) {
    if (m_whole) return;
    if (first > last || last >= m_altered.size()) return reordered();
    // `last` is inclusive, hence the one added for the end.
    std::fill(m_altered.begin() + std::ptrdiff_t(first), m_altered.begin() + std::ptrdiff_t(last + 1),
              quint8(1));
}

void RowMarks::reordered() {
    // Swapping with an empty vector gives the memory back, which clear() would not.
    m_whole = true;
    // Nothing per row counts while the table is written whole.
    std::vector<qint64>().swap(m_rowids);
    std::vector<quint8>().swap(m_altered);
    std::vector<qint64>().swap(m_removed);
}

void RowMarks::settle(std::vector<qint64> rowids) {
    // Starting from NotInFile also refuses zero and negative rowids; 3, 7, 7 fails at the repeat.
    // An empty list passes and ends the whole-table state.
    qint64 before = NotInFile;
    for (const qint64 rowid : rowids) {
        if (rowid <= before) {
            reordered();
            return;
        }
        before = rowid;
    }
    m_rowids = std::move(rowids);
    m_altered.assign(m_rowids.size(), quint8(0));
    m_removed.clear();
    m_whole = false;
}

void RowMarks::saved(const std::vector<std::pair<std::size_t, qint64>>& placed) {
    if (m_whole) return;
    // Each row is an index into the list as it stands now and must be below size(), as it is not
    // checked here.
    for (const auto& [row, rowid] : placed)
        m_rowids[row] = rowid;
    std::fill(m_altered.begin(), m_altered.end(), quint8(0));
    m_removed.clear();
}
