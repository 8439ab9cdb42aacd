#include "book/FindProposals.h"

#include "book/Book.h"
#include "book/ItemDescription.h"
#include "book/Text.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

// The values offered, each once in the spelling met first. A cell met before is passed
// over before it is cut or folded: most rows repeat a name or an item line.
class Proposals {
  public:
    // `value` makes the offered text of a cell seen for the first time.
    template <class Value> void add(const QString& cell, Value value) {
        if (m_cells.contains(cell)) return;
        m_cells.insert(cell);
        QString offered = value(cell);
        if (offered.isEmpty()) return;
        QString folded = offered.toCaseFolded();
        if (m_seen.contains(folded)) return;
        m_seen.insert(std::move(folded));
        m_values.append(std::move(offered));
    }
    QStringList sorted() {
        std::stable_sort(m_values.begin(), m_values.end(),
                         [](const QString& a, const QString& b) { return textLess(a, b); });
        return m_values;
    }

  private:
    QSet<QString> m_cells;
    QSet<QString> m_seen;
    QStringList m_values;
};

bool beginsWith(const QString& text, const QString& prefix) {
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

int cellOfField(const QString& field) {
    if (textEq(field, u"Description")) return Journal::Description;
    if (textEq(field, u"Reference")) return Journal::Ref;
    if (textEq(field, u"Memo/Job#")) return Journal::Memo;
    return -1;
}

} // namespace

QString withCapitalFirst(const QString& typed) {
    if (typed.isEmpty()) return typed;
    // A character that is a pair of UTF-16 units changes as a whole.
    const qsizetype first = typed.at(0).isHighSurrogate() && typed.size() > 1 ? 2 : 1;
    return typed.left(first).toUpper() + typed.mid(first);
}

QStringList findProposals(const Book& book, const QString& journal, const QString& field,
                          const QString& typed) {
    const int cell = cellOfField(field);
    if (typed.isEmpty() || cell < 0) return {};
    Proposals proposals;
    const auto whole = [](const QString& text) { return text; };
    if (journal == u"PayJnl") {
        // The payroll journal's cell 10 holds the earned income credit, an amount.
        if (cell == Journal::Memo) return {};
        const ListModel& payroll = *book.PayJnl;
        for (int r = 0; r < payroll.rowCount(); ++r) {
            const QString text = payroll.cell(r, cell);
            if (beginsWith(text, typed)) proposals.add(text, whole);
        }
        return proposals.sorted();
    }
    const Journal* rows = book.journal(journal);
    if (!rows) return {};
    // Find compares the item of an item line in these journals, so that is what is offered.
    const bool items = cell == Journal::Description && journal != u"Cash" && journal != u"General";
    const auto item = [](const QString& text) { return splitItemDescription(text).description; };
    for (const TypedRow& row : rows->typedRows()) {
        const QString text = row.text(cell);
        if (!beginsWith(text, typed)) continue;
        if (items)
            proposals.add(text, item);
        else
            proposals.add(text, whole);
    }
    return proposals.sorted();
}
