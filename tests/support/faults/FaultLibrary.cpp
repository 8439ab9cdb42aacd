// A library put in front of the C library (LD_PRELOAD) that makes one file call of a
// kind fail: the Nth write, sync, create, open, read, truncate, rename or delete of a
// file in one folder fails with the chosen errno, as a failing or full disk does.
//
// Driven by the environment at load (KESTOL_FAULT_DIR: only files below this folder
// count; KESTOL_FAULT_CALLS: the kinds, comma separated, or "any"; KESTOL_FAULT_AT: the
// call to fail, from 1, 0 to only count; KESTOL_FAULT_ERRNO: EIO, ENOSPC, EFBIG, FILLS
// for a disk that fills up at that write and stays full, CUT and CUT_EIO for a write cut
// short after the caller's retries, or KILL for the process killed at that call), or, in a process that finds these functions with
// dlsym, by kestol_fault_arm and friends.

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <csignal>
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
// The file whose write is being cut (its retries are taken by the cut), -1 once it is
// refused.
std::atomic<int> g_cutFd{-1};
// A cut armed for the first write of a length at an offset of a file whose name ends so
// (kestol_fault_arm_write), rather than for the Nth write.
std::atomic<bool> g_matching{false};
char g_matchEnd[64] = {0};
long long g_matchOffset = 0, g_matchLength = 0;
char g_dir[PATH_MAX] = {0};
// What each call counted while only counting was: its kind, the file's name (its last
// part), where it wrote and how much; for a caller that looks for a point by its call.
struct Call {
    char kind[12];
    char file[52];
    long long offset, length;
};
constexpr long CallsKept = 1 << 16;
Call g_calls[CallsKept];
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
// A write cut short although its caller tries again with what is left (SQLite does): the
// write at the point writes half of what it was given, each retry on that file half of
// what is left, and the last byte is refused with ENOSPC (CutFull) or EIO (CutFailing);
// every write after it fails with ENOSPC. Everything but writes goes on.
constexpr int CutFull = -2;
constexpr int CutFailing = -3;
// The process is killed at the point (SIGKILL), as a power cut or the system's end of a
// hung program ends it: nothing after the call runs, the call itself included.
constexpr int KillHere = -4;

