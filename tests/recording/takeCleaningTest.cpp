// An ordinary microphone's take with its steady noise reduced, judged from
// the file by libmpg123: the fan goes down, the words stay, and the take
// lasts as long as the same take without the reduction.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "simRecordingFixture.h"
#include "tests/support/roomSound.h"

namespace {
constexpr double seconds = 6.35;  // an odd rest for the stop to deliver, ending in a word

// The level of one channel of a decoded take within [from, to) seconds.
double Level(const decodedSound& sound, int channel, double from, double to) {
    double sum = 0;
    std::size_t count = 0;
    const auto rate = static_cast<double>(sound.sampleRate);
    for (auto i = static_cast<std::size_t>(from * rate); i < static_cast<std::size_t>(to * rate) && i < sound.Frames(); ++i, ++count) {
        const double sample = sound.samples[i * std::size_t(sound.channels) + std::size_t(channel)] / 32768.0;
        sum += sample * sample;
    }
    return 10 * std::log10(std::max(sum / double(std::max<std::size_t>(count, 1)), 1e-12));
}
// Where the last sound of a decoded take ends, in seconds (the decoder's
// own delay moves it a little past where it was heard).
double SoundEnd(const decodedSound& sound) {
    std::size_t last = 0;
    for (std::size_t i = 0; i < sound.samples.size(); ++i)
        if (std::abs(sound.samples[i]) > 300) last = i;
    return double(last / std::size_t(sound.channels)) / double(sound.sampleRate);
}
}  // namespace

class takeCleaningTest : public simRecordingFixture {
protected:
    // A voice on the left from 3 s, another on the right from 4.5 s, a fan
    // under both throughout, as a 16-bit stereo WAV file in the folder.
    std::string RoomWav() const {
        const auto frames = static_cast<std::size_t>(seconds * roomSound::rate);
        const std::vector<float> leftFan = roomSound::Fan(1, frames), rightFan = roomSound::Fan(2, frames);
        const std::vector<float> left = roomSound::Voice(5, seconds, 3, seconds);
        const std::vector<float> right = roomSound::Voice(9, seconds, 4.5, seconds);
        const std::string path = folder.Path("room.wav");
        std::ofstream file(path, std::ios::binary);
        const auto put = [&](std::uint32_t value, int bytes) {
            for (int i = 0; i < bytes; ++i) file.put(char((value >> (8 * i)) & 0xFF));
        };
        const auto sample = [](float value) {
            return std::uint16_t(std::int16_t(std::lround(std::clamp(value * 32767.0F, -32768.0F, 32767.0F))));
        };
        const auto bytes = static_cast<std::uint32_t>(frames * 4);
        file.write("RIFF", 4), put(36 + bytes, 4), file.write("WAVEfmt ", 8);
        put(16, 4), put(1, 2), put(2, 2), put(44100, 4), put(176400, 4), put(4, 2), put(16, 2);
        file.write("data", 4), put(bytes, 4);
        for (std::size_t i = 0; i < frames; ++i)
            put(sample(left[i] + leftFan[i]), 2), put(sample(right[i] + rightFan[i]), 2);
        return path;
    }

    void SetUp() override {
        simRecordingFixture::SetUp();
        waveIn.SetSource(simSource::Wav(RoomWav()));
        control->SetClock([this] { return clockNow; });
    }

    decodedSound Record(const std::string& name, bool noiseReduction) {
        recordingRequest request = Request(name);
        request.cleaning = {.echoCancel = true, .noiseReduction = noiseReduction};
        waveIn.SetSource(simSource::Wav(folder.Path("room.wav")));
        control->Start(request);
        EXPECT_FALSE(control->TakeFault());
        Hear(seconds);
        clockNow += std::chrono::milliseconds(std::lround(seconds * 1000));
        control->Stop();
        EXPECT_FALSE(control->TakeFault());
        const auto ended = control->TakeProgress();
        EXPECT_TRUE(ended && ended->noiseReduced == noiseReduction) << "the health says what was done";
        EXPECT_TRUE(ended && !ended->echoCancelled) << "a microphone alone has no echo to cancel";
        return decodedSound::FromFile(Take(name));
    }

    std::chrono::steady_clock::time_point clockNow{};
};

TEST_F(takeCleaningTest, TheFanGoesDownTheWordsStayAndTheTakeKeepsItsLength) {
    const decodedSound plain = Record("plain.mp3", false);
    const decodedSound reduced = Record("reduced.mp3", true);
    ASSERT_TRUE(plain.ok) << plain.error;
    ASSERT_TRUE(reduced.ok) << reduced.error;
    EXPECT_EQ(reduced.Frames(), plain.Frames());
    EXPECT_NEAR(plain.Seconds(), seconds, 0.1) << "the fixture's take";
    EXPECT_NEAR(Level(plain, 0, 1, 3), -35, 1.5) << "the fixture's fan";
    for (const int channel : {0, 1})
        EXPECT_LE(Level(reduced, channel, 2, 3), Level(plain, channel, 2, 3) - 12) << "channel " << channel;
    EXPECT_LE(Level(reduced, 1, 3.2, 4.4), Level(plain, 1, 3.2, 4.4) - 12) << "the right stays apart from the left";
    EXPECT_NEAR(Level(reduced, 0, 3.5, 6), Level(plain, 0, 3.5, 6), 2.0);
    EXPECT_NEAR(Level(reduced, 1, 4.7, 6), Level(plain, 1, 4.7, 6), 2.0);
    // What the cleaning held at the stop is the take's end, not silence.
    const double end = SoundEnd(plain);
    EXPECT_NEAR(Level(reduced, 0, end - 0.015, end), Level(plain, 0, end - 0.015, end), 3.0);
}
