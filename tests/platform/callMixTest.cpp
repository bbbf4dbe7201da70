#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "platform/call/callMix.h"
#include "platform/sim/simCallClocks.h"
#include "tests/support/soundAnalysis.h"

namespace {
constexpr std::uint32_t rate = 44100;
// What the sound server backend holds the speakers back by.
constexpr std::uint32_t targetFrames = rate / 5;  // as the sound-server backend waits
constexpr double alignmentBudgetMs = 20;
// Two hours of a call take half a minute here; a sanitizer's build runs
// many times slower, and a quarter of an hour still covers the loop's
// settling many times over.
//
// A drift of five parts per million takes the resampler's wait out of its
// band after about seventeen minutes; forty see it take over and hand back.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr std::uint64_t driftSeconds = 900;
constexpr std::uint64_t turnsSeconds = 2400;
#else
constexpr std::uint64_t driftSeconds = 2 * 3600;
constexpr std::uint64_t turnsSeconds = 2 * 3600;
#endif

// The strength of a tone near frequency in one channel of a take, as a
// fraction of full scale: the loop that keeps the sides together moves the
// speakers' pitch by a few parts in ten thousand while it settles.
double ToneLevel(const std::vector<std::int16_t>& take, int channel, double frequency) {
    return soundAnalysis::ToneLevel(take, 2, channel, rate, frequency);
}

// Takes a split take's frames and tells, for every click of the
// microphone (left), how far the speakers' click (right) lies from it.
class clickAlignment {
public:
    void Hear(const std::int16_t* frames, std::uint32_t frameCount) {
        for (std::uint32_t i = 0; i < frameCount; ++i, ++frame_) {
            Onset(frames[i * 2], left_, leftLoud_);
            Onset(frames[i * 2 + 1], right_, rightLoud_);
        }
        Pair();
    }
    // The largest distance between paired clicks so far, in milliseconds.
    double WorstMs() const { return worstMs_; }
    double LastMs() const { return lastMs_; }
    std::size_t Pairs() const { return pairs_; }

private:
    void Onset(std::int16_t sample, std::vector<std::uint64_t>& onsets, bool& loud) {
        const bool now = std::abs(sample) > 10000;
        if (now && !loud) onsets.push_back(frame_);
        loud = now;
    }
    // Clicks are a second apart, so each left click pairs with the right one
    // within half a second of it.
    void Pair() {
        while (!left_.empty() && !right_.empty()) {
            const auto a = static_cast<double>(left_.front());
            const auto b = static_cast<double>(right_.front());
            if (b < a - rate / 2) { right_.erase(right_.begin()); continue; }
            if (a < b - rate / 2) { left_.erase(left_.begin()); continue; }
            lastMs_ = (b - a) * 1000 / rate;
            worstMs_ = std::max(worstMs_, std::abs(lastMs_));
            ++pairs_;
            left_.erase(left_.begin());
            right_.erase(right_.begin());
        }
    }
    std::uint64_t frame_ = 0;
    std::vector<std::uint64_t> left_, right_;
    bool leftLoud_ = false, rightLoud_ = false;
    double worstMs_ = 0, lastMs_ = 0;
    std::size_t pairs_ = 0;
};

std::vector<std::int16_t> Record(simCallClocks& call, std::uint64_t frames) {
    std::vector<std::int16_t> take;
    call.Run(frames, [&](const std::int16_t* sound, std::uint32_t count) {
        take.insert(take.end(), sound, sound + count * 2);
    });
    return take;
}

// The last part of a take, past the start and the resampler's settling.
std::vector<std::int16_t> Tail(const std::vector<std::int16_t>& take, std::size_t frames) {
    return {take.end() - static_cast<std::ptrdiff_t>(frames * 2), take.end()};
}

// How smooth one channel of a take is: its largest second difference. For
// a sine of peak A at f that never exceeds A (2 pi f / rate)^2 (SineBound,
// with room for rounding); a dropped or repeated frame is many times that.
class secondDifference {
public:
    static double SineBound(double frequency, double amplitude) {
        return amplitude * 32767 * std::pow(2 * std::numbers::pi * frequency / rate, 2) * 1.2 + 4;
    }
    void Hear(const std::int16_t* frames, std::uint32_t frameCount, int channel) {
        for (std::uint32_t i = 0; i < frameCount; ++i) {
            const std::int32_t c = frames[i * 2 + channel];
            if (++seen_ > 2) worst_ = std::max(worst_, std::abs(static_cast<double>(c - 2 * b_ + a_)));
            a_ = b_;
            b_ = c;
        }
    }
    double Worst() const { return worst_; }

private:
    std::int32_t a_ = 0, b_ = 0;
    int seen_ = 0;
    double worst_ = 0;
};
}  // namespace

