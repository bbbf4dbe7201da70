/*
 * Each replaced allocation function adds to an atomic counter while an atomic flag is up, then
 * passes the request to glibc's internal entry point, so memory still comes from glibc's heap.
 * Both atomics are shared by the whole process, so allocations on other threads count too. Without
 * the replacements Stop returns 0, which is why Available should be asked first.
 */
#include "tests/support/heapCount.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SANITIZER_OWNS_MALLOC 1
#endif

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

bool heapCount::Available() {
#ifdef SANITIZER_OWNS_MALLOC
    return false;
#else
    return true;
#endif
}

void heapCount::Start() {
    allocations = 0;
    counting = true;
}

long heapCount::Stop() {
    counting = false;
    return allocations.load();
}

#ifndef SANITIZER_OWNS_MALLOC
namespace {
// Runs inside malloc, so it must not allocate. The atomics are constant-initialised and so are
// ready even for allocations made before main.
void Count() {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    Count();
    return __libc_calloc(count, size);
}
void* realloc(void* old, std::size_t size) {
    Count();
    return __libc_realloc(old, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** memory, std::size_t alignment, std::size_t size) {
    Count();
    *memory = __libc_memalign(alignment, size);
    return *memory ? 0 : 12;  // ENOMEM
}
// Not counted: the figure is allocations made, not blocks still held.
void free(void* memory) { __libc_free(memory); }
}
#endif
