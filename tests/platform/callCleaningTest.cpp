// A call's microphone cleaned of the speakers' echo and of steady noise,
// through callMix as the sound-server backend runs it: both sides on one
// clock, the echo a copy of the speakers 40 ms later and 10 dB down, as a
// laptop's loudspeaker reaches its microphone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/call/callMix.h"
#include "tests/support/roomSound.h"

namespace {
constexpr std::uint32_t rate = 44100;
constexpr std::uint32_t targetFrames = rate / 5;  // as the sound-server backend waits
constexpr std::uint32_t blockFrames = 1024;
constexpr std::uint32_t echoFrames = rate * 40 / 1000;
constexpr double echoGain = 0.316;  // -10 dB

using roomSound::Voice;

std::int16_t Sample(float value) {
    return static_cast<std::int16_t>(std::clamp(std::lround(value * 32767.0F), -32768L, 32767L));
}

struct callSound {
    std::vector<float> microphone;  // what the microphone hears
    std::vector<float> speakers;    // what the speakers play
};

// The far side speaks in [0, 9) s, the near side in [6, 12) s: far alone,
// both, near alone. echo: whether the microphone hears the speakers.
callSound Call(bool echo) {
    constexpr double seconds = 12;
    callSound call{Voice(7, seconds, 6, 12), Voice(11, seconds, 0, 9)};
    if (echo)
        for (std::size_t i = echoFrames; i < call.microphone.size(); ++i)
            call.microphone[i] += static_cast<float>(echoGain) * call.speakers[i - echoFrames];
    return call;
}

struct takeOptions {
    soundCleaning cleaning;
    double referenceLate = 0;  // seconds the speakers' side is said to be heard late
};

// A split take of the call (the microphone left, the speakers right), run
// through callMix a block at a time, as the backend delivers both sides.
std::vector<std::int16_t> Take(const callSound& call, const takeOptions& options) {
    callMix mix(rate, targetFrames);
    mix.SetLine(callLine::split);
    mix.SetCleaning(options.cleaning);
    mix.Restart();
    EXPECT_EQ(mix.Cleaned(), options.cleaning.Any());
    std::vector<std::int16_t> take;
    std::vector<std::int16_t> block(blockFrames * 2), out(blockFrames * 2);
    const std::size_t frames = call.microphone.size();
    for (std::size_t at = 0; at + blockFrames <= frames; at += blockFrames) {
        const double heard = static_cast<double>(at + blockFrames) / rate;
        for (std::uint32_t i = 0; i < blockFrames; ++i)
            block[i * 2] = block[i * 2 + 1] = Sample(call.speakers[at + i]);
        mix.PushSpeakers(block.data(), blockFrames, heard + options.referenceLate);
        for (std::uint32_t i = 0; i < blockFrames; ++i)
            block[i * 2] = block[i * 2 + 1] = Sample(call.microphone[at + i]);
        const std::uint32_t made = mix.Mix(block.data(), blockFrames, heard, out.data());
        take.insert(take.end(), out.begin(), out.begin() + made * 2);
    }
    const double end = static_cast<double>(frames / blockFrames * blockFrames) / rate;
    while (const std::uint32_t made = mix.Flush(blockFrames, end, out.data()))
        take.insert(take.end(), out.begin(), out.begin() + made * 2);
    return take;
}

// The level of one channel within [from, to) seconds, in dB of full scale.
double Level(const std::vector<std::int16_t>& take, int channel, double from, double to) {
    double sum = 0;
    std::size_t count = 0;
    for (auto i = static_cast<std::size_t>(from * rate); i < static_cast<std::size_t>(to * rate) && i * 2 < take.size(); ++i, ++count) {
        const double sample = take[i * 2 + channel] / 32768.0;
        sum += sample * sample;
    }
    return 10 * std::log10(std::max(sum / std::max<std::size_t>(count, 1), 1e-12));
}

// The level of the microphone's channel every 10 ms within [from, to).
std::vector<double> Envelope(const std::vector<std::int16_t>& take, double from, double to) {
    std::vector<double> envelope;
    for (double at = from; at + 0.01 <= to; at += 0.01) envelope.push_back(std::pow(10, Level(take, 0, at, at + 0.01) / 20));
    return envelope;
}

double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
    const std::size_t n = std::min(a.size(), b.size());
    const double meanA = std::accumulate(a.begin(), a.begin() + n, 0.0) / n;
    const double meanB = std::accumulate(b.begin(), b.begin() + n, 0.0) / n;
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += (a[i] - meanA) * (b[i] - meanB);
        aa += (a[i] - meanA) * (a[i] - meanA);
        bb += (b[i] - meanB) * (b[i] - meanB);
    }
    return ab / std::sqrt(aa * bb);
}

