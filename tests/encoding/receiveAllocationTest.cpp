// Receive runs on the capture thread once per buffer and must not touch the
// heap. Every heap allocation in the process is counted, libmp3lame's own
// included.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "encoding/mp3Writer.h"
#include "tests/support/heapCount.h"
#include "tests/support/pcmSignal.h"
#include "tests/support/temporaryFolder.h"

namespace {

struct choice {
    std::uint32_t bitRate, sampleRate;
};

void PrintTo(const choice& c, std::ostream* out) { *out << c.bitRate << " kbit/s at " << c.sampleRate << " Hz"; }

class receive : public testing::TestWithParam<choice> {};

TEST_P(receive, MakesNoHeapAllocationOnceTheEncoderHasSeenABuffer) {
    if (!heapCount::Available())
        GTEST_SKIP() << "the sanitizer owns malloc";
    temporaryFolder folder;
    // 352800 frames of four bytes make 1411200 bytes, four full buffers. The calls below use 3 *
    // 352800 + 100003 = 1158403 of them, so none reads past the end.
    const auto pcm = pcmSignal::Tone(1000, 0.5, 88200 * 4);
    const auto bytes = pcmSignal::Bytes(pcm);
    const std::uint32_t full = 352800;
    mp3Writer writer(GetParam().bitRate, folder.Path("take.mp3").c_str(), GetParam().sampleRate);

    // The first buffer is counted apart because allocations are tolerated there. Its count is
    // reported and not asserted.
    heapCount::Start();
    writer.Receive(bytes.data(), full);
    const long firstBuffer = heapCount::Stop();

    heapCount::Start();
    writer.Receive(bytes.data() + full, full);
    writer.Receive(bytes.data() + 2 * full, full);
    writer.Receive(bytes.data() + 3 * full, 100000);
    // Three bytes are less than one four-byte frame, so this call covers input that ends inside a
    // frame, right after a run shorter than a full buffer.
    writer.Receive(bytes.data() + 3 * full + 100000, 3);
    const long later = heapCount::Stop();

    // The check waits until counting has stopped, so whatever the test framework allocates stays
    // out of the figure.
    EXPECT_EQ(later, 0);
    RecordProperty("allocationsInFirstReceive", std::to_string(firstBuffer));
    std::printf("allocations in the first Receive: %ld, in the next four: %ld\n", firstBuffer, later);
}

INSTANTIATE_TEST_SUITE_P(dialogChoices, receive,
                         testing::Values(choice{128, 44100}, choice{8, 11025}, choice{196, 22050}),
                         [](const auto& info) {
                             // Test name suffixes may hold only letters, digits and underscores,
                             // and must differ: 128 and 44100 give 128kbit_44100Hz.
                             return std::to_string(info.param.bitRate) + "kbit_" +
                                    std::to_string(info.param.sampleRate) + "Hz";
                         });

}  // namespace
