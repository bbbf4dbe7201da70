// The call device against the private server: its microphone is a source
// of the server's own making (a null sink's monitor remapped into a source,
// made the default) and its speakers the test sink, the default sink.
// libmpg123 judges the takes.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <set>
#include <span>
#include <sstream>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "capture/waveInDeviceList.h"
#include "encoding/mp3Writer.h"
#include "mixer/mixerDevice.h"
#include "platform/process.h"
#include "pulseServerFixture.h"
#include "pulseTestServer.h"
#include "tests/support/decodedSound.h"
#include "tests/support/mp3valReport.h"
#include "tests/support/soundAnalysis.h"
#include "tests/support/temporaryFolder.h"

namespace {

constexpr const char* micSink = "sonavel_call_mic_sink";
constexpr const char* micSource = "sonavel_call_mic";

// The strength of a tone near frequency in one channel, as a fraction of
// full scale: the loop that keeps the sides together moves the speakers'
// pitch by a few parts in ten thousand while it settles.
double ToneLevel(const decodedSound& sound, int channel, double frequency) {
    return soundAnalysis::ToneLevel(sound.samples, sound.channels, channel, sound.sampleRate, frequency);
}

// The first frame of a channel louder than a tenth of full scale.
std::optional<std::size_t> Onset(const decodedSound& sound, int channel) {
    for (std::size_t frame = 0; frame < sound.Frames(); ++frame)
        if (std::abs(sound.samples[frame * sound.channels + channel]) > 3276) return frame;
    return std::nullopt;
}

// The first frame of every click (10 ms) in a channel: a frame louder than
// a tenth of full scale, half a second or more after the last click's. One
// that the take's start cuts is none.
std::vector<std::size_t> Clicks(const decodedSound& sound, int channel) {
    std::vector<std::size_t> clicks;
    const auto rate = static_cast<std::size_t>(sound.sampleRate);
    for (std::size_t frame = rate / 100; frame < sound.Frames(); ++frame) {
        if (std::abs(sound.samples[frame * sound.channels + channel]) <= 3276) continue;
        clicks.push_back(frame);
        frame += rate / 2;
    }
    return clicks;
}

// Waits (up to 3 s: the capture asks for the defaults once a second) until
// a stream records from the source of that name.
bool RecordedFrom(const std::string& source) {
    const std::string index = std::to_string(pulseTestServer::SourceIndex(source));
    for (int attempt = 0; attempt < 60; ++attempt) {
        std::istringstream lines(pulseTestServer::Pactl({"list", "short", "source-outputs"}));
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            std::string output, from;
            if (fields >> output >> from && from == index) return true;
        }
        Sleep(50);
    }
    return false;
}

// A stream of one frame a fragment on a source, as the dialog's idle meter
// keeps on each side of the call before a take: the server runs the source
// at its lowest latency while it is open. It closes when this ends.
class lowLatencyStream {
public:
    explicit lowLatencyStream(const std::string& source) {
        const std::string device = "--device=" + source;
        const char* arguments[] = {"parec", device.c_str(), "--latency=4", "--format=s16le",
                                   "--rate=44100", "--channels=2", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid_, "parec", &actions, nullptr, const_cast<char**>(arguments), environ) != 0)
            pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~lowLatencyStream() { Close(); }
    lowLatencyStream(const lowLatencyStream&) = delete;
    lowLatencyStream& operator=(const lowLatencyStream&) = delete;
    bool Running() const { return pid_ > 0; }
    void Close() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
};

class pulseCallTest : public pulseServerFixture {
protected:
    void SetUp() override {
        pulseServerFixture::SetUp();
        pulseTestServer::Pactl({"set-default-sink", pulseTestServer::sinkName});
    }
    void TearDown() override {
        devices.ReleaseAll();
        pulseTestServer::Pactl({"set-default-source", pulseTestServer::micName});
        pulseTestServer::Pactl({"set-default-sink", pulseTestServer::sinkName});
        pulseServerFixture::TearDown();
    }

    // A microphone that hears what is played into master's sink, made the
    // server's default source.
    std::unique_ptr<loadedModule> Microphone(const std::string& masterMonitor) {
        auto remap = Remap(masterMonitor);
        pulseTestServer::Pactl({"set-default-source", micSource});
        return remap;
    }
    static std::unique_ptr<loadedModule> Remap(const std::string& masterMonitor) {
        return std::make_unique<loadedModule>(std::vector<std::string>{
            "module-remap-source", "master=" + masterMonitor, std::string("source_name=") + micSource,
            "channels=2", "channel_map=front-left,front-right"});
    }

