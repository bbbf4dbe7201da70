// Takes that outlive their source on the real server: a null sink unloaded
// mid-take and loaded again under the same name, and the server killed and
// started again mid-take. Each leaves one file with the tone before, the
// gap as silence, and the tone after, on the take's time line. The control
// is checked about once a second, as the dialog checks it; the server is
// this test's own, so the shared one of the other tests is never touched.
// The tone plays again before the take finds its source back: an idle null
// sink renders ahead of real time, and its monitor would deliver the first
// seconds after the return in bursts still on their way at the stop.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "capture/waveInDevice.h"
#include "capture/waveInDeviceList.h"
#include "platform/process.h"
#include "platform/pulse/pulseBackend.h"
#include "platform/waveIn.h"
#include "pulseTestServer.h"
#include "takeOnServer.h"
#include "recording/recordingControl.h"
#include "tests/support/decodedSound.h"
#include "tests/support/mp3valReport.h"
#include "tests/support/soundAnalysis.h"
#include "tests/support/temporaryFolder.h"
#include "tests/support/waitUntil.h"

namespace {

using namespace std::chrono_literals;
constexpr const char* comebackSink = "sonavel_comeback";

class pulseTakeOutlivesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* script = std::getenv("SONAVEL_PULSE_SCRIPT");
        ASSERT_TRUE(script) << "SONAVEL_PULSE_SCRIPT names scripts/pulse-server.sh";
        folder_ = "/tmp/sonavel-pulse-take-" + std::to_string(getpid());
        command_ = std::string("bash '") + script + "' {} '" + folder_ + "'";
        setenv("PULSE_SERVER", ("unix:" + folder_ + "/native").c_str(), 1);
        ASSERT_EQ(Run("start"), 0);
        backend = pulseBackend::Start(5s);
        ASSERT_TRUE(backend);
        backend->Install();
        ASSERT_TRUE(WaitUntil([] { return waveInServerAnswering(); }, 20s));
    }
    void TearDown() override {
        control.reset();
        devices.ReleaseAll();
        backend.reset();
        Run("stop");
    }
    int Run(const char* action) {
        std::string command = command_;
        command.replace(command.find("{}"), 2, action);
        return std::system(command.c_str());
    }
    // The process that speaks to this program: PulseAudio, or PipeWire's
    // pulse server.
    pid_t ServerProcess() const {
        std::ifstream file(folder_ + "/pulse.pid");
        pid_t server = 0;
        file >> server;
        return server;
    }
    void KillServer() {
        const pid_t server = ServerProcess();
        ASSERT_GT(server, 0);
        ASSERT_EQ(kill(server, SIGKILL), 0);
    }

    void Start(const std::u16string& device) { StartTakeOn(*control, device, take); }
    void RecordFor(int seconds) { RecordTakeFor(*control, seconds); }
    void AwaitInputLost() {
        ASSERT_TRUE(WaitUntil([&] {
            Sleep(200);
            control->CheckTake();
            return control->TakeProgress()->inputLostAt.has_value();
        }, 20s));
    }
    // The take's time at the end of the check that took the source back is
    // where its sound begins in the file: the stream started by then, the
    // tone playing on (opening it may take a good part of a second).
    void AwaitInputBack() {
        ASSERT_TRUE(WaitUntil([&] {
            Sleep(200);
            control->CheckTake();
            backAt = Elapsed();
            return !control->TakeProgress()->inputLostAt.has_value();
        }, 30s));
        ASSERT_FALSE(control->TakeFault());
    }
    double Elapsed() const { return std::chrono::duration<double>(control->TakeProgress()->elapsed).count(); }
    // PulseAudio's null sink renders ahead of real time while nothing plays
    // into it, by up to two seconds, and its monitor hands that on as it is
    // rendered: where a player's clicks land then moves by a few hundredths
    // to a few tenths of a second from one start to the next, before a gap
    // as after it, so they measure nothing of the take there.
    static bool ClicksTellNothing() { return !pulseTestServer::IsPipeWire(); }
    // The take's time at a moment of the steady clock that has passed.
    double TakeTimeAt(std::chrono::steady_clock::time_point moment) const {
        return Elapsed() - std::chrono::duration<double>(std::chrono::steady_clock::now() - moment).count();
    }
    // The take followed as the session follows it while the source is away:
    // ten times a second, for seconds.
    void FollowFor(double seconds) {
        for (int tenth = 0; tenth < int(seconds * 10); ++tenth) {
            Sleep(100);
            control->CheckTake();
        }
    }
    // Where the tone first sounds in the file from a time on: the start of
    // the first hundredth of a second that is loud.
    static double OnsetAfter(const decodedSound& sound, double from) {
        const std::size_t channels = std::size_t(sound.channels);
        const std::size_t window = std::size_t(sound.sampleRate / 100) * channels;
        for (std::size_t at = std::size_t(from * double(sound.sampleRate)) * channels;
             at + window <= sound.samples.size(); at += window / 10)
            if (soundAnalysis::RmsLevel(std::span(sound.samples).subspan(at, window)) > 0.05)
                return double(at / channels) / double(sound.sampleRate);
        return -1;
    }
    decodedSound JudgedFile() const {
        const mp3valReport report = mp3valReport::Check(take);
        EXPECT_TRUE(report.Clean()) << report.output;
        decodedSound sound = decodedSound::FromFile(take);
        EXPECT_TRUE(sound.ok) << sound.error;
        std::cout << "[ figure ] take " << Elapsed() << " s, file " << sound.Seconds() << " s, "
                  << control->TakeProgress()->gaps << " gap(s) of "
                  << control->TakeProgress()->gapTime.count() << " ms\n";
        return sound;
    }

    // The file holds the tone at before and at after, and nothing at all at
    // silent; its length is the take's, within slack.
    void ExpectToneSilenceTone(double before, double silent, double after) {
        const double elapsed = std::chrono::duration<double>(control->TakeProgress()->elapsed).count();
        const decodedSound sound = decodedSound::FromFile(take);
        ASSERT_TRUE(sound.ok) << sound.error;
        std::cout << "[ figure ] take " << elapsed << " s, file " << sound.Seconds() << " s, "
                  << control->TakeProgress()->gaps << " gap(s) of "
                  << control->TakeProgress()->gapTime.count() << " ms\n";
        // The stop's last fragment and the encoder's frames, and the time the
        // source took to open after its return.
        EXPECT_NEAR(sound.Seconds(), elapsed, 0.3) << "the file's time line is the take's";
        const auto at = [&](double time) {
            const std::size_t frames = std::size_t(sound.sampleRate) / 2;
            const std::size_t from = std::size_t(time * double(sound.sampleRate)) * std::size_t(sound.channels);
            return std::span(sound.samples).subspan(from, frames * std::size_t(sound.channels));
        };
        EXPECT_NEAR(soundAnalysis::DominantFrequency(at(before), sound.channels, sound.sampleRate), 1000.0, 2.0);
        EXPECT_LT(soundAnalysis::RmsLevel(at(silent)), 1e-4);
        EXPECT_NEAR(soundAnalysis::DominantFrequency(at(after), sound.channels, sound.sampleRate), 1000.0, 2.0);
        double onset = -1;
        const std::size_t window = std::size_t(sound.sampleRate / 100) * std::size_t(sound.channels);
        for (std::size_t from = std::size_t(silent * double(sound.sampleRate)) * std::size_t(sound.channels);
             onset < 0 && from + window <= sound.samples.size(); from += window)
            if (soundAnalysis::RmsLevel(std::span(sound.samples).subspan(from, window)) > 0.05)
                onset = double(from / std::size_t(sound.channels)) / double(sound.sampleRate);
        std::cout << "[ figure ] sound after the gap begins at " << onset << " s in the file, taken back at "
                  << backAt << " s of the take: " << (onset - backAt) * 1000 << " ms\n";
        EXPECT_NEAR(onset, backAt, 0.1) << "the sound after the gap lands where it was heard";
        const mp3valReport report = mp3valReport::Check(take);
        EXPECT_TRUE(report.Clean()) << report.output;
    }

    double backAt = 0;
    std::string folder_;
    std::string command_;
    std::unique_ptr<pulseBackend> backend;
    waveInDeviceList devices;
    std::unique_ptr<recordingControl> control = std::make_unique<recordingControl>(devices);
    temporaryFolder files;
    std::string take = files.Path("take.mp3");

    // Clicks played into sink, recorded from source, before goAway takes the
    // source away and after comeBack brings it back: both land as far from
    // where they were played, and the file lasts as the take.
    void ExpectClicksLandAcrossAGap(const char* sink, const char16_t* source, const std::function<void()>& goAway,
                                    const std::function<void()>& comeBack);
};

