#include "book/QueryTypeAhead.h"

#include "book/Book.h"
#include "book/DistinctTexts.h"
#include "book/LedgerQuery.h"
#include "book/Money.h"
#include "book/Text.h"

#include <algorithm>

namespace {

bool beginsWith(QStringView text, QStringView prefix) {
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

// Descriptions or jobs and memos: the cells of the journals that begin with the text
// offer their part before the first "-"; and whether some row's part is the query's
// value.
// The description or the job-or-memo cell of a row, as the row holds it.
const QString& cellOf(const TypedRow& row, int cell) {
    static const QString none;
    if (cell == Journal::Description) return row.description;
    const qsizetype at = cell - Journal::Taxable;
    return at >= 0 && at < row.more().size() ? row.more().at(at) : none;
}

// `offering` offers and is looked through, `matching` is only looked through. With a
// journal on show, only that one of `offering` offers. A value matches only in a row the
// query lists, so Query never ends in "Nothing to report.".
void scanJournals(QList<const Journal*> offering, QList<const Journal*> matching,
                  const std::optional<QString>& shown, int cell, const QString& text, QStringView value,
                  const FieldQueryRows& listed, QueryTypeAhead& result) {
    if (shown) {
        QList<const Journal*> kept;
        for (const Journal* journal : std::as_const(offering))
            (journal->name() == *shown ? kept : matching).append(journal);
        offering = kept;
    }
    auto matchesValue = [&](const Journal& journal, int r, const QString& cellText) {
        return !value.isEmpty() && textEq(beforeFirstDash(cellText), value) && listed.lists(journal, r);
    };
    DistinctTexts offers;
    for (const Journal* journal : offering)
        for (int r = 0; r < journal->rowCount(); ++r) {
            const QString& cellText = cellOf(journal->typedRow(r), cell);
            if (beginsWith(cellText, text)) offers.add(beforeFirstDash(cellText));
            if (!result.matches && matchesValue(*journal, r, cellText)) result.matches = true;
        }
    for (const Journal* journal : matching) {
        if (result.matches || value.isEmpty()) break;
        for (int r = 0; r < journal->rowCount(); ++r)
            if (matchesValue(*journal, r, cellOf(journal->typedRow(r), cell))) {
                result.matches = true;
                break;
            }
    }
    result.offered = offers.sorted();
}

// Whether the field query lists some row that `matches`.
template <class Matches> bool anyListed(const Book& book, const QString& field, Matches matches) {
    const FieldQueryRows listed(book, field);
    for (const Journal* journal : fieldQueryJournals(book, field))
        for (int r = 0; r < journal->rowCount(); ++r)
            if (matches(journal->typedRow(r)) && listed.lists(*journal, r)) return true;
    return false;
}

} // namespace

QueryTypeAhead queryTypeAhead(const Book& book, const QString& field, const QString& text,
                              const QString& queryText, const std::optional<QString>& shownJournal) {
    QueryTypeAhead result;
    result.field = field;
    if (textEq(field, u"Account Detail")) {
        result.field = QStringLiteral("Date");
        return result;
    }
    if (textEq(field, u"Date")) {
        result.queryText = queryText;
        result.matches = !queryText.isEmpty();
        return result;
    }
    if (text.isEmpty()) return result;

    if (textEq(field, u"Description")) {
        // The query finds descriptions in the Folios journal too, but offers none of it.
        result.queryText = text;
        scanJournals({book.Cash, book.Sales, book.Purchases, book.Retail, book.General}, {book.Folios},
                     shownJournal, Journal::Description, text, text, FieldQueryRows(book, field), result);
    } else if (textEq(field, u"Memo/Job#")) {
        // The payroll journal keeps no job or memo.
        result.queryText = beforeFirstDash(text).toString();
        scanJournals({book.Cash, book.Sales, book.Purchases, book.General, book.Retail, book.Folios}, {},
                     shownJournal, Journal::Memo, text, result.queryText, FieldQueryRows(book, field),
                     result);
    } else if (textEq(field, u"Account")) {
        // Digits look among the account numbers, anything else among the titles. A chosen
        // title queries its own account; typed digits query the account of exactly that
        // number.
        const bool byNumber = readNumber(text) != 0;
        const ListModel& chart = *book.chart;
        DistinctTexts offers;
        int exactNumber = -1;
        int titled = -1;
        for (int r = 0; r < chart.rowCount(); ++r) {
            const QString number = chart.cell(r, 0);
            const QString title = chart.cell(r, 1);
            if (beginsWith(byNumber ? number : title, text)) offers.add(title);
            if (exactNumber < 0 && textEq(number, text)) exactNumber = r;
            if (titled < 0 && textEq(title, text)) titled = r;
        }
        result.offered = offers.sorted();
        const int account = exactNumber >= 0 ? exactNumber : titled;
        if (account >= 0) result.queryText = chart.cell(account, 0);
        if (!result.queryText.isEmpty())
            result.matches = anyListed(
                book, field, [&](const TypedRow& row) { return textEq(row.account, result.queryText); });
    } else if (textEq(field, u"Journal")) {
        result.queryText = text;
        result.matches =
            anyListed(book, field, [&text](const TypedRow& row) { return textEq(row.jnl, text); });
    }
    return result;
}