TEST(callMixTest, MixedLineHoldsBothSidesInBothChannels) {
    callMix mix(rate, targetFrames);
    simCallClocks call(mix, {simSource::Tone(500, 0.3), rate, 441},
                       {simSource::Tone(1000, 0.3), rate * 1.0002, 1024});
    const auto take = Tail(Record(call, 5 * rate), 2 * rate);
    for (int channel = 0; channel < 2; ++channel) {
        EXPECT_NEAR(ToneLevel(take, channel, 500), 0.3, 0.03) << "channel " << channel;
        EXPECT_NEAR(ToneLevel(take, channel, 1000), 0.3, 0.03) << "channel " << channel;
    }
}

TEST(callMixTest, SplitLineHasTheMicrophoneLeftAndTheSpeakersRight) {
    callMix mix(rate, targetFrames);
    mix.SetLine(callLine::split);
    simCallClocks call(mix, {simSource::Tone(500, 0.3), rate, 441},
                       {simSource::Tone(1000, 0.3), rate * 0.9998, 1024});
    const auto take = Tail(Record(call, 5 * rate), 2 * rate);
    EXPECT_NEAR(ToneLevel(take, 0, 500), 0.3, 0.03);
    EXPECT_LT(ToneLevel(take, 0, 1000), 0.003);
    EXPECT_NEAR(ToneLevel(take, 1, 1000), 0.3, 0.03);
    EXPECT_LT(ToneLevel(take, 1, 500), 0.003);
}

TEST(callMixTest, MixingLoudSidesSaturatesRatherThanWrapsAround) {
    callMix mix(rate, targetFrames);
    simCallClocks call(mix, {simSource::Tone(100, 0.9), rate, 441},
                       {simSource::Tone(100, 0.9), rate, 441});
    const auto take = Tail(Record(call, 3 * rate), rate);
    EXPECT_EQ(*std::max_element(take.begin(), take.end()), 32767);
    EXPECT_EQ(*std::min_element(take.begin(), take.end()), -32768);
    // A sum wrapped around jumps by most of the scale from one frame to the next.
    int largestStep = 0;
    for (std::size_t i = 2; i < take.size(); i += 2)
        largestStep = std::max(largestStep, std::abs(take[i] - take[i - 2]));
    EXPECT_LT(largestStep, 10000);
}

// The microphone is held back for the speakers' sound, yet the take is
// exactly what it heard: no silence before its first frame, and its last
// frames out at the end, for a take shorter than the hold too.
TEST(callMixTest, TakeHoldsEveryFrameOfTheMicrophoneFirstToLast) {
    for (const std::uint64_t length : {std::uint64_t{3} * rate + 17, std::uint64_t{targetFrames / 3}}) {
        callMix mix(rate, targetFrames);
        simCallClocks call(mix, {simSource::Pattern(), rate, 441},
                           {simSource::Silence(), rate * 1.0002, 1024});
        std::vector<std::uint32_t> heard;
        const auto hear = [&](const std::int16_t* frames, std::uint32_t count) {
            for (std::uint32_t i = 0; i < count; ++i)
                heard.push_back(simSource::PatternFrameIndex(
                    reinterpret_cast<const std::uint8_t*>(frames + std::size_t{i} * 2)));
        };
        call.Run(length, hear);
        call.Finish(hear);
        const std::uint64_t delivered = (length + 440) / 441 * 441;
        ASSERT_EQ(heard.size(), delivered) << "a take of " << length << " frames";
        for (std::size_t frame = 0; frame < heard.size(); ++frame)
            ASSERT_EQ(heard[frame], frame) << "a take of " << length << " frames";
    }
}

