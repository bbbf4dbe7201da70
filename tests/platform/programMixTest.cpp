#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/program/programMix.h"

namespace {
constexpr std::uint32_t ahead = 4096;
constexpr std::uint32_t slack = 50;

// frameCount frames of one value in both channels.
std::vector<std::int16_t> Level(std::int16_t value, std::uint32_t frameCount) {
    return std::vector<std::int16_t>(std::size_t{frameCount} * 2, value);
}

// frameCount frames numbered first, first + 1, ... in both channels: where
// each frame lands tells whether the voice was torn or doubled.
std::vector<std::int16_t> Numbered(std::int16_t first, std::uint32_t frameCount) {
    std::vector<std::int16_t> frames;
    for (std::uint32_t i = 0; i < frameCount; ++i)
        frames.insert(frames.end(), 2, static_cast<std::int16_t>(first + i));
    return frames;
}

// The left channel of the time line up to until.
std::vector<std::int16_t> TakeLeft(programMix& mix, std::int64_t until) {
    std::vector<std::int16_t> out(ahead * 2);
    std::vector<std::int16_t> left;
    while (const std::uint32_t made = mix.Take(until, out.data(), ahead))
        for (std::uint32_t i = 0; i < made; ++i) left.push_back(out[std::size_t{i} * 2]);
    return left;
}
}  // namespace

// Nothing heard is silence on the time line, which runs on to the moment
// asked for; sound lands where it arrived, ending there.
TEST(programMixTest, SoundLandsWhereItArrivedAndTheRestOfTheTimeLineIsSilence) {
    programMix mix(ahead, slack, 0);
    programMix::voice voice;
    const auto sound = Level(1000, 100);
    mix.Hear(voice, 600, sound.data(), 100);

    const auto left = TakeLeft(mix, 1000);
    ASSERT_EQ(left.size(), 1000u);
    EXPECT_EQ(mix.Taken(), 1000);
    for (std::size_t frame = 0; frame < left.size(); ++frame)
        EXPECT_EQ(left[frame], frame >= 500 && frame < 600 ? 1000 : 0) << "frame " << frame;
    EXPECT_EQ(mix.TakePeaks()[0], 1000);
    EXPECT_EQ(mix.TakePeaks()[0], 0) << "the peaks are of what was let out since";
}

// A stream's blocks arrive a little early or late: within the slack its
// frames go on one after another; past it (a stall, another clock) the
// block is placed where it arrived.
TEST(programMixTest, ABlockGoesOnFromTheLastUnlessItsArrivalStraysPastTheSlack) {
    struct strayCase {
        const char* name;
        std::int64_t stray;          // frames off from where the first block's end puts it
        std::int64_t expectedStart;  // where the second block's first frame lands
    };
    const strayCase cases[] = {
        {"on time", 0, 200},
        {"late within the slack", 40, 200},
        {"early within the slack", -40, 200},
        {"late past the slack", 300, 500},
        {"early past the slack", -70, 130},
    };
    for (const strayCase& which : cases) {
        SCOPED_TRACE(which.name);
        programMix mix(ahead, slack, 0);
        programMix::voice voice;
        const auto first = Numbered(1, 100);
        const auto second = Numbered(1001, 100);
        mix.Hear(voice, 200, first.data(), 100);  // frames 100 to 199
        mix.Hear(voice, 300 + which.stray, second.data(), 100);
        const auto left = TakeLeft(mix, 1000);
        ASSERT_EQ(left.size(), 1000u);
        EXPECT_EQ(left[100], 1);
        EXPECT_EQ(left[which.expectedStart + 99], 1100);
        if (which.expectedStart == 200)
            for (std::int64_t frame = 100; frame < 300; ++frame)
                ASSERT_EQ(left[frame], frame < 200 ? frame - 99 : frame - 200 + 1001)
                    << "frame " << frame;
        else
            EXPECT_EQ(left[which.expectedStart], which.expectedStart < 200 ? 1001 + 31 : 1001)
                << "the block overlaps the first only where it was placed on it";
    }
}

