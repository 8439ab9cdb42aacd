#include "storage/BookLock.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRecursiveMutex>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Whether another open file (of any process, or another of this one) holds the writer's
// byte of `fd`'s file; its holder's mark then into `holder`. A holder that has taken the
// writer's byte but not yet marked it is waited for a moment.
bool writerHeld(int fd, Holder* holder) {
    struct flock writer = byteRange(F_WRLCK, WriterByte, 1);
    if (::fcntl(fd, F_OFD_GETLK, &writer) != 0 || writer.l_type == F_UNLCK) return false;
    for (int tries = 0; tries < 50; ++tries) {
        struct flock info = byteRange(F_WRLCK, InfoBase, InfoSpan);
        if (::fcntl(fd, F_OFD_GETLK, &info) == 0 && info.l_type != F_UNLCK) {
            const quint64 mark = quint64(info.l_start - InfoBase);
            if (holder) {
                holder->user = uid_t(mark >> 32);
                holder->since = QDateTime::fromSecsSinceEpoch(qint64(mark & 0xFFFFFFFFU));
            }
            return true;
        }
        QThread::msleep(2);
    }
    if (holder) *holder = Holder{};
    return true;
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
        return other ? nullptr : lock;
    }
    struct flock writer = byteRange(F_WRLCK, WriterByte, 1);
    if (::fcntl(fd, F_OFD_SETLK, &writer) != 0) {
        const int code = errno;
        if (code == EAGAIN || code == EACCES) {
            if (!writerHeld(fd, holder) && holder) *holder = Holder{};
            ::close(fd);
            return nullptr;
        }
        // A file system without locks of the open file: nothing tells the copies apart.
        ::close(fd);
        return lock;
    }
    const off_t mark = InfoBase + off_t((quint64(::getuid()) & UserMask) << 32) +
                       off_t(quint64(QDateTime::currentSecsSinceEpoch()) & 0xFFFFFFFFU);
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
    return inUseText(path, holder) + QStringLiteral(" Only that copy can save into it.");
}

QString inUseText(const QString& path, const Holder& holder) {
    QString who;
    if (holder.since.isValid()) {
        const QString when = holder.since.toLocalTime().toString(QStringLiteral("M/d/yyyy h:mm AP"));
        who = holder.user == ::getuid() ? QStringLiteral(" since %1").arg(when)
                                        : QStringLiteral(" by %1 since %2").arg(holder.userName(), when);
    }
    return QStringLiteral("\"%1\" is open in another copy of the program%2.")
        .arg(QFileInfo(path).fileName(), who);
}

} // namespace booklock
