#include "storage/BookFile.h"

#include "storage/BookPassword.h"
#include "storage/CompanionFiles.h"
#include "storage/Database.h"
#include "storage/FailureTexts.h"
#include "storage/FileFacts.h"
#include "storage/Schema.h"
#include "storage/SchemaCheck.h"
#include "storage/Security.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>
#include <sqlcipher/sqlite3.h>

namespace bookfile {

namespace {

// SQLCipher's pages, and so the size of every encrypted book, come in 1,024 bytes.
constexpr qint64 CipherPage = 1024;

Access refuse(Database& db, const QString& why) {
    db.close();
    db.setError(why, SQLITE_ERROR);
    return Access::Refused;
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
        return refuse(db, damaged(QStringLiteral("it is %1 bytes long, where its %2 pages of %3 bytes need %4.")
                              .arg(size)
                              .arg(pageCount)
                              .arg(pageSize)
                              .arg(pageCount * pageSize)));
    if (QString damage; check == Check::Whole && !checkWhole(db, &damage)) return refuse(db, damage);
    // A book has at least one of the program's tables; an SQLite file without any is
    // some other program's, and stays as it is.
    QSet<QString> names;
    if (!tableNames(db, &names)) return refuse(db, readFailure(db));
    for (const schema::Table& t : schema::tables())
        if (names.contains(t.nameText().toLower())) return Access::Readable;
    return refuse(db, QStringLiteral("This file is an SQLite database of another program, not a book. Open "
                                     "it with the program that made it."));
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
        *damage = damaged(finding);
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
            return refuse(db, QStringLiteral("You do not have permission to read this file. Ask whoever keeps "
                                             "it to let you read it, or open a copy of it of your own."));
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
    if (size < CipherPage || size % CipherPage != 0) return refuse(db, notADatabase());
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
    // Nor is a stop: the opening ends there.
    auto cannotTry = [&db] {
        return isLocked(db) || isReadError(db) || db.interrupted() || !db.refusedBeside().isEmpty();
    };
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
            return refuse(db, withRemedy(QStringLiteral("This book is encrypted but holds no password to "
                                                        "check: it cannot be opened.")));
        if (const QString why = security::verifierProblem(stored); !why.isEmpty())
            return refuse(db, damagedVerifier(why));
        if (security::passwordMatches(password, stored)) return checkBook(db, check);
    } else if (cannotTry()) {
        return refuse(db, readFailure(db));
    }
    db.close();
    return Access::NeedsPassword;
}

Access connectBook(Database& db, const QString& path, const QString& password) {
    const Access access = connectBook(db, path);
    return access == Access::NeedsPassword ? unlockBook(db, path, password) : access;
}

} // namespace bookfile
