#pragma once

#include "book/Money.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>

class Statement;

// The cells of a company file's rows, each read checked against what the book can hold,
// as the opening reads them and the save compares them. Every table's reading takes its
// cells through these, so a value the book cannot read is refused alike wherever it lies.
namespace bookfile {

// Column values by position, as the opening reads them.
QString textAt(const Statement& row, int column);
// Every number, date and true/false column is read checked, as the amounts are: a value
// the book cannot read gives false and says why in `problem`, naming the value, so the
// opening stops with the table, row and column rather than keep a zero, an empty cell or
// a text the save would turn into one. Null and blank cells are empty values.

// A date column: its short-date text; empty for null or blanks.
bool checkedDateAt(const Statement& row, int column, QString* cell, QString* problem);
// The amount of a stored cell: a number beyond the book's range (more than
// 999,999,999,999.99 either way), or a cell holding anything but a number or blanks,
// is refused; nothing is wrapped or zeroed. Null and blank cells are zero.
bool checkedAmountAt(const Statement& row, int column, Money* amount, QString* problem);
// A true/false column: true for any non-zero number and the text "true", false for
// null, blanks, 0 and "false"; any other text is refused.
bool checkedBoolAt(const Statement& row, int column, bool* value, QString* problem);
// A stored number as plain text (12000, 8.25), the text as stored; empty for null or
// blanks. Text that is no number is refused, but for the word `mark` when one is given
// (the taxable mark "Tx" a line may carry in place of an amount).
bool checkedNumberTextAt(const Statement& row, int column, QString* text, QString* problem,
                         QStringView mark = {});
// The taxable figure of a tax row, which the file keeps as a number, in the text the
// posting gave it: "6.30", "7.00", "(20.14)", so a book saved and opened again holds
// the same cell and an unchanged replace writes the same rows. A number with more than
// two decimals (typed into an older book) keeps its shortest text, as before; false
// for a cell that holds no number.
bool taxableFigureAt(const Statement& row, int column, QString* text);

// A stored value as the file holds it: an integer, a real number, a text, bytes, or an
// invalid QVariant for null; a value of the same kind bound in its place stores the same.
QVariant storedValue(const Statement& row, int column);
// Whether two tables' rows hold the same values, each of the same kind.
bool sameStoredValues(const QList<QVariantList>& a, const QList<QVariantList>& b);

} // namespace bookfile