int errnoFrom(const char* text) {
    if (text && std::strcmp(text, "FILLS") == 0) return FillsUp;
    if (text && std::strcmp(text, "CUT") == 0) return CutFull;
    if (text && std::strcmp(text, "CUT_EIO") == 0) return CutFailing;
    if (text && std::strcmp(text, "KILL") == 0) return KillHere;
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

bool armedFor(unsigned kind) {
    return (g_kinds.load() & kind) != 0;
}

bool cutting() {
    const int e = g_errno.load();
    return e == CutFull || e == CutFailing;
}

// One call as it comes in: its name, its file (by a path, or by its descriptor when the
// path is null), where it writes and how much.
struct Site {
    const char* name;
    int fd;
    const char* path;
    long long offset = -1, length = -1;
};

void describe(Call& call, const Site& site) {
    std::snprintf(call.kind, sizeof call.kind, "%s", site.name);
    char target[PATH_MAX] = {0};
    const char* file = site.path;
    if (!file) {
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", site.fd);
        const ssize_t got = ::readlink(link, target, sizeof target - 1);
        if (got > 0) target[got] = 0;
        file = target;
    }
    const char* slash = std::strrchr(file, '/');
    // Only the name's first characters fit the record: enough to tell the files apart.
    const char* name = slash ? slash + 1 : file;
    const std::size_t kept = std::min(std::strlen(name), sizeof call.file - 1);
    std::memcpy(call.file, name, kept);
    call.file[kept] = 0;
    call.offset = site.offset;
    call.length = site.length;
}

// Keeps the `n`th call counted while only counting.
void noteCall(long n, const Site& site) {
    if (g_at.load() <= 0 && n >= 1 && n <= CallsKept) describe(g_calls[n - 1], site);
}

// The call the armed fault fell on.
Call g_firedCall;
void fire(const Site& site) {
    g_fired = 1;
    describe(g_firedCall, site);
}

bool inFolder(const Site& site) {
    return site.path ? below(site.path) : fdBelow(site.fd);
}

// Whether this call is the one to fail; counts it when it is of an armed kind. A cut
// counts and fails writes only (cutLength).
bool failsNow(Kind kind, const Site& site, bool* half = nullptr) {
    if (!armedFor(kind) || cutting() || !inFolder(site)) return false;
    const long n = ++g_count;
    noteCall(n, site);
    const long at = g_at.load();
    if (at <= 0 || n < at) return false;
    if (g_errno.load() == FillsUp) {
        if (n == at) fire(site);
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
    if (g_errno.load() == KillHere) ::kill(::getpid(), SIGKILL);
    fire(site);
    errno = g_errno.load();
    return true;
}

// How many of the bytes a write goes on with while a cut is armed, -1 (with errno) when
// it is refused.
bool matches(const Site& site) {
    if (site.offset != g_matchOffset || site.length != g_matchLength) return false;
    char link[64], target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", site.fd);
    const ssize_t got = ::readlink(link, target, sizeof target - 1);
    if (got <= 0) return false;
    target[got] = 0;
    const std::size_t end = std::strlen(g_matchEnd);
    return std::size_t(got) >= end && std::strcmp(target + got - end, g_matchEnd) == 0;
}

ssize_t cutLength(const Site& site) {
    const auto n = ssize_t(site.length);
    if (!inFolder(site)) return n;
    const long count = ++g_count;
    noteCall(count, site);
    const long at = g_at.load();
    const bool here = g_matching.load() ? !g_fired.load() && matches(site) : count == at;
    if (!here && (g_matching.load() ? !g_fired.load() : at <= 0 || count < at)) return n;
    if (here) {
        fire(site);
        g_cutFd = site.fd;
    }
    if (site.fd == g_cutFd.load() && n > 1) return n / 2;
    if (site.fd == g_cutFd.load()) {
        g_cutFd = -1;
        errno = g_errno.load() == CutFailing ? EIO : ENOSPC;
        return -1;
    }
    errno = ENOSPC;
    return -1;
}

// The length a write goes on with, or -1 (with errno) for a write that fails here.
ssize_t writeLength(const Site& site) {
    const auto n = ssize_t(site.length);
    if (!armedFor(Write)) return n;
    if (cutting()) return cutLength(site);
    bool half = false;
    if (failsNow(Write, site, &half)) return -1;
    return half && n > 1 ? n / 2 : n;
}

template <class F> F real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

// Counts (at 0) or fails the `at`th call of the kinds named in `calls` from now on, with
// the errno `error`, or as FillsUp (-1), CutFull (-2), CutFailing (-3) or KillHere (-4)
// say.
void kestol_fault_arm(const char* dir, const char* calls, long at, int error) {
    setDir(dir);
    g_count = 0;
    g_fired = 0;
    g_cutFd = -1;
    g_matching = false;
    g_at = at;
    g_errno = error;
    g_kinds = kindsFrom(calls);
}

// Cuts (CutFull or CutFailing) the first write of `length` bytes at `offset` of a file
// below `dir` whose name ends with `end`, wherever it falls among the writes.
void kestol_fault_arm_write(const char* dir, const char* end, long long offset, long long length, int error) {
    kestol_fault_arm(dir, "write", 1, error);
    std::snprintf(g_matchEnd, sizeof g_matchEnd, "%s", end);
    g_matchOffset = offset;
    g_matchLength = length;
    g_matching = true;
}

void kestol_fault_disarm() {
    g_kinds = 0;
    g_at = 0;
    g_matching = false;
}

long kestol_fault_count() {
    return g_count.load();
}

int kestol_fault_fired() {
    return g_fired.load();
}

// The `n`th call (from 1) of the last count, or (0) the call the last armed fault fell on:
// its kind ("pwrite64", "fdatasync", ...), the last part of its file's name, where it
// wrote and how much (-1 for a call that writes nothing). False past the calls kept, or
// for 0 when no fault fell.
int kestol_fault_call(long n, char* kind, std::size_t kindSize, char* file, std::size_t fileSize,
                      long long* offset, long long* length) {
    if (n == 0 ? !g_fired.load() : n < 1 || n > std::min(g_count.load(), CallsKept)) return 0;
    const Call& call = n == 0 ? g_firedCall : g_calls[n - 1];
    std::snprintf(kind, kindSize, "%s", call.kind);
    std::snprintf(file, fileSize, "%s", call.file);
    *offset = call.offset;
    *length = call.length;
    return 1;
}

ssize_t write(int fd, const void* buf, size_t n) {
    static auto next = real<ssize_t (*)(int, const void*, size_t)>("write");
    const ssize_t length = writeLength({"write", fd, nullptr, -1, (long long)n});
    return length < 0 ? -1 : next(fd, buf, size_t(length));
}

ssize_t writev(int fd, const struct iovec* iov, int count) {
    static auto next = real<ssize_t (*)(int, const struct iovec*, int)>("writev");
    long long total = 0;
    for (int i = 0; i < count; ++i)
        total += (long long)iov[i].iov_len;
    // Cut or not, a vector is written whole or refused.
    const Site site{"writev", fd, nullptr, -1, cutting() ? 1 : total};
    if (armedFor(Write) && (cutting() ? cutLength(site) < 0 : failsNow(Write, site))) return -1;
    return next(fd, iov, count);
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) {
    static auto next = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    const ssize_t length = writeLength({"pwrite", fd, nullptr, (long long)at, (long long)n});
    return length < 0 ? -1 : next(fd, buf, size_t(length), at);
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t at) {
    static auto next = real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    const ssize_t length = writeLength({"pwrite64", fd, nullptr, (long long)at, (long long)n});
    return length < 0 ? -1 : next(fd, buf, size_t(length), at);
}

ssize_t read(int fd, void* buf, size_t n) {
    static auto next = real<ssize_t (*)(int, void*, size_t)>("read");
    if (armedFor(Read) && failsNow(Read, {"read", fd, nullptr})) return -1;
    return next(fd, buf, n);
}

ssize_t pread(int fd, void* buf, size_t n, off_t at) {
    static auto next = real<ssize_t (*)(int, void*, size_t, off_t)>("pread");
    if (armedFor(Read) && failsNow(Read, {"pread", fd, nullptr, (long long)at})) return -1;
    return next(fd, buf, n, at);
}

ssize_t pread64(int fd, void* buf, size_t n, off64_t at) {
    static auto next = real<ssize_t (*)(int, void*, size_t, off64_t)>("pread64");
    if (armedFor(Read) && failsNow(Read, {"pread64", fd, nullptr, (long long)at})) return -1;
    return next(fd, buf, n, at);
}

int fsync(int fd) {
    static auto next = real<int (*)(int)>("fsync");
    if (armedFor(Sync) && failsNow(Sync, {"fsync", fd, nullptr})) return -1;
    return next(fd);
}

int fdatasync(int fd) {
    static auto next = real<int (*)(int)>("fdatasync");
    if (armedFor(Sync) && failsNow(Sync, {"fdatasync", fd, nullptr})) return -1;
    return next(fd);
}

int ftruncate(int fd, off_t size) {
    static auto next = real<int (*)(int, off_t)>("ftruncate");
    if (armedFor(Truncate) && failsNow(Truncate, {"ftruncate", fd, nullptr, (long long)size})) return -1;
    return next(fd, size);
}

int ftruncate64(int fd, off64_t size) {
    static auto next = real<int (*)(int, off64_t)>("ftruncate64");
    if (armedFor(Truncate) && failsNow(Truncate, {"ftruncate64", fd, nullptr, (long long)size})) return -1;
    return next(fd, size);
}

namespace {
bool openFails(const char* name, const char* path, int flags) {
    const Kind kind = (flags & O_CREAT) ? Create : Open;
    return armedFor(kind) && failsNow(kind, {name, -1, path});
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
    if (openFails("open", path, flags)) return -1;
    return next(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    static auto next = real<int (*)(const char*, int, ...)>("open64");
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    if (openFails("open64", path, flags)) return -1;
    return next(path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...) {
    static auto next = real<int (*)(int, const char*, int, ...)>("openat");
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    if (openFails("openat", path, flags)) return -1;
    return next(dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...) {
    static auto next = real<int (*)(int, const char*, int, ...)>("openat64");
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    if (openFails("openat64", path, flags)) return -1;
    return next(dirfd, path, flags, mode);
}

int rename(const char* from, const char* to) {
    static auto next = real<int (*)(const char*, const char*)>("rename");
    if (armedFor(Rename) && failsNow(Rename, {"rename", -1, to})) return -1;
    return next(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    static auto next = real<int (*)(int, const char*, int, const char*)>("renameat");
    if (armedFor(Rename) && failsNow(Rename, {"renameat", -1, to})) return -1;
    return next(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    static auto next = real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    if (armedFor(Rename) && failsNow(Rename, {"renameat2", -1, to})) return -1;
    return next(fromDir, from, toDir, to, flags);
}

int unlink(const char* path) {
    static auto next = real<int (*)(const char*)>("unlink");
    if (armedFor(Delete) && failsNow(Delete, {"unlink", -1, path})) return -1;
    return next(path);
}

int unlinkat(int dirfd, const char* path, int flags) {
    static auto next = real<int (*)(int, const char*, int)>("unlinkat");
    if (armedFor(Delete) && failsNow(Delete, {"unlinkat", -1, path})) return -1;
    return next(dirfd, path, flags);
}

} // extern "C"
