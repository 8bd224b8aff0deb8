/*
 * Replaces the global new and delete operators so that allocations can be counted and observed.
 * The throwing and nothrow forms of new end in allocate, which counts, calls malloc and passes the
 * block to the hook if one is set. The delete forms go straight to free and do not lower the
 * count.
 */
#include "support/AllocationCount.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> g_allocations{0};
std::atomic<testsupport::AllocationHook> g_hook{nullptr};

void* allocate(std::size_t n) {
    // Relaxed order is enough: the counter must not lose increments between threads, but no other
    // data depends on it.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so an empty request takes
    // one byte.
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    // The hook gets the usable size, which can be larger than n. It must not allocate with new
    // itself, or it would call itself again without end.
    if (auto hook = g_hook.load(std::memory_order_relaxed)) hook(p, malloc_usable_size(p));
    return p;
}

}  // namespace

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// Every form that pairs with the free above is replaced, or the sanitizer
// sees a mismatch.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        // Goes through allocate too, so these blocks are counted and reach the hook. Only the
        // failure is turned into null.
        return allocate(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept { return operator new(n, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace testsupport {

long allocationCount() { return g_allocations.load(std::memory_order_relaxed); }
void setAllocationHook(AllocationHook hook) { g_hook.store(hook, std::memory_order_relaxed); }

}  // namespace testsupport
