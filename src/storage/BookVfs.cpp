// The judge of the files SQLite opens beside a book, on the descriptors it then uses.
#include "storage/BookVfs.h"

#include "storage/FileSafety.h"
#include "storage/ReadAhead.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bookvfs {

namespace {

thread_local Refusal lastRefusal;

void noteRefusal(Refusal::Kind kind, const char* path, const struct stat* st) {
    lastRefusal.kind = kind;
    lastRefusal.file = QFile::decodeName(QByteArray(path));
    lastRefusal.ownerKnown = st != nullptr;
    lastRefusal.owner = st ? st->st_uid : 0;
}

// The owner of the link or other file under `name` in the folder `dir`, for the message
// only.
void noteByName(Refusal::Kind kind, int dir, const char* leaf, const char* path) {
    struct stat st {};
    noteRefusal(kind, path, ::fstatat(dir, leaf, &st, AT_SYMLINK_NOFOLLOW) == 0 ? &st : nullptr);
}

bool endsWith(const char* text, const char* end) {
    const std::size_t n = std::strlen(text), m = std::strlen(end);
    return n >= m && std::strcmp(text + n - m, end) == 0;
}

// Whether `path` names a write-ahead log or its index.
bool logName(const char* path) {
    return path && (endsWith(path, "-wal") || endsWith(path, "-shm"));
}

// A journal, read and written through the one descriptor it was judged on. SQLite's own
// file for it would open it again by name, and the unix file system has no way to take
// a descriptor opened elsewhere: these few calls are all a journal needs (it takes no
// locks; the book's file holds them).
struct JournalFile {
    sqlite3_file head; // first: SQLite knows the file by it
    int fd;
    int dir;           // the folder, synced once as a new journal's name is
    bool dirSynced;
};

JournalFile* journal(sqlite3_file* file) {
    return reinterpret_cast<JournalFile*>(file);
}

int journalClose(sqlite3_file* file) {
    JournalFile* j = journal(file);
    if (j->fd >= 0) ::close(j->fd);
    if (j->dir >= 0) ::close(j->dir);
    j->fd = j->dir = -1;
    j->head.pMethods = nullptr;
    return SQLITE_OK;
}

int journalRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    auto* out = static_cast<char*>(buffer);
    int got = 0;
    while (got < amount) {
        const ssize_t n = ::pread(journal(file)->fd, out + got, std::size_t(amount - got), off_t(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return SQLITE_IOERR_READ;
        if (n == 0) break;
        got += int(n);
    }
    if (got == amount) return SQLITE_OK;
    // SQLite reads past a journal's end as it looks for its records: the rest is zeros.
    std::memset(out + got, 0, std::size_t(amount - got));
    return SQLITE_IOERR_SHORT_READ;
}

int journalWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    const auto* in = static_cast<const char*>(buffer);
    int put = 0;
    while (put < amount) {
        const ssize_t n = ::pwrite(journal(file)->fd, in + put, std::size_t(amount - put), off_t(offset + put));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno == ENOSPC || errno == EDQUOT ? SQLITE_FULL : SQLITE_IOERR_WRITE;
        if (n == 0) return SQLITE_FULL;
        put += int(n);
    }
    return SQLITE_OK;
}

int journalTruncate(sqlite3_file* file, sqlite3_int64 size) {
    int rc;
    do {
        rc = ::ftruncate(journal(file)->fd, off_t(size));
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? SQLITE_OK : SQLITE_IOERR_TRUNCATE;
}

int journalSync(sqlite3_file* file, int) {
    JournalFile* j = journal(file);
    if (::fsync(j->fd) != 0) return SQLITE_IOERR_FSYNC;
    // A new journal's name is on the disk before the book's pages change, as SQLite's
    // own file sees to it.
    if (j->dir >= 0 && !j->dirSynced) {
        ::fsync(j->dir);
        j->dirSynced = true;
    }
    return SQLITE_OK;
}

int journalSize(sqlite3_file* file, sqlite3_int64* size) {
    struct stat st {};
    if (::fstat(journal(file)->fd, &st) != 0) return SQLITE_IOERR_FSTAT;
    *size = st.st_size;
    return SQLITE_OK;
}

int journalLock(sqlite3_file*, int) {
    return SQLITE_OK;
}

int journalCheckReserved(sqlite3_file*, int* reserved) {
    *reserved = 0;
    return SQLITE_OK;
}

int journalControl(sqlite3_file*, int, void*) {
    return SQLITE_NOTFOUND;
}

int journalSectorSize(sqlite3_file*) {
    return 4096;
}

int journalCharacteristics(sqlite3_file*) {
    return 0;
}

const sqlite3_io_methods JournalMethods = {
    1,
    journalClose,
    journalRead,
    journalWrite,
    journalTruncate,
    journalSync,
    journalSize,
    journalLock,
    journalLock,
    journalCheckReserved,
    journalControl,
    journalSectorSize,
    journalCharacteristics,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

// The mode the book's file has, for a journal made beside it: a private book's journal
// holds its pages and stays as private.
mode_t bookMode(int dir, const char* journalLeaf) {
    std::string book(journalLeaf);
    const std::size_t dash = book.rfind('-');
    if (dash != std::string::npos && dash > 0) book.resize(dash);
    struct stat st {};
    if (::fstatat(dir, book.c_str(), &st, 0) == 0) return st.st_mode & 0777;
    return 0600;
}

// Opens the journal at `path` into `j`, judged as the header says; SQLITE_PERM for one
// refused (noted), another error where it cannot be opened at all.
int openJournal(const char* path, JournalFile* j, int flags, int* outFlags) {
    const char* slash = std::strrchr(path, '/');
    const std::string folder = slash ? std::string(path, std::size_t(slash == path ? 1 : slash - path)) : ".";
    const char* leaf = slash ? slash + 1 : path;
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return SQLITE_CANTOPEN;
    const bool write = (flags & SQLITE_OPEN_READWRITE) != 0;
    const bool create = write && (flags & SQLITE_OPEN_CREATE) != 0;
    // Never through a link, never held open by a pipe, never made the terminal's: the
    // descriptor is judged before anything is read through it.
    constexpr int Common = O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    bool readOnly = !write;
    bool made = false;
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 3; ++tries) {
        fd = ::openat(dir, leaf, (readOnly ? O_RDONLY : O_RDWR) | Common);
        if (fd >= 0) break;
        if (errno == ENOENT && create) {
            // Made new, or not at all: a name laid there meanwhile is judged as it is.
            fd = ::openat(dir, leaf, O_RDWR | O_CREAT | O_EXCL | Common, bookMode(dir, leaf));
            if (fd >= 0) {
                made = true;
                break;
            }
            if (errno == EEXIST) continue;
        } else if (!readOnly && (errno == EACCES || errno == EROFS) && !create) {
            // A journal the user may only read is read, as SQLite's own file reads it;
            // SQLite then refuses to play it.
            readOnly = true;
            continue;
        }
        break;
    }
    if (fd < 0) {
        const int why = errno;
        if (why == ELOOP) {
            noteByName(Refusal::Kind::Link, dir, leaf, path);
            ::close(dir);
            return SQLITE_PERM;
        }
        ::close(dir);
        return SQLITE_CANTOPEN;
    }
    // Kept clear of the standard streams' numbers, which a stray write to them would
    // reach, as SQLite's own files are.
    if (fd <= STDERR_FILENO) {
        const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        ::close(fd);
        if (moved < 0) {
            ::close(dir);
            return SQLITE_CANTOPEN;
        }
        fd = moved;
    }
    struct stat st {};
    struct stat folderStat {};
    Refusal::Kind refused = Refusal::Kind::None;
    if (::fstat(fd, &st) != 0 || ::fstat(dir, &folderStat) != 0) {
        ::close(fd);
        ::close(dir);
        return SQLITE_IOERR_FSTAT;
    }
    if (!S_ISREG(st.st_mode))
        refused = Refusal::Kind::NotPlain;
    else if (!filesafety::ownedByEffectiveUser(st.st_uid))
        refused = Refusal::Kind::Foreign;
    else if (st.st_nlink != 1)
        refused = Refusal::Kind::SecondName;
    else if (st.st_dev != folderStat.st_dev)
        refused = Refusal::Kind::OtherFolder;
    if (refused != Refusal::Kind::None) {
        noteRefusal(refused, path, &st);
        ::close(fd);
        ::close(dir);
        return SQLITE_PERM;
    }
    if (made) {
        // Past the umask, as SQLite gives a journal its book's mode.
        const mode_t mode = bookMode(dir, leaf);
        if ((st.st_mode & 0777) != mode) ::fchmod(fd, mode);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (flags & SQLITE_OPEN_DELETEONCLOSE) ::unlinkat(dir, leaf, 0);
    std::memset(j, 0, sizeof *j);
    j->fd = fd;
    j->dir = made ? dir : -1;
    if (!made) ::close(dir);
    j->head.pMethods = &JournalMethods;
    if (outFlags) *outFlags = readOnly ? (flags & ~SQLITE_OPEN_READWRITE) | SQLITE_OPEN_READONLY : flags;
    return SQLITE_OK;
}

sqlite3_vfs* baseOf(sqlite3_vfs* vfs) {
    return static_cast<sqlite3_vfs*>(vfs->pAppData);
}

int vfsOpen(sqlite3_vfs* vfs, const char* path, sqlite3_file* file, int flags, int* outFlags) {
    file->pMethods = nullptr;
    if (flags & SQLITE_OPEN_WAL) {
        noteRefusal(Refusal::Kind::Log, path ? path : "", nullptr);
        return SQLITE_PERM;
    }
    if (path && (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_MASTER_JOURNAL)))
        return openJournal(path, journal(file), flags, outFlags);
    sqlite3_vfs* base = baseOf(vfs);
    if ((flags & SQLITE_OPEN_MAIN_DB) && (flags & SQLITE_OPEN_READONLY))
        return readingahead::open(base, path, file, flags, outFlags);
    return base->xOpen(base, path, file, flags, outFlags);
}

int vfsAccess(sqlite3_vfs* vfs, const char* path, int what, int* result) {
    // No log beside a book is ever read: it is not there.
    if (logName(path)) {
        *result = 0;
        return SQLITE_OK;
    }
    sqlite3_vfs* base = baseOf(vfs);
    return base->xAccess(base, path, what, result);
}

// The calls that are the base file system's as they are.
int vfsDelete(sqlite3_vfs* vfs, const char* path, int syncDir) {
    return baseOf(vfs)->xDelete(baseOf(vfs), path, syncDir);
}
int vfsFullPathname(sqlite3_vfs* vfs, const char* path, int size, char* out) {
    return baseOf(vfs)->xFullPathname(baseOf(vfs), path, size, out);
}
void* vfsDlOpen(sqlite3_vfs* vfs, const char* path) {
    return baseOf(vfs)->xDlOpen(baseOf(vfs), path);
}
void vfsDlError(sqlite3_vfs* vfs, int size, char* out) {
    baseOf(vfs)->xDlError(baseOf(vfs), size, out);
}
void (*vfsDlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return baseOf(vfs)->xDlSym(baseOf(vfs), handle, symbol);
}
void vfsDlClose(sqlite3_vfs* vfs, void* handle) {
    baseOf(vfs)->xDlClose(baseOf(vfs), handle);
}
int vfsRandomness(sqlite3_vfs* vfs, int size, char* out) {
    return baseOf(vfs)->xRandomness(baseOf(vfs), size, out);
}
int vfsSleep(sqlite3_vfs* vfs, int microseconds) {
    return baseOf(vfs)->xSleep(baseOf(vfs), microseconds);
}
int vfsCurrentTime(sqlite3_vfs* vfs, double* now) {
    return baseOf(vfs)->xCurrentTime(baseOf(vfs), now);
}
int vfsGetLastError(sqlite3_vfs* vfs, int size, char* out) {
    return baseOf(vfs)->xGetLastError(baseOf(vfs), size, out);
}
int vfsCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now) {
    return baseOf(vfs)->xCurrentTimeInt64(baseOf(vfs), now);
}

constexpr const char* VfsName = "kestol-book";

} // namespace

