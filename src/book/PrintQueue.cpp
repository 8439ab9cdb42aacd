/*
 * Keeps each queue as plain strings, parsed afresh on every search, and matches its items to one
 * another or to bank rows. Loops over a queue start at 1 to pass the placeholder, so an empty
 * queue yields no match.
 */
#include "book/PrintQueue.h"

#include "book/DateText.h"
#include "book/Text.h"

PrintQueueItem PrintQueueItem::parse(const QString& text) {
    const QStringList fields = text.split(u';');
    // "5/1;101;Smith;Sons" splits into four fields; the last two are joined again as "Smith;Sons".
    return {fields.value(0), fields.value(1), fields.size() > 2 ? fields.mid(2).join(u';') : QString()};
}

QString PrintQueueItem::text() const {
    return date + u';' + ref + u';' + payee;
}

namespace {
// Dates compare as text here, so "1/5/2024" and "01/05/2024" are different items.
bool sameItem(const PrintQueueItem& a, const PrintQueueItem& b) {
    return textEq(a.date, b.date) && textEq(a.ref, b.ref) && textEq(a.payee, b.payee);
}

bool sameDate(const QString& a, const QString& b) {
    const QDate da = parseDate(a);
    const QDate db = parseDate(b);
    // A readable date never equals an unreadable one; text decides only when neither can be read.
    if (da.isValid() || db.isValid()) return da == db;
    return textEq(a, b);
}
} // namespace

int findQueueItem(const QStringList& queue, const PrintQueueItem& item) {
    for (int i = 1; i < queue.size(); ++i)
        if (sameItem(PrintQueueItem::parse(queue.at(i)), item)) return i;
    return -1;
}

int followBankRow(QStringList& queue, const PrintQueueItem& was, const PrintQueueItem& now) {
    // A ";" in the date or the reference would move the fields after it.
    const QString item =
        PrintQueueItem{QString(now.date).replace(u';', u','), QString(now.ref).replace(u';', u','), now.payee}
            .text();
    int changed = 0;
    for (int i = 1; i < queue.size(); ++i) {
        const PrintQueueItem queued = PrintQueueItem::parse(queue.at(i));
        // The last test is exact, so a change of letter case alone still rewrites and counts the
        // item.
        if (!textEq(queued.ref, was.ref) || !sameDate(queued.date, was.date) || queue.at(i) == item) continue;
        queue[i] = item;
        ++changed;
    }
    return changed;
}

QList<PrintQueueItem> queueItems(const QStringList& queue) {
    QList<PrintQueueItem> items;
    for (int i = 1; i < queue.size(); ++i)
        items.append(PrintQueueItem::parse(queue.at(i)));
    // Positions shift down by one: queue element 3 is item 2 here.
    return items;
}

int findCheckRow(int rowCount, const std::function<QString(int, int)>& cell, const PrintQueueItem& check) {
    // Columns of the journal row layout.
    constexpr int Date = 0, Ref = 2;
    for (int row = 0; row < rowCount; ++row)
        if (textEq(cell(row, Ref), check.ref) && sameDate(cell(row, Date), check.date)) return row;
    return -1;
}
