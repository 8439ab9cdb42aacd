#pragma once

// The memory of a journal's rows. A sort, a query or an account detail of a large book
// visits its rows out of their order; with the system's small pages of 4 KB nearly every
// row visited then costs a walk of the page tables besides its own cache miss, and the
// opening takes a page fault for every 4 KB of rows it makes. A block of rows of some
// megabytes is therefore laid on whole large pages (2 MB) and the system is asked to back
// it with them where it offers them; where it does not, it is ordinary memory.

#include <cstddef>
#include <cstdlib>
#include <limits>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace rowmemory {

inline constexpr std::size_t LargePage = std::size_t(2) << 20;
// Below this a block gains little and would waste most of a large page.
inline constexpr std::size_t LargeBlock = 2 * LargePage;

inline void* allocate(std::size_t bytes) {
    if (bytes < LargeBlock) return ::operator new(bytes);
    // Whole large pages, so that the advice reaches no memory of another block.
    const std::size_t whole = (bytes + LargePage - 1) / LargePage * LargePage;
    void* block = std::aligned_alloc(LargePage, whole);
    if (!block) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only advice: refused, the block is as good, only slower to walk.
    (void)::madvise(block, whole, MADV_HUGEPAGE);
#endif
    return block;
}

inline void release(void* block, std::size_t bytes) noexcept {
    if (bytes < LargeBlock)
        ::operator delete(block);
    else
        std::free(block);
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
