/*
 * Turns single columns of a query's current row into dates, flags, amounts and text, refusing a
 * value of the wrong kind with a message that quotes it. The checked readers answer true for a
 * null or a column the row lacks and leave the result empty, false or a default amount; false
 * comes with the reason in `problem`. Dates, flags and number texts are first sorted by storedAt,
 * while amounts are read from the column type directly. storedValue and sameStoredValues instead
 * keep values as stored, to compare whole sets of rows.
 */
#include "storage/CellReaders.h"

#include "book/DateText.h"
#include "book/Money.h"
#include "book/Text.h"
#include "storage/Database.h"

#include <QDate>
#include <sqlcipher/sqlite3.h>

namespace bookfile {

QString textAt(const Statement& row, int column) {
    if (column >= row.columnCount()) return QString();
    return row.text(column);
}

namespace {
// Only for messages: the bytes of a blob are not shown, and anything else is put in quotes.
QString storedText(const Statement& row, int column) {
    return row.type(column) == SQLITE_BLOB ? QStringLiteral("binary data") : u'"' + row.text(column) + u'"';
}

} // namespace

namespace {
// A stored value as the checked readers take it: no value (null, a missing column or
// blanks), a number, or text (kept as stored, with its blanks trimmed for the tests).
struct Stored {
    enum Kind { None, Integer, Real, Text, Other } kind = None;
    qint64 integer = 0;
    double real = 0;
    QString text;
    QString trimmed;
};

// A column past the row's end reads like a null, so a table with fewer columns is no error here.
Stored storedAt(const Statement& row, int column) {
    Stored v;
    if (column >= row.columnCount()) return v;
    switch (row.type(column)) {
    case SQLITE_NULL:
        break;
    case SQLITE_INTEGER:
        v.kind = Stored::Integer;
        v.integer = row.integer(column);
        break;
    case SQLITE_FLOAT:
        v.kind = Stored::Real;
        v.real = row.real(column);
        break;
    case SQLITE_TEXT:
        v.text = row.text(column);
        v.trimmed = v.text.trimmed();
        // Text of blanks alone counts as no value, so the callers accept it as they do a null.
        v.kind = v.trimmed.isEmpty() ? Stored::None : Stored::Text;
        break;
    default:
        v.kind = Stored::Other;
        break;
    }
    return v;
}

// Says what a stored value is not, naming it.
bool notA(const Statement& row, int column, const char* what, QString* problem) {
    *problem = storedText(row, column) + QStringLiteral(" is not ") + QString::fromLatin1(what);
    return false;
}
} // namespace

bool checkedDateAt(const Statement& row, int column, QString* cell, QString* problem) {
    cell->clear();
    problem->clear();
    const Stored v = storedAt(row, column);
    if (v.kind == Stored::None) return true;
    // Only text can be a date: a stored integer 45000 leaves the date invalid and is refused.
    const QDate d = v.kind == Stored::Text ? parseDate(v.text) : QDate();
    if (!d.isValid()) return notA(row, column, "a date", problem);
    *cell = shortDate(d);
    return true;
}

// Any number but zero is true, and so is text that reads as one: "0" gives false, "-1" true. Other
// text must be the word true or false.
bool checkedBoolAt(const Statement& row, int column, bool* value, QString* problem) {
    problem->clear();
    const Stored v = storedAt(row, column);
    *value = (v.kind == Stored::Integer && v.integer != 0) || (v.kind == Stored::Real && v.real != 0.0);
    if (v.kind == Stored::Other) return notA(row, column, "true or false", problem);
    if (v.kind != Stored::Text) return true;
    if (isNumberText(v.trimmed))
        *value = readNumber(v.trimmed) != 0.0;
    else if (textEq(v.trimmed, u"true"))
        *value = true;
    else if (!textEq(v.trimmed, u"false"))
        return notA(row, column, "true or false", problem);
    return true;
}

// Gives the number as text for the cell. Text passes when it reads as a number or equals `mark`,
// and goes out with its blanks; an empty `mark` admits no words.
bool checkedNumberTextAt(const Statement& row, int column, QString* text, QString* problem,
                         QStringView mark) {
    text->clear();
    problem->clear();
    const Stored v = storedAt(row, column);
    switch (v.kind) {
    case Stored::None:
        return true;
    case Stored::Integer:
        *text = QString::number(v.integer);
        return true;
    case Stored::Real:
        *text = QString::number(v.real, 'g', QLocale::FloatingPointShortest);
        return true;
    case Stored::Text:
        if (!isNumberText(v.trimmed) && (mark.isEmpty() || !textEq(v.trimmed, mark))) break;
        *text = v.text;
        return true;
    case Stored::Other:
        break;
    }
    return notA(row, column, "an amount", problem);
}

// Answers false, with `text` untouched, unless the column holds a number that fits whole cents.
bool taxableFigureAt(const Statement& row, int column, QString* text) {
    const int type = row.type(column);
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return false;
    const Money figure =
        type == SQLITE_INTEGER ? Money::fromWhole(row.integer(column)) : Money::fromDouble(row.real(column));
    // 12.5 passes, while 12.345 differs from its rounding to two decimals and is turned down
    // rather than shown altered.
    if (!figure.isValid() || figure != figure.rounded(2)) return false;
    *text = formatMask(figure, Mask::Entry);
    return true;
}

namespace {

QString beyondRange(const QString& value) {
    return QStringLiteral("the amount %1 is beyond the largest the book holds (%2)")
        .arg(value, largestAmountText());
}
} // namespace

// On failure `amount` is back at its default, so no half-read figure reaches the caller.
bool checkedAmountAt(const Statement& row, int column, Money* amount, QString* problem) {
    *amount = {};
    problem->clear();
    if (column >= row.columnCount()) return true;
    switch (row.type(column)) {
    case SQLITE_NULL:
        return true;
    case SQLITE_INTEGER:
        *amount = Money::fromWhole(row.integer(column));
        if (!amount->isValid()) *problem = beyondRange(QString::number(row.integer(column)));
        break;
    case SQLITE_FLOAT:
        *amount = Money::fromDouble(row.real(column));
        // The 'f' form writes a huge real out in full digits, where 'g' could give an exponent
        // such as 1e+20.
        if (!amount->isValid())
            *problem = beyondRange(QString::number(row.real(column), 'f', QLocale::FloatingPointShortest));
        break;
    case SQLITE_TEXT: {
        // Stored amounts keep up to four decimals, as the writing stores them.
        const AmountCheck check = checkAmount(row.text(column), 4);
        *amount = check.value;
        if (check.problem == AmountProblem::NotANumber)
            *problem = storedText(row, column) + QStringLiteral(" is not an amount");
        else if (check.problem == AmountProblem::OutOfRange)
            *problem = beyondRange(row.text(column).trimmed());
        break;
    }
    default:
        *problem = storedText(row, column) + QStringLiteral(" is not an amount");
        return false;
    }
    if (!problem->isEmpty() || !amount->isValid()) {
        // Catches an amount that came out invalid with no reason named above, so a refusal carries
        // a message.
        if (problem->isEmpty()) *problem = beyondRange(row.text(column));
        *amount = {};
        return false;
    }
    return true;
}

// The variant's type follows the column's storage type, which sameStoredValues relies on; a null
// becomes an invalid variant.
QVariant storedValue(const Statement& row, int column) {
    switch (row.type(column)) {
    case SQLITE_INTEGER:
        return row.integer(column);
    case SQLITE_FLOAT:
        return row.real(column);
    case SQLITE_TEXT:
        return row.text(column);
    case SQLITE_BLOB:
        return row.blob(column);
    default:
        return QVariant();
    }
}

// Rows are compared by position, so the same rows in another order count as different.
bool sameStoredValues(const QList<QVariantList>& a, const QList<QVariantList>& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype r = 0; r < a.size(); ++r) {
        const QVariantList& x = a.at(r);
        const QVariantList& y = b.at(r);
        if (x.size() != y.size()) return false;
        for (qsizetype c = 0; c < x.size(); ++c)
            // Of one kind and equal: a number never equals the text of it.
            if (x.at(c).typeId() != y.at(c).typeId() || x.at(c) != y.at(c)) return false;
    }
    return true;
}

} // namespace bookfile
