/*
 * Converts dates between month/day/year text, ISO text, QDate and a count of seconds. The count
 * starts at Julian day 0 and takes the clock reading as it stands, with no time zone conversion;
 * the keys are that count as padded text. An invalid date comes out as empty text or 0, and
 * unreadable text as an invalid date.
 */
#include "app/DateText.h"

#include <QRegularExpression>

QString shortDate(const QDate& date) {
    if (!date.isValid()) return QString();
    return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
}

QDate parseDate(QStringView text) {
    static const QRegularExpression mdy(
        QStringLiteral(R"(^\s*(\d{1,2})\s*[/.\-]\s*(\d{1,2})\s*[/.\-]\s*(\d{1,4})\s*$)"));
    static const QRegularExpression iso(
        QStringLiteral(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[T ]\d{1,2}:\d{2}(?::\d{2}(?:\.\d+)?)?)?\s*$)"));
    const QString s = text.toString();
    if (auto m = iso.match(s); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (auto m = mdy.match(s); m.hasMatch()) {
        int year = m.captured(3).toInt();
        // One or two digits count from 2000: 3/4/99 is in 2099 and 3/4/5 in 2005, while 3/4/999
        // stays in year 999.
        if (m.captured(3).size() <= 2) year += 2000;
        if (year < 1) return QDate();
        return QDate(year, m.captured(1).toInt(), m.captured(2).toInt());
    }
    return QDate();
}

qint64 totalSeconds(const QDateTime& moment) {
    const QDate d = moment.date();
    if (!d.isValid()) return 0;
    return d.toJulianDay() * 86400 + moment.time().msecsSinceStartOfDay() / 1000;
}

QDateTime momentFromSeconds(qint64 seconds) {
    return QDateTime(QDate::fromJulianDay(seconds / 86400), QTime(0, 0).addSecs(int(seconds % 86400)));
}

QString secondsKey(const QDateTime& moment) {
    if (!moment.date().isValid()) return QString();
    // Padding to 13 digits makes text order follow time order: the start of 1/1/2024 is day
    // 2460311, times 86400 is 212570870400, so the key is 0212570870400.
    return QString::number(totalSeconds(moment)).rightJustified(13, u'0');
}

QString secondsKey(const QDate& day) {
    // The same key as the start of that day, without a trip through the time zone,
    // which costs a file look-up per call.
    if (!day.isValid()) return QString();
    return QString::number(day.toJulianDay() * 86400).rightJustified(13, u'0');
}

QString isoDate(const QDate& date) {
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QString firstOfMonthText(int month, int year) {
    return QStringLiteral("%1/1/%2").arg(month).arg(year);
}

QString yearEndText(int year) {
    return QStringLiteral("12/31/%1").arg(year);
}