    // Records the call device on line for seconds (after during returns,
    // when given), the line chosen through its mixer as the engine prepares
    // any device's line. Returns the seconds from the start to the stop.
    double Record(const char16_t* line, double seconds, const std::function<void()>& during = {}) {
        const UINT id = DeviceNamed(u"Microphone and speakers");
        mixerDevice mixer(id);
        mixer.Open();
        mixer.FindLine(reinterpret_cast<const WCHAR*>(line))->Select();
        waveInDevice* device = devices.FindDevice(u"Microphone and speakers");
        auto writer = std::make_unique<mp3Writer>(128, path.c_str(), 44100);
        device->Start(writer.get());
        const auto started = std::chrono::steady_clock::now();
        if (during) during();
        Sleep(static_cast<DWORD>(seconds * 1000));
        const auto stopped = std::chrono::steady_clock::now();
        device->Stop();
        writer.reset();
        mixer.Close();
        return std::chrono::duration<double>(stopped - started).count();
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
    std::string path = folder.Path("call.mp3");
};

TEST_F(pulseCallTest, IsListedLastAfterEverySource) {
    const auto names = DeviceNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), u"Microphone and speakers");
    std::string key;
    ASSERT_EQ(waveInGetDeviceKey(static_cast<UINT>(names.size() - 1), &key), MMSYSERR_NOERROR);
    EXPECT_NE(key, pulseTestServer::micName);
}

TEST_F(pulseCallTest, MixedLineHoldsTheMicrophoneAndTheSpeakersInBothChannels) {
    loadedModule sink({"module-null-sink", std::string("sink_name=") + micSink});
    const auto microphone = Microphone(std::string(micSink) + ".monitor");
    tonePlayer voice(micSink, 500, 30);
    tonePlayer speakers(pulseTestServer::sinkName, 1000, 30);
    Record(u"Microphone and speakers", 4);

    const decodedSound sound = Take();
    ASSERT_GT(sound.Frames(), 3u * 44100);
    for (int channel = 0; channel < 2; ++channel) {
        EXPECT_GT(ToneLevel(sound, channel, 500), 0.2) << "channel " << channel;
        EXPECT_GT(ToneLevel(sound, channel, 1000), 0.2) << "channel " << channel;
    }
}

TEST_F(pulseCallTest, SplitLineHasTheMicrophoneLeftAndTheSpeakersRight) {
    loadedModule sink({"module-null-sink", std::string("sink_name=") + micSink});
    const auto microphone = Microphone(std::string(micSink) + ".monitor");
    tonePlayer voice(micSink, 500, 30);
    tonePlayer speakers(pulseTestServer::sinkName, 1000, 30);
    Record(u"Microphone left, speakers right", 4);

    const decodedSound sound = Take();
    ASSERT_GT(sound.Frames(), 3u * 44100);
    EXPECT_GT(ToneLevel(sound, 0, 500), 0.2);
    EXPECT_LT(ToneLevel(sound, 0, 1000), 0.01);
    EXPECT_GT(ToneLevel(sound, 1, 1000), 0.2);
    EXPECT_LT(ToneLevel(sound, 1, 500), 0.01);
}

// The microphone hears the speakers' own sink: a tone that starts there is
// heard by both sides at one moment, and starts at one place in both
// channels of a split take.
TEST_F(pulseCallTest, SoundHeardByBothSidesAtOnceLandsWithin20msInBothChannels) {
    const auto microphone = Microphone(pulseTestServer::monitorName);
    tonePlayer click(pulseTestServer::sinkName, 1000, 12, 5);
    Record(u"Microphone left, speakers right", 6);

    const decodedSound sound = Take();
    const auto left = Onset(sound, 0);
    const auto right = Onset(sound, 1);
    ASSERT_TRUE(left && right) << "the tone started within the take";
    const double apartMs = (static_cast<double>(*right) - static_cast<double>(*left)) * 1000 / 44100;
    EXPECT_LE(std::abs(apartMs), 20.0) << "right minus left: " << apartMs << " ms";
}

