#include "storage/FileReplace.h"

#include "storage/CompanionFiles.h"
#include "storage/Database.h"
#include "storage/FailureTexts.h"
#include "storage/FileSafety.h"
#include "storage/ScratchFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace bookfile {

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
    if (QString why; !filesafety::giveModeOf(from, to, &why)) {
        if (error) *error = writeFailure(0, 0, why, to);
        return false;
    }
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

} // namespace bookfile
