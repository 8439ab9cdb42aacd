#pragma once

#include "app/App.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"

#include <QStringList>

// A fresh main window (a new, empty book) for each test; the one before is closed
// without questions and without ending the program.
inline LedgerWindow* freshLedger() {
    return freshMainWindow();
}

// A journal line: date, description, ref, account, debit, credit, cleared, journal code,
// title, taxable, job or memo, folio date.
inline QString journalLine(const QStringList& fields) {
    return fields.join(u'\t');
}

// Cells 0..n-1 of a row.
inline QStringList rowCells(const JnlBox* list, int row) {
    QStringList cells;
    for (int c = 0; c < list->cellCount(); ++c)
        cells.append(list->cell(row, c));
    return cells;
}

// Column n (0-based) of every row.
inline QStringList columnOf(const JnlBox* list, int column) {
    QStringList values;
    for (int r = 0; r < list->rowCount(); ++r)
        values.append(list->cell(r, column));
    return values;
}