TEST(callMixTest, EachSidesPeakIsMeteredApart) {
    callMix mix(rate, targetFrames);
    simCallClocks call(mix, {simSource::Silence(), rate, 441},
                       {simSource::Tone(1000, 0.5), rate, 1024});
    Record(call, rate);
    mix.TakePeaks();
    Record(call, rate / 10);
    const auto peaks = mix.TakePeaks();
    EXPECT_EQ(peaks[0], 0);
    EXPECT_NEAR(peaks[1], 16384, 400);
}

// The speakers' card runs fast or slow by a known offset for two hours of
// the fast clock: clicks played into both sides at once land within the
// budget in the two channels from the first to the last, with no frame made
// up or thrown away on the way.
struct driftCase {
    double ppm;
    std::uint32_t micBlock;
    std::uint32_t speakerBlock;
};

std::string Name(const driftCase& c) {
    const long ppm = std::lround(c.ppm);
    return (ppm < 0 ? "Minus" : "Plus") + std::to_string(std::labs(ppm)) + "ppm_Blocks" +
           std::to_string(c.micBlock) + "And" + std::to_string(c.speakerBlock);
}

void PrintTo(const driftCase& c, std::ostream* out) {
    *out << c.ppm << " ppm, blocks " << c.micBlock << " and " << c.speakerBlock;
}

class callDriftTest : public ::testing::TestWithParam<driftCase> {};

TEST_P(callDriftTest, SidesStayAlignedForTwoHours) {
    const driftCase drift = GetParam();
    const double speakerRate = rate * (1 + drift.ppm * 1e-6);
    callMix mix(rate, targetFrames);
    mix.SetLine(callLine::split);
    simCallClocks call(mix, {simSource::Clicks(rate), rate, drift.micBlock},
                       {simSource::Clicks(speakerRate), speakerRate, drift.speakerBlock});
    clickAlignment clicks;
    const auto hear = [&](const std::int16_t* frames, std::uint32_t count) { clicks.Hear(frames, count); };
    call.Run(5 * rate, hear);
    ASSERT_GE(clicks.Pairs(), 4u);
    EXPECT_LE(clicks.WorstMs(), alignmentBudgetMs) << "at the start";
    const std::uint64_t starved = mix.Speakers().StarvedFrames();
    call.Run(driftSeconds * rate, hear);
    EXPECT_LE(clicks.WorstMs(), alignmentBudgetMs);
    EXPECT_GE(clicks.Pairs(), driftSeconds);
    EXPECT_EQ(mix.Speakers().StarvedFrames(), starved);
    EXPECT_EQ(mix.Speakers().OverflowFrames(), 0u);
    EXPECT_NEAR(mix.Speakers().Correction(), drift.ppm * 1e-6, 50e-6);
}

INSTANTIATE_TEST_SUITE_P(, callDriftTest,
                         ::testing::Values(driftCase{100, 441, 441}, driftCase{-1000, 4410, 1024},
                                           driftCase{5, 441, 1024}),
                         [](const auto& info) { return Name(info.param); });

// The correction moves the ratio, never the sound: a pure tone on the
// speakers side comes through without a jump while the ratio settles to a
// large offset.
TEST(callMixTest, CorrectionLeavesNoClickInATone) {
    const double speakerRate = rate * 1.001;
    callMix mix(rate, targetFrames);
    mix.SetLine(callLine::split);
    simCallClocks call(mix, {simSource::Silence(), rate, 441},
                       {simSource::Tone(1000, 0.5), speakerRate, 1024});
    call.Run(rate, [](const std::int16_t*, std::uint32_t) {});
    secondDifference speakers;
    call.Run(120 * rate, [&](const std::int16_t* frames, std::uint32_t count) { speakers.Hear(frames, count, 1); });
    EXPECT_LE(speakers.Worst(), secondDifference::SineBound(1000 * speakerRate / rate, 0.5));
}

