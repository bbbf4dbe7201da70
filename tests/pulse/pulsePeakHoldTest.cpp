// What a meter reads from a peak stream's frames, fed by hand: frames and
// reads in a given order, so no test waits for a server.
#include "platform/pulse/pulsePeakHold.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using peaks = std::array<std::int32_t, 2>;

// One step: a frame heard, or a read and what it must give.
struct step {
    enum { frame, read } kind;
    peaks values;
};

step Frame(std::int32_t left, std::int32_t right) { return {step::frame, {left, right}}; }
step Read(std::int32_t left, std::int32_t right) { return {step::read, {left, right}}; }

struct holdCase {
    const char* label;
    std::vector<step> steps;
};

void PrintTo(const holdCase& c, std::ostream* out) { *out << c.label; }

class peakHoldReads : public ::testing::TestWithParam<holdCase> {};

TEST_P(peakHoldReads, GiveWhatTheFramesSinceThePreviousReadHeard) {
    pulsePeakHold hold;
    int readNumber = 0;
    for (const step& each : GetParam().steps) {
        if (each.kind == step::frame) {
            hold.Hear(each.values);
            continue;
        }
        ++readNumber;
        EXPECT_EQ(hold.Take(), each.values) << "read " << readNumber;
    }
}

INSTANTIATE_TEST_SUITE_P(
    , peakHoldReads,
    ::testing::Values(
        holdCase{"NothingHeardYetIsSilence", {Read(0, 0), Read(0, 0)}},
        holdCase{"AReadWithNoNewFrameGivesThePreviousPeaksAgain",
                 {Frame(1200, 900), Read(1200, 900), Read(1200, 900), Read(1200, 900)}},
        holdCase{"TheLoudestOfSeveralFramesPerChannel",
                 {Frame(100, 5000), Frame(3000, 200), Frame(50, 60), Read(3000, 5000)}},
        holdCase{"AQuieterFrameAfterAReadIsReadAsItIs",
                 {Frame(30000, 30000), Read(30000, 30000), Frame(40, 10), Read(40, 10),
                  Read(40, 10)}},
        holdCase{"SilenceHeardIsReadAsSilence",
                 {Frame(8000, 8000), Read(8000, 8000), Frame(0, 0), Read(0, 0)}},
        holdCase{"MagnitudesStayWithinFullScale",
                 {Frame(40000, -5), Read(32767, 0)}}),
    [](const auto& info) { return std::string(info.param.label); });

// A steady tone as a meter meets it: 25 frames a second that arrive two at a
// time, every 80 ms, and a read every 50 ms, with the times given. Some reads
// find no new frame; none may show silence.
TEST(peakHoldClocks, ReadsBetweenFramesOfASteadyToneNeverShowSilence) {
    pulsePeakHold hold;
    const peaks tone{16384, 16384};
    int arrivalAt = 0;
    int readsWithoutAFrame = 0;
    for (int readAt = 50; readAt <= 2000; readAt += 50) {
        const int arrivalBefore = arrivalAt;
        for (; arrivalAt <= readAt; arrivalAt += 80) {
            hold.Hear(tone);
            hold.Hear(tone);
        }
        if (arrivalAt == arrivalBefore) ++readsWithoutAFrame;
        EXPECT_EQ(hold.Take(), tone) << "read at " << readAt << " ms";
    }
    EXPECT_GT(readsWithoutAFrame, 0) << "the clocks must leave reads without a frame";
}

}  // namespace
