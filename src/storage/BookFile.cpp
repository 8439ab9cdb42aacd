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

QString textAt(const Statement& row, int column) {
    if (column >= row.columnCount()) return QString();
    return row.text(column);
}

QString dateCellAt(const Statement& row, int column) {
    if (column >= row.columnCount() || row.isNull(column)) return QString();
    const QString stored = row.text(column);
    const QDate d = parseDate(stored);
    return d.isValid() ? shortDate(d) : stored;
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
