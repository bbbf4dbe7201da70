// What counts as clipped: a frame in which either channel stands at full
// scale, and nothing short of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "encoding/IReceiver.h"
#include "recording/clipCount.h"

namespace {
class byteCounter final : public IReceiver {
public:
    void Receive(const std::uint8_t*, std::uint32_t byteCount) override { bytes += byteCount; }
    std::uint64_t bytes = 0;
};

std::vector<std::uint8_t> FramesOf(std::int16_t left, std::int16_t right, std::uint32_t count) {
    std::vector<std::uint8_t> bytes(count * 4);
    for (std::uint32_t frame = 0; frame < count; ++frame) {
        std::memcpy(bytes.data() + frame * 4, &left, 2);
        std::memcpy(bytes.data() + frame * 4 + 2, &right, 2);
    }
    return bytes;
}
}  // namespace

struct clipCase {
    const char* name;
    std::int16_t left;
    std::int16_t right;
    bool clipped;
};

class clipCountTest : public ::testing::TestWithParam<clipCase> {};

TEST_P(clipCountTest, AFrameClipsWhenEitherChannelStandsAtFullScale) {
    byteCounter next;
    clipCount clips(next);
    const std::vector<std::uint8_t> frames = FramesOf(GetParam().left, GetParam().right, 441);
    clips.Receive(frames.data(), static_cast<std::uint32_t>(frames.size()));

    EXPECT_EQ(next.bytes, frames.size()) << "everything passes on";
    EXPECT_EQ(clips.ClippedFrames(), GetParam().clipped ? 441u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, clipCountTest,
    ::testing::Values(clipCase{"Quiet", 1000, -1000, false}, clipCase{"JustShort", 32766, -32766, false},
                      clipCase{"LeftTop", 32767, 0, true}, clipCase{"RightBottom", 0, -32768, true},
                      clipCase{"SymmetricLimit", -32767, 5, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(clipCountTimeTest, TheClippedTimeAddsUpOverPieces) {
    byteCounter next;
    clipCount clips(next);
    const std::vector<std::uint8_t> loud = FramesOf(32767, 32767, 4410);  // a tenth of a second
    const std::vector<std::uint8_t> quiet = FramesOf(100, 100, 44100);
    for (int piece = 0; piece < 3; ++piece) {
        clips.Receive(loud.data(), static_cast<std::uint32_t>(loud.size()));
        clips.Receive(quiet.data(), static_cast<std::uint32_t>(quiet.size()));
    }
    EXPECT_EQ(clips.Clipped(), std::chrono::milliseconds(300));
}
