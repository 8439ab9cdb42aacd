#pragma once

// A journal row's cell as text for the listings and exports that show the row's cells one
// by one (the account detail, the journal export): the row's own text where it keeps the
// cell as text, else the text its value makes.

#include "book/Journal.h"

#include <QString>
#include <QStringView>

// Cell `c` of `row` (JournalCells) as a view: of the row's own text for a cell kept as
// text, else of `scratch`, which the cell's made text fills (a date, an amount, the
// seconds key).
inline QStringView journalCellView(const TypedRow& row, int c, QString& scratch) {
    switch (c) {
    case JournalCells::Description:
        return row.description;
    case JournalCells::Ref:
        return row.ref;
    case JournalCells::Acct:
        return row.account;
    case JournalCells::Jnl:
        return row.jnl;
    case JournalCells::Title:
        return row.title;
    case JournalCells::Date:
    case JournalCells::Debit:
    case JournalCells::Credit:
    case JournalCells::Seconds:
        scratch = row.text(c);
        return scratch;
    default: {
        const qsizetype i = c - JournalCells::Taxable;
        return i >= 0 && i < row.more().size() ? QStringView(row.more().at(i)) : QStringView();
    }
    }
}
