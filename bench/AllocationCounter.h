#pragma once
// Counts heap allocations made by this benchmark binary (global operator new is replaced).
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace fc::bench {
inline std::atomic<long long> gAllocations{0};
inline long long Allocations() { return gAllocations.load(std::memory_order_relaxed); }
}  // namespace fc::bench

// Include in exactly one .cpp of a benchmark binary.
// GCC cannot see that the replaced operator new allocates with malloc, so it warns at each free.
// clang-format off
#define FC_COUNT_ALLOCATIONS                                                        \
    _Pragma("GCC diagnostic ignored \"-Wmismatched-new-delete\"")                  \
    void* operator new(std::size_t n) {                                             \
        fc::bench::gAllocations.fetch_add(1, std::memory_order_relaxed);            \
        if (void* p = std::malloc(n ? n : 1)) return p;                             \
        throw std::bad_alloc();                                                     \
    }                                                                               \
    void* operator new[](std::size_t n) { return operator new(n); }                 \
    void operator delete(void* p) noexcept { std::free(p); }                        \
    void operator delete[](void* p) noexcept { std::free(p); }                      \
    void operator delete(void* p, std::size_t) noexcept { std::free(p); }           \
    void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// clang-format on
