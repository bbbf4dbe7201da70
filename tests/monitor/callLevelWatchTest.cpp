// A call's meter reads the microphone in its first channel and the speakers
// in its second; each side is watched on its own. Reads come 100 ms apart
// with their times given, so no test waits.
#include "monitor/callLevelWatch.h"

#include <gtest/gtest.h>

namespace {

using warning = levelWatch::warning;
using side = callLevelWatch::side;

peakLevels Read(LONG microphone, LONG speakers) {
    const LONG values[] = {microphone, speakers};
    return peakLevels(values, 2);
}

// Feeds the same read every 100 ms for seconds; returns the last finding.
callLevelWatch::finding Hold(callLevelWatch& watch, const peakLevels& levels, double seconds,
                             levelWatch::clock::time_point& at) {
    callLevelWatch::finding found;
    for (int read = 0; read <= static_cast<int>(seconds * 10); ++read) {
        found = watch.Feed(levels, at);
        at += std::chrono::milliseconds(100);
    }
    return found;
}

struct sideCase {
    const char* label;
    LONG microphone;
    LONG speakers;
    double seconds;
    callLevelWatch::finding expected;
};

void PrintTo(const sideCase& c, std::ostream* out) { *out << c.label; }

class callLevelWatchTest : public ::testing::TestWithParam<sideCase> {};

TEST_P(callLevelWatchTest, NamesTheSideThatIsSilentOrClipping) {
    const sideCase& c = GetParam();
    callLevelWatch watch;
    levelWatch::clock::time_point at{};
    EXPECT_EQ(Hold(watch, Read(c.microphone, c.speakers), c.seconds, at), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    , callLevelWatchTest,
    ::testing::Values(
        sideCase{"bothSounding", 8000, 8000, 10, {}},
        sideCase{"speakersSilent", 8000, 0, 6, {warning::silence, side::speakers}},
        sideCase{"microphoneSilent", 0, 8000, 6, {warning::silence, side::microphone}},
        sideCase{"speakersSilentNotYetLongEnough", 8000, 0, 4.5, {}},
        sideCase{"bothSilentNamesTheMicrophone", 0, 0, 6, {warning::silence, side::microphone}},
        sideCase{"speakersClipping", 8000, 32767, 2, {warning::clipping, side::speakers}},
        sideCase{"microphoneClippingSpeakersSilent", 32767, 0, 6,
                 {warning::silence, side::speakers}}),
    [](const auto& info) { return std::string(info.param.label); });

// A whole input's watch would hear sound on the call and warn of nothing.
TEST(callLevelWatchSideTest, OneSidesSilenceEndsWhenThatSideSounds) {
    callLevelWatch watch;
    levelWatch::clock::time_point at{};
    ASSERT_EQ(Hold(watch, Read(8000, 0), 6, at).warning, warning::silence);
    EXPECT_EQ(Hold(watch, Read(8000, 8000), 0.1, at), callLevelWatch::finding{});
}

TEST(callLevelWatchSideTest, AReadWithoutMeterBreaksBothSidesStretches) {
    callLevelWatch watch;
    levelWatch::clock::time_point at{};
    Hold(watch, Read(8000, 0), 4, at);
    Hold(watch, peakLevels(), 0.1, at);
    EXPECT_EQ(Hold(watch, Read(8000, 0), 4, at), callLevelWatch::finding{});
}

}  // namespace