// The speakers change mid-take (a headset plugged in): the speakers' side
// goes on from the new default sink's monitor, in the same take.
TEST_F(pulseCallTest, DefaultSinkChangingMidTakeIsFollowedInTheSameTake) {
    loadedModule sink({"module-null-sink", std::string("sink_name=") + micSink});
    loadedModule headset({"module-null-sink", "sink_name=sonavel_call_headset"});
    const auto microphone = Microphone(std::string(micSink) + ".monitor");
    tonePlayer voice(micSink, 500, 30);
    tonePlayer before(pulseTestServer::sinkName, 1000, 30);
    tonePlayer after("sonavel_call_headset", 1500, 30);
    Record(u"Microphone left, speakers right", 4, [] {
        Sleep(3000);
        pulseTestServer::Pactl({"set-default-sink", "sonavel_call_headset"});
    });

    const decodedSound sound = Take();
    ASSERT_GT(sound.Frames(), 6u * 44100);
    decodedSound first = sound;
    first.samples.resize(2 * 44100 * 2);
    decodedSound last = sound;
    last.samples.erase(last.samples.begin(), last.samples.end() - 2 * 44100 * 2);
    EXPECT_GT(ToneLevel(first, 1, 1000), 0.2);
    EXPECT_LT(ToneLevel(first, 1, 1500), 0.01);
    // (The server may move the first player along to the new default sink
    // too: only the new sink's own tone tells that the side followed.)
    EXPECT_GT(ToneLevel(last, 1, 1500), 0.2);
    EXPECT_GT(ToneLevel(last, 0, 500), 0.2) << "the microphone went on";
}

// The microphone's source goes away mid-take: the server moves the stream
// to its next default, and the take goes on, valid, to the Stop.
TEST_F(pulseCallTest, MicrophoneRemovedMidTakeKeepsTheTakeGoing) {
    loadedModule sink({"module-null-sink", std::string("sink_name=") + micSink});
    auto microphone = Microphone(std::string(micSink) + ".monitor");
    tonePlayer voice(micSink, 500, 30);
    Record(u"Microphone and speakers", 3, [&] {
        Sleep(2000);
        microphone->Unload();
    });

    const decodedSound sound = Take();
    EXPECT_GT(sound.Seconds(), 4.0);
}

// The default source changes mid-take to one that must wake before it
// delivers, as a card the server let sleep does: the microphone's stream
// moves, and delivers nothing for half a second. Both sides hear the test
// sink, where a click plays every second: the clicks stay a second apart in
// both channels across the move, and the take is as long as the time it
// covers.
// The dialog's meter holds both sides at their lowest latency until the
// take starts, then closes: the sources' latency changes under the take's
// first moments, and the blocks of the speakers' side (a sink's monitor)
// arrive on another schedule. Sound heard by both sides at once stays at
// one place in both channels of a split take, and the two stay put: every
// click lies within 20 ms across the channels, and their distance moves by
// no more than 2 ms from the third second on.
TEST_F(pulseCallTest, SidesStayInStepWhenTheMetersCloseAsTheTakeStarts) {
    const auto microphone = Microphone(pulseTestServer::monitorName);
    const auto clicks = tonePlayer::Clicks(pulseTestServer::sinkName, 60);
    Sleep(1000);  // an idle null sink renders ahead until a player paces it
    lowLatencyStream micMeter(micSource), speakersMeter(pulseTestServer::monitorName);
    ASSERT_TRUE(micMeter.Running() && speakersMeter.Running()) << "parec runs";
    Sleep(1500);
    Record(u"Microphone left, speakers right", 14, [&] {
        Sleep(200);
        micMeter.Close();
        speakersMeter.Close();
    });

    const decodedSound sound = Take();
    const auto left = Clicks(sound, 0);
    const auto right = Clicks(sound, 1);
    ASSERT_GE(left.size(), 12u);
    ASSERT_EQ(left.size(), right.size()) << "a click on each side every second";
    double lowest = 1e9, highest = -1e9;
    for (std::size_t i = 0; i < left.size(); ++i) {
        const double apartMs = (static_cast<double>(right[i]) - static_cast<double>(left[i])) * 1000 / 44100;
        EXPECT_LE(std::abs(apartMs), 20.0) << "click " << i << ": right minus left " << apartMs << " ms";
        if (static_cast<double>(left[i]) < 3.0 * 44100) continue;
        lowest = std::min(lowest, apartMs);
        highest = std::max(highest, apartMs);
    }
    EXPECT_LE(highest - lowest, 2.0) << "from " << lowest << " to " << highest << " ms";
}

