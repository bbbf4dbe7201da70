// What counts as clipped: a flat top, a channel staying at full scale on the
// same side from one frame to the next, within a piece or across two; not a
// peak that just touches full scale, nor a swing from one side to the other.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "encoding/IReceiver.h"
#include "recording/clipCount.h"

namespace {
class byteCounter final : public IReceiver {
public:
    void Receive(const std::uint8_t*, std::uint32_t byteCount) override { bytes += byteCount; }
    std::uint64_t bytes = 0;
};

using frame = std::pair<std::int16_t, std::int16_t>;

std::vector<std::uint8_t> Bytes(const std::vector<frame>& frames) {
    std::vector<std::uint8_t> bytes(frames.size() * 4);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        std::memcpy(bytes.data() + i * 4, &frames[i].first, 2);
        std::memcpy(bytes.data() + i * 4 + 2, &frames[i].second, 2);
    }
    return bytes;
}

std::vector<frame> Repeated(frame one, std::size_t count) { return std::vector<frame>(count, one); }

void Hear(clipCount& clips, const std::vector<frame>& frames) {
    const std::vector<std::uint8_t> bytes = Bytes(frames);
    clips.Receive(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}
}  // namespace

struct clipCase {
    const char* name;
    std::vector<frame> frames;
    std::uint64_t clipped;
};

void PrintTo(const clipCase& c, std::ostream* out) { *out << c.name; }

class clipCountTest : public ::testing::TestWithParam<clipCase> {};

TEST_P(clipCountTest, AFrameClipsWhereAChannelStaysAtFullScaleOnTheSameSide) {
    byteCounter next;
    clipCount clips(next);
    Hear(clips, GetParam().frames);

    EXPECT_EQ(next.bytes, GetParam().frames.size() * 4) << "everything passes on";
    EXPECT_EQ(clips.ClippedFrames(), GetParam().clipped);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, clipCountTest,
    ::testing::Values(
        clipCase{"Quiet", Repeated({1000, -1000}, 441), 0},
        clipCase{"JustShortOfFullScale", Repeated({32766, -32767}, 441), 0},
        clipCase{"LeftFlatTop", Repeated({32767, 0}, 441), 440},
        clipCase{"RightFlatBottom", Repeated({0, -32768}, 441), 440},
        clipCase{"APeakThatTouchesFullScale", {{30000, 0}, {32767, 0}, {30000, 0}, {-32768, 0}, {-30000, 0}}, 0},
        clipCase{"ASwingFromTopToBottom", {{32767, 32767}, {-32768, -32768}, {32767, 32767}}, 0},
        clipCase{"EitherChannelClipsTheFrame", {{32767, 0}, {32767, -32768}, {0, -32768}, {0, 0}}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(clipCountPiecesTest, AFlatTopGoesOnAcrossPiecesAndTheTimeAddsUp) {
    byteCounter next;
    clipCount clips(next);
    Hear(clips, Repeated({32767, 32767}, 2206));  // ends at full scale
    Hear(clips, Repeated({32767, 32767}, 2205));  // a tenth of a second clipped so far
    Hear(clips, Repeated({100, 100}, 44100));
    for (int piece = 0; piece < 2; ++piece) {
        Hear(clips, Repeated({-32768, 0}, 4411));
        Hear(clips, Repeated({100, 100}, 44100));
    }
    EXPECT_EQ(clips.ClippedFrames(), 3u * 4410);
    EXPECT_EQ(clips.Clipped(), std::chrono::milliseconds(300));
}