TEST(programMixTest, StreamsAtOneMomentAreAddedAndClippedAtFullScale) {
    struct sumCase {
        std::int16_t a, b, sum;
    };
    const sumCase cases[] = {{1000, -300, 700}, {20000, 20000, 32767}, {-20000, -20000, -32768}};
    for (const sumCase& which : cases) {
        programMix mix(ahead, slack, 0);
        programMix::voice first, second;
        const auto a = Level(which.a, 10);
        const auto b = Level(which.b, 10);
        mix.Hear(first, 10, a.data(), 10);
        mix.Hear(second, 10, b.data(), 10);
        const auto left = TakeLeft(mix, 10);
        ASSERT_EQ(left.size(), 10u);
        for (const std::int16_t sample : left)
            EXPECT_EQ(sample, which.sum) << which.a << " + " << which.b;
    }
}

// Sound for frames already let out is too late for them; its later frames
// still land where they belong, and the stream goes on from there.
TEST(programMixTest, SoundTooLateForPartOfItsFramesKeepsTheRestInPlace) {
    programMix mix(ahead, slack, 0);
    programMix::voice voice;
    ASSERT_EQ(TakeLeft(mix, 500).size(), 500u);
    const auto late = Numbered(1, 100);
    mix.Hear(voice, 550, late.data(), 100);  // frames 450 to 549
    const auto next = Numbered(101, 100);
    mix.Hear(voice, 650, next.data(), 100);

    const auto left = TakeLeft(mix, 700);
    ASSERT_EQ(left.size(), 200u);
    for (std::size_t i = 0; i < 150; ++i) EXPECT_EQ(left[i], static_cast<int>(51 + i)) << "frame " << 500 + i;
    EXPECT_EQ(left[150], 0);
}

TEST(programMixTest, AFreshTakeHearsNothingOfTheLast) {
    programMix mix(ahead, slack, 0);
    programMix::voice voice;
    const auto sound = Level(5000, 100);
    mix.Hear(voice, 900, sound.data(), 100);
    ASSERT_EQ(TakeLeft(mix, 100).size(), 100u);
    mix.Restart();
    EXPECT_EQ(mix.Taken(), 0);
    const auto left = TakeLeft(mix, 1000);
    ASSERT_EQ(left.size(), 1000u);
    for (const std::int16_t sample : left) ASSERT_EQ(sample, 0);
    EXPECT_EQ(mix.TakePeaks()[0], 0);
}

// A burst rendered ahead arrives early, all at once: within what a burst
// brings its frames go on after the last, neither doubled on them nor
// dropped; earlier than any burst (a clock of its own) it is placed anew.
TEST(programMixTest, SoundArrivingEarlyInABurstGoesOnFromTheLast) {
    constexpr std::uint32_t burst = 1000;
    struct earlyCase {
        const char* name;
        std::int64_t early;          // frames before where the first block's end puts it
        std::int64_t expectedStart;  // where the second block's first frame lands
    };
    const earlyCase cases[] = {
        {"early past the slack, within a burst", 90, 200},
        {"as early as a whole burst", 1000, 200},
        {"earlier than any burst", 1090, -890},
    };
    for (const earlyCase& which : cases) {
        SCOPED_TRACE(which.name);
        programMix mix(ahead, slack, burst);
        programMix::voice voice;
        const auto first = Numbered(1, 100);
        const auto second = Numbered(1001, 100);
        mix.Hear(voice, 200, first.data(), 100);  // frames 100 to 199
        mix.Hear(voice, 300 - which.early, second.data(), 100);
        const auto left = TakeLeft(mix, 400);
        ASSERT_EQ(left.size(), 400u);
        EXPECT_EQ(left[199], 100) << "the first block is whole";
        if (which.expectedStart == 200) {
            for (std::int64_t frame = 200; frame < 300; ++frame)
                ASSERT_EQ(left[frame], frame - 200 + 1001) << "frame " << frame;
        } else {
            for (std::int64_t frame = 200; frame < 300; ++frame)
                ASSERT_EQ(left[frame], 0) << "placed where it arrived, before the take: frame " << frame;
        }
    }
}

