#include "storage/ScratchFiles.h"

#include "storage/BookVfs.h"
#include "storage/Schema.h"
#include "storage/Security.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QScopeGuard>
#include <QSet>
#include <QUrl>
#include <QUuid>
#include <cerrno>
#include <fcntl.h>
#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bookfile {

namespace {
// Where a scratch file is claimed while it is written (ScratchClaim): a byte far past any
// that SQLite locks, under a lock of the open file itself, which SQLite's own locks of
// the file in the same process neither take nor let go.
constexpr off_t ClaimByte = off_t(0x7000000000000000);

const QLatin1StringView ScratchEnd(".saving");
const QLatin1StringView JournalEnd("-journal");

bool hexDigits(QStringView text) {
    if (text.size() != 8) return false;
    for (const QChar c : text)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
    return true;
}

// Whether `name` is the name this program gives a scratch file of the file named
// `target`: ".<target>.<8 lower-case hex digits>.saving".
bool scratchNameOf(const QString& name, const QString& target) {
    const qsizetype head = 1 + target.size() + 1;
    if (name.size() != head + 8 + ScratchEnd.size() || !name.startsWith(u'.') || !name.endsWith(ScratchEnd))
        return false;
    return QStringView(name).mid(1, target.size()) == target && name.at(head - 1) == u'.' &&
           hexDigits(QStringView(name).mid(head, 8));
}

bool userOwnFile(const QFileInfo& info) {
    // Only this user's own files, never through a link: in a folder others write, their
    // files are theirs to remove.
    return info.exists() && !info.isSymLink() && info.isFile() && info.ownerId() == ::getuid();
}

// Whether the file is a company file of the program's making: a plain SQLite file whose
// tables are all of the program's schema, or an encrypted one that begins with the
// program's own head. An empty file is nobody's book.
bool programsBook(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(100);
    file.close();
    if (head.isEmpty()) return false;
    static const QByteArray plain("SQLite format 3\0", 16);
    if (!head.startsWith(plain))
        return head.size() >= security::FileHeadBytes &&
               security::isBookHead(head.left(security::FileHeadBytes));
    // Read as the file stands: a journal beside it (a killed write's) is neither played
    // into it nor keeps it from being read.
    const QByteArray uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded() +
                           QByteArrayLiteral("?immutable=1");
    sqlite3* db = nullptr;
    const auto closing = qScopeGuard([&db] { sqlite3_close_v2(db); });
    // Through the book's file system, as every look into a book is: nothing beside it is
    // opened.
    if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, bookvfs::name()) !=
        SQLITE_OK)
        return false;
    sqlite3_stmt* names = nullptr;
    if (sqlite3_prepare_v2(db, "select name from sqlite_master where type = 'table'", -1, &names, nullptr) !=
        SQLITE_OK)
        return false;
    const auto finalizing = qScopeGuard([names] { sqlite3_finalize(names); });
    QSet<QString> ours;
    for (const schema::Table& t : schema::tables())
        ours.insert(t.nameText().toLower());
    bool any = false;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(names)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(names, 0));
        if (!name || !ours.contains(QString::fromUtf8(name).toLower())) return false;
        any = true;
    }
    return any && step == SQLITE_DONE;
}

// Whether the file is a rollback journal as SQLite begins one, which the program's
// connections leave only when a write of theirs was cut short.
bool sqliteJournal(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(28);
    static const QByteArray magic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    return head.startsWith(magic);
}

// The program's note of the scratch files this process made and has not yet seen go: a
// file of lines "+<path>" and "-<path>" in the record folder, held under a lock of the
// open file while the process lives, so that the next start tells a running copy's note
// from a dead one's.
struct Record {
    QMutex mutex;
    std::function<QString()> where;
    QString folder;
    int fd = -1;
    bool failed = false;

    void write(QChar sign, const QString& path) {
        const QMutexLocker locker(&mutex);
        if (!where) return;
        if (const QString now = where(); now != folder) {
            if (fd >= 0) ::close(fd);
            fd = -1;
            failed = false;
            folder = now;
        }
        if (folder.isEmpty() || failed) return;
        if (fd < 0 && !open()) return;
        const QByteArray line = (QString(sign) + QFileInfo(path).absoluteFilePath() + u'\n').toUtf8();
        // One write for each line, appended: a note cut short by a kill is one line lost.
        if (::write(fd, line.constData(), size_t(line.size())) != line.size()) failed = true;
    }
    bool open() {
        if (!QDir().mkpath(folder)) {
            failed = true;
            return false;
        }
        const QString name = QStringLiteral("%1.%2.list")
                                 .arg(::getpid())
                                 .arg(QUuid::createUuid().toString(QUuid::WithoutBraces).left(8));
        fd = ::open(QFile::encodeName(QDir(folder).filePath(name)).constData(),
                    O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0) {
            failed = true;
            return false;
        }
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        ::fcntl(fd, F_OFD_SETLK, &lock);
        return true;
    }
};
Record& record() {
    static Record r;
    return r;
}