std::vector<std::string> ComebackSink() {
    return {"module-null-sink", std::string("sink_name=") + comebackSink, "rate=44100", "channels=2",
            "sink_properties=device.description=Comeback"};
}

TEST_F(pulseTakeOutlivesTest, ASinkUnloadedAndLoadedAgainLeavesToneSilenceToneInOneFile) {
    const unsigned module = pulseTestServer::LoadModule(ComebackSink());
    auto tone = std::make_unique<tonePlayer>(comebackSink, 1000, 60);
    Start(u"Monitor of Comeback");
    RecordFor(3);

    pulseTestServer::UnloadModule(module);
    tone.reset();
    ASSERT_NO_FATAL_FAILURE(AwaitInputLost());
    RecordFor(3);
    EXPECT_TRUE(control->TakeProgress()->inputLostAt) << "still waiting";
    const double silentAt = std::chrono::duration<double>(control->TakeProgress()->elapsed).count() - 1.5;

    const unsigned again = pulseTestServer::LoadModule(ComebackSink());
    tone = std::make_unique<tonePlayer>(comebackSink, 1000, 60);
    ASSERT_NO_FATAL_FAILURE(AwaitInputBack());
    RecordFor(3);
    control->Stop();
    tone.reset();
    pulseTestServer::UnloadModule(again);

    EXPECT_FALSE(control->TakeFault());
    EXPECT_EQ(control->TakeProgress()->gaps, 1);
    const double elapsed = std::chrono::duration<double>(control->TakeProgress()->elapsed).count();
    ExpectToneSilenceTone(1.0, silentAt, elapsed - 1.5);
}