// A batch that jumps ahead of the last at once (a burst rendered ahead, a
// fragment handed on whole) is kept whole where the voice has got to; a
// sink on a faster clock arrives a little earlier on every batch, and is
// placed again once it has crept the slack ahead of where its bursts put it.
TEST(programMixTest, DriftAheadIsPlacedAgainWithinTheSlackWhileBurstsStayWhole) {
    constexpr std::uint32_t burst = 1000;
    constexpr std::uint32_t block = 100;
    constexpr int blocks = 300;  // numbered within 16 bits
    struct aheadCase {
        const char* name;
        std::int64_t creep;       // frames each block arrives earlier than the last
        int burstAt;              // the block that arrives with burstFrames more, or -1
        std::uint32_t burstFrames;
        std::int64_t mostAhead;   // the furthest a voice may run ahead of its arrival
        bool whole;               // every frame once, in order
    };
    const aheadCase cases[] = {
        {"on time", 0, -1, 0, 0, true},
        {"a burst, then on time", 0, 20, 700, 700, true},
        {"a fragment handed on whole, then on time", 0, 20, 150, 150, true},
        {"a faster clock", 3, -1, 0, slack + 3, false},
        {"a burst, then a faster clock", 3, 20, 700, 700 + slack + 3, false},
        {"a faster clock, then a burst", 5, 250, 700, 700 + slack + 5, false},
    };
    for (const aheadCase& which : cases) {
        SCOPED_TRACE(which.name);
        programMix mix(ahead, slack, burst);
        programMix::voice voice;
        std::vector<std::int16_t> left;
        std::int64_t arrived = 0;
        std::int16_t number = 1;
        std::int64_t mostAhead = 0;
        for (int at = 0; at < blocks; ++at) {
            const std::uint32_t count = block + (at == which.burstAt ? which.burstFrames : 0);
            arrived += block - which.creep;
            const auto frames = Numbered(number, count);
            number = static_cast<std::int16_t>(number + count);
            mix.Hear(voice, arrived, frames.data(), count);
            mostAhead = std::max(mostAhead, voice.next - arrived);
            const auto out = TakeLeft(mix, arrived - 2 * block);
            left.insert(left.end(), out.begin(), out.end());
        }
        EXPECT_LE(mostAhead, which.mostAhead) << "ahead of its arrival";
        if (!which.whole) continue;
        // Every row is judged, so no assertion here ends the test.
        const auto first = std::find(left.begin(), left.end(), 1);
        const auto torn = std::adjacent_find(first, left.end(), [](std::int16_t a, std::int16_t b) {
            return b != static_cast<std::int16_t>(a + 1);
        });
        EXPECT_TRUE(first != left.end() && torn == left.end())
            << "torn or doubled at frame " << torn - left.begin();
    }
}

// The left and right channels stay apart, each with its own peak, where the
// time line let out wraps round the ring's end, taken in parts of any size.
TEST(programMixTest, ChannelsStayApartAcrossTheRingsEnd) {
    constexpr std::uint32_t ring = 64;
    for (const std::uint32_t partFrames : {1u, 7u, 64u}) {
        programMix mix(ring, slack, 0);
        programMix::voice voice;
        std::vector<std::int16_t> out(std::size_t{ring} * 2);
        // Past the ring's first turn, so the sound below lies across its end.
        while (mix.Take(40, out.data(), partFrames) > 0) {}
        std::vector<std::int16_t> sound;
        for (std::int16_t i = 0; i < 50; ++i)
            sound.insert(sound.end(), {i, static_cast<std::int16_t>(-200 * i)});
        mix.Hear(voice, 90, sound.data(), 50);
        mix.TakePeaks();

        std::vector<std::int16_t> taken;
        while (const std::uint32_t made = mix.Take(100, out.data(), partFrames))
            taken.insert(taken.end(), out.begin(), out.begin() + std::ptrdiff_t{made} * 2);

        ASSERT_EQ(taken.size(), 120u) << partFrames;
        for (std::size_t frame = 0; frame < 60; ++frame) {
            const bool heard = frame < 50;
            EXPECT_EQ(taken[frame * 2], heard ? static_cast<std::int16_t>(frame) : 0) << frame;
            EXPECT_EQ(taken[frame * 2 + 1], heard ? static_cast<std::int16_t>(-200 * frame) : 0)
                << frame;
        }
        const auto peaks = mix.TakePeaks();
        EXPECT_EQ(peaks[0], 49) << partFrames;
        EXPECT_EQ(peaks[1], 9800) << partFrames;
    }
}