// Both sides on one clock (the microphone a remap of the speakers' very
// sink): the speakers pass through untouched, so a click heard by both at
// once keeps one place in the take to the frame, from the first to the
// last, however unevenly the sink's monitor delivers (on PulseAudio it runs
// slow against the server for tens of seconds after a stream starts).
TEST_F(pulseCallTest, SidesOnOneClockKeepOnePlaceToTheFrame) {
    const auto microphone = Microphone(pulseTestServer::monitorName);
    const auto clicks = tonePlayer::Clicks(pulseTestServer::sinkName, 60);
    Sleep(1000);  // an idle null sink renders ahead until a player paces it
    Record(u"Microphone left, speakers right", 20);

    const decodedSound sound = Take();
    const auto left = Clicks(sound, 0);
    const auto right = Clicks(sound, 1);
    ASSERT_GE(left.size(), 18u);
    ASSERT_EQ(left.size(), right.size()) << "a click on each side every second";
    long lowest = 1L << 30, highest = -(1L << 30);
    for (std::size_t i = 0; i < left.size(); ++i) {
        const long apart = static_cast<long>(right[i]) - static_cast<long>(left[i]);
        lowest = std::min(lowest, apart);
        highest = std::max(highest, apart);
    }
    EXPECT_LE(highest - lowest, 1) << "right minus left from " << lowest << " to " << highest
                                   << " frames";
}

TEST_F(pulseCallTest, MicrophoneMovedMidTakeKeepsItsSoundWhereItWasHeard) {
    const auto microphone = Microphone(pulseTestServer::monitorName);
    const std::string next = "sonavel_call_mic_next";
    loadedModule other({"module-remap-source",
                        std::string("master=") + pulseTestServer::monitorName,
                        "source_name=" + next, "channels=2", "channel_map=front-left,front-right"});
    pulseTestServer::Pactl({"suspend-source", next, "1"});
    const auto clicks = tonePlayer::Clicks(pulseTestServer::sinkName, 60);
    bool moved = false;
    const double recorded = Record(u"Microphone left, speakers right", 5, [&] {
        Sleep(2500);
        pulseTestServer::Pactl({"set-default-source", next});
        moved = RecordedFrom(next);
        Sleep(500);
        pulseTestServer::Pactl({"suspend-source", next, "0"});
    });
    ASSERT_TRUE(moved) << "the microphone's stream followed the default source";

    const decodedSound sound = Take();
#if !defined(__SANITIZE_THREAD__)
    // (Under ThreadSanitizer Stop reaches the server seconds late.)
    EXPECT_GT(sound.Seconds(), recorded - 0.3) << "recorded " << recorded << " s";
#endif
    const auto left = Clicks(sound, 0);
    ASSERT_GE(left.size(), 6u) << "a click every second of the take";
    // Which second since the first click on the left each click of a
    // channel is heard at; every click lands within 20 ms of its second.
    std::array<std::set<long>, 2> heardAt;
    for (int channel = 0; channel < 2; ++channel) {
        for (const std::size_t click : Clicks(sound, channel)) {
            const double seconds =
                (static_cast<double>(click) - static_cast<double>(left.front())) / 44100;
            const double offMs = (seconds - std::round(seconds)) * 1000;
            EXPECT_LE(std::abs(offMs), 20.0)
                << "channel " << channel << ": the click " << seconds << " s after the first";
            heardAt[channel].insert(std::lround(seconds));
        }
    }
    // The microphone heard nothing while its stream moved: the click of
    // that moment may be missing on the left, and no other. The speakers
    // heard it.
    long last = *heardAt[0].rbegin();
    if (!heardAt[1].empty()) last = std::max(last, *heardAt[1].rbegin());
    int missingLeft = 0;
    for (long second = 0; second <= last; ++second) {
        if (heardAt[0].contains(second)) continue;
        ++missingLeft;
        EXPECT_TRUE(heardAt[1].contains(second)) << "the click " << second << " s after the first";
    }
    EXPECT_LE(missingLeft, 1);
}