TEST_F(pulseTakeOutlivesTest, AServerKilledAndStartedAgainLeavesToneSilenceToneInOneFile) {
    auto tone = std::make_unique<tonePlayer>(pulseTestServer::sinkName, 1000, 60);
    Start(u"Monitor of Sonavel Test Sink");
    RecordFor(3);

    ASSERT_NO_FATAL_FAILURE(KillServer());
    tone.reset();
    ASSERT_NO_FATAL_FAILURE(AwaitInputLost());
    Run("stop");  // what the killed server leaves behind
    RecordFor(2);
    const double silentAt = std::chrono::duration<double>(control->TakeProgress()->elapsed).count() - 1.0;

    ASSERT_EQ(Run("start"), 0);
    tone = std::make_unique<tonePlayer>(pulseTestServer::sinkName, 1000, 60);
    ASSERT_NO_FATAL_FAILURE(AwaitInputBack());
    RecordFor(3);
    control->Stop();
    tone.reset();

    EXPECT_FALSE(control->TakeFault());
    EXPECT_EQ(control->TakeProgress()->gaps, 1);
    const double elapsed = std::chrono::duration<double>(control->TakeProgress()->elapsed).count();
    ExpectToneSilenceTone(1.0, silentAt, elapsed - 1.5);
}

// Where the clicks of a player (one at every whole second after playedAt,
// the take's time its stream was first listed) land in the file between two
// times, against where they were played: the median of their offsets, within
// half a second either way. The player's own latency is in it, the same for
// every player on one server.
// When a player's stream was first listed is known to a few hundredths of a
// second (pactl is asked every ten milliseconds and takes about as long to
// answer), so two players' offsets differ by up to that much.
constexpr double clickSlack = 0.08;

double ClickOffset(const decodedSound& sound, double from, double to, double playedAt) {
    const std::size_t channels = std::size_t(sound.channels);
    const std::size_t window = std::size_t(sound.sampleRate / 400) * channels;
    const std::size_t step = window / 5;
    std::vector<double> offsets;
    bool inClick = false;
    for (std::size_t at = std::size_t(from * double(sound.sampleRate)) * channels;
         at + window <= sound.samples.size() && double(at / channels) / double(sound.sampleRate) < to; at += step) {
        const bool loud = soundAnalysis::RmsLevel(std::span(sound.samples).subspan(at, window)) > 0.05;
        if (loud && !inClick) {
            const double onset = double(at / channels) / double(sound.sampleRate);
            offsets.push_back(onset - playedAt - std::round(onset - playedAt));
        }
        inClick = loud;
    }
    if (offsets.empty())
        return 1e9;
    std::sort(offsets.begin(), offsets.end());
    return offsets[offsets.size() / 2];
}

