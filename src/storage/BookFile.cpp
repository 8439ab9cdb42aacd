#include "storage/BookFile.h"

#include "app/DateText.h"
#include "storage/Database.h"
#include "storage/Security.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QUuid>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlcipher/sqlite3.h>
#include <unistd.h>

namespace bookfile {

namespace {
int g_busy = 0;

int digitsAt(QStringView s, qsizetype from, qsizetype count) {
    int v = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}
} // namespace

BusyScope::BusyScope() {
    ++g_busy;
}

BusyScope::~BusyScope() {
    --g_busy;
}

bool BusyScope::active() {
    return g_busy > 0;
}

void messageBox(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("MsgBox"));
    box.exec();
}

QDate readDate(QStringView text) {
    // The two forms that make up nearly every cell and column are read directly; the
    // others go through the program's general date reading.
    const qsizetype n = text.size();
    if (n == 10 && text[4] == u'-' && text[7] == u'-') {
        const int y = digitsAt(text, 0, 4), m = digitsAt(text, 5, 2), d = digitsAt(text, 8, 2);
        if (y >= 0 && m >= 0 && d >= 0) return QDate(y, m, d);
    }
    if (n >= 8 && n <= 10) {
        const qsizetype s1 = text.indexOf(u'/');
        const qsizetype s2 = s1 < 0 ? -1 : text.indexOf(u'/', s1 + 1);
        if (s1 >= 1 && s1 <= 2 && s2 - s1 >= 2 && s2 - s1 <= 3 && n - s2 - 1 == 4) {
            const int m = digitsAt(text, 0, s1), d = digitsAt(text, s1 + 1, s2 - s1 - 1),
                      y = digitsAt(text, s2 + 1, 4);
            if (m >= 0 && d >= 0 && y >= 1) return QDate(y, m, d);
        }
    }
    return parseDate(text);
}

QString isoText(const QDate& date) {
    if (!date.isValid() || date.year() < 1 || date.year() > 9999) return isoDate(date);
    char16_t buf[10];
    const int y = date.year(), m = date.month(), d = date.day();
    buf[0] = u'0' + y / 1000;
    buf[1] = u'0' + y / 100 % 10;
    buf[2] = u'0' + y / 10 % 10;
    buf[3] = u'0' + y % 10;
    buf[4] = u'-';
    buf[5] = u'0' + m / 10;
    buf[6] = u'0' + m % 10;
    buf[7] = u'-';
    buf[8] = u'0' + d / 10;
    buf[9] = u'0' + d % 10;
    return QString(reinterpret_cast<const QChar*>(buf), 10);
}

QString shortText(const QDate& date) {
    if (!date.isValid() || date.year() < 1000 || date.year() > 9999) return shortDate(date);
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
    const int y = date.year();
    buf[n++] = char16_t(u'0' + y / 1000);
    buf[n++] = char16_t(u'0' + y / 100 % 10);
    buf[n++] = char16_t(u'0' + y / 10 % 10);
    buf[n++] = char16_t(u'0' + y % 10);
    return QString(reinterpret_cast<const QChar*>(buf), n);
}

QString amountText(Money value) {
    if (value.isZero()) return QString();
    const qint64 units = value.units();
    // Beyond a plain cents figure the mask's own formatting decides.
    if (units <= -(qint64(1) << 60) || units >= (qint64(1) << 60)) return journalAmount(value);
    const bool negative = units < 0;
    const qint64 cents = ((negative ? -units : units) + 50) / 100; // half away from zero
    QString text = QString::number(cents / 100);
    const int rest = int(cents % 100);
    text += u'.';
    text += QChar(u'0' + rest / 10);
    text += QChar(u'0' + rest % 10);
    if (negative) text.prepend(u'-');
    return text;
}

