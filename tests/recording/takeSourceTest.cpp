// A take outlives its source: the source removed and added again mid-take,
// the server gone and back, each gap kept as silence of its length in one
// file whose time line is the take's. The take's clock moves with what the
// microphone hears (the manual sim clock), and the control is checked a
// second at a time, as the dialog checks it. Files are judged by libmpg123
// and mp3val.
#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <span>
#include <vector>

#include "simRecordingFixture.h"
#include "tests/support/mp3valReport.h"
#include "tests/support/soundAnalysis.h"

namespace {
using std::chrono::milliseconds;

constexpr double frameSlack = 0.1;
const recordingControl::takeFault deviceStopped{engineFault::deviceStopped, "The device stopped delivering sound."};
// How far each edge of sound may stand from where it was heard.
constexpr double edgeSlack = 0.05;

struct stretch {
    double from;
    double to;
};

// The stretches of the file that hold sound, by windows of 10 ms.
std::vector<stretch> SoundStretches(const decodedSound& sound) {
    const std::size_t window = std::size_t(sound.sampleRate / 100) * std::size_t(sound.channels);
    std::vector<stretch> found;
    bool inSound = false;
    for (std::size_t at = 0; at + window <= sound.samples.size(); at += window) {
        const double level = soundAnalysis::RmsLevel(std::span(sound.samples).subspan(at, window));
        const double time = double(at / std::size_t(sound.channels)) / double(sound.sampleRate);
        if (level > 0.05 && !inSound)
            found.push_back({time, time});
        if (level > 0.05)
            found.back().to = time + 0.01;
        inSound = level > 0.05;
    }
    return found;
}

// What the file should hold: sound or silence, for so long.
struct part {
    bool sound;
    double seconds;
};
}  // namespace

class takeSourceTest : public simRecordingFixture {
protected:
    // A 440 Hz sine at 1.5 times full scale, clipped, seconds long, as a
    // 16-bit stereo WAV file in the take's folder.
    std::string ClippedSineWav(int seconds) const {
        const std::string path = folder.Path("clipped.wav");
        std::ofstream file(path, std::ios::binary);
        const auto put = [&](std::uint32_t value, int bytes) {
            for (int i = 0; i < bytes; ++i)
                file.put(char((value >> (8 * i)) & 0xFF));
        };
        const std::uint32_t frames = 44100u * std::uint32_t(seconds);
        file.write("RIFF", 4);
        put(36 + frames * 4, 4);
        file.write("WAVEfmt ", 8);
        put(16, 4), put(1, 2), put(2, 2), put(44100, 4), put(176400, 4), put(4, 2), put(16, 2);
        file.write("data", 4);
        put(frames * 4, 4);
        for (std::uint32_t frame = 0; frame < frames; ++frame) {
            const double value = 1.5 * 32767 * std::sin(2 * M_PI * 440 * frame / 44100.0);
            const auto sample = static_cast<std::int16_t>(std::lround(std::clamp(value, -32768.0, 32767.0)));
            put(std::uint16_t(sample), 2), put(std::uint16_t(sample), 2);
        }
        return path;
    }

    void SetUp() override {
        simRecordingFixture::SetUp();
        waveIn.SetSource(simSource::Tone(440, 0.5));
        control->SetClock([this] { return clockNow; });
    }

    void Start() {
        control->Start(Request());
        ASSERT_FALSE(control->TakeFault());
    }
    // The microphone hears so long, and the take's clock moves with it.
    void HearFor(double seconds) {
        Hear(seconds);
        clockNow += milliseconds(std::lround(seconds * 1000));
        control->CheckTake();
    }
    // Once the source has gone the control notices it at its next check; it
    // then waits, a check a second, as the seconds go by.
    void AwayFor(int seconds) {
        ASSERT_TRUE(WaitUntil([&] {
            control->CheckTake();
            return control->TakeProgress()->inputLostAt.has_value();
        }));
        for (int second = 0; second < seconds; ++second) {
            clockNow += std::chrono::seconds(1);
            control->CheckTake();
            ASSERT_TRUE(control->TakeProgress()->inputLostAt) << "still waiting";
        }
    }
    // Two seconds heard, then a buffer that is not taken back: of the four
    // seconds after, two fill the one buffer left and two find none and are
    // lost on the way; the take's clock has moved six seconds at the check.
    void LoseTwoSecondsOnTheWay() {
        HearFor(2);
        waveIn.FailCall(simWaveInCall::AddBuffer);
        waveIn.Advance(88200);
        ASSERT_TRUE(WaitUntil([&] { return waveIn.QueuedBuffers() == 1; }));
        waveIn.Advance(4 * 44100);
        clockNow += std::chrono::seconds(6);
        control->CheckTake();
    }
    // The source is back; the next check takes it up.
    void BackAgain() {
        control->CheckTake();
        ASSERT_FALSE(control->TakeProgress()->inputLostAt) << "recording again";
        ASSERT_FALSE(control->TakeFault());
    }
    void ExpectFileHolds(const std::vector<part>& parts) {
        const decodedSound sound = decodedSound::FromFile(Take());
        ASSERT_TRUE(sound.ok) << sound.error;
        double total = 0;
        std::vector<stretch> expected;
        for (const part& piece : parts) {
            if (piece.sound)
                expected.push_back({total, total + piece.seconds});
            total += piece.seconds;
        }
        EXPECT_NEAR(sound.Seconds(), total, frameSlack) << "the file's time line is the take's";
        const std::vector<stretch> found = SoundStretches(sound);
        ASSERT_EQ(found.size(), expected.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_NEAR(found[i].from, expected[i].from, edgeSlack) << "sound " << i << " begins";
            EXPECT_NEAR(found[i].to, expected[i].to, edgeSlack) << "sound " << i << " ends";
            std::cout << "[ figure ] sound " << i << ": " << found[i].from << " to " << found[i].to
                      << " s, heard " << expected[i].from << " to " << expected[i].to << " s\n";
        }
        const mp3valReport report = mp3valReport::Check(Take());
        EXPECT_TRUE(report.Clean()) << report.output;
    }

