// A book's file read ahead for a connection that only reads it.
#include "storage/ReadAhead.h"

#include <algorithm>
#include <cstring>
#include <sqlcipher/sqlite3.h>

namespace readingahead {

namespace {

// Longer runs were slower: what they saved in calls, copying them took back.
constexpr int AheadBytes = 64 * 1024;

struct AheadFile {
    sqlite3_file head;    // first: SQLite knows the file by it
    sqlite3_file* system; // the system's file, which follows this head
    char* run;            // AheadBytes, made at the first run read
    sqlite3_int64 from;   // where the run lies in the file; -1 while there is none
    int length;           // how much of it was read
    sqlite3_int64 last;   // where the last read began, -1 before the first
    sqlite3_int64 next;   // just past it: a read there follows it
    sqlite3_int64 size;   // the file's size under this lock; -1 until asked
    int lock;             // the lock the connection holds
};

// The system's file takes the space after the head, on the alignment of an allocation.
constexpr int AheadHead = int((sizeof(AheadFile) + 15) / 16 * 16);

AheadFile* ahead(sqlite3_file* file) {
    return reinterpret_cast<AheadFile*>(file);
}
sqlite3_file* systemOf(sqlite3_file* file) {
    return ahead(file)->system;
}

void letRunGo(AheadFile* a) {
    a->from = -1;
    a->length = 0;
    a->last = -1;
    a->next = -1;
    a->size = -1;
}

int aheadClose(sqlite3_file* file) {
    AheadFile* a = ahead(file);
    const int rc = a->system->pMethods->xClose(a->system);
    sqlite3_free(a->run);
    a->run = nullptr;
    a->head.pMethods = nullptr;
    return rc;
}

int aheadRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    AheadFile* a = ahead(file);
    sqlite3_file* system = a->system;
    if (a->from >= 0 && offset >= a->from && offset + amount <= a->from + a->length) {
        std::memcpy(buffer, a->run + (offset - a->from), std::size_t(amount));
        a->last = offset;
        a->next = offset + amount;
        return SQLITE_OK;
    }
    // The page after the last one read, or the one after that (a table's upper page
    // between two runs of its rows); or, as the file's check goes through a table from
    // its end, the page before it or the one before that.
    const bool onwards = a->next >= 0 && offset >= a->next && offset <= a->next + amount;
    const bool back = a->last >= 0 && offset + amount <= a->last && offset + 2 * amount >= a->last;
    a->last = offset;
    a->next = offset + amount;
    if ((onwards || back) && a->lock >= SQLITE_LOCK_SHARED && amount <= AheadBytes / 2) {
        if (a->size < 0 && system->pMethods->xFileSize(system, &a->size) != SQLITE_OK) a->size = -1;
        const sqlite3_int64 from =
            onwards ? offset : std::max<sqlite3_int64>(0, offset + amount - AheadBytes);
        const sqlite3_int64 run = std::min<sqlite3_int64>(AheadBytes, a->size - from);
        if (from + run >= offset + amount &&
            (a->run || (a->run = static_cast<char*>(sqlite3_malloc(AheadBytes))))) {
            a->from = -1;
            if (system->pMethods->xRead(system, a->run, int(run), from) == SQLITE_OK) {
                a->from = from;
                a->length = int(run);
                std::memcpy(buffer, a->run + (offset - from), std::size_t(amount));
                return SQLITE_OK;
            }
            // A run that cannot be read is not an answer: the page is read as asked, and
            // tells what went wrong with it.
        }
    }
    return system->pMethods->xRead(system, buffer, amount, offset);
}

int aheadWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    letRunGo(ahead(file));
    return systemOf(file)->pMethods->xWrite(systemOf(file), buffer, amount, offset);
}
int aheadTruncate(sqlite3_file* file, sqlite3_int64 size) {
    letRunGo(ahead(file));
    return systemOf(file)->pMethods->xTruncate(systemOf(file), size);
}
int aheadSync(sqlite3_file* file, int flags) {
    return systemOf(file)->pMethods->xSync(systemOf(file), flags);
}
int aheadFileSize(sqlite3_file* file, sqlite3_int64* size) {
    return systemOf(file)->pMethods->xFileSize(systemOf(file), size);
}
int aheadLock(sqlite3_file* file, int level) {
    AheadFile* a = ahead(file);
    const int rc = a->system->pMethods->xLock(a->system, level);
    if (rc == SQLITE_OK) {
        // A lock taken anew finds the file as others may have left it.
        if (a->lock == SQLITE_LOCK_NONE) letRunGo(a);
        a->lock = std::max(a->lock, level);
    }
    return rc;
}
int aheadUnlock(sqlite3_file* file, int level) {
    AheadFile* a = ahead(file);
    const int rc = a->system->pMethods->xUnlock(a->system, level);
    a->lock = std::min(a->lock, level);
    if (level == SQLITE_LOCK_NONE) letRunGo(a);
    return rc;
}
int aheadCheckReserved(sqlite3_file* file, int* reserved) {
    return systemOf(file)->pMethods->xCheckReservedLock(systemOf(file), reserved);
}
int aheadControl(sqlite3_file* file, int op, void* arg) {
    return systemOf(file)->pMethods->xFileControl(systemOf(file), op, arg);
}
int aheadSectorSize(sqlite3_file* file) {
    return systemOf(file)->pMethods->xSectorSize(systemOf(file));
}
int aheadCharacteristics(sqlite3_file* file) {
    return systemOf(file)->pMethods->xDeviceCharacteristics(systemOf(file));
}
// The shared memory of a log and the mapped pages: the system's, where it has them.
int aheadShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
    const sqlite3_io_methods* m = systemOf(file)->pMethods;
    return m->iVersion >= 2 && m->xShmMap ? m->xShmMap(systemOf(file), region, size, extend, memory)
                                          : SQLITE_IOERR_SHMMAP;
}
int aheadShmLock(sqlite3_file* file, int offset, int n, int flags) {
    const sqlite3_io_methods* m = systemOf(file)->pMethods;
    return m->iVersion >= 2 && m->xShmLock ? m->xShmLock(systemOf(file), offset, n, flags)
                                           : SQLITE_IOERR_SHMLOCK;
}
void aheadShmBarrier(sqlite3_file* file) {
    const sqlite3_io_methods* m = systemOf(file)->pMethods;
    if (m->iVersion >= 2 && m->xShmBarrier) m->xShmBarrier(systemOf(file));
}
int aheadShmUnmap(sqlite3_file* file, int remove) {
    const sqlite3_io_methods* m = systemOf(file)->pMethods;
    return m->iVersion >= 2 && m->xShmUnmap ? m->xShmUnmap(systemOf(file), remove) : SQLITE_OK;
}
int aheadFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pages) {
    const sqlite3_io_methods* m = systemOf(file)->pMethods;
    if (m->iVersion >= 3 && m->xFetch) return m->xFetch(systemOf(file), offset, amount, pages);
    *pages = nullptr;
    return SQLITE_OK;
}
int aheadUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* pages) {
    const sqlite3_io_methods* m = systemOf(file)->pMethods;
    return m->iVersion >= 3 && m->xUnfetch ? m->xUnfetch(systemOf(file), offset, pages) : SQLITE_OK;
}