// Sides on one clock (a headset) need no correction: the speakers' frames
// reach the take exactly as they were heard, every one in its turn, and the
// resampler never starts, though the two sides arrive in blocks of their
// own sizes.
TEST(callMixTest, SidesOnOneClockPassThroughUntouched) {
    callMix mix(rate, targetFrames);
    simCallClocks call(mix, {simSource::Silence(), rate, 441}, {simSource::Pattern(), rate, 1024});
    std::optional<std::uint32_t> next;
    std::uint64_t outOfTurn = 0;
    bool resampled = false;
    call.Run(20 * 60 * rate, [&](const std::int16_t* frames, std::uint32_t count) {
        resampled = resampled || mix.Speakers().Resampling();
        for (std::uint32_t i = 0; i < count; ++i) {
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(frames + i * 2);
            const std::uint32_t index = simSource::PatternFrameIndex(bytes);
            if (!next && index == 0) continue;  // the silence before the speakers are heard
            if (next && index != *next) ++outOfTurn;
            next = index + 1;
        }
    });
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(outOfTurn, 0u);
    EXPECT_FALSE(resampled);
    EXPECT_EQ(mix.Speakers().Correction(), 0.0);
}

// Clocks a few parts per million apart drift so slowly that the resampler
// works now and then: it takes over when the wait has moved, and hands back
// once it is home. A low tone on the speakers shows each change: its second
// difference stays that of a pure tone, with a little of the resampler's own
// rounding, where a tenth of a frame out of place would add twice as much
// again.
TEST(callMixTest, SmallDriftIsCorrectedInTurnsWithoutAClick) {
    const double speakerRate = rate * (1 + 5e-6);
    callMix mix(rate, targetFrames);
    mix.SetLine(callLine::split);
    simCallClocks call(mix, {simSource::Silence(), rate, 441},
                       {simSource::Tone(100, 0.5), speakerRate, 1024});
    call.Run(rate, [](const std::int16_t*, std::uint32_t) {});
    const double rounding = 12;
    secondDifference speakers;
    int takeovers = 0, handbacks = 0;
    bool resampling = mix.Speakers().Resampling();
    call.Run(turnsSeconds * rate, [&](const std::int16_t* frames, std::uint32_t count) {
        speakers.Hear(frames, count, 1);
        const bool now = mix.Speakers().Resampling();
        takeovers += now && !resampling;
        handbacks += resampling && !now;
        resampling = now;
    });
    EXPECT_GE(takeovers, 1);
    EXPECT_GE(handbacks, 1);
    EXPECT_LE(speakers.Worst(), secondDifference::SineBound(100 * speakerRate / rate, 0.5) + rounding);
}

TEST(callMixTest, SpeakersGoneMidTakeKeepTheTakeWholeAndComeBackInStep) {
    callMix mix(rate, targetFrames);
    mix.SetLine(callLine::split);
    const double speakerRate = rate * 1.0003;
    simCallClocks call(mix, {simSource::Clicks(rate), rate, 441},
                       {simSource::Clicks(speakerRate), speakerRate, 1024});
    clickAlignment clicks;
    std::uint64_t frames = 0;
    std::int32_t loudestRight = 0;
    const auto hear = [&](const std::int16_t* sound, std::uint32_t count) {
        clicks.Hear(sound, count);
        frames += count;
    };
    call.Run(10 * rate, hear);
    call.SetSpeakersPresent(false);
    call.Run(rate / 2, hear);  // what the ring still held
    call.Run(5 * rate, [&](const std::int16_t* sound, std::uint32_t count) {
        for (std::uint32_t i = 0; i < count; ++i) loudestRight = std::max<std::int32_t>(loudestRight, std::abs(sound[i * 2 + 1]));
        hear(sound, count);
    });
    call.SetSpeakersPresent(true);
    const std::size_t pairsBefore = clicks.Pairs();
    call.Run(10 * rate, hear);
    call.Finish(hear);
    EXPECT_EQ(frames, std::uint64_t{25} * rate + rate / 2) << "the microphone's clock is the take's";
    EXPECT_EQ(loudestRight, 0) << "silence while the speakers were gone";
    EXPECT_GE(clicks.Pairs(), pairsBefore + 8);
    EXPECT_LE(clicks.WorstMs(), alignmentBudgetMs);
}