// Moves inside a call, made mid-take by a user or by the server: the
// default sink changed (a headset plugged in), the microphone's source gone
// and back (a USB microphone pulled out and plugged in again), the
// speakers' sink gone and back. The microphone hears 500 Hz; the speakers
// 1 kHz, and the other sink 1.5 kHz. Each keeps the take's time line: as
// long as it took, the speakers heard throughout, at their pitch from 2 s
// after the move on, and the microphone heard again as soon as it is back.
// Players that ask for no latency (plain paplay, many music players) get
// the server's two seconds: a null sink renders that far ahead, the
// microphone's remap tells that as its latency for seconds after it is
// back, and PulseAudio hands a stream moved onto such a sink's monitor
// nothing of what it rendered before (up to a second: the microphone's
// return is let that much longer). There the take is judged from the
// move on and without its last second: PulseAudio hands a stream new on
// such a sink's monitor nothing for a second or more, at the take's start
// (which the take does not count) and at its end.
enum class callMove { defaultSink, microphoneAgain, speakersAgain };
struct callMoveCase {
    const char* name;
    callMove move;
    tonePlayer::latency players = tonePlayer::latency::short50ms;
};
void PrintTo(const callMoveCase& c, std::ostream* out) { *out << c.name; }

constexpr const char* speakersSink = "sonavel_call_speakers";
constexpr const char* otherSink = "sonavel_call_headset";

std::vector<std::string> NullSink(const std::string& name) {
    return {"module-null-sink", "sink_name=" + name, "rate=44100", "channels=2"};
}

// The players the server moved off a sink that went, back onto it, as its
// memory of streams takes them back: every one not on the microphone's sink.
void PlayersBackTo(const std::string& sink) {
    std::istringstream sinks(pulseTestServer::Pactl({"list", "short", "sinks"}));
    std::string micIndex;
    for (std::string line; std::getline(sinks, line);) {
        std::istringstream fields(line);
        std::string index, name;
        if (fields >> index >> name && name == micSink) micIndex = index;
    }
    std::istringstream inputs(pulseTestServer::Pactl({"list", "short", "sink-inputs"}));
    for (std::string line; std::getline(inputs, line);) {
        std::istringstream fields(line);
        std::string input, on;
        if (fields >> input >> on && on != micIndex)
            pulseTestServer::Pactl({"move-sink-input", input, sink});
    }
}

