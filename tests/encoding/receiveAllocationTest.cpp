// Receive runs on the capture thread once per buffer and must not touch the
// heap. This program replaces malloc and its relatives, so every heap
// allocation in the process is counted, libmp3lame's own included.

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <string>

#include "encoding/mp3Writer.h"
#include "tests/support/pcmSignal.h"
#include "tests/support/temporaryFolder.h"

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

struct choice {
    std::uint32_t bitRate, sampleRate;
};

class receive : public testing::TestWithParam<choice> {};

TEST_P(receive, MakesNoHeapAllocationOnceTheEncoderHasSeenABuffer) {
#ifdef SANITIZER_OWNS_MALLOC
    GTEST_SKIP() << "the sanitizer owns malloc";
#endif
    temporaryFolder folder;
    const auto pcm = pcmSignal::Tone(1000, 0.5, 88200 * 4);
    const auto bytes = pcmSignal::Bytes(pcm);
    const std::uint32_t full = 352800;
    mp3Writer writer(GetParam().bitRate, folder.Path("take.mp3").c_str(), GetParam().sampleRate);

    counting = true;
    writer.Receive(bytes.data(), full);
    counting = false;
    const long firstBuffer = allocations.exchange(0);

    counting = true;
    writer.Receive(bytes.data() + full, full);
    writer.Receive(bytes.data() + 2 * full, full);
    writer.Receive(bytes.data() + 3 * full, 100000);
    writer.Receive(bytes.data() + 3 * full + 100000, 3);
    counting = false;

    EXPECT_EQ(allocations.load(), 0);
    RecordProperty("allocationsInFirstReceive", std::to_string(firstBuffer));
    std::printf("allocations in the first Receive: %ld, in the next four: %ld\n", firstBuffer,
                allocations.load());
}

INSTANTIATE_TEST_SUITE_P(dialogChoices, receive,
                         testing::Values(choice{128, 44100}, choice{8, 11025}, choice{196, 22050}),
                         [](const auto& info) {
                             return std::to_string(info.param.bitRate) + "kbit_" +
                                    std::to_string(info.param.sampleRate) + "Hz";
                         });

}  // namespace
