#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The payroll journal report handed on as text: the export file's lines and the
// clipboard's text, each made from the rows the report window shows (13 cells a row,
// the totals row last).

// A displayed cell as a plain number for a spreadsheet: "(12.50)" gives "-12.5",
// "$ 12.00" gives "12", "15%" gives "0.15", "1234.50" gives "1234.5". A zero amount in
// parentheses or with the currency prefix, and an empty cell, give one blank; any other
// zero text ("0.00", "abc") stays as it is. `currency` is the prefix amounts are shown
// with ("$ ").
QString payFixedFormat(const QString& text, const QString& currency);

// The export file's lines: every cell of each row as shown, tab between cells, no
// heading line.
QStringList payReportExportLines(const QVector<QStringList>& rows);

// The clipboard's text: the date, name and reference of each row as shown and the
// amounts through payFixedFormat, tab between cells, a carriage return between rows and
// none after the last.
QString payReportClipboardText(const QVector<QStringList>& rows, const QString& currency);
