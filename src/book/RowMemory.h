#pragma once

// The memory of a journal's rows. It is the allocator's ordinary memory: a block laid on
// the system's large pages (2 MB) made the walks of a sort a little quicker, but the
// system makes such pages anew for a process that starts after a pause, as a user's start
// always does, and at 1,000,000 rows that cost the opening more than the sorts gained.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <vector>
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace rowmemory {

inline void* allocate(std::size_t bytes) {
    return ::operator new(bytes);
}

inline void release(void* block, std::size_t) noexcept {
    ::operator delete(block);
}

// Gives the pages of a block about to be written whole in one step: faulted in one page at
// a time as the rows are first written, the 170 MB of a book of 1,000,000 rows cost the
// opening a trap into the system for each of some 40,000 pages. Where the system cannot,
// the pages come as they are touched, as before.
inline void populate(void* block, std::size_t bytes) noexcept {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    constexpr std::uintptr_t Page = 4096;
    const auto from = (reinterpret_cast<std::uintptr_t>(block) + Page - 1) & ~(Page - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(Page - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
    (void)block;
    (void)bytes;
#endif
}

// Asks memory for the whole of `row`, some steps before it is read: rows visited out of
// their order would otherwise each wait for memory in turn.
template <class Row> void prefetch(const Row& row) {
    const char* at = reinterpret_cast<const char*>(&row);
    for (std::size_t line = 0; line < sizeof(Row); line += 64)
        __builtin_prefetch(at + line);
}

} // namespace rowmemory

// The allocator of the rows' vectors.
template <class T> struct RowAllocator {
    using value_type = T;

    RowAllocator() noexcept = default;
    template <class U> RowAllocator(const RowAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(rowmemory::allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { rowmemory::release(p, n * sizeof(T)); }

    template <class U> bool operator==(const RowAllocator<U>&) const noexcept { return true; }
};

// The rows' vector, named here so that the storage's headers need not the whole journal.
struct TypedRow;
using TypedRows = std::vector<TypedRow, RowAllocator<TypedRow>>;
