// The timeline between the device and the gate: a source's absence becomes
// silence of its length, and the sound after it lands where it was heard.
// Captured frames carry their own numbers (from 1000 on), silence is frame
// number 0, so what reached the next receiver shows the timeline exactly.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "numberedFrames.h"
#include "recording/takeTimeline.h"

namespace {

using namespace numberedFrames;

// count frames: numbered from first, or silence when first is 0.
std::vector<std::uint32_t> Numbers(std::uint32_t first, std::uint32_t count) {
    std::vector<std::uint32_t> numbers;
    for (std::uint32_t frame = 0; frame < count; ++frame)
        numbers.push_back(first == 0 ? 0 : first + frame);
    return numbers;
}

void Hear(takeTimeline& timeline, std::uint32_t first, std::uint32_t count) {
    const std::vector<std::uint8_t> bytes = Frames(first, count);
    timeline.Receive(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

}  // namespace

TEST(takeTimelineTest, AnAbsenceBecomesSilenceOfItsLengthBetweenTheSoundsAroundIt) {
    frameCollector writer;
    takeTimeline timeline(writer);
    Hear(timeline, 1000, 30);
    timeline.FillTo(50 * frameBytes);
    timeline.FillTo(80 * frameBytes);  // the absence goes on
    timeline.PlaceNextAt(100 * frameBytes);
    Hear(timeline, 5000, 10);

    EXPECT_EQ(writer.frames, Numbers(1000, 30) + Numbers(0, 70) + Numbers(5000, 10));
    EXPECT_EQ(timeline.Position(), 110 * frameBytes);
}

TEST(takeTimelineTest, SoundThatIsAlreadyLateFollowsOnWithoutAGapOrAnOverlap) {
    frameCollector writer;
    takeTimeline timeline(writer);
    Hear(timeline, 1000, 30);
    timeline.FillTo(60 * frameBytes);
    timeline.PlaceNextAt(40 * frameBytes);  // the silence has passed it already
    Hear(timeline, 5000, 10);
    Hear(timeline, 5010, 10);

    EXPECT_EQ(writer.frames, Numbers(1000, 30) + Numbers(0, 30) + Numbers(5000, 20));
}

TEST(takeTimelineTest, OnlyTheFirstSoundAfterAnAbsenceIsPlaced) {
    frameCollector writer;
    takeTimeline timeline(writer);
    timeline.PlaceNextAt(5 * frameBytes);
    Hear(timeline, 1000, 10);
    Hear(timeline, 1010, 10);  // straight on, as the device delivers

    EXPECT_EQ(writer.frames, Numbers(0, 5) + Numbers(1000, 20));
}

TEST(takeTimelineTest, SilenceEndsOnAWholeFrameAndALongAbsenceComesInPieces) {
    frameCollector writer;
    takeTimeline timeline(writer);
    const std::uint64_t tenSeconds = 10 * 176400;
    timeline.FillTo(tenSeconds + 3);  // a position inside a frame

    EXPECT_EQ(timeline.Position(), tenSeconds);
    EXPECT_EQ(writer.frames.size(), tenSeconds / frameBytes);
}
