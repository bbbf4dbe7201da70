// The watch is fed reads 40 ms apart, as the dialog's meter makes them, with
// the time of each read given, so no test waits.
#include "monitor/levelWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using warning = levelWatch::warning;
using ms = std::chrono::milliseconds;

// Checks when a watch raises and drops its silence and clipping warnings. Levels turns each kind
// of read named here into channel values; the table's cases feed stretches of them to one watch
// and compare the warning after the last read, and a separate test resets a watch in the middle of
// a silence. The louder channel of quiet, 32, and the 33 of sound lie on either side of -60 dBFS.
enum class heard { quiet, sound, clipped, leftClippedRightQuiet, leftQuietRightSound, noMeter };

peakLevels Levels(heard kind) {
    switch (kind) {
    case heard::quiet: { const LONG v[] = {32, 20}; return peakLevels(v, 2); }        // -60.2 dBFS
    case heard::sound: { const LONG v[] = {33, 33}; return peakLevels(v, 2); }        // -59.9 dBFS
    case heard::clipped: { const LONG v[] = {32767, 32767}; return peakLevels(v, 2); }
    case heard::leftClippedRightQuiet: { const LONG v[] = {32767, 0}; return peakLevels(v, 2); }
    case heard::leftQuietRightSound: { const LONG v[] = {0, 8000}; return peakLevels(v, 2); }
    case heard::noMeter: return peakLevels();
    }
    // Reached only by a value outside the enumerators; without it the function could end without
    // returning anything.
    return peakLevels();
}

// Reads every 40 ms from `from` to `to` inclusive (`to` itself always read).
struct stretch {
    heard kind;
    int from;
    int to;
};

struct watchCase {
    const char* label;
    std::vector<stretch> reads;
    warning expected;
};

void PrintTo(const watchCase& c, std::ostream* out) { *out << c.label; }

class levelWatchSays : public ::testing::TestWithParam<watchCase> {};

TEST_P(levelWatchSays, WhatHoldsAfterTheLastRead) {
    const levelWatch::clock::time_point start{};
    levelWatch watch;
    warning said = warning::none;
    for (const stretch& each : GetParam().reads) {
        // The step is cut short at the end of the stretch: 0 to 4900 reads at 4880 and then at
        // 4900, not 4920. Since the time then stays at the end, the break after the feed is what
        // stops the loop, and a stretch whose ends are equal is one read.
        for (int at = each.from;; at = std::min(at + 40, each.to)) {
            said = watch.Feed(Levels(each.kind), start + ms(at));
            if (at == each.to) break;
        }
    }
    EXPECT_EQ(said, GetParam().expected);
    EXPECT_EQ(watch.Current(), said);
}

// The limits differ at their edges: silence is warned of at exactly 5000 ms, clipping not at 1000
// ms but at the next read, 1040. A stretch counts from its own first read, not from the read that
// broke the one before: quiet from 3080 to 8000 is 4920 ms and gives no warning, to 8080 it is
// 5000 and does. Clipping stops being reported once the reads no longer clip, even before the
// quiet after it is long enough for silence.
INSTANTIATE_TEST_SUITE_P(
    , levelWatchSays,
    ::testing::Values(
        watchCase{"QuietFor4900ms", {{heard::quiet, 0, 4900}}, warning::none},
        watchCase{"QuietFor5000ms", {{heard::quiet, 0, 5000}}, warning::silence},
        watchCase{"QuietForAMinute", {{heard::quiet, 0, 60000}}, warning::silence},
        watchCase{"JustOverMinus60ForAMinute", {{heard::sound, 0, 60000}}, warning::none},
        watchCase{"SoundReturnsAfterSilence",
                  {{heard::quiet, 0, 6000}, {heard::sound, 6040, 6040}}, warning::none},
        watchCase{"OneQuietChannelBesideSound", {{heard::leftQuietRightSound, 0, 8000}}, warning::none},
        watchCase{"ASoundRestartsTheQuietStretch",
                  {{heard::quiet, 0, 3000}, {heard::sound, 3040, 3040}, {heard::quiet, 3080, 8000}},
                  warning::none},
        watchCase{"QuietForFiveSecondsAfterASound",
                  {{heard::quiet, 0, 3000}, {heard::sound, 3040, 3040}, {heard::quiet, 3080, 8080}},
                  warning::silence},
        watchCase{"ANoMeterReadBreaksTheQuietStretch",
                  {{heard::quiet, 0, 4000}, {heard::noMeter, 4040, 4040}, {heard::quiet, 4080, 9000}},
                  warning::none},
        watchCase{"ClippingFor1000ms", {{heard::clipped, 0, 1000}}, warning::none},
        watchCase{"ClippingFor1040ms", {{heard::clipped, 0, 1040}}, warning::clipping},
        watchCase{"OneChannelClipping", {{heard::leftClippedRightQuiet, 0, 1500}}, warning::clipping},
        watchCase{"ClippingEnds", {{heard::clipped, 0, 3000}, {heard::sound, 3040, 3040}}, warning::none},
        watchCase{"ShortClipsWithSoundBetween",
                  {{heard::clipped, 0, 800}, {heard::sound, 840, 840}, {heard::clipped, 880, 1680}},
                  warning::none},
        watchCase{"ClippingThenQuietForFiveSeconds",
                  {{heard::clipped, 0, 2000}, {heard::quiet, 2040, 7040}}, warning::silence},
        watchCase{"ClippingThenQuietForLess",
                  {{heard::clipped, 0, 2000}, {heard::quiet, 2040, 5000}}, warning::none},
        watchCase{"SilenceThenClipping",
                  {{heard::quiet, 0, 6000}, {heard::clipped, 6040, 7200}}, warning::clipping}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(levelWatch, ResetForgetsTheStretchSoFar) {
    const levelWatch::clock::time_point start{};
    levelWatch watch;
    for (int at = 0; at <= 6000; at += 40) watch.Feed(Levels(heard::quiet), start + ms(at));
    ASSERT_EQ(watch.Current(), warning::silence);

    watch.Reset();

    EXPECT_EQ(watch.Current(), warning::none);
    // Had the reset dropped only the warning and kept the stretch begun at 0, this read at 6040
    // would report silence at once.
    EXPECT_EQ(watch.Feed(Levels(heard::quiet), start + ms(6040)), warning::none)
        << "a new stretch starts at the first read after the reset";
    // 11040 - 6040 = 5000 ms, reached with a single read: the times given decide, not the number
    // of reads between them.
    EXPECT_EQ(watch.Feed(Levels(heard::quiet), start + ms(11040)), warning::silence);
}

}  // namespace
