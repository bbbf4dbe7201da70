// The program devices against the private server: programs are paplay
// players named by their client names, playing tones into the test sink.
// libmpg123 judges the takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "capture/waveInDeviceList.h"
#include "encoding/mp3Writer.h"
#include "mixer/mixerDevice.h"
#include "monitor/levelMeter.h"
#include "platform/process.h"
#include "pulseServerFixture.h"
#include "pulseTestServer.h"
#include "tests/support/decodedSound.h"
#include "tests/support/mp3valReport.h"
#include "tests/support/soundAnalysis.h"
#include "tests/support/temporaryFolder.h"

namespace {

constexpr const char* programA = "Sonavel Tone A";
constexpr const char* programB = "Sonavel Tone B";
constexpr const char* otherSink = "sonavel_program_other";

using steadyClock = std::chrono::steady_clock;

double SecondsBetween(steadyClock::time_point from, steadyClock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// A stretch of the take, from and to in seconds.
std::vector<std::int16_t> Stretch(const decodedSound& sound, double from, double to) {
    const auto first = static_cast<std::size_t>(std::max(0.0, from) * sound.sampleRate);
    const auto last = std::min(sound.Frames(), static_cast<std::size_t>(to * sound.sampleRate));
    if (first >= last) return {};
    return {sound.samples.begin() + static_cast<std::ptrdiff_t>(first * sound.channels),
            sound.samples.begin() + static_cast<std::ptrdiff_t>(last * sound.channels)};
}

double ToneLevel(const std::vector<std::int16_t>& samples, double frequency) {
    return soundAnalysis::ToneLevel(samples, 2, 0, 44100, frequency);
}

// When a tone of that frequency is first heard in the take, from start on,
// in steps of 10 ms: the first 50 ms window in which it is loud.
std::optional<double> Onset(const decodedSound& sound, double frequency, double start) {
    for (double at = start; at + 0.05 < sound.Seconds(); at += 0.01)
        if (ToneLevel(Stretch(sound, at, at + 0.05), frequency) > 0.1) return at;
    return std::nullopt;
}

// The index of the one stream playing now.
std::string OnlyStream() {
    std::istringstream lines(pulseTestServer::Pactl({"list", "short", "sink-inputs"}));
    std::string line;
    std::getline(lines, line);
    return line.substr(0, line.find('\t'));
}

// The loudest each bar of the meter read over span, as a fraction of full
// scale.
std::array<double, 2> LoudestOver(levelMeter& meter, std::chrono::milliseconds span) {
    std::array<double, 2> loudest{};
    for (const auto end = steadyClock::now() + span; steadyClock::now() < end;) {
        Sleep(40);
        const peakLevels levels = meter.Read();
        for (std::size_t bar = 0; bar < std::min<std::size_t>(2, levels.Channels()); ++bar)
            loudest[bar] = std::max(loudest[bar], levels.Linear(bar));
    }
    return loudest;
}

class pulseProgramTest : public pulseServerFixture {
protected:
    void TearDown() override {
        devices.ReleaseAll();
        pulseServerFixture::TearDown();
    }

    // Records the program's device for seconds (after during returns, when
    // given); started: when the take began.
    void Record(const char* program, double seconds, const std::function<void()>& during = {}) {
        const std::u16string name(program, program + std::char_traits<char>::length(program));
        DeviceNamed(name);
        waveInDevice* device = devices.FindDevice(name.c_str());
        ASSERT_NE(device, nullptr);
        auto writer = std::make_unique<mp3Writer>(128, path.c_str(), 44100);
        device->Start(writer.get());
        started = steadyClock::now();
        if (during) during();
        Sleep(static_cast<DWORD>(seconds * 1000));
        device->Stop();
        stopped = steadyClock::now();
        writer.reset();
    }

    decodedSound Take() {
        const auto report = mp3valReport::Check(path);
        EXPECT_TRUE(report.Clean()) << report.output;
        decodedSound sound = decodedSound::FromFile(path);
        EXPECT_TRUE(sound.ok) << sound.error;
        EXPECT_EQ(sound.channels, 2);
        return sound;
    }

    waveInDeviceList devices;
    temporaryFolder folder;
    std::string path = folder.Path("program.mp3");
    steadyClock::time_point started;
    steadyClock::time_point stopped;
};

}  // namespace

TEST_F(pulseProgramTest, EachPlayingProgramIsListedAfterTheCallDeviceWithOneLineOfItsName) {
    const auto a = tonePlayer::Program(programA, pulseTestServer::sinkName, 700, 30);
    const auto b = tonePlayer::Program(programB, pulseTestServer::sinkName, 1300, 30);
    const auto names = DeviceNames();
    const auto call = std::find(names.begin(), names.end(), u"Microphone and speakers");
    ASSERT_NE(call, names.end());
    EXPECT_NE(std::find(call, names.end(), u"Sonavel Tone A"), names.end());
    EXPECT_NE(std::find(call, names.end(), u"Sonavel Tone B"), names.end());

    mixerDevice mixer(DeviceNamed(u"Sonavel Tone A"));
    mixer.Open();
    ASSERT_NE(mixer.FindLine(reinterpret_cast<const WCHAR*>(u"Sonavel Tone A")), nullptr);
    mixer.Close();
}

// Two programs play into one sink: each one's take holds its own tone, the
// other's at least 40 dB below it.
TEST_F(pulseProgramTest, TheTakeOfOneProgramHoldsItsToneAndNotTheOthers) {
    const auto a = tonePlayer::Program(programA, pulseTestServer::sinkName, 700, 30);
    const auto b = tonePlayer::Program(programB, pulseTestServer::sinkName, 1300, 30);
    struct takeCase {
        const char* program;
        double own, other;
    };
    for (const takeCase& which : {takeCase{programA, 700, 1300}, takeCase{programB, 1300, 700}}) {
        SCOPED_TRACE(which.program);
        Record(which.program, 4);
        const decodedSound sound = Take();
        ASSERT_GT(sound.Seconds(), 3.5);
        const auto heard = Stretch(sound, 0.5, sound.Seconds() - 0.5);
        const double own = ToneLevel(heard, which.own);
        const double other = ToneLevel(heard, which.other);
        EXPECT_GT(own, 0.3);
        const double apartDb = 20 * std::log10(own / std::max(other, 1e-9));
        EXPECT_GE(apartDb, 40.0) << "own " << own << ", other " << other;
        std::printf("%s: own tone %.3f, the other's %.6f: %.1f dB apart\n", which.program, own,
                    other, apartDb);
    }
}

// A browser opens a stream per sound: one the program starts mid-take is
// in the take beside the first.
TEST_F(pulseProgramTest, ASecondStreamOfTheProgramStartedMidTakeIsInTheTake) {
    const auto first = tonePlayer::Program(programA, pulseTestServer::sinkName, 700, 30);
    std::unique_ptr<tonePlayer> second;
    Record(programA, 3, [&] {
        Sleep(1000);
        second = tonePlayer::Program(programA, pulseTestServer::sinkName, 1000, 30);
    });
    const decodedSound sound = Take();
    const double begun = SecondsBetween(started, second->PlayingSince());
    EXPECT_LT(ToneLevel(Stretch(sound, 0, begun - 0.2), 1000), 0.01);
    const auto late = Stretch(sound, sound.Seconds() - 2, sound.Seconds() - 0.4);
    EXPECT_GT(ToneLevel(late, 1000), 0.3);
    EXPECT_GT(ToneLevel(late, 700), 0.3);
    const auto onset = Onset(sound, 1000, 0);
    ASSERT_TRUE(onset);
    std::printf("the second stream listed at %.3f s, first heard in the take at %.3f s: %.3f s lost\n",
                begun, *onset, *onset - begun);
}

// The program plays, quits, and plays again five seconds later: the take
// goes on through it, silent where nothing played.
TEST_F(pulseProgramTest, TheProgramStoppingAndStartingAgainLeavesSilenceInItsPlace) {
    const auto keeper = tonePlayer::Program(programB, pulseTestServer::sinkName, 1300, 60);
    const auto before = tonePlayer::Program(programA, pulseTestServer::sinkName, 700, 5);
    std::unique_ptr<tonePlayer> after;
    steadyClock::time_point ended;
    Record(programA, 2, [&] {
        before->WaitUntilPlayed();
        ended = steadyClock::now();
        Sleep(5000);
        after = tonePlayer::Program(programA, pulseTestServer::sinkName, 700, 30);
    });
    const decodedSound sound = Take();
    const double end = SecondsBetween(started, ended);
    const double again = SecondsBetween(started, after->PlayingSince());
    const double run = SecondsBetween(started, stopped);
    EXPECT_NEAR(sound.Seconds(), run, 0.5) << "the take went on while nothing played";
    ASSERT_GT(end, 1.5);
    EXPECT_GT(ToneLevel(Stretch(sound, 0.3, end - 0.3), 700), 0.3);
    const auto pause = Stretch(sound, end + 0.3, again - 0.3);
    ASSERT_GT(pause.size(), 2u * 44100 * 4);
    EXPECT_LT(soundAnalysis::RmsLevel(pause), 0.001) << "silence between the sounds";
    EXPECT_GT(ToneLevel(Stretch(sound, again + 0.5, sound.Seconds() - 0.5), 700), 0.3);
    EXPECT_LT(ToneLevel(Stretch(sound, 0, sound.Seconds()), 1300), 0.003);
    const auto onset = Onset(sound, 700, end + 0.3);
    ASSERT_TRUE(onset);
    std::printf("played again at %.3f s (listed), heard again in the take at %.3f s\n", again,
                *onset);
}

// A player that leaves its latency to the server is rendered seconds ahead
// in bursts, each handed on at once: from its first sound in the take on,
// every tenth of a second holds its tone at the level it plays (half of full
// scale), within 1 dB, with no hole and nothing doubled.
TEST_F(pulseProgramTest, APlayerRenderedAheadInBurstsIsInTheTakeWholeAtItsLevel) {
    const auto a = tonePlayer::Program(programA, pulseTestServer::sinkName, 700, 30, 0,
                                       tonePlayer::latency::serversDefault);
    Record(programA, 6);
    const decodedSound sound = Take();
    // What the sink rendered before the take's stream was there is not
    // handed on again; its next burst, at most two seconds on, is.
    const auto onset = Onset(sound, 700, 0);
    ASSERT_TRUE(onset);
    EXPECT_LT(*onset, 2.5);
    double worst = 0;
    for (double at = *onset + 0.1; at + 0.1 < sound.Seconds() - 0.5; at += 0.1) {
        const double apart = 20 * std::log10(ToneLevel(Stretch(sound, at, at + 0.1), 700) / 0.5);
        EXPECT_NEAR(apart, 0, 1) << "at " << at << " s";
        worst = std::max(worst, std::abs(apart));
    }
    std::printf("first heard at %.2f s; the tone's level at most %.2f dB off\n", *onset, worst);
}

// The user moves the program to other speakers: the take follows it there.
TEST_F(pulseProgramTest, ItsStreamMovedToAnotherSinkMidTakeIsFollowed) {
    loadedModule other({"module-null-sink", std::string("sink_name=") + otherSink});
    const auto a = tonePlayer::Program(programA, pulseTestServer::sinkName, 700, 30);
    const std::string stream = OnlyStream();
    steadyClock::time_point moved;
    Record(programA, 3, [&] {
        Sleep(2000);
        pulseTestServer::Pactl({"move-sink-input", stream, otherSink});
        moved = steadyClock::now();
    });
    const decodedSound sound = Take();
    const double at = SecondsBetween(started, moved);
    EXPECT_GT(ToneLevel(Stretch(sound, 0.3, at - 0.3), 700), 0.3);
    EXPECT_GT(ToneLevel(Stretch(sound, at + 1, sound.Seconds() - 0.4), 700), 0.3);
    // What the move cost: the 10 ms steps around it in which the tone was not heard.
    double silent = 0;
    for (double from = at - 0.5; from < at + 1; from += 0.01)
        if (soundAnalysis::RmsLevel(Stretch(sound, from, from + 0.01)) < 0.05) silent += 0.01;
    std::printf("moved at %.3f s: %.2f s of the tone missing around the move\n", at, silent);
}

// Before a take the meter hears the program alone: another playing into the
// same sink does not move it.
TEST_F(pulseProgramTest, TheMeterOfAProgramHearsThatProgramAlone) {
    const auto a = tonePlayer::Program(programA, pulseTestServer::sinkName, 700, 30);
    const auto b = tonePlayer::Program(programB, pulseTestServer::sinkName, 0, 30);
    levelMeter loud(DeviceNamed(u"Sonavel Tone A"));
    levelMeter quiet(DeviceNamed(u"Sonavel Tone B"));
    ASSERT_EQ(loud.Open(), levelMeter::status::running);
    ASSERT_EQ(quiet.Open(), levelMeter::status::running);
    loud.Read();
    quiet.Read();
    const auto heard = LoudestOver(loud, std::chrono::milliseconds(1500));
    const auto unheard = LoudestOver(quiet, std::chrono::milliseconds(500));
    for (std::size_t bar = 0; bar < 2; ++bar) {
        EXPECT_NEAR(heard[bar], 0.5, 0.06) << "bar " << bar;
        EXPECT_LT(unheard[bar], 0.01) << "bar " << bar;
    }
}

// The dialog enumerates afresh when the count moves: a program that starts
// to play must move it, or its device would not be listed until something
// else changed.
TEST_F(pulseProgramTest, AProgramStartingToPlayMovesTheDeviceChangeCount) {
    waveInGetNumDevs();
    const DWORD before = waveInGetDeviceChangeCount();
    const auto a = tonePlayer::Program(programA, pulseTestServer::sinkName, 700, 30);
    waveInGetNumDevs();
    EXPECT_NE(waveInGetDeviceChangeCount(), before);
}

// A program that stops playing leaves the list as the dialog keeps it
// (enumerating afresh whenever the change count moves) at once: the
// server's news of its last stream ending is the last the list hears of
// it. Up to 5 s are waited for that.
TEST_F(pulseProgramTest, AProgramThatStopsPlayingLeavesTheListAtTheNextChange) {
    const auto listed = [] {
        const auto names = DeviceNames();
        return std::find(names.begin(), names.end(), u"Sonavel Tone A") != names.end();
    };
    const auto a = tonePlayer::Program(programA, pulseTestServer::sinkName, 700, 4);
    ASSERT_TRUE(listed());
    DWORD known = waveInGetDeviceChangeCount();
    a->WaitUntilPlayed();
    const auto ended = steadyClock::now();
    bool stillListed = true;
    while (stillListed && SecondsBetween(ended, steadyClock::now()) < 5) {
        Sleep(20);
        const DWORD changes = waveInGetDeviceChangeCount();
        if (changes == known) continue;
        known = changes;
        stillListed = listed();
    }
    EXPECT_FALSE(stillListed) << "still listed 5 s after the program stopped";
    std::printf("the program left the list %.3f s after it stopped\n",
                SecondsBetween(ended, steadyClock::now()));
}