TEST(callMixTest, DefaultSinkChangingMidTakeFollowsTheNewCardInStep) {
    callMix mix(rate, targetFrames);
    mix.SetLine(callLine::split);
    simCallClocks call(mix, {simSource::Clicks(rate), rate, 441},
                       {simSource::Clicks(rate * 0.9995), rate * 0.9995, 1024});
    clickAlignment clicks;
    std::uint64_t frames = 0;
    const auto hear = [&](const std::int16_t* sound, std::uint32_t count) {
        clicks.Hear(sound, count);
        frames += count;
    };
    call.Run(30 * rate, hear);
    call.SwitchSpeakers(simSource::Clicks(rate * 1.0008), rate * 1.0008);
    call.Run(120 * rate, hear);
    call.Finish(hear);
    EXPECT_EQ(frames, std::uint64_t{150} * rate);
    EXPECT_GE(clicks.Pairs(), 140u);
    EXPECT_LE(clicks.WorstMs(), alignmentBudgetMs);
    EXPECT_NEAR(mix.Speakers().Correction(), 800e-6, 100e-6);
}

// The speakers' stream moves to another card (the default sink changed):
// what the last card played up to the move is still heard, and the new
// card's sound follows it without a moment of silence between.
TEST(callMixTest, SpeakersMovedToAnotherCardLeaveNoHole) {
    callMix mix(rate, targetFrames);
    mix.SetLine(callLine::split);
    simCallClocks call(mix, {simSource::Silence(), rate, 441},
                       {simSource::Tone(1000, 0.5), rate, 1024});
    call.Run(5 * rate, [](const std::int16_t*, std::uint32_t) {});
    call.SwitchSpeakers(simSource::Tone(1000, 0.5), rate);
    std::uint32_t quiet = 0, longestQuiet = 0;
    call.Run(5 * rate, [&](const std::int16_t* frames, std::uint32_t count) {
        for (std::uint32_t i = 0; i < count; ++i) {
            quiet = std::abs(frames[i * 2 + 1]) < 1000 ? quiet + 1 : 0;
            longestQuiet = std::max(longestQuiet, quiet);
        }
    });
    // (The part of the last card's last block it never delivered, at most.)
    EXPECT_LE(longestQuiet, 1024u) << "frames of silence in a row";
}

// A rate learnt for one card is not the next card's: moved from a card
// 800 ppm fast to one on the microphone's clock, the speakers are at their
// pitch again within 2 s, their clicks a steady distance from the
// microphone's from then on.
TEST(callMixTest, SpeakersMovedToAnotherCardAreAtTheirPitchWithinTwoSeconds) {
    callMix mix(rate, targetFrames);
    mix.SetLine(callLine::split);
    const double fast = rate * 1.0008;
    simCallClocks call(mix, {simSource::Clicks(rate), rate, 441},
                       {simSource::Clicks(fast), fast, 1024});
    call.Run(120 * rate, [](const std::int16_t*, std::uint32_t) {});
    ASSERT_GT(mix.Speakers().Correction(), 600e-6) << "the fast card's rate was learnt";
    call.SwitchSpeakers(simSource::Clicks(rate), rate);
    clickAlignment clicks;
    const auto hear = [&](const std::int16_t* sound, std::uint32_t count) { clicks.Hear(sound, count); };
    call.Run(2 * rate, hear);
    const std::size_t pairsBefore = clicks.Pairs();
    const double settledMs = clicks.LastMs();
    call.Run(10 * rate, hear);
    ASSERT_GE(clicks.Pairs(), pairsBefore + 9);
    // 20 parts per million over 10 s.
    EXPECT_NEAR(clicks.LastMs(), settledMs, 0.2);
    EXPECT_LE(clicks.WorstMs(), alignmentBudgetMs);
}

