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
#include <fstream>
#include <memory>
#include <span>
#include <string>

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
    void KillServer() {
        std::ifstream file(folder_ + "/pulse.pid");
        pid_t server = 0;
        ASSERT_TRUE(file >> server);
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
    // The take's time of the check that took the source back is where its
    // sound begins in the file (the tone plays on by then).
    void AwaitInputBack() {
        ASSERT_TRUE(WaitUntil([&] {
            Sleep(200);
            const double before = Elapsed();
            control->CheckTake();
            backAt = (before + Elapsed()) / 2;
            return !control->TakeProgress()->inputLostAt.has_value();
        }, 30s));
        ASSERT_FALSE(control->TakeFault());
    }
    double Elapsed() const { return std::chrono::duration<double>(control->TakeProgress()->elapsed).count(); }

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

}  // namespace