// The clicks played after the source's return land where they were played,
// as those before its absence did, and the file lasts as long as the take:
// the absence's silence is as long as the absence. The sink's return is
// followed as the session follows an absent source, and so is a server
// killed and started again.
void pulseTakeOutlivesTest::ExpectClicksLandAcrossAGap(const char* sink, const char16_t* source,
                                                       const std::function<void()>& goAway,
                                                       const std::function<void()>& comeBack) {
    // A sink just loaded is listed once the server has made its monitor,
    // which PipeWire does after the load has answered.
    ASSERT_TRUE(WaitUntil([&] {
        devices.Refresh();
        const std::vector<waveInDevice*> listed = devices.GetDevices();
        return std::any_of(listed.begin(), listed.end(),
                           [&](const waveInDevice* device) { return std::u16string(device->caps.szPname) == source; });
    })) << "the source is listed";
    Start(source);
    FollowFor(0.5);
    auto clicks = tonePlayer::Clicks(sink, 60);
    const double firstPlayedAt = TakeTimeAt(clicks->PlayingSince());
    RecordFor(4);
    const double lostAt = Elapsed();
    ASSERT_NO_FATAL_FAILURE(goAway());
    clicks.reset();
    ASSERT_NO_FATAL_FAILURE(AwaitInputLost());
    ASSERT_NO_FATAL_FAILURE(comeBack());
    FollowFor(3);
    ASSERT_FALSE(control->TakeProgress()->inputLostAt) << "back";
    clicks = tonePlayer::Clicks(sink, 60);
    const double playedAt = TakeTimeAt(clicks->PlayingSince());
    RecordFor(3);
    control->Stop();
    clicks.reset();

    EXPECT_FALSE(control->TakeFault());
    EXPECT_EQ(control->TakeProgress()->gaps, 1);
    const decodedSound sound = JudgedFile();
    ASSERT_TRUE(sound.ok);
    const double before = ClickOffset(sound, firstPlayedAt + 2, lostAt - 0.5, firstPlayedAt);
    const double after = ClickOffset(sound, playedAt + 2, Elapsed() - 0.5, playedAt);
    std::cout << "[ figure ] clicks land " << before * 1000 << " ms after they were played before the gap, "
              << after * 1000 << " ms after it\n";
    EXPECT_NEAR(after, before, clickSlack) << "the sound after the gap lands where it was played";
    EXPECT_NEAR(sound.Seconds(), Elapsed(), 0.15) << "the file lasts as the take";
}

TEST_F(pulseTakeOutlivesTest, ClicksAfterASinksReturnLandWhereTheyWerePlayed) {
    if (ClicksTellNothing())
        GTEST_SKIP() << "PulseAudio's null sink tells nothing of when its clicks were played";
    unsigned module = pulseTestServer::LoadModule(ComebackSink());
    ExpectClicksLandAcrossAGap(
        comebackSink, u"Monitor of Comeback", [&] { pulseTestServer::UnloadModule(module); },
        [&] {
            FollowFor(4);
            module = pulseTestServer::LoadModule(ComebackSink());
        });
    pulseTestServer::UnloadModule(module);
}

TEST_F(pulseTakeOutlivesTest, ClicksAfterAServersRestartLandWhereTheyWerePlayed) {
    if (ClicksTellNothing())
        GTEST_SKIP() << "PulseAudio's null sink tells nothing of when its clicks were played";
    ExpectClicksLandAcrossAGap(
        pulseTestServer::sinkName, u"Monitor of Sonavel Test Sink", [&] { ASSERT_NO_FATAL_FAILURE(KillServer()); },
        [&] {
            Run("stop");
            FollowFor(2);
            ASSERT_EQ(Run("start"), 0);
        });
}

// A server stopped mid-take (SIGSTOP) stays connected and delivers nothing:
// the take tells it as a gap while it lasts and keeps its time, as silence
// where the server delivers nothing of it (PipeWire). PulseAudio renders the
// stopped time itself once it runs again, with what the player had queued in
// it, so there the tone comes back where that rendering put it, never late.
TEST_F(pulseTakeOutlivesTest, AServerThatStopsDeliveringIsAToldGapOfItsLength) {
    auto tone = std::make_unique<tonePlayer>(pulseTestServer::sinkName, 1000, 60);
    Start(u"Monitor of Sonavel Test Sink");
    RecordFor(4);
    const pid_t server = ServerProcess();
    ASSERT_GT(server, 0);
    ASSERT_EQ(kill(server, SIGSTOP), 0);
    const double stoppedAt = Elapsed();
    FollowFor(3);
    const bool toldWhileStopped = control->TakeProgress()->inputLostAt.has_value();
    FollowFor(2);
    ASSERT_EQ(kill(server, SIGCONT), 0);
    const double resumedAt = Elapsed();
    FollowFor(4);
    control->Stop();
    tone.reset();

    EXPECT_TRUE(toldWhileStopped) << "the stall is told as it happens";
    EXPECT_FALSE(control->TakeFault());
    EXPECT_EQ(control->TakeProgress()->gaps, 1);
    EXPECT_NEAR(double(control->TakeProgress()->gapTime.count()) / 1000, resumedAt - stoppedAt, 0.3);
    const decodedSound sound = JudgedFile();
    ASSERT_TRUE(sound.ok);
    EXPECT_NEAR(sound.Seconds(), Elapsed(), 0.15) << "the file lasts as the take";
    const double onset = OnsetAfter(sound, stoppedAt + 1);
    std::cout << "[ figure ] stopped at " << stoppedAt << " s, resumed at " << resumedAt << " s, sound again at "
              << onset << " s in the file\n";
    if (pulseTestServer::IsPipeWire()) {
        EXPECT_GT(onset, stoppedAt + 3) << "the stopped time the server never delivered is silence";
    }
    EXPECT_LT(onset, resumedAt + 0.1) << "the sound after the stall lands where it was heard";
}

}  // namespace