const sqlite3_io_methods AheadMethods = {
    3,
    aheadClose,
    aheadRead,
    aheadWrite,
    aheadTruncate,
    aheadSync,
    aheadFileSize,
    aheadLock,
    aheadUnlock,
    aheadCheckReserved,
    aheadControl,
    aheadSectorSize,
    aheadCharacteristics,
    aheadShmMap,
    aheadShmLock,
    aheadShmBarrier,
    aheadShmUnmap,
    aheadFetch,
    aheadUnfetch,
};

} // namespace

int headBytes() {
    return AheadHead;
}

int open(sqlite3_vfs* base, const char* path, sqlite3_file* file, int flags, int* outFlags) {
    auto* a = ahead(file);
    auto* system = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + AheadHead);
    system->pMethods = nullptr;
    const int rc = base->xOpen(base, path, system, flags, outFlags);
    if (rc != SQLITE_OK) {
        if (system->pMethods) system->pMethods->xClose(system);
        file->pMethods = nullptr;
        return rc;
    }
    a->system = system;
    a->run = nullptr;
    a->lock = SQLITE_LOCK_NONE;
    letRunGo(a);
    a->head.pMethods = &AheadMethods;
    return SQLITE_OK;
}

sqlite3_file* systemFile(sqlite3_file* file) {
    return file && file->pMethods == &AheadMethods ? systemOf(file) : file;
}

} // namespace readingahead
