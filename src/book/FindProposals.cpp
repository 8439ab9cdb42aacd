#include "book/FindProposals.h"

#include "book/Book.h"
#include "book/DistinctTexts.h"
#include "book/ItemDescription.h"
#include "book/Text.h"

namespace {

bool beginsWith(QStringView text, const QString& prefix) {
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

int cellOfField(const QString& field) {
    if (textEq(field, u"Description")) return Journal::Description;
    if (textEq(field, u"Reference")) return Journal::Ref;
    if (textEq(field, u"Memo/Job#")) return Journal::Memo;
    return -1;
}

// The cell as the row holds it, so the values offered can point into it.
QStringView cellOf(const TypedRow& row, int cell) {
    if (cell == Journal::Description) return row.description;
    if (cell == Journal::Ref) return row.ref;
    const qsizetype at = cell - Journal::Taxable;
    return at < row.more().size() ? QStringView(row.more().at(at)) : QStringView();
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
    DistinctTexts offered;
    if (journal == u"PayJnl") {
        // The payroll journal's cell 10 holds the earned income credit, an amount.
        if (cell == Journal::Memo) return {};
        // A copy that shares the model's rows: the cells stand still while they are offered.
        const QVector<ListRow> rows = book.PayJnl->rows();
        for (const ListRow& row : rows) {
            const QStringView text =
                cell < row.cells.size() ? QStringView(row.cells.at(cell)) : QStringView();
            if (beginsWith(text, typed)) offered.add(text);
        }
        return offered.sorted();
    }
    const Journal* rows = book.journal(journal);
    if (!rows) return {};
    // Find compares the item of an item line in these journals, so that is what is offered.
    const bool items = cell == Journal::Description && journal != u"Cash" && journal != u"General";
    for (const TypedRow& row : rows->typedRows()) {
        const QStringView text = cellOf(row, cell);
        if (beginsWith(text, typed)) offered.add(items ? itemDescriptionOf(text) : text);
    }
    return offered.sorted();
}
