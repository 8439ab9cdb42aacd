// A library put in front of the C library (LD_PRELOAD) that makes one file call of a
// kind fail: the Nth write, sync, create, open, read, truncate, rename or delete of a
// file in one folder fails with the chosen errno, as a failing or full disk does.
//
// Driven by the environment at load (KESTOL_FAULT_DIR: only files below this folder
// count; KESTOL_FAULT_CALLS: the kinds, comma separated, or "any"; KESTOL_FAULT_AT: the
// call to fail, from 1, 0 to only count; KESTOL_FAULT_ERRNO: EIO, ENOSPC, EFBIG, or FILLS
// for a disk that fills up at that write and stays full), or, in a
// process that finds these functions with dlsym, by kestol_fault_arm and friends.

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

enum Kind : unsigned {
    Write = 1u << 0,
    Sync = 1u << 1,
    Create = 1u << 2,
    Open = 1u << 3,
    Read = 1u << 4,
    Truncate = 1u << 5,
    Rename = 1u << 6,
    Delete = 1u << 7,
};

std::atomic<unsigned> g_kinds{0};
std::atomic<long> g_at{0};
std::atomic<long> g_count{0};
std::atomic<int> g_fired{0};
std::atomic<int> g_errno{EIO};
char g_dir[PATH_MAX] = {0};
std::size_t g_dirLength = 0;
std::mutex g_dirLock;

unsigned kindsFrom(const char* text) {
    if (!text) return 0;
    unsigned kinds = 0;
    struct Name {
        const char* name;
        unsigned kind;
    };
    static const Name names[] = {{"write", Write},   {"sync", Sync},     {"create", Create},
                                 {"open", Open},     {"read", Read},     {"truncate", Truncate},
                                 {"rename", Rename}, {"delete", Delete}, {"any", ~0u}};
    for (const Name& n : names)
        if (std::strstr(text, n.name)) kinds |= n.kind;
    return kinds;
}

// The disk fills up in the middle of a write: the write at the point (write, pwrite)
// writes half of what it was given, and every write after it fails with ENOSPC.
constexpr int FillsUp = -1;

int errnoFrom(const char* text) {
    if (text && std::strcmp(text, "FILLS") == 0) return FillsUp;
    if (text && std::strcmp(text, "ENOSPC") == 0) return ENOSPC;
    if (text && std::strcmp(text, "EFBIG") == 0) return EFBIG;
    return EIO;
}

void setDir(const char* dir) {
    std::lock_guard<std::mutex> lock(g_dirLock);
    g_dirLength = 0;
    if (!dir || !*dir) return;
    std::snprintf(g_dir, sizeof g_dir, "%s", dir);
    g_dirLength = std::strlen(g_dir);
}

__attribute__((constructor)) void fromEnvironment() {
    setDir(std::getenv("KESTOL_FAULT_DIR"));
    g_errno = errnoFrom(std::getenv("KESTOL_FAULT_ERRNO"));
    const char* at = std::getenv("KESTOL_FAULT_AT");
    g_at = at ? std::atol(at) : 0;
    g_kinds = kindsFrom(std::getenv("KESTOL_FAULT_CALLS"));
}

bool below(const char* path) {
    if (!path) return false;
    std::lock_guard<std::mutex> lock(g_dirLock);
    if (g_dirLength == 0) return false;
    if (path[0] != '/') return true; // relative names are the test's own
    return std::strncmp(path, g_dir, g_dirLength) == 0;
}

bool fdBelow(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= 0) return false;
    target[n] = 0;
    return below(target);
}

// Whether this call is the one to fail; counts it when it is of an armed kind.
bool failsNow(Kind kind, bool inFolder, bool* half = nullptr) {
    if (!(g_kinds.load() & kind) || !inFolder) return false;
    const long n = ++g_count;
    const long at = g_at.load();
    if (at <= 0 || n < at) return false;
    if (g_errno.load() == FillsUp) {
        g_fired = 1;
        if (n == at && half) {
            *half = true;
            return false;
        }
        // A full disk still renames and deletes.
        if (n != at && !(kind & (Write | Create | Sync | Truncate))) return false;
        errno = ENOSPC;
        return true;
    }
    if (n != at) return false;
    g_fired = 1;
    errno = g_errno.load();
    return true;
}

bool armedFor(unsigned kind) {
    return (g_kinds.load() & kind) != 0;
}

template <class F> F real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

// Counts (at 0) or fails the `at`th call of the kinds named in `calls` from now on.
void kestol_fault_arm(const char* dir, const char* calls, long at, int error) {
    setDir(dir);
    g_count = 0;
    g_fired = 0;
    g_at = at;
    g_errno = error;
    g_kinds = kindsFrom(calls);
}

void kestol_fault_disarm() {
    g_kinds = 0;
    g_at = 0;
}

long kestol_fault_count() {
    return g_count.load();
}

