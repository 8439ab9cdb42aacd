#include "storage/BookFile.h"

#include "book/DateText.h"
#include "book/Journal.h"
#include "book/Text.h"
#include "storage/Database.h"
#include "storage/Security.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <array>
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

QVector<ListRow> readJournalRows(Statement& rows, bool sales, const std::function<void()>& eachRow) {
    const int cellCount = sales ? 14 : 13;
    const int columns = rows.columnCount();
    // Where each cell comes from: cells 0-7 by the fixed layout (position 6 is the
    // check state, 7 the journal code, 8 the title), cells 9-13 by the same position.
    std::array<int, 14> source{};
    source.fill(-1);
    for (int n = 9; n < cellCount; ++n)
        if (n < columns) source[n] = n;
    if (sales) {
        QStringList names;
        for (int c = 0; c < columns; ++c)
            names.append(rows.columnName(c));
        auto find = [&](const char* name) {
            for (int c = 0; c < columns; ++c)
                if (textEq(names.at(c), QString::fromLatin1(name))) return c;
            return -1;
        };
        if (find("FolioDate") < 0) {
            // An older Sales layout without FolioDate: by position its Street would land
            // in the folio-date cell, so its columns are taken by name.
            source[9] = find("TaxableSales");
            source[10] = find("JobNumber");
            source[11] = -1;
            source[12] = find("Street");
            source[13] = find("City");
        }
    }
    auto text = [&](int column) { return column >= 0 && column < columns ? rows.text(column) : QString(); };

    QVector<ListRow> loaded;
    while (rows.next()) {
        ListRow row;
        row.cells = QStringList(cellCount);
        QStringList& cells = row.cells;
        const QString stored = text(0);
        const QDate date = parseDate(stored);
        // A date that does not read stays as stored, so the row is seen and can be mended.
        cells[JournalCells::Date] = date.isValid() ? shortDate(date) : stored;
        cells[JournalCells::Description] = text(1);
        cells[JournalCells::Ref] = text(2);
        cells[JournalCells::Acct] = text(3);
        journalAmounts(amountAt(rows, 4), amountAt(rows, 5), cells[JournalCells::Debit],
                       cells[JournalCells::Credit]);
        row.checked = boolAt(rows, 6);
        cells[JournalCells::Jnl] = text(7);
        cells[JournalCells::Title] = text(8);
        cells[JournalCells::Seconds] = secondsKey(date);
        // Zero, however the column spells it, leaves the cell empty.
        const int taxColumn = source[9];
        const int taxType = taxColumn >= 0 && taxColumn < columns ? rows.type(taxColumn) : SQLITE_NULL;
        if (taxType != SQLITE_NULL &&
            !((taxType == SQLITE_INTEGER || taxType == SQLITE_FLOAT) && rows.real(taxColumn) == 0)) {
            const QString taxable = numberTextAt(rows, taxColumn);
            if (!(taxable.trimmed().isEmpty() || (isNumberText(taxable) && readAmount(taxable).isZero())))
                cells[JournalCells::Taxable] = taxable;
        }
        for (int n = 10; n < cellCount; ++n)
            cells[n] = text(source[n]);
        loaded.append(std::move(row));
        if (eachRow) eachRow();
    }
    return loaded;
}

} // namespace bookfile