// A sound server changes how a side's blocks reach the program under a
// running take (the dialog's meter closes its one-frame streams and a
// sink's monitor goes to rendering ahead in larger blocks; a graph moves its
// quantum; the program is scheduled late): the sides' sound has not moved,
// only its arrival. Sides on one clock keep the place they began at, to the
// frame, and the speakers pass through untouched.
struct deliveryCase {
    const char* name;
    simCallClocks::delivery microphone;
    simCallClocks::delivery speakers;
};

void PrintTo(const deliveryCase& c, std::ostream* out) { *out << c.name; }

class callDeliveryTest : public ::testing::TestWithParam<deliveryCase> {};

// How the speakers' place in the take (the take's frame less the speakers'
// own) moved over ten minutes after the delivery changed 5 s in.
struct placeKept {
    std::int64_t moved = 0;
    bool heard = false;
    bool resampled = false;
    double correction = 0;
    std::uint64_t starved = 0;
};

placeKept DeliveryChanged(const deliveryCase& how, bool toldOneClock) {
    callMix mix(rate, targetFrames);
    mix.Speakers().SetOneClock(toldOneClock);
    simCallClocks call(mix, {simSource::Silence(), rate, 441}, {simSource::Pattern(), rate, 22});
    std::uint64_t frame = 0;
    std::optional<std::int64_t> firstLag;
    std::int64_t lowest = 0, highest = 0;
    bool resampled = false;
    const auto hear = [&](const std::int16_t* frames, std::uint32_t count) {
        resampled = resampled || mix.Speakers().Resampling();
        for (std::uint32_t i = 0; i < count; ++i, ++frame) {
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(frames + i * 2);
            const std::uint32_t index = simSource::PatternFrameIndex(bytes);
            if (!firstLag && index == 0) continue;  // before the speakers are heard
            const std::int64_t lag = static_cast<std::int64_t>(frame) - index;
            if (!firstLag) firstLag = lowest = highest = lag;
            lowest = std::min(lowest, lag);
            highest = std::max(highest, lag);
        }
    };
    call.Run(5 * rate, hear);
    call.SetMicrophoneDelivery(how.microphone);
    call.SetSpeakersDelivery(how.speakers);
    call.Run(10 * 60 * rate, hear);
    return {highest - lowest, firstLag.has_value(), resampled, mix.Speakers().Correction(),
            mix.Speakers().StarvedFrames()};
}