int kestol_fault_fired() {
    return g_fired.load();
}

ssize_t write(int fd, const void* buf, size_t n) {
    static auto next = real<ssize_t (*)(int, const void*, size_t)>("write");
    bool half = false;
    if (armedFor(Write) && failsNow(Write, fdBelow(fd), &half)) return -1;
    return next(fd, buf, half && n > 1 ? n / 2 : n);
}

ssize_t writev(int fd, const struct iovec* iov, int count) {
    static auto next = real<ssize_t (*)(int, const struct iovec*, int)>("writev");
    if (armedFor(Write) && failsNow(Write, fdBelow(fd))) return -1;
    return next(fd, iov, count);
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) {
    static auto next = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    bool half = false;
    if (armedFor(Write) && failsNow(Write, fdBelow(fd), &half)) return -1;
    return next(fd, buf, half && n > 1 ? n / 2 : n, at);
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t at) {
    static auto next = real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    bool half = false;
    if (armedFor(Write) && failsNow(Write, fdBelow(fd), &half)) return -1;
    return next(fd, buf, half && n > 1 ? n / 2 : n, at);
}

ssize_t read(int fd, void* buf, size_t n) {
    static auto next = real<ssize_t (*)(int, void*, size_t)>("read");
    if (armedFor(Read) && failsNow(Read, fdBelow(fd))) return -1;
    return next(fd, buf, n);
}

ssize_t pread(int fd, void* buf, size_t n, off_t at) {
    static auto next = real<ssize_t (*)(int, void*, size_t, off_t)>("pread");
    if (armedFor(Read) && failsNow(Read, fdBelow(fd))) return -1;
    return next(fd, buf, n, at);
}

ssize_t pread64(int fd, void* buf, size_t n, off64_t at) {
    static auto next = real<ssize_t (*)(int, void*, size_t, off64_t)>("pread64");
    if (armedFor(Read) && failsNow(Read, fdBelow(fd))) return -1;
    return next(fd, buf, n, at);
}

int fsync(int fd) {
    static auto next = real<int (*)(int)>("fsync");
    if (armedFor(Sync) && failsNow(Sync, fdBelow(fd))) return -1;
    return next(fd);
}

int fdatasync(int fd) {
    static auto next = real<int (*)(int)>("fdatasync");
    if (armedFor(Sync) && failsNow(Sync, fdBelow(fd))) return -1;
    return next(fd);
}

int ftruncate(int fd, off_t size) {
    static auto next = real<int (*)(int, off_t)>("ftruncate");
    if (armedFor(Truncate) && failsNow(Truncate, fdBelow(fd))) return -1;
    return next(fd, size);
}

int ftruncate64(int fd, off64_t size) {
    static auto next = real<int (*)(int, off64_t)>("ftruncate64");
    if (armedFor(Truncate) && failsNow(Truncate, fdBelow(fd))) return -1;
    return next(fd, size);
}

namespace {
bool openFails(const char* path, int flags) {
    const Kind kind = (flags & O_CREAT) ? Create : Open;
    return armedFor(kind) && failsNow(kind, below(path));
}
mode_t modeOf(int flags, va_list args) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(args, int)) : 0;
}
} // namespace

int open(const char* path, int flags, ...) {
    static auto next = real<int (*)(const char*, int, ...)>("open");
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    if (openFails(path, flags)) return -1;
    return next(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    static auto next = real<int (*)(const char*, int, ...)>("open64");
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    if (openFails(path, flags)) return -1;
    return next(path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...) {
    static auto next = real<int (*)(int, const char*, int, ...)>("openat");
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    if (openFails(path, flags)) return -1;
    return next(dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...) {
    static auto next = real<int (*)(int, const char*, int, ...)>("openat64");
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    if (openFails(path, flags)) return -1;
    return next(dirfd, path, flags, mode);
}

int rename(const char* from, const char* to) {
    static auto next = real<int (*)(const char*, const char*)>("rename");
    if (armedFor(Rename) && failsNow(Rename, below(to))) return -1;
    return next(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    static auto next = real<int (*)(int, const char*, int, const char*)>("renameat");
    if (armedFor(Rename) && failsNow(Rename, below(to))) return -1;
    return next(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    static auto next = real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    if (armedFor(Rename) && failsNow(Rename, below(to))) return -1;
    return next(fromDir, from, toDir, to, flags);
}

int unlink(const char* path) {
    static auto next = real<int (*)(const char*)>("unlink");
    if (armedFor(Delete) && failsNow(Delete, below(path))) return -1;
    return next(path);
}

int unlinkat(int dirfd, const char* path, int flags) {
    static auto next = real<int (*)(int, const char*, int)>("unlinkat");
    if (armedFor(Delete) && failsNow(Delete, below(path))) return -1;
    return next(dirfd, path, flags);
}

} // extern "C"