constexpr soundCleaning echoCancelled{true, false};
constexpr soundCleaning nothing{false, false};

// The far side alone, from 3 s on (the canceller has learnt the room by
// then): the echo in the microphone's channel is at least 20 dB down. With
// the reference 100 ms late the echo comes before the sound it echoes,
// which no canceller can take out: the measure sees a misaligned side.
struct echoCase {
    const char* name;
    takeOptions options;
    bool cancelled;
};

void PrintTo(const echoCase& which, std::ostream* out) { *out << which.name; }

class callEchoTest : public ::testing::TestWithParam<echoCase> {};

TEST_P(callEchoTest, EchoIsTakenOutOnlyWithTheReferenceInPlace) {
    const callSound call = Call(true);
    const double before = Level(Take(call, {nothing}), 0, 3, 6);
    const double after = Level(Take(call, GetParam().options), 0, 3, 6);
    if (GetParam().cancelled)
        EXPECT_LE(after, before - 20) << "echo at " << before << " dBFS without cleaning";
    else
        EXPECT_GT(after, before - 20) << "echo at " << before << " dBFS without cleaning";
}

INSTANTIATE_TEST_SUITE_P(
    references, callEchoTest,
    ::testing::Values(echoCase{"aligned", {echoCancelled}, true},
                      echoCase{"withNoiseReduction", {{true, true}}, true},
                      echoCase{"late100ms", {echoCancelled, 0.1}, false},
                      echoCase{"bypassed", {nothing}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A fan under the far side's echo, about -35 dBFS: with both cleanings on,
// what is left while the far side speaks alone is the reduced fan, and it
// too lies 20 dB under the echo as heard without cleaning.
TEST(callCleaningTest, EchoOverARoomsNoiseGoesWithBothOn) {
    const callSound call = Call(true);
    callSound noisy = call;
    std::mt19937 random(5);
    std::normal_distribution<float> noise(0.0F, 1.0F);
    float pink = 0;
    for (float& sample : noisy.microphone) {
        pink += 0.05F * (noise(random) - pink);
        sample += 0.111F * pink;
    }
    const double echo = Level(Take(call, {nothing}), 0, 3, 6);
    const double cleaned = Level(Take(noisy, {soundCleaning{true, true}}), 0, 3, 6);
    EXPECT_LE(cleaned, echo - 20) << "echo at " << echo << " dBFS without cleaning";
}

// The near side alone keeps its level, and under the far side's echo its
// speech is still there: its envelope follows the near side's own take.
TEST(callCleaningTest, NearSideSpeechStaysWhileTheEchoGoes) {
    const callSound call = Call(true);
    const std::vector<std::int16_t> cleaned = Take(call, {echoCancelled});
    const std::vector<std::int16_t> plain = Take(call, {nothing});
    EXPECT_NEAR(Level(cleaned, 0, 9.5, 12), Level(plain, 0, 9.5, 12), 2.0);

    callSound nearOnly = Call(false);
    std::fill(nearOnly.speakers.begin(), nearOnly.speakers.end(), 0.0F);
    const std::vector<std::int16_t> alone = Take(nearOnly, {nothing});
    EXPECT_GE(Correlation(Envelope(cleaned, 6.5, 9), Envelope(alone, 6.5, 9)), 0.8);
}

// With headphones the microphone hears none of the speakers: cancelling
// leaves the near side alone as it is, and while both speak takes no more
// off it than the canceller's suppressor does at its lowest (about 2 dB
// while the far side talks over it).
TEST(callCleaningTest, WithoutAnEchoTheMicrophoneIsLeftAsItIs) {
    const callSound call = Call(false);
    const std::vector<std::int16_t> cleaned = Take(call, {echoCancelled});
    const std::vector<std::int16_t> plain = Take(call, {nothing});
    EXPECT_NEAR(Level(cleaned, 0, 9.5, 12), Level(plain, 0, 9.5, 12), 1.0);
    EXPECT_NEAR(Level(cleaned, 0, 6.5, 9), Level(plain, 0, 6.5, 9), 3.0);
    EXPECT_GE(Correlation(Envelope(cleaned, 6.5, 12), Envelope(plain, 6.5, 12)), 0.95);
}

// The cleaning's own delay never shows: the take is as long as the
// microphone delivered, and a click on each side lands where it lands
// without cleaning.
TEST(callCleaningTest, TakeKeepsItsLengthAndTimeLine) {
    callSound call{std::vector<float>(3 * rate), std::vector<float>(3 * rate)};
    for (int i = 0; i < 20; ++i) {
        call.microphone[rate + i] = 0.9F;
        call.speakers[2 * rate + i] = 0.9F;
    }
    for (const soundCleaning cleaning : {echoCancelled, soundCleaning{false, true}, soundCleaning{true, true}}) {
        const std::vector<std::int16_t> cleaned = Take(call, {cleaning});
        const std::vector<std::int16_t> plain = Take(call, {nothing});
        EXPECT_EQ(cleaned.size(), plain.size());
        const auto loudest = [](const std::vector<std::int16_t>& take, int channel) {
            std::size_t at = 0;
            for (std::size_t i = 0; i * 2 < take.size(); ++i)
                if (std::abs(take[i * 2 + channel]) > std::abs(take[at * 2 + channel])) at = i;
            return static_cast<double>(at);
        };
        EXPECT_NEAR(loudest(cleaned, 0), loudest(plain, 0), rate * 0.002) << "microphone";
        EXPECT_NEAR(loudest(cleaned, 1), loudest(plain, 1), 1) << "speakers";
    }
}

// Takes shorter than the cleaner's delay and the microphone's wait, and
// one a frame longer than a block: as long cleaned as not.
TEST(callCleaningTest, ShortTakesKeepTheirLength) {
    for (const std::size_t frames : {std::size_t{blockFrames}, std::size_t{blockFrames} * 5, std::size_t{rate}}) {
        const callSound call{Voice(3, static_cast<double>(frames) / rate, 0, 1), Voice(4, static_cast<double>(frames) / rate, 0, 1)};
        EXPECT_EQ(Take(call, {soundCleaning{true, true}}).size(), Take(call, {nothing}).size()) << frames << " frames";
    }
}

// A fan under the near side's words, about -35 dBFS: the pause before
// they begin is at least 12 dB quieter once the reduction has heard it a
// while, and the words keep their level.
TEST(callCleaningTest, NoiseReductionQuietensTheRoomAndKeepsTheWords) {
    callSound call{Voice(5, 6, 3, 6), std::vector<float>(6 * rate)};
    std::mt19937 random(3);
    std::normal_distribution<float> noise(0.0F, 1.0F);
    float pink = 0;
    for (float& sample : call.microphone) {
        pink += 0.05F * (noise(random) - pink);
        sample += 0.111F * pink;  // -35 dBFS: the filter leaves a sixth of the noise
    }
    const std::vector<std::int16_t> plain = Take(call, {nothing});
    const std::vector<std::int16_t> reduced = Take(call, {soundCleaning{false, true}});
    EXPECT_NEAR(Level(plain, 0, 1, 3), -35, 1.5) << "the fixture's noise";
    EXPECT_LE(Level(reduced, 0, 2, 3), Level(plain, 0, 2, 3) - 12);
    EXPECT_NEAR(Level(reduced, 0, 3.5, 6), Level(plain, 0, 3.5, 6), 2.0);
}

}  // namespace
