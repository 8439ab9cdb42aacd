#pragma once

#include "book/Book.h"
#include "book/DateText.h"

#include <QHash>
#include <QStringList>

// Puts rows into a book's journals, each written "list|date|description|ref|account|
// debit|credit|taxable|job|code|cleared" (trailing fields may be left off), the journal
// code the list's own unless `code` gives one, the seconds key made from the date, and
// the row ticked when `cleared` is "x".
inline void putRows(Book& book, const QStringList& rows) {
    for (const QString& text : rows) {
        const QStringList f = text.split(u'|');
        Journal* j = book.journal(f.value(0));
        QStringList cells(j->cellCount());
        cells[Journal::Date] = f.value(1);
        cells[Journal::Description] = f.value(2);
        cells[Journal::Ref] = f.value(3);
        cells[Journal::Acct] = f.value(4);
        cells[Journal::Debit] = f.value(5);
        cells[Journal::Credit] = f.value(6);
        cells[Journal::Taxable] = f.value(7);
        static const QHash<QString, QString> codes{{"Cash", "Bank"},       {"Sales", "Sales"},
                                                   {"General", "General"}, {"Purchases", "Purchases"},
                                                   {"Retail", "Cash"},     {"Folios", "Folios"}};
        cells[Journal::Jnl] = f.value(9).isEmpty() ? codes.value(f.value(0)) : f.value(9);
        cells[Journal::Memo] = f.value(8);
        cells[Journal::Title] = QStringLiteral("Title of ") + f.value(4);
        const QDate date = parseDate(f.value(1));
        if (date.isValid()) cells[Journal::Seconds] = secondsKey(date);
        j->appendRow(ListRow{cells, f.value(10) == u"x"});
    }
}

// Appends one dated amount row to journal `list` of the book: date, account, debit,
// credit and, where given, the title and the reference; the seconds key is the date's.
inline void putAmountRow(Book& book, const QString& list, const QString& date, const QString& account,
                         const QString& debit, const QString& credit, const QString& title = {},
                         const QString& ref = {}) {
    Journal* j = book.journal(list);
    QStringList cells(j->cellCount());
    cells[Journal::Date] = date;
    cells[Journal::Ref] = ref;
    cells[Journal::Acct] = account;
    cells[Journal::Debit] = debit;
    cells[Journal::Credit] = credit;
    cells[Journal::Title] = title;
    const QDate parsed = parseDate(date);
    if (parsed.isValid()) cells[Journal::Seconds] = secondsKey(parsed);
    j->appendRow(ListRow{cells, false});
}

// Appends one row with every exported cell to a journal of the book: "date|description|
// ref|acct|debit|credit|jnl|title|taxable|memo|cell 11" (the folio date in Sales, the
// street elsewhere), with the cleared mark; the seconds key is the date's.
inline void putCells(Book& book, const QString& list, const QString& row, bool cleared = false) {
    Journal* j = book.journal(list);
    const QStringList f = row.split(u'|');
    QStringList cells(j->cellCount());
    const int order[] = {Journal::Date,    Journal::Description, Journal::Ref,     Journal::Acct,
                         Journal::Debit,   Journal::Credit,      Journal::Jnl,     Journal::Title,
                         Journal::Taxable, Journal::Memo,        Journal::Memo + 1};
    for (int i = 0; i < 11; ++i)
        cells[order[i]] = f.value(i);
    const QDate date = parseDate(cells[Journal::Date]);
    if (date.isValid()) cells[Journal::Seconds] = secondsKey(date);
    j->appendRow(ListRow{cells, cleared});
}
