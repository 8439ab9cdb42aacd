#pragma once

#include <QtGlobal>

#include <cstddef>
#include <utility>
#include <vector>

class Database;
class RowMarks;
struct SavedFile;

// How a save writes a table kept row by row (a journal, the payroll): whole, or only the
// rows that changed where they stand in the file. The writer follows the plan; the choice
// between a save into the file and a whole new file estimates its cost from the same plan.
namespace storage {

// Rows of a table written whole stand this far apart in their rowids, so that rows put
// between two of them later take rowids between theirs: a few hundred new rows in one
// place, or a row put in the same place at a few saves, before the table is written
// whole again. A book of a million rows still keeps its rowids far below the largest.
constexpr qint64 RowidStep = 1024;

// How a table kept row by row is written: whole, or only the rows that changed, the new
// rows with the rowids they take.
struct RowPlan {
    bool whole = true;
    std::vector<std::size_t> updates;
    std::vector<std::pair<std::size_t, qint64>> inserts;
};

// Each run of new rows takes rowids spread evenly between those of the rows around it
// (after the last row, a step apart); a run without room between them has the table
// written whole, as has a list the file holds nothing of that can be changed in place.
RowPlan planRows(const RowMarks& marks, std::size_t rows);

// Whether the file is in the state the book last left it in (`saved`), so that a save
// writes only what changed since. A file in a write-ahead log's mode keeps its header as
// it is while it changes: its state cannot be told, and it is written whole.
bool leftAsSaved(Database& db, const SavedFile& saved);

} // namespace storage
