#include "book/DateText.h"

#include "book/Text.h"

#include <QLocale>
#include <QRegularExpression>
#include <optional>

QString shortDate(const QDate& date) {
    if (!date.isValid()) return QString();
    const int y = date.year();
    if (y < 1000 || y > 9999) return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(y);
    // Written by hand: loading and sorting a large book writes one per row.
    char16_t buf[10];
    int n = 0;
    auto two = [&](int v) {
        if (v >= 10) buf[n++] = char16_t(u'0' + v / 10);
        buf[n++] = char16_t(u'0' + v % 10);
    };
    two(date.month());
    buf[n++] = u'/';
    two(date.day());
    buf[n++] = u'/';
    buf[n++] = char16_t(u'0' + y / 1000);
    buf[n++] = char16_t(u'0' + y / 100 % 10);
    buf[n++] = char16_t(u'0' + y / 10 % 10);
    buf[n++] = char16_t(u'0' + y % 10);
    return QString(reinterpret_cast<const QChar*>(buf), n);
}

namespace {
// The digits of text[from, to) as a number; -1 when empty, not all digits or more than
// a date part can have (a run of digits of any length never overflows).
int digitsAt(QStringView text, qsizetype from, qsizetype to) {
    if (from >= to || to - from > 4) return -1;
    int value = 0;
    for (qsizetype i = from; i < to; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The two forms the program itself writes, read without the general patterns: ISO
// "yyyy-MM-dd" (the company file) and "M/d/yyyy" (the lists). Null when the text is
// in neither form.
std::optional<QDate> quickDate(QStringView s) {
    if (s.size() == 10 && s[4] == u'-' && s[7] == u'-') {
        const int y = digitsAt(s, 0, 4), m = digitsAt(s, 5, 7), d = digitsAt(s, 8, 10);
        if (y >= 0 && m >= 0 && d >= 0) return QDate(y, m, d);
        return std::nullopt;
    }
    const qsizetype a = s.indexOf(u'/');
    const qsizetype b = a < 0 ? -1 : s.indexOf(u'/', a + 1);
    if (b < 0 || s.size() - b - 1 != 4) return std::nullopt;
    const int m = digitsAt(s, 0, a), d = digitsAt(s, a + 1, b), y = digitsAt(s, b + 1, s.size());
    if (m < 0 || d < 0 || y < 1 || a > 2 || b - a - 1 > 2) return std::nullopt;
    return QDate(y, m, d);
}
} // namespace

QDate parseDate(QStringView text) {
    if (const std::optional<QDate> quick = quickDate(text)) return *quick;
    static const QRegularExpression mdy(
        QStringLiteral(R"(^\s*(\d{1,2})\s*[/.\-]\s*(\d{1,2})\s*[/.\-]\s*(\d{1,4})\s*$)"));
    static const QRegularExpression iso(
        QStringLiteral(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[T ]\d{1,2}:\d{2}(?::\d{2}(?:\.\d+)?)?)?\s*$)"));
    const QString s = text.toString();
    if (auto m = iso.match(s); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (auto m = mdy.match(s); m.hasMatch()) {
        int year = m.captured(3).toInt();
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
    return QString::number(totalSeconds(moment)).rightJustified(13, u'0');
}

QString secondsKey(const QDate& day) {
    // The start of the day, without building a local date-time for it.
    if (!day.isValid()) return QString();
    return QString::number(day.toJulianDay() * 86400).rightJustified(13, u'0');
}

QString isoDate(const QDate& date) {
    if (!date.isValid()) return QString();
    const int y = date.year(), m = date.month(), d = date.day();
    if (y < 1 || y > 9999) return date.toString(Qt::ISODate);
    const char16_t buf[10] = {char16_t(u'0' + y / 1000),
                              char16_t(u'0' + y / 100 % 10),
                              char16_t(u'0' + y / 10 % 10),
                              char16_t(u'0' + y % 10),
                              u'-',
                              char16_t(u'0' + m / 10),
                              char16_t(u'0' + m % 10),
                              u'-',
                              char16_t(u'0' + d / 10),
                              char16_t(u'0' + d % 10)};
    return QString(reinterpret_cast<const QChar*>(buf), 10);
}

QString firstOfMonthText(int month, int year) {
    return QStringLiteral("%1/1/%2").arg(month).arg(year);
}

QString yearEndText(int year) {
    return QStringLiteral("12/31/%1").arg(year);
}

bool sameDate(QStringView a, QStringView b) {
    const QDate da = parseDate(a), db = parseDate(b);
    return da.isValid() && db.isValid() ? da == db : textEq(a, b);
}

const QStringList& monthWords() {
    static const QStringList words{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return words;
}

const QStringList& monthNames() {
    static const QStringList names{"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
    return names;
}

QString longDate(const QDate& date) {
    static const QLocale us(QLocale::English, QLocale::UnitedStates);
    return us.toString(date, QStringLiteral("dddd, MMMM d, yyyy"));
}
