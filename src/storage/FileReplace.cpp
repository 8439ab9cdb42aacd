// A finished new file put in the company file's place, and the choice of writing one.

#include "storage/FileReplace.h"

#include "book/Book.h"
#include "storage/FileFacts.h"
#include "storage/RowPlan.h"
#include "storage/SchemaCheck.h"

#include "storage/CompanionFiles.h"
#include "storage/Database.h"
#include "storage/FailureTexts.h"
#include "storage/FileSafety.h"
#include "storage/ScratchFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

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

bool flushedToDisk(const QString& path, const QString& target, QString* error) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const bool done = fd >= 0 && ::fsync(fd) == 0;
    const int code = errno;
    if (fd >= 0) ::close(fd);
    if (!done && error) *error = writeFailure(0, code, QString::fromLocal8Bit(std::strerror(code)), target);
    return done;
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

namespace storage {

using namespace bookfile;

namespace {

qint64& writtenAnewFrom() {
    static qint64 bytes = qint64(4) << 20;
    return bytes;
}

bool inOwnGroups(gid_t group) {
    if (group == ::getegid()) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(std::size_t(count), 0);
    const int listed = ::getgroups(count, groups.data());
    return listed > 0 && std::find(groups.begin(), groups.begin() + listed, group) != groups.begin() + listed;
}

// Whether a new file of this user's, given the file's mode and group (replaceFile), is to
// everyone what the file at `path` is: a file of this user's own, its one name not a link,
// with no extended attributes (access lists, labels) a new file would not have, in a
// folder where this user may make the new file.
bool replaceableByANewFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 ||
        st.st_uid != ::geteuid())
        return false;
    if (::geteuid() != 0 && !inOwnGroups(st.st_gid)) return false;
    const ssize_t attributes = ::listxattr(name.constData(), nullptr, 0);
    if (attributes > 0 || (attributes < 0 && errno != ENOTSUP)) return false;
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    return ::access(folder.constData(), W_OK | X_OK) == 0;
}

// Whether the file holds nothing that the book written whole leaves out: only the
// program's tables (and what every save drops), and no row in Descriptionary, which the
// program keeps empty and a save into the file leaves as it finds it.
bool holdsOnlyTheBook(Database& db) {
    if (!onlyBookTables(db)) return false;
    if (db.columns(QStringLiteral("Descriptionary")).isEmpty()) return true;
    Statement kept = db.prepare(QStringLiteral("select 1 from Descriptionary limit 1"));
    return kept.isValid() && !kept.next() && !kept.failed();
}

} // namespace

void setWrittenAnewFrom(qint64 bytes) {
    writtenAnewFrom() = bytes;
}

namespace {
// What the two ways of saving cost, in rows written into a new file, as measured on books
// of 100,000 and 1,000,000 rows on the clock. A new file writes every row of the book
// once, with one flush at its end. A save into the file writes a list held whole (put in
// another order) as the new file does, the same work a row, and first copies each page it
// replaces into the file's journal, about what a copy of the row's bytes with its flush
// costs (0.08 of writing the row). A row changed, added or removed among rows kept in
// place goes to its own place in the file's tree, and its page into the journal: from
// 2.5 rows' work where the changes lie close together to 10 where each is on a page of its
// own; the estimate takes the lower. What a new file costs besides its rows (its making,
// its flush and its rename, the connection made anew) counts only on a small file, which
// the least size (writtenAnewFrom) leaves to the save into it.
constexpr double RowWrittenInPlace = 1.08;
constexpr double RowChangedInPlace = 2.5;
} // namespace

bool betterWrittenAnew(Database& db, const Book& book) {
    if (!db.isOpen() || !db.writable() || QFileInfo(db.path()).size() < writtenAnewFrom()) return false;
    // A file in a write-ahead log's mode leaves its log beside the file it replaces.
    if (inWalMode(db)) return false;
    // What the save of the changes would write, as it plans it: every list whole in a
    // file the book did not leave as it is; else the lists put in another order (or held
    // otherwise, or without room for their new rows) whole, and the rows changed, added
    // and removed in the others.
    const bool asLeft = leftAsSaved(db, book.savedFile);
    qint64 rows = 0;
    double inPlace = 0;
    auto count = [&](const ListModel& list) {
        const std::size_t n = std::size_t(list.rowCount());
        rows += qint64(n);
        const RowPlan plan = asLeft ? planRows(list.fileRows(), n) : RowPlan{};
        if (plan.whole)
            inPlace += RowWrittenInPlace * double(n);
        else
            inPlace += RowChangedInPlace * double(plan.updates.size() + plan.inserts.size() +
                                                  list.fileRows().removed().size());
    };
    for (const Journal* journal : book.journals())
        count(*journal);
    count(*book.PayJnl);
    return rows > 0 && double(rows) < inPlace && replaceableByANewFile(db.path()) && holdsOnlyTheBook(db);
}

} // namespace storage
