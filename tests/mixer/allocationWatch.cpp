#include "allocationWatch.h"

#include <atomic>
#include <cstdlib>
#include <new>

// This test program's own global operator new and delete: plain malloc and
// free, noting the largest request while a watch is armed.
namespace {
std::atomic<bool> armed{false};
std::atomic<std::size_t> largest{0};

void Note(std::size_t size) {
    if (!armed.load(std::memory_order_relaxed)) return;
    std::size_t seen = largest.load(std::memory_order_relaxed);
    while (seen < size && !largest.compare_exchange_weak(seen, size)) {
    }
}
}  // namespace

void* operator new(std::size_t size) {
    Note(size);
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

allocationWatch::allocationWatch() {
    largest = 0;
    armed = true;
}

allocationWatch::~allocationWatch() { armed = false; }

std::size_t allocationWatch::Largest() const { return largest.load(); }
