#include "storage/BookFile.h"

#include "book/DateText.h"
#include "book/Journal.h"
#include "book/Text.h"
#include "storage/BookIO.h"
#include "storage/CompanionFiles.h"
#include "storage/Database.h"
#include "storage/FileCheck.h"
#include "storage/FileSafety.h"
#include "storage/Schema.h"
#include "storage/SchemaCheck.h"
#include "storage/ScratchFiles.h"
#include "storage/Security.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QUuid>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>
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

namespace {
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
    const QDate d = v.kind == Stored::Text ? parseDate(v.text) : QDate();
    if (!d.isValid()) return notA(row, column, "a date", problem);
    *cell = shortDate(d);
    return true;
}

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

namespace {

// The taxable figure of a tax row, which the file keeps as a number, in the text the
// posting gave it: "6.30", "7.00", "(20.14)", so a book saved and opened again holds
// the same cell and an unchanged replace writes the same rows. A number with more than
// two decimals (typed into an older book) keeps its shortest text, as before; false
// for a cell that holds no number.
bool taxableFigureAt(const Statement& row, int column, QString* text) {
    const int type = row.type(column);
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return false;
    const Money figure =
        type == SQLITE_INTEGER ? Money::fromWhole(row.integer(column)) : Money::fromDouble(row.real(column));
    if (!figure.isValid() || figure != figure.rounded(2)) return false;
    *text = formatMask(figure, Mask::Entry);
    return true;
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

bool rowidLayout(Database& db, const QString& table) {
    const schema::Table& t = schema::table(table);
    return t.isLayoutOf(db.columns(t.nameText())) &&
           db.prepare(QStringLiteral("select rowid from ") + t.nameText()).isValid();
}

bool inWalMode(Database& db) {
    Statement s = db.prepare(QStringLiteral("PRAGMA journal_mode"));
    return s.isValid() && s.next() && textEq(s.text(0), u"wal");
}

QByteArray fileState(const Database& db) {
    Database::FileIdentity identity;
    if (!db.openFileIdentity(&identity) || identity.head.isEmpty()) return {};
    QByteArray state;
    QDataStream out(&state, QIODevice::WriteOnly);
    out << identity.device << identity.inode << identity.head;
    return state;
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

// A read of the file that the disk failed: said to be one, since the book itself may be
// sound and open at the next try.
QString readError(const QString& reason) {
    return QStringLiteral("This file could not be read: %1. The disk failed to read it, which says "
                          "nothing of the book itself: try again.")
        .arg(reason);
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
    case SQLITE_IOERR:
        return readError(db.lastError());
    default:
        return QStringLiteral("This file could not be read: ") + db.lastError();
    }
}

bool isReadError(const Database& db) {
    return (db.lastErrorCode() & 0xff) == SQLITE_IOERR;
}

// A page the quick check could not get because the disk failed to read it ("Page 28:
// unable to get the page. error code=266"): a read error, not damage.
bool quickCheckReadError(const QString& result) {
    static const QRegularExpression code(QStringLiteral("error code=(\\d+)"));
    QRegularExpressionMatchIterator it = code.globalMatch(result);
    while (it.hasNext())
        if ((it.next().captured(1).toInt() & 0xff) == SQLITE_IOERR) return true;
    return false;
}

// A connected file checked whole: every page the header counts is in the file, and
// SQLite's quick check finds the pages and records sound (unless it is left to the
// reading, `check`). Reads only.
Access checkBook(Database& db, Check check) {
    if (QString problem; !schemaSound(db, &problem))
        return refuse(db, problem.isEmpty() ? readFailure(db) : problem);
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
    if (QString damage; check == Check::Whole && !checkWhole(db, &damage)) return refuse(db, damage);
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

Soundness quickCheck(Database& db, QString* finding) {
    const PassingRead pass(db);
    Statement check = db.prepare(QStringLiteral("PRAGMA quick_check(1)"));
    if (!check.isValid() || !check.next()) {
        finding->clear();
        return Soundness::Unread;
    }
    const QString result = check.text(0);
    if (result == u"ok") return Soundness::Sound;
    *finding = result;
    return quickCheckReadError(result) ? Soundness::Unread : Soundness::Damaged;
}

bool checkWhole(Database& db, QString* damage) {
    QString finding;
    switch (quickCheck(db, &finding)) {
    case Soundness::Sound:
        return true;
    case Soundness::Unread:
        *damage = finding.isEmpty() ? readFailure(db) : readError(QStringLiteral("disk I/O error"));
        return false;
    case Soundness::Damaged:
        *damage = QStringLiteral("This file is damaged and cannot be opened: ") + finding;
        return false;
    }
    return false;
}

void checkWhole(const QString& path, const QByteArray& key, QString* damage) {
    Database db;
    if (!db.openForReading(path, key)) {
        *damage = readFailure(db);
        return;
    }
    checkWhole(db, damage);
}

namespace {
// connectBook's checks, on a connection that may write the file or on one that only reads.
Access connectChecked(Database& db, const QString& path, Check check, bool readOnly) {
    const QFileInfo info(path);
    if (!info.isFile()) return refuse(db, QStringLiteral("The file cannot be found."));
    if (QString why = companionfiles::refusal(path, companionfiles::Step::Open); !why.isEmpty())
        return refuse(db, why);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (file.error() == QFileDevice::PermissionsError || !info.isReadable())
            return refuse(db, QStringLiteral("You do not have permission to read this file."));
        return refuse(db, QStringLiteral("The file cannot be opened: ") + file.errorString());
    }
    const QByteArray header = file.read(100);
    const qint64 size = file.size();
    // A header the disk failed to read would make a plain book pass for an encrypted one.
    if (header.size() < std::min<qint64>(size, 100))
        return refuse(db, readError(file.error() != QFileDevice::NoError ? file.errorString()
                                                                         : QStringLiteral("disk I/O error")));
    file.close();

    if (header.startsWith(QByteArrayView("SQLite format 3\0", 16))) {
        const bool opened = readOnly ? db.openForReading(path, {}) && db.readable() : opensWith(db, path, {});
        if (!opened) return refuse(db, readFailure(db));
        return checkBook(db, check);
    }
    // Anything else is an encrypted book or no book at all: an encrypted file is whole
    // cipher pages. A file that is not is refused without ever being opened by SQLite.
    if (size < CipherPage || size % CipherPage != 0) return refuse(db, NotADatabase);
    // Every encrypted book needs its password, also one of an earlier version under the
    // former built-in key (its password is checked against its verifier). Deriving a key
    // from a passphrase is the slow step of keying a connection, so no key is tried
    // before the password is at hand, and then the password's own first.
    db.close();
    return Access::NeedsPassword;
}
} // namespace

Access connectBook(Database& db, const QString& path, Check check) {
    return connectChecked(db, path, check, false);
}

Access connectBookForReading(Database& db, const QString& path, Check check) {
    return connectChecked(db, path, check, true);
}

Access unlockBook(Database& db, const QString& path, const QString& password, Check check) {
    if (password.isEmpty()) return Access::NeedsPassword;
    if (QString why = companionfiles::refusal(path, companionfiles::Step::Open); !why.isEmpty())
        return refuse(db, why);
    // A key that does not fit is no read error: only a failed read says the file could
    // not be tried.
    auto cannotTry = [&db] { return isLocked(db) || isReadError(db); };
    if (opensWith(db, path, security::passwordKey(password))) return checkBook(db, check);
    if (cannotTry()) return refuse(db, readFailure(db));
    // Only the versions before book heads used the built-in key: a book with a head, of
    // any scheme, is not tried with it (another derivation in vain).
    const bool formerKeyPossible = db.isOpen() && !security::isBookKey(db.keySpec());
    if (formerKeyPossible && opensWith(db, path, security::databaseKey())) {
        if (QString problem; !schemaSound(db, &problem))
            return refuse(db, problem.isEmpty() ? readFailure(db) : problem);
        // A file without the table holds no verifier; only a failed read is a read error.
        QString stored;
        const auto wipeStored = qScopeGuard([&stored] { security::wipe(stored); });
        if (!storage::storedSecurityValue(db, &stored)) {
            if (cannotTry()) return refuse(db, readFailure(db));
            stored.clear();
        }
        // Without its verifier the book would open with any password at all.
        if (stored.isEmpty())
            return refuse(db, QStringLiteral("This book is encrypted but holds no password to check: it "
                                             "cannot be opened."));
        if (const QString why = security::verifierProblem(stored); !why.isEmpty())
            return refuse(db, damagedVerifier(why));
        if (security::passwordMatches(password, stored)) return checkBook(db, check);
    } else if (cannotTry()) {
        return refuse(db, readFailure(db));
    }
    db.close();
    return Access::NeedsPassword;
}

QString damagedVerifier(const QString& problem) {
    return QStringLiteral("This file is damaged and cannot be opened: ") + problem + u'.';
}

Access connectBook(Database& db, const QString& path, const QString& password) {
    const Access access = connectBook(db, path);
    return access == Access::NeedsPassword ? unlockBook(db, path, password) : access;
}

bool sameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    const QFileInfo x(a), y(b);
    if (x.exists() && y.exists()) return x.canonicalFilePath() == y.canonicalFilePath();
    return x.absoluteFilePath() == y.absoluteFilePath();
}

QString writeFailure(int code, int systemError, const QString& words, const QString& path) {
    const int primary = code & 0xff;
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    QString said = words;
    QString what;
    // SQLite's words for a full disk or a failed write can come without their code: a
    // failure inside the export of a password change reaches the program as a function's.
    const bool saysFull = words.contains(QString::fromUtf8(sqlite3_errstr(SQLITE_FULL)));
    const bool saysDisk = words.contains(QString::fromUtf8(sqlite3_errstr(SQLITE_IOERR)));
    int folderError = 0;
    if (systemError == EFBIG) {
        // The limit in the system's words: SQLite's say only that a write failed.
        what = QStringLiteral("The file would be larger than the system lets the program write");
        const QString limit = QString::fromLocal8Bit(std::strerror(EFBIG));
        if (!said.contains(limit)) said = said.isEmpty() ? limit : limit + QStringLiteral("; ") + said;
    } else if (primary == SQLITE_FULL || systemError == ENOSPC || systemError == EDQUOT || saysFull) {
        what = QStringLiteral("The disk is full");
    } else if (primary == SQLITE_IOERR || systemError == EIO || saysDisk) {
        what = code == SQLITE_IOERR_READ || code == SQLITE_IOERR_SHORT_READ
                   ? QStringLiteral("The disk could not be read")
                   : QStringLiteral("The disk could not be written");
    } else if (!folderTakesFiles(folder, &folderError)) {
        // SQLite says only that it could not open a file (the journal beside the book,
        // the new file), the system that it may not: the folder, or the disk it is on, is
        // what the user can mend.
        what =
            folderError == ENOSPC || folderError == EDQUOT
                ? QStringLiteral("The disk is full")
                : QStringLiteral("The folder \"%1\" cannot be written").arg(QDir::toNativeSeparators(folder));
    } else if (primary == SQLITE_READONLY || systemError == EROFS) {
        what = QStringLiteral("The file \"%1\" cannot be written").arg(info.fileName());
    } else if (primary == SQLITE_CANTOPEN) {
        // The folder takes files again by now: the journal SQLite makes beside the file as
        // a change begins, or the file itself, could not be opened at that moment.
        what = QStringLiteral("The file \"%1\" or its journal beside it could not be opened just now")
                   .arg(info.fileName());
    }
    if (what.isEmpty()) return words;
    return what + QStringLiteral(" (") + said + QStringLiteral(").");
}

QString writeFailure(const Database& db, const QString& path) {
    return writeFailure(db.lastErrorCode(), db.lastSystemError(), db.lastError(), path);
}

bool journalSettled(const QString& path, const QByteArray& key, QString* error) {
    // Another user's journal is neither played into the file nor removed.
    if (QString why = companionfiles::refusal(path, companionfiles::Step::Write); !why.isEmpty()) {
        if (error) *error = why;
        return false;
    }
    const QString journal = Database::journalOf(path);
    if (!QFileInfo::exists(journal)) return true;
    bool read = false;
    {
        // Reading the file rolls a hot journal back into it and removes the journal.
        Database db;
        read = db.open(path, false, key) && db.readable();
    }
    if (!QFileInfo::exists(journal)) return true;
    // Still there after a reading that worked: no transaction needs it, unless another
    // program is inside one right now.
    if (read && !lockedByAnotherProcess(path) && QFile::remove(journal)) return true;
    if (error)
        *error = QStringLiteral("The file \"%1\" has a change that was never finished (\"%2\" beside it) and "
                                "that could not be undone; the file was not replaced.")
                     .arg(QDir::toNativeSeparators(path), QFileInfo(journal).fileName());
    return false;
}

bool replaceFile(const QString& from, const QString& to, QString* error) {
    // Whoever could read the old file, and nobody else, reads the new one.
    if (!filesafety::giveModeOf(from, to, error)) return false;
    const QByteArray a = QFile::encodeName(from), b = QFile::encodeName(to);
    if (std::rename(a.constData(), b.constData()) != 0) {
        const int code = errno;
        if (error) *error = writeFailure(0, code, QString::fromLocal8Bit(std::strerror(code)), to);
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

namespace {

// Texts that hardly recur (references, a name met for the first time) are laid side by
// side in blocks of a few thousand characters, each block one allocation. Made one by
// one, each reference of a journal was an allocation of its own, and at a million rows
// the allocator and its first touches of fresh memory took a fourteenth of the reading.
// A block lives as long as any of its texts. A text changed while its block is shared is
// copied out first, as any shared text is; the last text of a block may grow into the
// rest of it, which nothing else uses by then.
class TextBlock {
  public:
    QString make(const char* bytes, int size) {
        // An empty text is the library's own; a long one would keep a block alive for
        // little gain; and only ASCII is laid out here: every other byte goes through the
        // library's decoding, which also replaces what is not UTF-8.
        if (size == 0 || size > LongestPiece || !QtPrivate::isAscii(QLatin1StringView(bytes, size)))
            return QString::fromUtf8(bytes, size);
        if (m_left < size + 1) {
            m_block = QStringPrivate(QTypedArrayData<char16_t>::allocate(BlockChars));
            if (!m_block.data()) return QString::fromUtf8(bytes, size);
            m_next = m_block.data();
            m_left = BlockChars;
        }
        char16_t* at = m_next;
        for (int i = 0; i < size; ++i)
            at[i] = char16_t(uchar(bytes[i]));
        at[size] = u'\0'; // a text the library made ends in a zero, which utf16() relies on
        m_next += size + 1;
        m_left -= size + 1;
        QStringPrivate piece = m_block;
        piece.setBegin(at);
        piece.size = size;
        return QString(std::move(piece));
    }

  private:
    static constexpr int BlockChars = 8192;
    static constexpr int LongestPiece = 256;
    QStringPrivate m_block;
    char16_t* m_next = nullptr;
    int m_left = 0;
};

// Texts that recur down a journal (accounts, titles, journal codes, names) are made once
// and shared by every row that carries them. An open-addressed table on the stored
// bytes: a text found costs a hash and one comparison, no allocation.
class TextPool {
  public:
    QString get(const char* bytes, int size, TextBlock& block) {
        if (!bytes || size == 0) return QString();
        if (m_off) return block.make(bytes, size);
        // A column whose texts hardly recur (references, notes) is not pooled at all.
        if (++m_lookups == Trial && m_hits * 4 < m_lookups) {
            m_off = true;
            m_slots = {};
        }
        const quint64 h = hashOf(bytes, size);
        if (m_slots.empty()) m_slots.resize(1024);
        std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = std::size_t(h) & mask;; i = (i + 1) & mask) {
            Slot& slot = m_slots[i];
            if (slot.bytes.isNull()) break;
            if (slot.hash == h && slot.bytes.size() == size &&
                std::memcmp(slot.bytes.constData(), bytes, size) == 0) {
                ++m_hits;
                return slot.text;
            }
        }
        QString text = block.make(bytes, size);
        // A column of distinct texts (references, notes) would only fill the pool.
        if (m_used >= Limit) return text;
        if (2 * (m_used + 1) > m_slots.size()) {
            grow();
            mask = m_slots.size() - 1;
        }
        std::size_t i = std::size_t(h) & mask;
        while (!m_slots[i].bytes.isNull())
            i = (i + 1) & mask;
        m_slots[i] = Slot{h, QByteArray(bytes, size), text};
        ++m_used;
        return text;
    }

  private:
    struct Slot {
        quint64 hash = 0;
        QByteArray bytes;
        QString text;
    };
    // Eight bytes at a step: hashed a byte at a time, the short texts of a row cost a
    // fifth of its whole reading.
    static quint64 hashOf(const char* b, int n) {
        quint64 h = 0x9E3779B97F4A7C15ull ^ quint64(n);
        int i = 0;
        for (; i + 8 <= n; i += 8) {
            quint64 word;
            std::memcpy(&word, b + i, 8);
            h = (h ^ word) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 32;
        }
        if (const int left = n - i; left > 0) {
            // The last one to seven bytes, as two reads that may overlap.
            quint64 word = 0;
            if (left >= 4) {
                quint32 first, last;
                std::memcpy(&first, b + i, 4);
                std::memcpy(&last, b + n - 4, 4);
                word = quint64(first) << 32 | last;
            } else {
                word = quint64(quint8(b[i])) << 16 | quint64(quint8(b[i + left / 2])) << 8 | quint8(b[n - 1]);
            }
            h = (h ^ word ^ quint64(left) << 56) * 0xC4CEB9FE1A85EC53ull;
        }
        // The slot is taken from the low bits, which a product alone leaves poorly mixed.
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        return h ^ (h >> 33);
    }
    void grow() {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        const std::size_t mask = m_slots.size() - 1;
        for (Slot& s : old) {
            if (s.bytes.isNull()) continue;
            std::size_t i = std::size_t(s.hash) & mask;
            while (!m_slots[i].bytes.isNull())
                i = (i + 1) & mask;
            m_slots[i] = std::move(s);
        }
    }
    // Kept small enough to stay in the processor's cache: the names a book repeats most
    // come early and often.
    static constexpr std::size_t Limit = 8192;
    static constexpr std::size_t Trial = 4096;
    std::vector<Slot> m_slots;
    std::size_t m_used = 0;
    std::size_t m_lookups = 0;
    std::size_t m_hits = 0;
    bool m_off = false;
};

} // namespace

struct TextPools::Pools {
    std::array<TextPool, 14> columns;
    TextBlock block;
};

TextPools::TextPools() : m_pools(std::make_unique<Pools>()) {}
TextPools::~TextPools() = default;

namespace {

// "yyyy-MM-dd" as the save writes it, read without building a text; nullopt for any
// other form.
std::optional<QDate> isoDateBytes(const char* b, int n) {
    if (n != 10 || b[4] != '-' || b[7] != '-') return std::nullopt;
    auto digits = [&](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i) {
            if (b[i] < '0' || b[i] > '9') return -1;
            v = v * 10 + (b[i] - '0');
        }
        return v;
    };
    const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
    if (y < 0 || m < 0 || d < 0) return std::nullopt;
    const QDate date(y, m, d);
    if (!date.isValid()) return std::nullopt;
    return date;
}

// An amount as the row keeps it: to the cent, as its cell shows it; an amount out of
// the book's range keeps the text the cell shows for it.
void setAmount(TypedRow& row, int cell, Money value) {
    if (value.isValid()) {
        (cell == JournalCells::Debit ? row.debit : row.credit) = value.rounded(2);
        return;
    }
    row.setText(cell, journalAmount(value));
}

} // namespace

QString RowFault::text(qsizetype rowsBefore) const {
    return QStringLiteral("row %1, column %2: %3").arg(rowsBefore + row).arg(column, why);
}

namespace {

// The rows of a journal select, each made in the slot `slotFor(n)` gives for row n
// (from 0); null when there is no room for it. Gives the number of rows read, or -1 at
// a cell that cannot be read (then `fault`) or a row without room.
// With `withRowids` the select gives each row's rowid after the table's columns, kept in
// the place `rowidFor(n)` gives; `undated`, when not null, hears of each row without a date.
template <class SlotFor, class RowidFor>
qsizetype readRowsInto(Statement& rows, bool sales, const std::function<void(qsizetype)>& rowsRead,
                       SlotFor&& slotFor, bool withRowids, RowidFor&& rowidFor,
                       std::vector<qsizetype>* undated, RowFault* fault, TextPools& textPools,
                       quint64* rowSum) {
    const int cellCount = sales ? 14 : 13;
    const int columns = rows.columnCount() - (withRowids ? 1 : 0);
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
    std::array<TextPool, 14>& pools = textPools.pools().columns;
    TextBlock& block = textPools.pools().block;
    auto text = [&](int column, int cell) {
        if (column < 0 || column >= columns) return QString();
        int size = 0;
        const char* bytes = rows.utf8(column, &size);
        if (cell == JournalCells::Ref) return bytes ? block.make(bytes, size) : QString();
        return pools[std::size_t(cell)].get(bytes, size, block);
    };

    qsizetype read = 0;
    rows.boundRows();
    const auto unbound = qScopeGuard([&rows] { rows.unboundRows(); });
    while (rows.next()) {
        TypedRow* slot = slotFor(read);
        if (!slot) return -1;
        TypedRow& row = *slot;
        if (withRowids) {
            const qint64 rowid = rows.integer(columns);
            *rowidFor(read) = rowid;
            // Before any value is read as another kind than it is stored.
            if (rowSum) *rowSum += storage::rowDigest(rows, columns, rowid);
        }
        ++read;
        // Names the cell a row cannot be read from; the reading stops there.
        auto refuse = [&](int column, const QString& why) {
            if (fault) *fault = RowFault{read, rows.columnName(column), why};
            return qsizetype(-1);
        };
        if (const int large = rows.oversizedColumn(); large >= 0)
            return refuse(large, rows.oversizedText(large));
        int dateSize = 0;
        const char* dateBytes = columns > 0 ? rows.utf8(0, &dateSize) : nullptr;
        std::optional<QDate> date = isoDateBytes(dateBytes, dateSize);
        QString why;
        if (!date && columns > 0) {
            QString shown;
            if (!checkedDateAt(rows, 0, &shown, &why)) return refuse(0, why);
            if (!shown.isEmpty()) date = parseDate(shown);
        }
        if (date) {
            row.day = date->toJulianDay();
            row.seconds = row.day * 86400;
        } else if (undated) {
            undated->push_back(read - 1);
        }
        row.description = text(1, JournalCells::Description);
        row.ref = text(2, JournalCells::Ref);
        row.account = text(3, JournalCells::Acct);
        // Each amount above zero, a negative one netted to the other side.
        Money debit, credit;
        for (const auto& [column, amount] : {std::pair{4, &debit}, std::pair{5, &credit}})
            if (!checkedAmountAt(rows, column, amount, &why)) return refuse(column, why);
        if (debit.isNegative() || credit.isNegative()) {
            const Money net = debit - credit;
            debit = net.isNegative() ? Money() : net;
            credit = net.isNegative() ? -net : Money();
        }
        setAmount(row, JournalCells::Debit, debit);
        setAmount(row, JournalCells::Credit, credit);
        if (!checkedBoolAt(rows, 6, &row.checked, &why)) return refuse(6, why);
        row.jnl = text(7, JournalCells::Jnl);
        row.title = text(8, JournalCells::Title);
        // The taxable sales, or a line's taxable mark; zero, however the column spells
        // it, leaves the cell empty.
        QString taxable;
        const int taxColumn = source[9];
        const int taxType = taxColumn >= 0 && taxColumn < columns ? rows.type(taxColumn) : SQLITE_NULL;
        if (taxType != SQLITE_NULL &&
            !((taxType == SQLITE_INTEGER || taxType == SQLITE_FLOAT) && rows.real(taxColumn) == 0)) {
            if (!taxableFigureAt(rows, taxColumn, &taxable) &&
                !checkedNumberTextAt(rows, taxColumn, &taxable, &why, u"Tx"))
                return refuse(taxColumn, why);
            if (isNumberText(taxable) && readAmount(taxable).isZero()) taxable.clear();
        }
        bool anyMore = !taxable.isEmpty();
        for (int n = 10; n < cellCount && !anyMore; ++n) {
            int size = 0;
            anyMore = source[n] >= 0 && source[n] < columns && rows.utf8(source[n], &size) && size > 0;
        }
        if (anyMore) {
            QStringList& more = row.moreToWrite();
            more.reserve(cellCount - 9);
            more.append(taxable);
            for (int n = 10; n < cellCount; ++n)
                more.append(text(source[n], n));
        }
        if (rowsRead && (read & (RowsPerReport - 1)) == 0) rowsRead(RowsPerReport);
    }
    if (rowsRead && (read & (RowsPerReport - 1)) != 0) rowsRead(qsizetype(read % RowsPerReport));
    return read;
}

} // namespace

TypedRows readTypedJournalRows(Statement& rows, bool sales, const std::function<void(qsizetype)>& rowsRead,
                               qsizetype expected, QString* problem, std::vector<qint64>* rowids,
                               std::vector<qsizetype>* undated, quint64* rowSum) {
    TypedRows loaded;
    loaded.reserve(std::size_t(std::max<qsizetype>(0, expected)));
    if (rowids) {
        rowids->clear();
        rowids->reserve(loaded.capacity());
    }
    RowFault fault;
    TextPools pools;
    const qsizetype read = readRowsInto(
        rows, sales, rowsRead, [&](qsizetype) { return &loaded.emplace_back(); }, rowids != nullptr,
        [&](qsizetype) { return &rowids->emplace_back(); }, undated, &fault, pools, rowSum);
    if (read < 0) {
        if (problem) *problem = fault.text();
        if (rowids) rowids->clear();
        return {};
    }
    return loaded;
}

qsizetype readTypedJournalRowsInto(Statement& rows, bool sales, TypedRow* into, qint64* rowids,
                                   qsizetype room, const std::function<void(qsizetype)>& rowsRead,
                                   RowFault* fault, std::vector<qsizetype>* undated, TypedRows* more,
                                   std::vector<qint64>* moreRowids, TextPools* pools, quint64* rowSum) {
    std::optional<TextPools> own;
    if (!pools) pools = &own.emplace();
    return readRowsInto(
        rows, sales, rowsRead,
        [&](qsizetype n) -> TypedRow* {
            if (n < room) return into + n;
            return more ? &more->emplace_back() : nullptr;
        },
        rowids != nullptr,
        [&](qsizetype n) { return n < room || !moreRowids ? rowids + n : &moreRowids->emplace_back(); },
        undated, fault, *pools, rowSum);
}

QVector<ListRow> readJournalRows(Statement& rows, bool sales, const std::function<void()>& eachRow) {
    const int cellCount = sales ? 14 : 13;
    QVector<ListRow> out;
    const std::function<void(qsizetype)> each = [&eachRow](qsizetype n) {
        for (qsizetype i = 0; eachRow && i < n; ++i)
            eachRow();
    };
    for (const TypedRow& row : readTypedJournalRows(rows, sales, each))
        out.append(ListRow{row.cells(cellCount), row.checked});
    return out;
}

} // namespace bookfile
