#include "storage/BookFile.h"

#include "book/DateText.h"
#include "book/Journal.h"
#include "book/Text.h"
#include "storage/Database.h"
#include "storage/Schema.h"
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

namespace {
QString storedText(const Statement& row, int column) {
    return row.type(column) == SQLITE_BLOB ? QStringLiteral("binary data") : u'"' + row.text(column) + u'"';
}

QString beyondRange(const QString& value) {
    return QStringLiteral("the amount %1 is beyond the largest the book holds (%2)")
        .arg(value, largestAmountText());
}
} // namespace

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
        if (problem->isEmpty()) *problem = beyondRange(row.text(column));
        *amount = {};
        return false;
    }
    return true;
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

namespace {

const QString NotADatabase = QStringLiteral("This file is not an SQLite database file");
// SQLCipher's pages, and so the size of every encrypted book, come in 1,024 bytes.
constexpr qint64 CipherPage = 1024;

Access refuse(Database& db, const QString& why) {
    db.close();
    db.setError(why, SQLITE_ERROR);
    return Access::Refused;
}

// The user's words for a connection that could not read the file.
QString readFailure(Database& db) {
    switch (db.lastErrorCode() & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("The file is in use by another program that keeps it locked. Close that "
                              "program, or wait until it is done, and open the file again.");
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN:
        return QStringLiteral("The file cannot be opened: ") + db.lastError();
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("This file is damaged and cannot be opened: ") + db.lastError();
    default:
        return QStringLiteral("This file could not be read: ") + db.lastError();
    }
}

// A connected file checked whole: every page the header counts is in the file, and
// SQLite's quick check finds the pages and records sound. Reads only.
Access checkBook(Database& db) {
    auto pragma = [&db](const char* sql, qint64* value) {
        Statement s = db.prepare(QString::fromLatin1(sql));
        if (!s.isValid() || !s.next()) return false;
        *value = s.integer(0);
        return true;
    };
    qint64 pageSize = 0, pageCount = 0;
    if (!pragma("PRAGMA page_size", &pageSize) || !pragma("PRAGMA page_count", &pageCount))
        return refuse(db, readFailure(db));
    const qint64 size = QFileInfo(db.path()).size();
    if (pageSize <= 0 || size % pageSize != 0 || size < pageCount * pageSize)
        return refuse(db, QStringLiteral("This file is damaged and cannot be opened: it is %1 bytes long, "
                                         "where its %2 pages of %3 bytes need %4.")
                              .arg(size)
                              .arg(pageCount)
                              .arg(pageSize)
                              .arg(pageCount * pageSize));
    Statement check = db.prepare(QStringLiteral("PRAGMA quick_check(1)"));
    if (!check.isValid() || !check.next()) return refuse(db, readFailure(db));
    if (const QString result = check.text(0); result != u"ok")
        return refuse(db, QStringLiteral("This file is damaged and cannot be opened: ") + result);
    // A book has at least one of the program's tables; an SQLite file without any is
    // some other program's, and stays as it is.
    QSet<QString> names;
    if (!tableNames(db, &names)) return refuse(db, readFailure(db));
    for (const schema::Table& t : schema::tables())
        if (names.contains(t.nameText().toLower())) return Access::Readable;
    return refuse(db, QStringLiteral("This file is an SQLite database of another program, not a book."));
}

// Opens with `key` and reads the schema: whether the key fits.
bool opensWith(Database& db, const QString& path, const QByteArray& key) {
    return db.open(path, false, key) && db.readable();
}

bool isLocked(const Database& db) {
    const int code = db.lastErrorCode() & 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

} // namespace

Access connectBook(Database& db, const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) return refuse(db, QStringLiteral("The file cannot be found."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (file.error() == QFileDevice::PermissionsError || !info.isReadable())
            return refuse(db, QStringLiteral("You do not have permission to read this file."));
        return refuse(db, QStringLiteral("The file cannot be opened: ") + file.errorString());
    }
    const QByteArray header = file.read(100);
    const qint64 size = file.size();
    file.close();

    if (header.startsWith(QByteArrayView("SQLite format 3\0", 16))) {
        if (!opensWith(db, path, {})) return refuse(db, readFailure(db));
        return checkBook(db);
    }
    // Anything else is an encrypted book or no book at all: an encrypted file is whole
    // cipher pages. A file that is not is refused without ever being opened by SQLite.
    if (size < CipherPage || size % CipherPage != 0) return refuse(db, NotADatabase);
    if (opensWith(db, path, security::databaseKey())) return checkBook(db);
    if (isLocked(db)) return refuse(db, readFailure(db));
    db.close();
    return Access::NeedsPassword;
}

Access unlockBook(Database& db, const QString& path, const QString& password) {
    if (password.isEmpty()) return Access::NeedsPassword;
    if (opensWith(db, path, security::passwordKey(password))) return checkBook(db);
    if (isLocked(db)) return refuse(db, readFailure(db));
    db.close();
    return Access::NeedsPassword;
}

Access connectBook(Database& db, const QString& path, const QString& password) {
    const Access access = connectBook(db, path);
    return access == Access::NeedsPassword ? unlockBook(db, path, password) : access;
}

namespace {
// Whether another process holds any of SQLite's locks on the file.
bool lockedByAnotherProcess(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) return false;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0x40000000; // SQLite's pending, reserved and shared lock bytes
    lock.l_len = 512;
    const bool held = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}
} // namespace

void removeLeftovers(const QString& path) {
    const QFileInfo info(path);
    const QString prefix = u'.' + info.fileName() + u'.';
    QDir dir = info.absoluteDir();
    const QStringList found =
        dir.entryList({prefix + QStringLiteral("*.saving")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : found) {
        // Exactly the names scratchPathBeside gives: eight characters between.
        if (name.size() != prefix.size() + 8 + 7) continue;
        const QString scratch = dir.filePath(name);
        if (lockedByAnotherProcess(scratch)) continue;
        removeScratch(scratch);
    }
    // A journal whose scratch file is already gone.
    const QStringList journals = dir.entryList({prefix + QStringLiteral("*.saving-journal")},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : journals) {
        const QString journal = dir.filePath(name);
        if (name.size() == prefix.size() + 8 + 15 && !QFileInfo::exists(journal.chopped(8)) &&
            !lockedByAnotherProcess(journal.chopped(8)))
            QFile::remove(journal);
    }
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

QVector<ListRow> readJournalRows(Statement& rows, bool sales, const std::function<void()>& eachRow,
                                 QString* problem) {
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
        Money debit, credit;
        QString why;
        for (const auto& [column, amount] : {std::pair{4, &debit}, std::pair{5, &credit}}) {
            if (checkedAmountAt(rows, column, amount, &why)) continue;
            if (problem)
                *problem = QStringLiteral("row %1, column %2: %3")
                               .arg(loaded.size() + 1)
                               .arg(rows.columnName(column), why);
            return {};
        }
        journalAmounts(debit, credit, cells[JournalCells::Debit], cells[JournalCells::Credit]);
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
