// A take on a source nothing was reading, on the real server: the monitor of
// a null sink loaded just before, with nothing playing into it. On
// PulseAudio such a sink renders two seconds ahead while idle, and a record
// stream on its monitor gets its first sound only at the next rendering, up
// to two seconds after the start. The take's time runs from the start all
// the same, so the file must hold that time too, its first moments as
// silence, and a sound played later must land where the take's time says it
// was heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <span>
#include <string>

#include "capture/waveInDeviceList.h"
#include "platform/process.h"
#include "pulseServerFixture.h"
#include "pulseTestServer.h"
#include "takeOnServer.h"
#include "recording/recordingControl.h"
#include "tests/support/decodedSound.h"
#include "tests/support/mp3valReport.h"
#include "tests/support/soundAnalysis.h"
#include "tests/support/temporaryFolder.h"
#include "tests/support/waitUntil.h"

namespace {

using clock = std::chrono::steady_clock;
constexpr const char* idleSink = "sonavel_idle";

class pulseTakeStartTest : public pulseServerFixture {
protected:
    void TearDown() override {
        control.reset();
        devices.ReleaseAll();
        pulseServerFixture::TearDown();
    }

    void Start(const std::u16string& device) { StartTakeOn(*control, device, take); }
    void RecordFor(int seconds) { RecordTakeFor(*control, seconds); }
    double Elapsed() const { return std::chrono::duration<double>(control->TakeProgress()->elapsed).count(); }
    // The take's time at a moment that has passed.
    double TakeTimeAt(clock::time_point moment) const {
        return Elapsed() - std::chrono::duration<double>(clock::now() - moment).count();
    }

    waveInDeviceList devices;
    std::unique_ptr<recordingControl> control = std::make_unique<recordingControl>(devices);
    temporaryFolder files;
    std::string take = files.Path("take.mp3");
};

// Where the sound first rises above a whisper, in seconds of the file.
double Onset(const decodedSound& sound) {
    const std::size_t channels = std::size_t(sound.channels);
    const std::size_t window = std::size_t(sound.sampleRate / 100) * channels;
    for (std::size_t from = 0; from + window <= sound.samples.size(); from += window)
        if (soundAnalysis::RmsLevel(std::span(sound.samples).subspan(from, window)) > 0.05)
            return double(from / channels) / double(sound.sampleRate);
    return -1;
}

TEST_F(pulseTakeStartTest, ATakeOnASourceNobodyReadHoldsItsTimeFromTheStart) {
    loadedModule sink({"module-null-sink", std::string("sink_name=") + idleSink, "rate=44100", "channels=2",
                       "sink_properties=device.description=IdleSink"});
    // PipeWire publishes a loaded sink's monitor a moment after the module
    // answers; the take is made once the source is there to be chosen.
    ASSERT_TRUE(WaitUntil([] {
        const auto names = DeviceNames();
        return std::find(names.begin(), names.end(), u"Monitor of IdleSink") != names.end();
    }));
    Start(u"Monitor of IdleSink");
    RecordFor(3);
    tonePlayer tone(idleSink, 1000, 30);
    const double toneAt = TakeTimeAt(tone.PlayingSince());
    RecordFor(1);
    control->Stop();

    ASSERT_FALSE(control->TakeFault()) << control->TakeFault()->text;
    const double elapsed = std::chrono::duration<double>(control->TakeProgress()->elapsed).count();
    const decodedSound sound = decodedSound::FromFile(take);
    ASSERT_TRUE(sound.ok) << sound.error;
    const double onset = Onset(sound);
    std::cout << "[ figure ] take " << elapsed << " s, file " << sound.Seconds() << " s; tone played at "
              << toneAt << " s of the take, begins at " << onset << " s in the file\n";
    EXPECT_NEAR(sound.Seconds(), elapsed, 0.1) << "the file lasts as long as the take's shown time";
    EXPECT_NEAR(onset, toneAt, 0.1) << "the tone lands where the take's time heard it";
    const mp3valReport report = mp3valReport::Check(take);
    EXPECT_TRUE(report.Clean()) << report.output;
}

}  // namespace
