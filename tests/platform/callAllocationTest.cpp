// A call is mixed on the sound server's thread, which must not touch the
// heap. Every heap allocation in the process is counted, the resampler
// library's included, while the resampler's ratio moves.

#include <gtest/gtest.h>

#include "platform/call/callMix.h"
#include "platform/sim/simCallClocks.h"
#include "tests/support/heapCount.h"

namespace {

constexpr std::uint32_t rate = 44100;

// Ten minutes of a call whose speakers run 1000 parts per million fast, the
// line switched back and forth and the speakers restarting once: the ratio
// moves all along, and the heap is never touched after the first second
// (which sizes the sim's own blocks).
TEST(callAllocation, MixingAndMovingTheRatioMakeNoHeapAllocation) {
    if (!heapCount::Available())
        GTEST_SKIP() << "the sanitizer owns malloc";
    callMix mix(rate, rate / 10);
    simCallClocks call(mix, {simSource::Tone(500), rate, 2205},
                       {simSource::Tone(1000), rate * 1.001, 2205});
    const auto ignore = [](const std::int16_t*, std::uint32_t) {};
    call.Run(rate, ignore);
    const double correctionBefore = mix.Speakers().Correction();

    heapCount::Start();
    for (int minute = 0; minute < 10; ++minute) {
        mix.SetLine(minute % 2 ? callLine::split : callLine::mixed);
        if (minute == 5) call.SwitchSpeakers(simSource::Tone(1500), rate * 1.0005);
        call.Run(60 * rate, ignore);
    }
    EXPECT_EQ(heapCount::Stop(), 0);
    EXPECT_NE(mix.Speakers().Correction(), correctionBefore) << "the ratio moved";
}

// The same with the microphone cleaned of echo and noise: the cleaner's
// library and its resamplers run on the same thread, a block at a time,
// through the end of a take and into the next (a fresh take's Restart
// sets the library up again, before its streams run).
TEST(callAllocation, CleaningTheMicrophoneMakesNoHeapAllocation) {
    if (!heapCount::Available())
        GTEST_SKIP() << "the sanitizer owns malloc";
    callMix mix(rate, rate / 5);
    mix.SetCleaning({true, true});
    mix.Restart();
    ASSERT_TRUE(mix.Cleaned());
    simCallClocks call(mix, {simSource::Tone(500), rate, 4410},
                       {simSource::Tone(1000), rate * 1.0001, 4410});
    const auto ignore = [](const std::int16_t*, std::uint32_t) {};
    call.Run(rate, ignore);

    heapCount::Start();
    call.Run(60 * rate, ignore);
    call.Finish(ignore);
    call.Run(10 * rate, ignore);
    EXPECT_EQ(heapCount::Stop(), 0);
}

}  // namespace