    std::chrono::steady_clock::time_point clockNow{std::chrono::hours(1)};
};

TEST_F(takeSourceTest, ASourceRemovedAndAddedAgainSeveralTimesLeavesOneFileOnTheTakesTimeLine) {
    Start();
    std::vector<part> parts;
    const int gaps[] = {4, 1, 7};
    for (const int gap : gaps) {
        HearFor(3);
        waveIn.RemoveDevice(0);
        AwayFor(gap);
        waveIn.AddDevice(u"Desk Mic");
        BackAgain();
        EXPECT_EQ(control->TakeProgress()->inputBackAfter, milliseconds(gap * 1000));
        parts.push_back({true, 3});
        parts.push_back({false, double(gap)});
    }
    HearFor(2);
    parts.push_back({true, 2});
    control->Stop();

    EXPECT_FALSE(control->TakeFault());
    EXPECT_EQ(control->TakeProgress()->elapsed, std::chrono::seconds(9 + 4 + 1 + 7 + 2));
    EXPECT_EQ(control->TakeProgress()->gaps, 3);
    EXPECT_EQ(control->TakeProgress()->gapTime, std::chrono::seconds(12));
    EXPECT_EQ(waveIn.OpenHandles(), 0u);
    EXPECT_TRUE(process.ThreadsEnd());
    ExpectFileHolds(parts);
}

TEST_F(takeSourceTest, TheServerGoneAndBackLeavesTheGapAsSilence) {
    Start();
    HearFor(5);
    waveIn.EndServer();
    AwayFor(3);
    waveIn.SetServerAnswering(true);
    BackAgain();
    HearFor(4);
    control->Stop();

    EXPECT_FALSE(control->TakeFault());
    EXPECT_EQ(control->TakeProgress()->gaps, 1);
    ExpectFileHolds({{true, 5}, {false, 3}, {true, 4}});
}

// A pause's stretch is no part of the file: an absence that lies in one
// leaves no silence behind, and the take says where the absence lay.
TEST_F(takeSourceTest, AnAbsenceInAPauseIsLeftOutAndToldSo) {
    Start();
    HearFor(3);
    control->PauseTake();
    HearFor(1);
    waveIn.RemoveDevice(0);
    AwayFor(3);
    waveIn.AddDevice(u"Desk Mic");
    BackAgain();
    EXPECT_TRUE(control->TakeProgress()->absencePaused);
    EXPECT_FALSE(control->TakeProgress()->absenceRecorded) << "all of it in the pause";
    HearFor(1);
    control->ResumeTake();
    HearFor(2);
    control->Stop();

    ExpectFileHolds({{true, 5}});
}

TEST_F(takeSourceTest, AnAbsencePartlyInAPauseKeepsTheRecordedPartAsSilence) {
    Start();
    HearFor(3);
    waveIn.RemoveDevice(0);
    AwayFor(2);
    control->PauseTake();
    clockNow += std::chrono::seconds(2);
    control->CheckTake();
    waveIn.AddDevice(u"Desk Mic");
    BackAgain();
    EXPECT_TRUE(control->TakeProgress()->absencePaused);
    EXPECT_TRUE(control->TakeProgress()->absenceRecorded);
    control->ResumeTake();
    HearFor(2);
    control->Stop();

    ExpectFileHolds({{true, 3}, {false, 2}, {true, 2}});
}

TEST_F(takeSourceTest, AStopWhileTheSourceIsAwayEndsAWholeFileWithTheSilenceUpToIt) {
    Start();
    HearFor(3);
    waveIn.RemoveDevice(0);
    AwayFor(5);
    clockNow += milliseconds(500);  // the click comes between two checks
    control->Stop();

    EXPECT_FALSE(control->TakeFault()) << "a take that waited is no failure";
    EXPECT_EQ(control->TakeProgress()->gaps, 1);
    EXPECT_EQ(control->TakeProgress()->gapTime, milliseconds(5500));
    EXPECT_EQ(waveIn.OpenHandles(), 0u);
    ExpectFileHolds({{true, 3}, {false, 5.5}});
}

