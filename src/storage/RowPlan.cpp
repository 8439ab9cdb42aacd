// The plan of a table's rows for a save: which rows it writes and the rowids new rows take.

#include "storage/RowPlan.h"

#include "book/Book.h"
#include "book/RowMarks.h"
#include "storage/FileFacts.h"

#include <limits>

namespace storage {

using namespace bookfile;

namespace {

// Whether the file holds nothing of a list of `rows` rows (held with `marks`) that can be
// changed in place: the list is written whole, whatever changed in it.
bool heldWhole(const RowMarks& marks, std::size_t rows) {
    return marks.whole() || marks.size() != rows;
}

} // namespace

RowPlan planRows(const RowMarks& marks, std::size_t rows) {
    RowPlan plan;
    if (heldWhole(marks, rows)) return plan;
    constexpr qint64 Largest = std::numeric_limits<qint64>::max();
    for (std::size_t r = 0; r < rows;) {
        if (marks.rowid(r) != RowMarks::NotInFile) {
            if (marks.altered(r)) plan.updates.push_back(r);
            ++r;
            continue;
        }
        std::size_t end = r;
        while (end < rows && marks.rowid(end) == RowMarks::NotInFile)
            ++end;
        const qint64 count = qint64(end - r);
        const qint64 after = r > 0 ? marks.rowid(r - 1) : 0;
        qint64 step = RowidStep;
        if (end < rows) {
            const qint64 before = marks.rowid(end);
            if (before - after - 1 < count) return RowPlan{};
            step = (before - after) / (count + 1);
        } else if ((Largest - after) / RowidStep < count) {
            if (Largest - after < count) return RowPlan{};
            step = (Largest - after) / count;
        }
        for (qint64 k = 1; k <= count; ++k)
            plan.inserts.emplace_back(r + std::size_t(k - 1), after + step * k);
        r = end;
    }
    plan.whole = false;
    return plan;
}

bool leftAsSaved(Database& db, const SavedFile& saved) {
    return !saved.state.isEmpty() && fileState(db) == saved.state && !inWalMode(db);
}

} // namespace storage
