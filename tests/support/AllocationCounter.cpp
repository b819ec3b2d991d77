/*
 * Replaces the global operator new and delete of the program it is linked into. The forms of new
 * defined here pass through CountedAlloc, which adds one to a shared atomic counter, and
 * HeapAllocations() reads it. The count never goes down, so a test compares two readings. The
 * memory comes from malloc or aligned_alloc, which is why each delete can simply call free.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Initialised at compile time, so allocations made while other globals are being constructed are
// counted too. Relaxed order is enough, as no other data depends on the count.
std::atomic<std::size_t> s_allocations{0};

void* CountedAlloc(std::size_t size, std::size_t alignment)
{
    s_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the throwing forms would take for a failure.
    if (size == 0) size = 1;
    // An alignment of 0, from the plain forms, takes the malloc branch. aligned_alloc wants a
    // multiple of the alignment: 100 bytes at 64 become 128.
    return alignment <= alignof(std::max_align_t)
               ? std::malloc(size)
               : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void* CountedAllocOrThrow(std::size_t size, std::size_t alignment)
{
    // The nothrow forms call CountedAlloc directly and pass its null on.
    if (void* memory = CountedAlloc(size, alignment)) return memory;
    throw std::bad_alloc();
}

} // namespace

namespace testing_support {

std::size_t HeapAllocations()
{
    return s_allocations.load(std::memory_order_relaxed);
}

} // namespace testing_support

void* operator new(std::size_t size) { return CountedAllocOrThrow(size, 0); }
void* operator new[](std::size_t size) { return CountedAllocOrThrow(size, 0); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return CountedAllocOrThrow(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return CountedAllocOrThrow(size, static_cast<std::size_t>(a)); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
