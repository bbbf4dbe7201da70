// A microphone's own sound cleaned of a room's steady noise, as a capture
// device cleans it: stereo frames in place, any number at a time, the
// cleaner's delay taken out so the stream keeps its length and time line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "processing/cleanedMicrophone.h"
#include "tests/support/heapCount.h"
#include "tests/support/roomSound.h"

namespace {
constexpr std::uint32_t rate = roomSound::rate;
constexpr soundCleaning reduced{.echoCancel = false, .noiseReduction = true};

std::int16_t Sample(float value) {
    return static_cast<std::int16_t>(std::clamp(std::lround(value * 32767.0F), -32768L, 32767L));
}

std::vector<std::int16_t> Stereo(const std::vector<float>& left, const std::vector<float>& right) {
    std::vector<std::int16_t> frames(left.size() * 2);
    for (std::size_t i = 0; i < left.size(); ++i) {
        frames[i * 2] = Sample(left[i]);
        frames[i * 2 + 1] = Sample(right[i]);
    }
    return frames;
}

std::vector<float> Sum(std::vector<float> a, const std::vector<float>& b) {
    for (std::size_t i = 0; i < a.size(); ++i) a[i] += b[i];
    return a;
}

// The stream through one cleaner, chunk frames at a time, and what the end
// lets out.
std::vector<std::int16_t> Cleaned(std::vector<std::int16_t> frames, std::uint32_t chunk) {
    cleanedMicrophone cleaner;
    EXPECT_TRUE(cleaner.Restart(reduced));
    std::vector<std::int16_t> out;
    for (std::size_t at = 0; at < frames.size() / 2; at += chunk) {
        const auto count = static_cast<std::uint32_t>(std::min<std::size_t>(chunk, frames.size() / 2 - at));
        std::int16_t* start = &frames[at * 2];
        const std::uint32_t made = cleaner.Clean(start, count);
        out.insert(out.end(), start, start + std::size_t{made} * 2);
    }
    std::vector<std::int16_t> end(std::size_t{chunk} * 2);
    while (const std::uint32_t made = cleaner.Flush(end.data(), chunk))
        out.insert(out.end(), end.begin(), end.begin() + std::size_t{made} * 2);
    return out;
}

double Level(const std::vector<std::int16_t>& frames, int channel, double from, double to) {
    double sum = 0;
    std::size_t count = 0;
    for (auto i = static_cast<std::size_t>(from * rate); i < static_cast<std::size_t>(to * rate) && i * 2 < frames.size(); ++i, ++count) {
        const double sample = frames[i * 2 + channel] / 32768.0;
        sum += sample * sample;
    }
    return 10 * std::log10(std::max(sum / std::max<std::size_t>(count, 1), 1e-12));
}

// How many frames later the cleaned left channel best matches what went
// in, within a second of speech.
int Lag(const std::vector<std::int16_t>& in, const std::vector<std::int16_t>& out, double from) {
    const auto start = static_cast<std::size_t>(from * rate);
    int best = 0;
    double bestScore = -1e300;
    for (int lag = -600; lag <= 600; ++lag) {
        double score = 0;
        for (std::size_t i = start; i < start + rate; ++i)
            score += double(in[i * 2]) * out[(i + lag) * 2];
        if (score > bestScore) {
            bestScore = score;
            best = lag;
        }
    }
    return best;
}

// What a stretch of one channel should be after the cleaning, against what
// went in: the fan at least 12 dB down, or the words within 2 dB.
struct stretch {
    int channel;
    double from, to;
    bool words;
};

struct roomCase {
    std::string name;
    std::vector<float> left, right;
    std::vector<stretch> stretches;
};

void PrintTo(const roomCase& room, std::ostream* out) { *out << room.name; }

class microphoneNoiseTest : public ::testing::TestWithParam<roomCase> {};

// Six seconds, the fan throughout, the cleaner learning it from the start.
// A stereo pair whose sides speak at different moments stays two sides:
// where only the left speaks the right's fan is still taken down.
TEST_P(microphoneNoiseTest, TheFanGoesDownAndTheWordsStay) {
    const roomCase& room = GetParam();
    const std::vector<std::int16_t> heard = Stereo(room.left, room.right);
    const std::vector<std::int16_t> cleaned = Cleaned(heard, 1024);
    ASSERT_EQ(cleaned.size(), heard.size());
    for (const stretch& part : room.stretches) {
        const double before = Level(heard, part.channel, part.from, part.to);
        const double after = Level(cleaned, part.channel, part.from, part.to);
        if (part.words)
            EXPECT_NEAR(after, before, 2.0) << "channel " << part.channel << " at " << part.from << " s";
        else
            EXPECT_LE(after, before - 12) << "channel " << part.channel << " at " << part.from << " s";
    }
}

const std::size_t sixSeconds = 6 * rate;
const std::vector<float> leftRoom = Sum(roomSound::Voice(5, 6, 3, 6), roomSound::Fan(1, sixSeconds));
const std::vector<float> rightRoom = Sum(roomSound::Voice(9, 6, 4.5, 6), roomSound::Fan(2, sixSeconds));

INSTANTIATE_TEST_SUITE_P(
    sources, microphoneNoiseTest,
    ::testing::Values(roomCase{"mono", leftRoom, leftRoom, {{0, 2, 3, false}, {1, 2, 3, false}, {0, 3.5, 6, true}, {1, 3.5, 6, true}}},
                      roomCase{"stereo", leftRoom, rightRoom,
                               {{0, 2, 3, false}, {1, 2, 3, false}, {1, 3.2, 4.4, false},
                                {0, 3.5, 6, true}, {1, 4.7, 6, true}}}),
    [](const auto& info) { return info.param.name; });

struct pieceCase {
    std::uint32_t frames;
    std::uint32_t chunk;
};

class microphoneTimelineTest : public ::testing::TestWithParam<pieceCase> {};

// However the stream is cut up, even shorter than the cleaner's delay, as
// many frames come out as went in; and the words come out where they went
// in, not the cleaner's delay later.
TEST_P(microphoneTimelineTest, TheStreamKeepsItsLengthAndItsTimeLine) {
    const auto [frames, chunk] = GetParam();
    const double seconds = static_cast<double>(frames) / rate;
    const std::vector<float> room = Sum(roomSound::Voice(5, seconds, 0, seconds), roomSound::Fan(1, frames));
    const std::vector<std::int16_t> heard = Stereo(room, room);
    const std::vector<std::int16_t> cleaned = Cleaned(heard, chunk);
    ASSERT_EQ(cleaned.size(), heard.size());
    if (seconds >= 3) {
        EXPECT_NEAR(Lag(heard, cleaned, 1.5), 0, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(pieces, microphoneTimelineTest,
                         ::testing::Values(pieceCase{3 * rate, 1}, pieceCase{3 * rate, 441},
                                           pieceCase{3 * rate, 1000}, pieceCase{3 * rate, 2 * rate},
                                           pieceCase{300, 64}, pieceCase{441 * 2, 441}),
                         [](const auto& info) {
                             return std::to_string(info.param.frames) + "framesBy" + std::to_string(info.param.chunk);
                         });

// The capture thread cleans: nothing it does there touches the heap, through
// the end of a stream and into the next.
TEST(microphoneCleaningAllocation, CleaningAndFlushingMakeNoHeapAllocation) {
    if (!heapCount::Available())
        GTEST_SKIP() << "the sanitizer owns malloc";
    cleanedMicrophone cleaner;
    ASSERT_TRUE(cleaner.Restart(reduced));
    std::vector<float> room = Sum(roomSound::Voice(5, 2, 0, 2), roomSound::Fan(1, 2 * rate));
    std::vector<std::int16_t> frames = Stereo(room, room);
    const std::vector<std::int16_t> original = frames;
    heapCount::Start();
    for (int round = 0; round < 10; ++round) {
        frames = original;  // same size: no allocation
        cleaner.Clean(frames.data(), static_cast<std::uint32_t>(frames.size() / 2));
        if (round == 5)
            while (cleaner.Flush(frames.data(), 4410) > 0) {}
    }
    EXPECT_EQ(heapCount::Stop(), 0);
}

}  // namespace