// The check that notices the loss may come most of a second later; the
// take's time it tells is where the sound ended.
TEST_F(takeSourceTest, TheLossIsToldAtTheTimeTheSoundEndedNotWhenItWasNoticed) {
    Start();
    HearFor(3);
    waveIn.RemoveDevice(0);
    clockNow += milliseconds(800);
    ASSERT_NO_FATAL_FAILURE(AwayFor(0));
    EXPECT_EQ(control->TakeProgress()->inputLostAt, std::chrono::seconds(3));
    control->Stop();
}

TEST_F(takeSourceTest, AnotherDeviceThatComesIsNotTakenForTheSource) {
    Start();
    HearFor(2);
    waveIn.RemoveDevice(0);
    AwayFor(2);
    waveIn.AddDevice(u"Other Mic");
    control->CheckTake();
    EXPECT_TRUE(control->TakeProgress()->inputLostAt) << "still waiting for Desk Mic";
    EXPECT_EQ(waveIn.OpenHandles(), 0u);
    control->Stop();
}

TEST_F(takeSourceTest, ASourceAwayPastTheLimitEndsTheTakeAndSaysSo) {
    control->SetGapLimit(std::chrono::seconds(10));
    Start();
    HearFor(2);
    waveIn.RemoveDevice(0);
    AwayFor(10);
    EXPECT_FALSE(control->TakeFault());
    clockNow += std::chrono::seconds(1);
    control->CheckTake();
    EXPECT_EQ(control->TakeFault(), deviceStopped);
    control->Stop();

    EXPECT_EQ(control->TakeFault(), deviceStopped);
    EXPECT_NEAR(DecodedSeconds(Take()), 13.0, frameSlack) << "silence up to the stop";
    const mp3valReport report = mp3valReport::Check(Take());
    EXPECT_TRUE(report.Clean()) << report.output;
}

// Sound the capture lost on the way (no buffer was there to take it) is a
// gap of the take's too, counted once for the stretch in which it grew.
TEST_F(takeSourceTest, SoundLostOnTheWayCountsAsAGap) {
    Start();
    ASSERT_NO_FATAL_FAILURE(LoseTwoSecondsOnTheWay());
    control->CheckTake();
    control->Stop();

    EXPECT_FALSE(control->TakeFault());
    EXPECT_EQ(control->TakeProgress()->lost, milliseconds(2000));
    EXPECT_EQ(control->TakeProgress()->gaps, 1);
    EXPECT_EQ(control->TakeProgress()->gapTime, milliseconds(2000));
}

// What was lost keeps its time: it is silence in the file, and the sound
// after it lands where it was heard, so the file lasts as the take did.
TEST_F(takeSourceTest, SoundLostOnTheWayIsKeptAsSilenceOfItsLength) {
    Start();
    ASSERT_NO_FATAL_FAILURE(LoseTwoSecondsOnTheWay());
    ASSERT_TRUE(WaitUntil([&] { return waveIn.QueuedBuffers() >= 1; }));
    waveIn.Advance(88200);  // two seconds more, heard after the loss
    clockNow += std::chrono::seconds(2);
    control->CheckTake();
    control->Stop();

    EXPECT_EQ(control->TakeProgress()->lost, milliseconds(2000));
    const decodedSound sound = decodedSound::FromFile(Take());
    ASSERT_TRUE(sound.ok);
    EXPECT_NEAR(sound.Seconds(), 10.0, frameSlack) << "as long as the take";
    const std::vector<stretch> heard = SoundStretches(sound);
    ASSERT_FALSE(heard.empty());
    EXPECT_NEAR(heard.back().to, 10.0, frameSlack) << "the last sound where it was heard";
    double silent = 10.0;
    for (const stretch& part : heard)
        silent -= part.to - part.from;
    EXPECT_NEAR(silent, 2.0, frameSlack) << "the lost two seconds, as silence";
    const mp3valReport report = mp3valReport::Check(Take());
    EXPECT_TRUE(report.Clean()) << report.output;
}

TEST_F(takeSourceTest, ACleanTakeHasNoGapsAndALoudOneCountsItsClipping) {
    Start();
    HearFor(2);
    control->Stop();
    EXPECT_EQ(control->TakeProgress()->gaps, 0);
    EXPECT_EQ(control->TakeProgress()->clipped, milliseconds(0));
    EXPECT_TRUE(control->TakeProgress()->ended);

    waveIn.SetSource(simSource::Tone(441, 1.0));  // a full-scale sine only touches it
    Start();
    HearFor(2);
    control->Stop();
    EXPECT_EQ(control->TakeProgress()->clipped, milliseconds(0));

    // A sine half as loud again as the input takes: flat tops over 53.5 %
    // of the time (where |sin| > 2/3), less the first frame of each.
    waveIn.SetSource(simSource::Wav(ClippedSineWav(2)));
    Start();
    HearFor(2);
    control->Stop();
    EXPECT_EQ(control->TakeProgress()->gaps, 0);
    EXPECT_NEAR(double(control->TakeProgress()->clipped.count()), 1050.0, 50.0);
}
