/*
 * Gathers the rows a caller's test accepts from several journals into one list, then sorts it once
 * by keys made while gathering.
 */
#include "book/SelectedLines.h"

#include <algorithm>

std::vector<SelectedLine> selectedLines(const QList<const Journal*>& journals, SortKey key,
                                        const std::function<bool(const TypedRow&)>& selects,
                                        const std::function<void(qsizetype)>& progress) {
    std::vector<SelectedLine> lines;
    qsizetype i = 0;
    for (const Journal* journal : journals) {
        if (!journal) continue;
        for (int r = 0; r < journal->rowCount(); ++r, ++i) {
            // The index runs on across journals, so progress never restarts: it hears 0, then
            // 4096, 8192.
            if (progress && (i & 4095) == 0) progress(i);
            const TypedRow& row = journal->typedRow(r);
            // The caller's test runs last, so it sees only dated rows that hold more than a
            // percent.
            if (!journal->isDated(r) || row.keepsOnlyAPercent() || !selects(row)) continue;
            lines.push_back(SelectedLine{journal, r, journal->sortLine(r, key).toCaseFolded()});
        }
    }
    if (progress) progress(i);
    std::stable_sort(lines.begin(), lines.end(),
                     [](const SelectedLine& a, const SelectedLine& b) { return a.order < b.order; });
    return lines;
}