const char* name() {
    static const char* registered = [] {
        // Over the system's unix file system as the library has it (its locks and all the
        // book's file needs), never made the library's default.
        static sqlite3_vfs vfs{};
        sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
        if (!base) return static_cast<const char*>(nullptr);
        vfs.iVersion = std::min(base->iVersion, 2);
        vfs.szOsFile = std::max(readingahead::headBytes() + base->szOsFile, int(sizeof(JournalFile)));
        vfs.mxPathname = base->mxPathname;
        vfs.zName = VfsName;
        vfs.pAppData = base;
        vfs.xOpen = vfsOpen;
        vfs.xDelete = vfsDelete;
        vfs.xAccess = vfsAccess;
        vfs.xFullPathname = vfsFullPathname;
        vfs.xDlOpen = vfsDlOpen;
        vfs.xDlError = vfsDlError;
        vfs.xDlSym = vfsDlSym;
        vfs.xDlClose = vfsDlClose;
        vfs.xRandomness = vfsRandomness;
        vfs.xSleep = vfsSleep;
        vfs.xCurrentTime = vfsCurrentTime;
        vfs.xGetLastError = vfsGetLastError;
        vfs.xCurrentTimeInt64 = base->iVersion >= 2 ? vfsCurrentTimeInt64 : nullptr;
        sqlite3_vfs_register(&vfs, 0);
        return VfsName;
    }();
    // Unregistered, the name opens nothing: no book is opened without the judge.
    return registered ? registered : VfsName;
}

Refusal takeRefusal() {
    Refusal taken = lastRefusal;
    lastRefusal = Refusal();
    return taken;
}

} // namespace bookvfs