TEST_P(callDeliveryTest, SidesOnOneClockKeepTheirPlaceWhenTheirDeliveryChanges) {
    const placeKept place = DeliveryChanged(GetParam(), false);
    ASSERT_TRUE(place.heard);
    EXPECT_EQ(place.moved, 0) << "the speakers' place moved by frames";
    EXPECT_FALSE(place.resampled);
    EXPECT_EQ(place.correction, 0.0);
    EXPECT_EQ(place.starved, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    , callDeliveryTest,
    ::testing::Values(
        deliveryCase{"MonitorRendersAheadInLargerBlocks", {441}, {4410, -0.09}},
        deliveryCase{"MonitorRendersAheadUnevenly", {441}, {4410, -0.02, 0.008}},
        deliveryCase{"MicrophoneQuantumGrows", {1024, 0.021}, {22}},
        deliveryCase{"BothScheduledLate", {441, 0, 0.005}, {1024, 0, 0.008}}),
    [](const auto& info) { return std::string(info.param.name); });

// Sides the server drives from one clock, told so, whatever their arrival
// does: a null sink's monitor on PulseAudio delivers later and later by
// about 1.4 ms a second for tens of seconds after a stream starts (no
// loop over arrival tells that from a card 1400 ppm slow), and a graph
// changes its quantum or a source its latency. The speakers pass through,
// every frame in its place, the ratio exactly one.
class callOneClockTest : public ::testing::TestWithParam<deliveryCase> {};

TEST_P(callOneClockTest, SidesToldOfOneClockPassEveryFrameThrough) {
    const placeKept place = DeliveryChanged(GetParam(), true);
    ASSERT_TRUE(place.heard);
    EXPECT_EQ(place.moved, 0) << "the speakers' place moved by frames";
    EXPECT_FALSE(place.resampled);
    EXPECT_EQ(place.correction, 0.0);
    EXPECT_EQ(place.starved, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    , callOneClockTest,
    ::testing::Values(
        deliveryCase{"MonitorDeliversSlowForHalfAMinute", {441}, {441, 0, 0, 1.4e-3, 30}},
        deliveryCase{"MonitorSlowInUnevenBlocks", {441, 0, 0.005}, {4410, -0.02, 0.008, 1.4e-3, 40}},
        deliveryCase{"MicrophoneSlowAsItsQuantumGrows", {1024, 0.021, 0, 1e-3, 20}, {22}},
        deliveryCase{"MonitorRendersAheadInLargerBlocks", {441}, {4410, -0.09}}),
    [](const auto& info) { return std::string(info.param.name); });

// A side moved to a source on the microphone's clock while the resampler
// was following another card: once told, the speakers hand back to passing
// through at a whole frame, with no click in a low tone, and stay so.
TEST(callMixTest, ToldOfOneClockMidTakeTheResamplerHandsBackWithoutAClick) {
    const double speakerRate = rate * (1 + 300e-6);
    callMix mix(rate, targetFrames);
    mix.SetLine(callLine::split);
    simCallClocks call(mix, {simSource::Silence(), rate, 441},
                       {simSource::Tone(100, 0.5), speakerRate, 1024});
    call.Run(60 * rate, [](const std::int16_t*, std::uint32_t) {});
    ASSERT_TRUE(mix.Speakers().Resampling()) << "the loop follows the other card";
    mix.Speakers().SetOneClock(true);
    secondDifference speakers;
    bool resamplingAtTheEnd = true;
    call.Run(30 * rate, [&](const std::int16_t* frames, std::uint32_t count) {
        speakers.Hear(frames, count, 1);
        resamplingAtTheEnd = mix.Speakers().Resampling();
    });
    EXPECT_FALSE(resamplingAtTheEnd);
    EXPECT_EQ(mix.Speakers().Correction(), 0.0);
    EXPECT_LE(speakers.Worst(), secondDifference::SineBound(100 * speakerRate / rate, 0.5) + 12);
}

// A real drift under uneven delivery: the speakers' card runs off by a
// known offset while both sides arrive in jittered blocks. The loop sees
// through the blocks: the clicks stay within the budget and the ratio
// settles on the offset, not on the jitter.
struct jitteryDriftCase {
    double ppm;
    double jitter;  // seconds, on both sides
};

void PrintTo(const jitteryDriftCase& c, std::ostream* out) {
    *out << c.ppm << " ppm, jitter " << c.jitter << " s";
}

class callJitteryDriftTest : public ::testing::TestWithParam<jitteryDriftCase> {};

TEST_P(callJitteryDriftTest, DriftIsFollowedThroughJitteryBlocks) {
    const jitteryDriftCase drift = GetParam();
    const double speakerRate = rate * (1 + drift.ppm * 1e-6);
    callMix mix(rate, targetFrames);
    mix.SetLine(callLine::split);
    simCallClocks call(mix, {simSource::Clicks(rate), rate, 1024},
                       {simSource::Clicks(speakerRate), speakerRate, 4410});
    call.SetMicrophoneDelivery({1024, 0, drift.jitter});
    call.SetSpeakersDelivery({4410, 0, drift.jitter});
    clickAlignment clicks;
    const auto hear = [&](const std::int16_t* frames, std::uint32_t count) { clicks.Hear(frames, count); };
    call.Run(driftSeconds / 4 * rate, hear);
    EXPECT_LE(clicks.WorstMs(), alignmentBudgetMs);
    EXPECT_GE(clicks.Pairs(), driftSeconds / 4 - 2);
    EXPECT_EQ(mix.Speakers().OverflowFrames(), 0u);
    // Through 5 to 8 ms of jitter the loop settles within about 20 ppm of
    // the offset in this time; how close varies by a few ppm with the build's
    // rounding, so the bound leaves room for that.
    EXPECT_NEAR(mix.Speakers().Correction(), drift.ppm * 1e-6, 25e-6);
}

INSTANTIATE_TEST_SUITE_P(, callJitteryDriftTest,
                         ::testing::Values(jitteryDriftCase{1000, 0.008}, jitteryDriftCase{-100, 0.005}),
                         [](const auto& info) {
                             return std::string(info.param.ppm < 0 ? "Minus" : "Plus") +
                                    std::to_string(std::lround(std::abs(info.param.ppm))) + "ppm";
                         });

// The speakers a null sink's monitor, on the server's timer (the clock the
// arrival is read on), the microphone a card of its own: the monitor's
// blocks come later by 1.07 ms a second for 17 s and then catch up at once,
// over and over. Told that the speakers' rate is known, the loop learns the
// microphone's alone: the clicks keep their distance and the ratio settles
// on the microphone's offset, not on the monitor's creep.
struct timerSideCase {
    double microphonePpm;
};

void PrintTo(const timerSideCase& c, std::ostream* out) { *out << c.microphonePpm << " ppm"; }

class callTimerSideTest : public ::testing::TestWithParam<timerSideCase> {};

TEST_P(callTimerSideTest, MonitorThatCreepsAndCatchesUpLeavesTheLoopLocked) {
    const double microphoneRate = rate * (1 + GetParam().microphonePpm * 1e-6);
    callMix mix(rate, targetFrames);
    mix.SetLine(callLine::split);
    mix.Speakers().SetRatesKnown(false, true);
    simCallClocks call(mix, {simSource::Clicks(microphoneRate), microphoneRate, 441},
                       {simSource::Clicks(rate), rate, 4410});
    call.SetSpeakersDelivery({4410, 0, 0.002, 1.07e-3, 17, true});
    clickAlignment clicks;
    const auto hear = [&](const std::int16_t* frames, std::uint32_t count) { clicks.Hear(frames, count); };
    // The loop takes up the microphone's offset within two minutes; locked,
    // the clicks then keep their distance to a fraction of a millisecond.
    call.Run(2 * 60 * rate, hear);
    ASSERT_GE(clicks.Pairs(), 110u);
    const double settled = clicks.LastMs();
    double lowest = settled, highest = settled;
    for (int second = 0; second < 8 * 60; ++second) {
        call.Run(rate, hear);
        lowest = std::min(lowest, clicks.LastMs());
        highest = std::max(highest, clicks.LastMs());
    }
    EXPECT_LE(clicks.WorstMs(), alignmentBudgetMs);
    EXPECT_LE(highest - lowest, 1.0) << "the clicks' distance moved by ms";
    EXPECT_EQ(mix.Speakers().StarvedFrames(), 0u);
    EXPECT_EQ(mix.Speakers().OverflowFrames(), 0u);
    const double expected = 1 / (1 + GetParam().microphonePpm * 1e-6) - 1;
    EXPECT_NEAR(mix.Speakers().Correction(), expected, 20e-6);
}

INSTANTIATE_TEST_SUITE_P(, callTimerSideTest,
                         ::testing::Values(timerSideCase{1000}, timerSideCase{-100}),
                         [](const auto& info) {
                             return std::string(info.param.microphonePpm < 0 ? "Minus" : "Plus") +
                                    std::to_string(std::lround(std::abs(info.param.microphonePpm))) +
                                    "ppm";
                         });
