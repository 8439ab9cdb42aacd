#pragma once

#include <QString>

// The rowid of the `row`th row (from 1) of a company file's table, in the table's order,
// as an SQL expression for a statement that changes that row: the save leaves room
// between the rowids of a journal's rows, so a row's number is not its rowid.
inline QString rowidOf(const char* table, int row) {
    return QStringLiteral("(select rowid from %1 order by rowid limit 1 offset %2)")
        .arg(QLatin1String(table))
        .arg(row - 1);
}