// Removes a scratch file a copy of the program noted and left, with its journal, when it
// is still what the program made there.
void removeNoted(const QString& path) {
    const QFileInfo info(path);
    const QString journal = path + JournalEnd;
    if (userOwnFile(info) && !lockedByAnotherProcess(path)) {
        // A file the program only began (killed before its first write) is empty.
        if (info.size() == 0 || programsBook(path) || info.fileName().endsWith(QLatin1StringView(".probe")))
            QFile::remove(path);
    }
    if (!QFileInfo::exists(path) && userOwnFile(QFileInfo(journal)) && sqliteJournal(journal))
        QFile::remove(journal);
}
} // namespace

void setScratchRecordFolder(std::function<QString()> folder) {
    Record& r = record();
    const QMutexLocker locker(&r.mutex);
    r.where = std::move(folder);
}

void removeRememberedScratch() {
    Record& r = record();
    QString folder;
    {
        const QMutexLocker locker(&r.mutex);
        if (r.where) folder = r.where();
    }
    if (folder.isEmpty()) return;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.list")}, QDir::Files)) {
        const QString file = dir.filePath(name);
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0) continue;
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        // A copy still running holds its note.
        if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
            ::close(fd);
            continue;
        }
        QFile note;
        QStringList left;
        if (note.open(fd, QIODevice::ReadOnly)) {
            for (const QByteArray& line : note.readAll().split('\n')) {
                const QString path = QString::fromUtf8(line.mid(1));
                if (line.startsWith('+'))
                    left.append(path);
                else if (line.startsWith('-'))
                    left.removeAll(path);
            }
            note.close();
        }
        for (const QString& path : std::as_const(left))
            removeNoted(path);
        QFile::remove(file);
        ::close(fd);
    }
}

ScratchClaim::ScratchClaim(const QString& path) {
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) return;
    struct flock claim {};
    claim.l_type = F_RDLCK;
    claim.l_whence = SEEK_SET;
    claim.l_start = ClaimByte;
    claim.l_len = 1;
    // A system without locks of the open file leaves the scratch file unclaimed: only
    // SQLite's locks keep it then.
    ::fcntl(m_fd, F_OFD_SETLK, &claim);
}

ScratchClaim::~ScratchClaim() {
    if (m_fd >= 0) ::close(m_fd);
}

bool lockedByAnotherProcess(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0x40000000; // SQLite's pending, reserved and shared lock bytes
    lock.l_len = 512;
    bool held = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    struct flock claim {};
    claim.l_type = F_WRLCK;
    claim.l_whence = SEEK_SET;
    claim.l_start = ClaimByte;
    claim.l_len = 1;
    held = held || (::fcntl(fd, F_OFD_GETLK, &claim) == 0 && claim.l_type != F_UNLCK);
    ::close(fd);
    return held;
}

void removeLeftovers(const QString& path) {
    const QFileInfo target(path);
    const QString targetName = target.fileName();
    if (targetName.isEmpty()) return;
    QDir dir = target.absoluteDir();
    const QStringList found = dir.entryList({u'.' + targetName + QStringLiteral(".*.saving*")},
                                            QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : found) {
        const QString file = dir.filePath(name);
        if (!userOwnFile(QFileInfo(file))) continue;
        if (scratchNameOf(name, targetName)) {
            if (lockedByAnotherProcess(file) || !programsBook(file)) continue;
            QFile::remove(file);
            const QString journal = file + JournalEnd;
            if (userOwnFile(QFileInfo(journal)) && sqliteJournal(journal)) QFile::remove(journal);
        } else if (name.endsWith(JournalEnd) && scratchNameOf(name.chopped(JournalEnd.size()), targetName)) {
            // A journal whose scratch file is already gone.
            const QString scratch = file.chopped(JournalEnd.size());
            if (!QFileInfo::exists(scratch) && !lockedByAnotherProcess(scratch) && sqliteJournal(file))
                QFile::remove(file);
        }
    }
}

QString scratchPathBeside(const QString& target) {
    const QFileInfo info(target);
    for (;;) {
        const QString name =
            QStringLiteral(".%1.%2.saving")
                .arg(info.fileName(), QUuid::createUuid().toString(QUuid::WithoutBraces).left(8));
        const QString path = info.absoluteDir().filePath(name);
        if (QFileInfo::exists(path)) continue;
        record().write(u'+', path);
        return path;
    }
}

void removeScratch(const QString& path) {
    QFile::remove(path);
    QFile::remove(path + JournalEnd);
    record().write(u'-', path);
}

void scratchTaken(const QString& path) {
    record().write(u'-', path);
}

bool folderTakesFiles(const QString& folder, int* error) {
    // Tried rather than read from the permissions, which say nothing of a read-only disk
    // and do not hold for the administrator: a file without a name, which nothing has to
    // remove again, where the file system makes one.
    const QByteArray encoded = QFile::encodeName(folder);
    const int fd = ::open(encoded.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        if (error) *error = errno;
        return false;
    }
    // A named one, removed at once; one that a kill leaves is noted, and goes at the next
    // start.
    const QString probe = QDir(folder).filePath(
        QStringLiteral(".%1.probe").arg(QUuid::createUuid().toString(QUuid::WithoutBraces).left(8)));
    record().write(u'+', probe);
    const int fd2 = ::open(QFile::encodeName(probe).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                           S_IRUSR | S_IWUSR);
    const bool made = fd2 >= 0;
    if (!made && error) *error = errno;
    if (made) {
        ::close(fd2);
        QFile::remove(probe);
    }
    record().write(u'-', probe);
    return made;
}

} // namespace bookfile
