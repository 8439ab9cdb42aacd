#pragma once

#include "book/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

// One journal row as a typed value: what an entry posts and what re-editing reads
// back. Its cells (the text a list shows and the company file stores) are made in one
// place, cells(), so every journal row of the program has the same form.
struct JournalLine {
    QDate date;
    QString description;
    QString ref;
    QString account;
    Money debit;  // Checks in the bank journal
    Money credit; // Deposits in the bank journal
    bool cleared = false;
    QString jnl; // the journal code of the entry kind: "Bank", "Cash", "Sales", ...
    QString title;
    QString taxable;   // Sales: the taxable amount; else the taxable mark
    QString memo;      // job number or memo
    QString folioDate; // Sales only
    QString street;
    QString city;
    // When set, the moment the Seconds key is taken from (a check written now); else the
    // key is the date's.
    QDateTime moment;

    // The row's cells in the journal row layout: 14 cells for Sales, else 13. Amounts
    // are netted so each cell holds an amount above zero or nothing.
    QStringList cells(bool sales) const;
    // Reads a row's cells back; the inverse of cells().
    static JournalLine fromCells(const QStringList& cells, bool cleared, bool sales);

    bool operator==(const JournalLine&) const = default;
};

using JournalLines = QVector<JournalLine>;
