#include "storage/FailureTexts.h"

#include "storage/Database.h"
#include "storage/ScratchFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sqlcipher/sqlite3.h>
#include <unistd.h>

namespace bookfile {

QString readError(const QString& reason) {
    return QStringLiteral("This file could not be read: %1. The disk failed to read it, which says "
                          "nothing of the book itself: try again.")
        .arg(reason);
}

QString withRemedy(const QString& what) {
    QString text = what;
    if (!text.endsWith(u'.')) text += u'.';
    return text + QStringLiteral(" If it is a book of your own, open a backup copy of it; if someone sent it "
                                 "to you, ask them to send it again.");
}

QString damaged(const QString& finding) {
    return withRemedy(QStringLiteral("This file is damaged and cannot be opened: ") + finding);
}

QString notADatabase() {
    return withRemedy(QStringLiteral("This file is not an SQLite database file, so it is not a book"));
}

QString readFailure(Database& db) {
    if (!db.refusedBeside().isEmpty()) return db.refusedBeside();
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
        return damaged(db.lastError());
    case SQLITE_IOERR:
        return readError(db.lastError());
    default:
        return QStringLiteral("This file could not be read: ") + db.lastError();
    }
}

QString damagedVerifier(const QString& problem) {
    return damaged(problem);
}

namespace {
// Whether the file at `path` is there and may be written by this user now.
bool writable(const QString& path) {
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}
} // namespace

QString writeFailure(int code, int systemError, const QString& words, const QString& path) {
    const int primary = code & 0xff;
    // A scratch file is the program's business, not the user's: the failure is told of
    // the book it was written for.
    const QFileInfo info(scratchTarget(path));
    const QString folder = info.absolutePath();
    QString said = words;
    QString what;
    // SQLite's words for a full disk or a failed write can come without their code: a
    // failure inside the export of a password change reaches the program as a function's,
    // and the system's words may come without their number, which a later call took.
    auto says = [&words](const char* text) { return words.contains(QString::fromLocal8Bit(text)); };
    const bool saysFull = says(sqlite3_errstr(SQLITE_FULL)) || says(std::strerror(ENOSPC)) ||
                          says(std::strerror(EDQUOT));
    const bool saysDisk = says(sqlite3_errstr(SQLITE_IOERR)) || says(std::strerror(EIO));
    const bool saysUnopened = says(sqlite3_errstr(SQLITE_CANTOPEN));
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
        // what the user can mend; a folder the disk fails to write is the disk's fault.
        if (folderError == ENOSPC || folderError == EDQUOT)
            what = QStringLiteral("The disk is full");
        else if (folderError == EIO)
            what = QStringLiteral("The disk could not be written");
        else
            what = QStringLiteral("The folder \"%1\" cannot be written").arg(QDir::toNativeSeparators(folder));
    } else if (code == SQLITE_READONLY && systemError != EROFS && writable(path)) {
        // The connection could not open a file it may write for writing and took it for
        // reading only (SQLite does so when the system fails the opening): the disk
        // failed, the file's permissions did not.
        what = QStringLiteral("The disk could not be written");
    } else if (primary == SQLITE_READONLY || systemError == EROFS) {
        what = QStringLiteral("The file \"%1\" cannot be written").arg(info.fileName());
    } else if (primary == SQLITE_CANTOPEN || saysUnopened) {
        // The folder takes files again by now: the journal SQLite makes beside the file as
        // a change begins, or the file itself, could not be opened at that moment, which a
        // disk does when it is full or fails (SQLite's own retry of the opening has taken
        // the system's reason by then).
        what = QStringLiteral("The file \"%1\" or its journal beside it could not be opened just now: the "
                              "disk may be full or failing")
                   .arg(info.fileName());
    }
    if (what.isEmpty()) return words;
    return what + QStringLiteral(" (") + said + QStringLiteral(").");
}

QString writeFailure(const Database& db, const QString& path) {
    return writeFailure(db.lastErrorCode(), db.lastSystemError(), db.lastError(), path);
}

} // namespace bookfile
