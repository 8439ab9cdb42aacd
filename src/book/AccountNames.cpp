#include "book/AccountNames.h"

#include "book/Book.h"
#include "book/Text.h"

#include <QSet>
#include <algorithm>

QStringList namesOnAccount(const QList<const Journal*>& journals, const QString& account) {
    QStringList names;
    QSet<QString> seen; // case-folded, so a name met again in other letters is no new name
    for (const Journal* journal : journals) {
        if (!journal) continue;
        for (const TypedRow& row : journal->typedRows()) {
            if (row.description.isEmpty() || !textEq(row.account, account)) continue;
            const QString folded = row.description.toCaseFolded();
            if (seen.contains(folded)) continue;
            seen.insert(folded);
            names.append(row.description);
        }
    }
    return names;
}

QStringList sortedByLastWord(QStringList names) {
    struct Keyed {
        QString key;
        QString name;
    };
    QList<Keyed> keyed;
    keyed.reserve(names.size());
    for (QString& name : names) {
        const qsizetype blank = name.lastIndexOf(u' ');
        // The last word, a tab, the whole name: one text whose order is the wanted one.
        keyed.append(Keyed{name.mid(blank + 1) + u'\t' + name, std::move(name)});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return textLess(a.key, b.key); });
    QStringList sorted;
    sorted.reserve(keyed.size());
    for (Keyed& k : keyed)
        sorted.append(std::move(k.name));
    return sorted;
}

QStringList customerNames(const Book& book) {
    return sortedByLastWord(
        namesOnAccount({book.Sales, book.General, book.Cash}, field(book.InvoiceAccts, 2)));
}

QStringList vendorNames(const Book& book) {
    return namesOnAccount({book.Purchases, book.General, book.Cash}, field(book.PurchaseAccts, 2));
}

ChartTitles::ChartTitles(const Book& book) {
    const ListModel& chart = *book.chart;
    m_titles.reserve(chart.rowCount());
    // The first row of an account the chart holds twice names it, as findAccount finds it.
    for (int r = chart.rowCount() - 1; r >= 0; --r)
        m_titles.insert(FoldedKey(chart.cell(r, 0)), chart.cell(r, 1));
}

QString ChartTitles::named(const QString& account, const QString& rowTitle) const {
    if (!rowTitle.isEmpty() || account.isEmpty()) return rowTitle;
    return m_titles.value(FoldedKey(account));
}

void ChartTitles::nameRows(QList<QStringList>& rows) const {
    for (QStringList& row : rows)
        if (row.size() >= 5 && row.at(1).isEmpty()) row[1] = named(row.at(0), QString());
}
