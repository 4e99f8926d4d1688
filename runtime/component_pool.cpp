#include "runtime/component_pool.h"

#include <array>
#include <atomic>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define QUIRK_COMPONENTS_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUIRK_COMPONENTS_ON_HEAP 1
#endif
#endif

namespace quirk {

namespace {

constexpr std::size_t kGrain = 16;          // alignment and size step
constexpr std::size_t kLargest = 512;       // larger components come from the heap
constexpr std::size_t kSlabBytes = 1 << 16; // one slab holds many components of a class
// Slabs start on a cache line, so that a component of up to 64 bytes whose size divides
// 64 (a behaviour of 32) never straddles two lines.
constexpr std::size_t kSlabAlign = 64;

// Free cells of one size class form a list through their first bytes; fresh cells are
// cut from the current slab in address order.
struct SizeClass {
    void* free = nullptr;
    char* next = nullptr;
    char* end = nullptr;
};

struct Pool {
    std::array<SizeClass, kLargest / kGrain> classes;
    std::vector<char*> slabs; // kept for the life of the process
    std::atomic_flag busy = ATOMIC_FLAG_INIT;

    void lock() {
        while (busy.test_and_set(std::memory_order_acquire)) {
        }
    }
    void unlock() { busy.clear(std::memory_order_release); }
};

// Never destroyed: components of static objects may be freed during exit.
Pool& pool() {
    static Pool* p = new Pool;
    return *p;
}

std::size_t classOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain - 1;
}

} // namespace

void* allocateComponent(std::size_t size) {
#ifndef QUIRK_COMPONENTS_ON_HEAP
    if (size > 0 && size <= kLargest) {
        Pool& p = pool();
        const std::size_t cell = (classOf(size) + 1) * kGrain;
        p.lock();
        SizeClass& c = p.classes[classOf(size)];
        void* out = c.free;
        if (out) {
            c.free = *static_cast<void**>(out);
        } else {
            if (c.next + cell > c.end) {
                char* slab = static_cast<char*>(
                    ::operator new(kSlabBytes, std::align_val_t(kSlabAlign), std::nothrow));
                if (!slab) {
                    p.unlock();
                    throw std::bad_alloc();
                }
                p.slabs.push_back(slab);
                c.next = slab;
                c.end = slab + kSlabBytes;
            }
            out = c.next;
            c.next += cell;
        }
        p.unlock();
        return out;
    }
#endif
    return ::operator new(size, std::align_val_t(kGrain));
}

void freeComponent(void* ptr, std::size_t size) noexcept {
    if (!ptr)
        return;
#ifndef QUIRK_COMPONENTS_ON_HEAP
    if (size > 0 && size <= kLargest) {
        Pool& p = pool();
        p.lock();
        SizeClass& c = p.classes[classOf(size)];
        *static_cast<void**>(ptr) = c.free;
        c.free = ptr;
        p.unlock();
        return;
    }
#endif
    ::operator delete(ptr, std::align_val_t(kGrain));
}

} // namespace quirk
