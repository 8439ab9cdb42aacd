#pragma once

#include "book/Book.h"
#include "book/DateText.h"
#include "book/StatementFigures.h"

#include <QList>
#include <QString>
#include <QStringList>

// Small books for the statements' figures, without any window: rows given as their
// cells, put into a book's journals or turned into the journals' sort lines.

// One journal row of a small book: its list, date, description, account, debit, credit,
// journal code and title.
struct BookRow {
    const char* list; // "Cash", "Sales", "General", "Purchases", "Retail", "Folios"
    const char* date;
    const char* description;
    const char* account;
    const char* debit;
    const char* credit;
    const char* journal;
    const char* title;
};
using RowBook = QList<BookRow>;

// The sort line the journals make of a row (account order).
inline QString sortLineOf(const BookRow& r) {
    const QString date = QString::fromUtf8(r.date);
    return QStringList{QString::fromUtf8(r.account),
                       secondsKey(parseDate(date)),
                       QStringLiteral("R1"),
                       date,
                       QString::fromUtf8(r.description),
                       QString::fromUtf8(r.debit),
                       QString::fromUtf8(r.credit),
                       QString::fromUtf8(r.journal),
                       QString::fromUtf8(r.title),
                       QString(),
                       QString(),
                       QString(),
                       QString(),
                       QStringLiteral("false"),
                       QString()}
        .join(u'\t');
}

// The sort lines of a book, as the journals hand them over (not yet sorted); Folios rows
// take no part in the statements.
inline QStringList sortLinesOf(const RowBook& book) {
    QStringList lines;
    for (const BookRow& r : book)
        if (qstrcmp(r.list, "Folios") != 0) lines.append(sortLineOf(r));
    return lines;
}

// The sort lines of the bank journal's rows (`bank`), or of the other journals' rows.
inline QStringList sortLinesOf(const RowBook& book, bool bank) {
    RowBook part;
    for (const BookRow& r : book)
        if ((qstrcmp(r.list, "Cash") == 0) == bank) part.append(r);
    return sortLinesOf(part);
}

// The balance sheet of a book's sort lines, the bank's apart.
inline BalanceSheet balanceSheetOfLines(const RowBook& book, int month, int year,
                                        const QString& currency = QStringLiteral("$ ")) {
    return balanceSheetFigures(sortLinesOf(book, true), sortLinesOf(book, false), month, year, currency);
}

// A row as "cell0|cell1|cell2|cell3|cell4", trailing empty cells dropped.
inline QString joinedRow(const QStringList& cells) {
    QStringList c = cells;
    while (!c.isEmpty() && c.last().isEmpty())
        c.removeLast();
    return c.join(u'|');
}

inline QStringList joinedRows(const QList<QStringList>& rows) {
    QStringList out;
    for (const QStringList& r : rows)
        out.append(joinedRow(r));
    return out;
}

// The book's journals holding the rows, as the journals' own cells (reference "R1").
inline void fillBook(Book& b, const RowBook& rows) {
    for (const BookRow& r : rows) {
        Journal* j = b.journal(QString::fromUtf8(r.list));
        QStringList cells(j->cellCount());
        cells[Journal::Date] = QString::fromUtf8(r.date);
        cells[Journal::Description] = QString::fromUtf8(r.description);
        cells[Journal::Ref] = QStringLiteral("R1");
        cells[Journal::Acct] = QString::fromUtf8(r.account);
        cells[Journal::Debit] = QString::fromUtf8(r.debit);
        cells[Journal::Credit] = QString::fromUtf8(r.credit);
        cells[Journal::Jnl] = QString::fromUtf8(r.journal);
        cells[Journal::Title] = QString::fromUtf8(r.title);
        cells[Journal::Seconds] = secondsKey(parseDate(cells[Journal::Date]));
        j->appendRow(ListRow{cells, false});
    }
}

// The journals the statements read, in the order the report windows give them.
inline StatementJournals statementJournals(const Book& b) {
    return {b.Cash, b.Sales, b.General, b.Purchases, b.Retail};
}
