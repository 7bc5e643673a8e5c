// SPDX-License-Identifier: GPL-3.0-or-later
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

// Replaces the global allocation functions with ones over malloc and free; each request that
// reaches either new adds one to a count that delete never lowers.
long allocationCount = 0;

void* operator new(std::size_t size) {
    ++allocationCount;
    // malloc(0) may return null, which would throw here, so zero asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    ++allocationCount;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
