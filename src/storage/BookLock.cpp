#include "storage/BookLock.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRecursiveMutex>
#include <QThread>
#include <QUrl>
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sqlcipher/sqlite3.h>

namespace booklock {

namespace {

// The byte only one writer can hold; the bytes after it carry who holds it and since
// when: InfoBase + (user << 32) + seconds since 1970, the user taken to 28 bits and the
// time to 32 (good until 2106). Both lie far from SQLite's bytes (about 1 GB into the
// file) and from the scratch files' claim (ScratchClaimByte).
constexpr off_t WriterByte = off_t(0x3FFFFFFFFFFFFFFF);
constexpr off_t InfoBase = off_t(0x4000000000000000);
constexpr off_t InfoSpan = off_t(1) << 60;
constexpr quint64 UserMask = (quint64(1) << 28) - 1;
// SQLite's own lock bytes: the pending byte, the reserved byte and the readers' range.
constexpr off_t SqliteBytes = off_t(0x40000000);
constexpr off_t SqliteSpan = 512;

struct Key {
    quint64 device = 0, inode = 0;
    bool operator==(const Key&) const = default;
};
size_t qHash(const Key& k, size_t seed = 0) {
    return ::qHash(k.device, seed) ^ ::qHash(k.inode, seed ^ 0x9e3779b9U);
}

// The locks this process holds, by file: one per file, shared by whoever asks again.
QRecursiveMutex g_mutex;
QHash<Key, std::weak_ptr<BookLock>>& held() {
    static QHash<Key, std::weak_ptr<BookLock>> locks;
    return locks;
}

bool keyOf(const QString& path, Key* key) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
    *key = Key{quint64(st.st_dev), quint64(st.st_ino)};
    return true;
}

struct flock byteRange(short type, off_t start, off_t length) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    lock.l_pid = 0;
    return lock;
}

// Whether the lock `found` (as F_OFD_GETLK reports it) is a lock of the program's kind on
// the one byte at `start`: a lock of an open file (no process is named) on that byte alone.
bool ownKind(const struct flock& found, off_t start) {
    return found.l_type == F_WRLCK && found.l_pid == -1 && found.l_start == start && found.l_len == 1;
}

// Whether a writer's lock lies on the writer's byte of `fd`'s file, held by another open
// file (of any process, or another of this one); who holds it then into `holder`. Only
// write locks are looked for (a read lock there is no writer's), and only one of the
// program's kind, marked in the same way, names a copy of the program and its user. A
// holder that has taken the writer's byte but not yet marked it is waited for a moment.
bool writerHeld(int fd, Holder* holder) {
    struct flock writer = byteRange(F_RDLCK, WriterByte, 1);
    if (::fcntl(fd, F_OFD_GETLK, &writer) != 0 || writer.l_type == F_UNLCK) return false;
    Holder found;
    if (!ownKind(writer, WriterByte)) {
        found.kind = Holder::Kind::OtherProgram;
        // A write lock over SQLite's bytes keeps its readers out too.
        struct flock reading = byteRange(F_RDLCK, SqliteBytes, SqliteSpan);
        found.readable = ::fcntl(fd, F_OFD_GETLK, &reading) != 0 || reading.l_type == F_UNLCK;
        if (holder) *holder = found;
        return true;
    }
    for (int tries = 0; tries < 50; ++tries) {
        struct flock info = byteRange(F_RDLCK, InfoBase, InfoSpan);
        if (::fcntl(fd, F_OFD_GETLK, &info) == 0 && info.l_type != F_UNLCK) {
            if (ownKind(info, info.l_start) && info.l_start >= InfoBase) {
                const quint64 mark = quint64(info.l_start - InfoBase);
                found.user = uid_t(mark >> 32);
                found.since = QDateTime::fromSecsSinceEpoch(qint64(mark & 0xFFFFFFFFU));
            }
            break;
        }
        QThread::msleep(2);
    }
    if (holder) *holder = found;
    return true;
}

// Whether the file system of the open file `fd` refuses SQLite's locks (those of the
// process, not of the open file): asked without taking one.
bool processLocksFail(int fd) {
    struct flock probe = byteRange(F_WRLCK, SqliteBytes, SqliteSpan);
    return ::fcntl(fd, F_GETLK, &probe) != 0 && errno != EINVAL && errno != EBADF;
}

// The file systems (by device) found to refuse SQLite's locks, and those found to keep
// them.
QHash<quint64, bool>& deviceLocksOff() {
    static QHash<quint64, bool> devices;
    return devices;
}

} // namespace

