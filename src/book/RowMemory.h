#pragma once

// The memory of a journal's rows. It is the allocator's ordinary memory: a block laid on
// the system's large pages (2 MB) made the walks of a sort a little quicker, but the
// system makes such pages anew for a process that starts after a pause, as a user's start
// always does, and at 1,000,000 rows that cost the opening more than the sorts gained.
// Nor are a journal's pages asked for in one step before its rows are made
// (MADV_POPULATE_WRITE): after a pause that held the other readers back on four cores (the
// opening at 1,000,000 rows took 1.14 to 1.22 times as long) and gained nothing on two;
// each page comes as its rows are first written.

#include <cstddef>
#include <limits>
#include <new>
#include <vector>

namespace rowmemory {

inline void* allocate(std::size_t bytes) {
    return ::operator new(bytes);
}

inline void release(void* block, std::size_t) noexcept {
    ::operator delete(block);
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