// The longest run of one channel's frames quieter than a thirtieth of full
// scale, in seconds, between from and to seconds: a tone at half of full
// scale is that quiet only for a frame at its zero crossings.
double LongestSilence(const decodedSound& sound, int channel, double from, double to) {
    const auto first = static_cast<std::size_t>(from * sound.sampleRate);
    const auto last = std::min(sound.Frames(), static_cast<std::size_t>(to * sound.sampleRate));
    std::size_t run = 0, longest = 0;
    for (std::size_t frame = first; frame < last; ++frame) {
        run = std::abs(sound.samples[frame * sound.channels + channel]) < 1000 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return static_cast<double>(longest) / sound.sampleRate;
}

// Parts per million a tone in one channel runs off between from and to.
double TonePpm(const decodedSound& sound, int channel, double frequency, double from, double to) {
    const auto first = static_cast<std::size_t>(from * sound.sampleRate) * sound.channels;
    const auto last = std::min(sound.samples.size(),
                               static_cast<std::size_t>(to * sound.sampleRate) * sound.channels);
    return soundAnalysis::TonePpm(std::span(sound.samples).subspan(first, last - first),
                                  sound.channels, channel, sound.sampleRate, frequency);
}

class pulseCallMoveTest : public pulseCallTest,
                          public ::testing::WithParamInterface<callMoveCase> {};

TEST_P(pulseCallMoveTest, KeepsTheTimeLineAndTheSpeakersPitch) {
    const callMove move = GetParam().move;
    loadedModule voiceSink(NullSink(micSink));
    auto microphone = Microphone(std::string(micSink) + ".monitor");
    auto speakers = std::make_unique<loadedModule>(NullSink(speakersSink));
    pulseTestServer::Pactl({"set-default-sink", speakersSink});
    std::unique_ptr<loadedModule> other;
    if (move == callMove::defaultSink) other = std::make_unique<loadedModule>(NullSink(otherSink));
    const tonePlayer::latency players = GetParam().players;
    const bool serversLatency = players == tonePlayer::latency::serversDefault;
    const auto voice = tonePlayer::Program("voice", micSink, 500, 40, 0, players);
    const auto played = tonePlayer::Program("speakers", speakersSink, 1000, 40, 0, players);
    std::unique_ptr<tonePlayer> playedThere;
    if (other) playedThere = std::make_unique<tonePlayer>(otherSink, 1500, 40);
    // (Behind players two seconds ahead the start takes a few seconds to
    // settle: the move comes after.)
    const double movedAt = serversLatency ? 6 : 3;
    constexpr double after = 8;
    double away = 0;
    const double recorded = Record(u"Microphone left, speakers right", after, [&] {
        Sleep(static_cast<DWORD>(movedAt * 1000));
        const auto gone = std::chrono::steady_clock::now();
        switch (move) {
        case callMove::defaultSink:
            pulseTestServer::Pactl({"set-default-sink", otherSink});
            break;
        case callMove::microphoneAgain:
            microphone->Unload();
            Sleep(1000);
            microphone = Remap(std::string(micSink) + ".monitor");
            break;
        case callMove::speakersAgain:
            speakers->Unload();
            Sleep(1000);
            speakers = std::make_unique<loadedModule>(NullSink(speakersSink));
            PlayersBackTo(speakersSink);
            break;
        }
        away = std::chrono::duration<double>(std::chrono::steady_clock::now() - gone).count();
    });

    const decodedSound sound = Take();
    // Where the move lies in the take, counted back from its end.
    const double movedIn = sound.Seconds() - (recorded - movedAt);
    const double from = serversLatency ? movedIn - 0.5 : 1;
    const double end = sound.Seconds() - (serversLatency ? 1.5 : 0.5);
    const double back = movedIn + away;
#if !defined(__SANITIZE_THREAD__)
    if (!serversLatency) EXPECT_NEAR(sound.Seconds(), recorded, 0.3) << "the take's length";
#endif
    EXPECT_LE(LongestSilence(sound, 1, from, end), 0.25) << "the speakers' longest hole, s";
    const double microphoneAway = move == callMove::microphoneAgain ? away : 0;
    const double handedLate = serversLatency ? 1.0 : 0;
    EXPECT_LE(LongestSilence(sound, 0, from, end), microphoneAway + handedLate + 0.25)
        << "the microphone's longest hole, s; away " << microphoneAway << " s";
    const double heard = move == callMove::defaultSink ? 1500 : 1000;
    EXPECT_NEAR(TonePpm(sound, 1, heard, back + 2, end), 0, 20) << "the speakers' pitch, ppm";
}

INSTANTIATE_TEST_SUITE_P(
    , pulseCallMoveTest,
    ::testing::Values(callMoveCase{"DefaultSinkChanged", callMove::defaultSink},
                      callMoveCase{"MicrophoneGoneAndBack", callMove::microphoneAgain},
                      callMoveCase{"SpeakersGoneAndBack", callMove::speakersAgain},
                      callMoveCase{"MicrophoneGoneAndBackPlayersAtTheServersLatency",
                                   callMove::microphoneAgain, tonePlayer::latency::serversDefault}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(pulseCallTest, NoDefaultSinkListsTheDeviceButItCannotBeOpened) {
    // A server names no default sink once it has none: the test sink's
    // place is taken by nothing only on a server without sinks, so the
    // default is pointed at a sink that is then removed.
    loadedModule other({"module-null-sink", "sink_name=sonavel_call_gone"});
    pulseTestServer::Pactl({"set-default-sink", "sonavel_call_gone"});
    other.Unload();
    const UINT id = DeviceNamed(u"Microphone and speakers");
    HWAVEIN handle = nullptr;
    const WAVEFORMATEX format = captureFormat;
    const MMRESULT opened = waveInOpen(&handle, id, &format, 0, 0, 0);
    if (opened == MMSYSERR_NOERROR) {
        // The server fell back to another sink as its default: the device
        // records that one's monitor.
        EXPECT_EQ(waveInClose(handle), MMSYSERR_NOERROR);
        GTEST_SKIP() << "the server falls back to another default sink";
    }
    EXPECT_EQ(opened, MMSYSERR_NODRIVER);
}

}  // namespace
