#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>

// Every short date the program writes is "M/d/yyyy", whatever the machine's locale,
// so a book reads the same everywhere.
QString shortDate(const QDate& date);
// Every long date the program writes is the US one, "Saturday, December 19, 2026",
// whatever the machine's locale.
QString longDate(const QDate& date);

// Reads a date typed or stored as text: "M/d/yyyy", "M/d/yy" (read as 20yy), the same
// with "-" or "." between the parts, and ISO "yyyy-MM-dd" with or without a time part.
// Anything else gives an invalid date.
QDate parseDate(QStringView text);
// Two date texts name the same day, so "3/5/2026" and "03/05/2026" are one date; texts
// that do not read as dates compare as text, without regard to letter case.
bool sameDate(QStringView a, QStringView b);
inline bool readsAsDate(QStringView text) {
    return parseDate(text).isValid();
}

// The hidden "Seconds" sort key of a journal row: the moment in seconds since the start
// of the Julian calendar, as a fixed-width text, so that text order is time order for
// every date the program can hold.
QString secondsKey(const QDateTime& moment);
QString secondsKey(const QDate& day);
qint64 totalSeconds(const QDateTime& moment);
QDateTime momentFromSeconds(qint64 seconds);

// ISO text for the company file.
QString isoDate(const QDate& date);

// The first day of a month as the program writes it ("3/1/2026"), the year end "12/31/2026".
QString firstOfMonthText(int month, int year);
QString yearEndText(int year);

// The months as the program names them: "Jan" to "Dec", and "January" to "December".
const QStringList& monthWords();
const QStringList& monthNames();