bool plainDecimal(QStringView text, Money* value) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    const bool negative = n > 0 && text[0] == u'-';
    if (negative) ++i;
    qint64 whole = 0;
    int digits = 0;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i, ++digits) {
        if (digits >= 15) return false;
        whole = whole * 10 + (text[i].unicode() - u'0');
    }
    qint64 fraction = 0;
    int places = 0;
    if (i < n && text[i] == u'.') {
        for (++i; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i, ++places) {
            if (places >= 4) return false;
            fraction = fraction * 10 + (text[i].unicode() - u'0');
        }
    }
    if (i != n || (digits == 0 && places == 0)) return false;
    for (int p = places; p < 4; ++p)
        fraction *= 10;
    const qint64 units = whole * Money::Scale + fraction;
    *value = Money::fromUnits(negative ? -units : units);
    return true;
}

Money cellAmount(QStringView text) {
    if (text.isEmpty()) return {};
    Money m;
    return plainDecimal(text, &m) ? m : readAmount(text);
}

QString textAt(const Statement& row, int column) {
    if (column >= row.columnCount()) return QString();
    return row.text(column);
}

QString dateCellAt(const Statement& row, int column) {
    if (column >= row.columnCount() || row.isNull(column)) return QString();
    const QString stored = row.text(column);
    const QDate d = readDate(stored);
    return d.isValid() ? shortText(d) : stored;
}

Money amountAt(const Statement& row, int column) {
    if (column >= row.columnCount()) return {};
    switch (row.type(column)) {
    case SQLITE_INTEGER:
        return Money::fromWhole(row.integer(column));
    case SQLITE_FLOAT:
        return Money::fromDouble(row.real(column));
    case SQLITE_TEXT:
        return readAmount(row.text(column));
    default:
        return {};
    }
}

bool boolAt(const Statement& row, int column) {
    if (column >= row.columnCount()) return false;
    switch (row.type(column)) {
    case SQLITE_INTEGER:
        return row.integer(column) != 0;
    case SQLITE_FLOAT:
        return row.real(column) != 0.0;
    case SQLITE_TEXT: {
        const QString t = row.text(column).trimmed();
        return t.compare(u"true", Qt::CaseInsensitive) == 0 || (isNumberText(t) && readNumber(t) != 0.0);
    }
    default:
        return false;
    }
}

QString numberTextAt(const Statement& row, int column) {
    if (column >= row.columnCount()) return QString();
    switch (row.type(column)) {
    case SQLITE_INTEGER:
        return QString::number(row.integer(column));
    case SQLITE_FLOAT:
        return QString::number(row.real(column), 'g', QLocale::FloatingPointShortest);
    case SQLITE_NULL:
        return QString();
    default:
        return row.text(column);
    }
}

QString displayName(const QString& path) {
    const QFileInfo info(path);
    if (info.suffix().compare(u"ldg", Qt::CaseInsensitive) == 0) return info.completeBaseName();
    return info.fileName();
}

bool tableNames(Database& db, QSet<QString>* names) {
    Statement s =
        db.prepare(QStringLiteral("select name from sqlite_master where type in ('table', 'view')"));
    if (!s.isValid()) return false;
    while (s.next())
        names->insert(s.text(0).toLower());
    return !s.failed();
}

bool connectBook(Database& db, const QString& path) {
    const QFileInfo info(path);
    // An empty file would pass for an empty database; it is no company file.
    if (!info.isFile() || info.size() == 0) return false;
    if (db.open(path) && db.readable()) return true;
    if (db.open(path, false, security::databaseKey()) && db.readable()) return true;
    db.close();
    return false;
}

QString scratchPathBeside(const QString& target) {
    const QFileInfo info(target);
    for (;;) {
        const QString name =
            QStringLiteral(".%1.%2.saving")
                .arg(info.fileName(), QUuid::createUuid().toString(QUuid::WithoutBraces).left(8));
        const QString path = info.absoluteDir().filePath(name);
        if (!QFileInfo::exists(path)) return path;
    }
}

void removeScratch(const QString& path) {
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

bool replaceFile(const QString& from, const QString& to, QString* error) {
    const QByteArray a = QFile::encodeName(from), b = QFile::encodeName(to);
    if (std::rename(a.constData(), b.constData()) != 0) {
        if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Make the new name itself durable, not only the file's content.
    const QByteArray dir = QFile::encodeName(QFileInfo(to).absolutePath());
    if (const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return true;
}

} // namespace bookfile
