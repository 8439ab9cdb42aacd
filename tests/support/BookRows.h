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
