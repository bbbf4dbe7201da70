// A call is mixed on the sound server's thread, which must not touch the
// heap. This program replaces malloc and its relatives, so every heap
// allocation in the process is counted, the resampler library's included,
// while the resampler's ratio moves.

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>

#include "platform/call/callMix.h"
#include "platform/sim/simCallClocks.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SANITIZER_OWNS_MALLOC 1
#endif

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

#ifndef SANITIZER_OWNS_MALLOC
namespace {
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
void free(void* memory) { __libc_free(memory); }
}
#endif

namespace {

constexpr std::uint32_t rate = 44100;

// Ten minutes of a call whose speakers run 1000 parts per million fast, the
// line switched back and forth and the speakers restarting once: the ratio
// moves all along, and the heap is never touched after the first second
// (which sizes the sim's own blocks).
TEST(callAllocation, MixingAndMovingTheRatioMakeNoHeapAllocation) {
#ifdef SANITIZER_OWNS_MALLOC
    GTEST_SKIP() << "the sanitizer owns malloc";
#endif
    callMix mix(rate, rate / 10);
    simCallClocks call(mix, {simSource::Tone(500), rate, 2205},
                       {simSource::Tone(1000), rate * 1.001, 2205});
    const auto ignore = [](const std::int16_t*, std::uint32_t) {};
    call.Run(rate, ignore);
    const double correctionBefore = mix.Speakers().Correction();

    counting = true;
    for (int minute = 0; minute < 10; ++minute) {
        mix.SetLine(minute % 2 ? callLine::split : callLine::mixed);
        if (minute == 5) call.SwitchSpeakers(simSource::Tone(1500), rate * 1.0005);
        call.Run(60 * rate, ignore);
    }
    counting = false;

    EXPECT_EQ(allocations.load(), 0);
    EXPECT_NE(mix.Speakers().Correction(), correctionBefore) << "the ratio moved";
}

}  // namespace
