#pragma once

#include "book/Journal.h"

#include <QList>
#include <QString>
#include <functional>
#include <vector>

// A journal row a report selected, and its place in the report's order: its sort line
// with letter case folded.
struct SelectedLine {
    const Journal* journal = nullptr;
    int row = -1;
    QString order;
    const TypedRow& typed() const { return journal->typedRow(row); }
};

// The dated rows of `journals` that `selects` takes, in the order of their sort lines by
// `key` (letter case folded; rows whose lines tie keep the journals' order). Only the
// rows taken are made into lines and sorted. `progress` hears the index of the row
// reached every few thousand rows, and the count at the end.
std::vector<SelectedLine> selectedLines(const QList<const Journal*>& journals, SortKey key,
                                        const std::function<bool(const TypedRow&)>& selects,
                                        const std::function<void(qsizetype)>& progress = {});