QString Holder::userName() const {
    if (const passwd* entry = ::getpwuid(user); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(user);
}

BookLock::~BookLock() {
    const QMutexLocker locker(&g_mutex);
    // Closing the descriptor lets go of its locks, and of nothing SQLite holds.
    if (m_fd >= 0) ::close(m_fd);
    const Key key{m_device, m_inode};
    if (auto it = held().find(key); it != held().end() && it->expired()) held().erase(it);
}

std::shared_ptr<BookLock> take(const QString& path, Holder* holder) {
    const QMutexLocker locker(&g_mutex);
    Key key;
    if (keyOf(path, &key)) {
        if (std::shared_ptr<BookLock> mine = held().value(key).lock()) return mine;
    }
    std::shared_ptr<BookLock> lock(new BookLock);
    lock->m_path = path;
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    const bool writable = fd >= 0;
    if (!writable) fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return lock;
    // The file the descriptor holds, whatever the name leads to by now.
    struct stat st {};
    if (::fstat(fd, &st) == 0) key = Key{quint64(st.st_dev), quint64(st.st_ino)};
    lock->m_device = key.device;
    lock->m_inode = key.inode;
    if (std::shared_ptr<BookLock> mine = held().value(key).lock()) {
        ::close(fd);
        return mine;
    }
    if (!writable) {
        // This process cannot write the file: it holds nothing back from the one that
        // can, but is told of it.
        const bool other = writerHeld(fd, holder);
        ::close(fd);
        lock->m_hold = BookLock::Hold::ReadOnly;
        return other ? nullptr : lock;
    }
    bool taken = false;
    // A holder that lets go between the refusal and the look at who it was is tried again.
    for (int tries = 0; tries < 3 && !taken; ++tries) {
        struct flock writer = byteRange(F_WRLCK, WriterByte, 1);
        if (::fcntl(fd, F_OFD_SETLK, &writer) == 0) {
            taken = true;
            break;
        }
        const int code = errno;
        if (code != EAGAIN && code != EACCES) {
            // A file system without locks of the open file (ENOLCK: a network file system
            // without its lock service): nothing tells the copies apart.
            if (processLocksFail(fd)) deviceLocksOff().insert(key.device, true);
            ::close(fd);
            lock->m_hold = BookLock::Hold::NoLocks;
            return lock;
        }
        if (writerHeld(fd, holder)) {
            ::close(fd);
            return nullptr;
        }
    }
    if (!taken) {
        // Only read locks lie on the writer's byte, of programs that read the file: they
        // keep no copy from writing it, nor can this copy keep another from it.
        ::close(fd);
        lock->m_hold = BookLock::Hold::Blocked;
        return lock;
    }
    const off_t mark = InfoBase + off_t((quint64(::getuid()) & UserMask) << 32) +
                       off_t(quint64(QDateTime::currentSecsSinceEpoch()) & 0xFFFFFFFFU);
    // A reader's lock on the mark's byte leaves the writer unnamed.
    struct flock info = byteRange(F_WRLCK, mark, 1);
    ::fcntl(fd, F_OFD_SETLK, &info);
    lock->m_fd = fd;
    held().insert(key, lock);
    return lock;
}

bool heldElsewhere(const QString& path, Holder* holder) {
    {
        const QMutexLocker locker(&g_mutex);
        Key key;
        if (!keyOf(path, &key)) return false;
        if (!held().value(key).expired()) return false;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool other = writerHeld(fd, holder);
    ::close(fd);
    return other;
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
    claim.l_start = ScratchClaimByte;
    claim.l_len = 1;
    held = held || (::fcntl(fd, F_OFD_GETLK, &claim) == 0 && claim.l_type != F_UNLCK);
    ::close(fd);
    return held;
}

QString writeRefusal(const QString& path) {
    Holder holder;
    if (!heldElsewhere(path, &holder)) return QString();
    return inUseText(path, holder) + (holder.kind == Holder::Kind::Copy
                                          ? QStringLiteral(" Only that copy can save into it.")
                                          : QStringLiteral(" The book can be saved into it once that program "
                                                           "lets go of it."));
}

QString inUseText(const QString& path, const Holder& holder) {
    const QString name = QFileInfo(path).fileName();
    if (holder.kind == Holder::Kind::OtherProgram)
        return QStringLiteral("\"%1\" is not free: another program holds a lock on this file.").arg(name);
    QString who;
    if (holder.since.isValid()) {
        const QString when = holder.since.toLocalTime().toString(QStringLiteral("M/d/yyyy h:mm AP"));
        who = holder.user == ::getuid() ? QStringLiteral(" since %1").arg(when)
                                        : QStringLiteral(" by %1 since %2").arg(holder.userName(), when);
    }
    return QStringLiteral("\"%1\" is open in another copy of the program%2.").arg(name, who);
}

QString BookLock::notice() const {
    const QString name = QFileInfo(m_path).fileName();
    const QString after =
        QStringLiteral(" The book opens, but a second copy of the program will not be stopped "
                       "from opening it too: keep it open in one copy at a time.");
    switch (m_hold) {
    case Hold::NoLocks:
        return QStringLiteral("\"%1\" lies on a disk that cannot lock its files (a network folder whose lock "
                              "service does not run, perhaps).")
                   .arg(name) +
               after;
    case Hold::Blocked:
        return QStringLiteral("Another program that reads \"%1\" holds a lock on the part of it that keeps "
                              "copies of the program apart.")
                   .arg(name) +
               after;
    case Hold::Held:
    case Hold::ReadOnly:
        break;
    }
    return QString();
}

QByteArray sqliteName(const QString& path, int* flags) {
    const QFileInfo info(path);
    const QString file = info.exists() ? info.absoluteFilePath() : info.absolutePath();
    bool off = false;
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) == 0) {
        const QMutexLocker locker(&g_mutex);
        const quint64 device = quint64(st.st_dev);
        if (const auto it = deviceLocksOff().constFind(device); it != deviceLocksOff().constEnd()) {
            off = *it;
        } else {
            // Asked through the folder: closing a descriptor of the file itself would let
            // go of the locks SQLite holds on it in this process.
            const int fd = ::open(QFile::encodeName(info.absolutePath()).constData(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd >= 0) {
                off = processLocksFail(fd);
                ::close(fd);
                deviceLocksOff().insert(device, off);
            }
        }
    }
    if (!off) return path.toUtf8();
    *flags |= SQLITE_OPEN_URI;
    return QUrl::fromLocalFile(info.absoluteFilePath()).toEncoded() + QByteArrayLiteral("?nolock=1");
}

} // namespace booklock
