#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The program's one CSV dialect, read by the journal import and written by the export:
// fields separated by commas; a field that starts with a double quote runs to the
// closing quote and may hold commas and doubled quotes ("" for one "). Everything else,
// blanks included, is field text. One record per line.
struct CsvLine {
    QStringList fields;
    // Empty when the line reads; otherwise what is wrong with it.
    QString error;
    bool ok() const { return error.isEmpty(); }
};
CsvLine splitCsvLine(QStringView line);

// Joins fields into one line of the same dialect: a field holding a comma, a double
// quote or a line break is quoted, its quotes doubled.
QString joinCsvLine(const QStringList& fields);
