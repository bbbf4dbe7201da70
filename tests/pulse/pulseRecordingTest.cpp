// Whole recordings against the private server: a capture device records a
// source into an MP3 writer, and libmpg123 and mp3val judge the file.
#include <gtest/gtest.h>

#include <chrono>

#include "capture/waveInDeviceList.h"
#include "encoding/mp3Writer.h"
#include "platform/process.h"
#include "pulseServerFixture.h"
#include "pulseTestServer.h"
#include "tests/support/decodedSound.h"
#include "tests/support/mp3valReport.h"
#include "tests/support/soundAnalysis.h"
#include "tests/support/temporaryFolder.h"

namespace {

using clock = std::chrono::steady_clock;

class pulseRecordingTest : public pulseServerFixture {
protected:
    void TearDown() override {
        devices.ReleaseAll();
        pulseServerFixture::TearDown();
    }

    // Records the device of that name for about seconds (after during
    // returns, when given); returns the time from the end of Start (its
    // last step starts the input) to the call of Stop (whose first step ends
    // it; the rest is waiting for the encoder).
    double Record(const std::u16string& name, double seconds,
                  const std::function<void()>& during = {}) {
        waveInDevice* device = devices.FindDevice(name.c_str());
        auto writer = std::make_unique<mp3Writer>(128, path.c_str(), 44100);
        device->Start(writer.get());
        const auto started = clock::now();
        if (during) during();
        Sleep(static_cast<DWORD>(seconds * 1000));
        const auto stopped = clock::now();
        device->Stop();
        writer.reset();
        return std::chrono::duration<double>(stopped - started).count();
    }

    waveInDeviceList devices;
    temporaryFolder folder;
    std::string path = folder.Path("take.mp3");
};

TEST_F(pulseRecordingTest, ToneThroughTheSinksMonitorBecomesAnMp3OfThatToneAndLength) {
    tonePlayer tone(pulseTestServer::sinkName, 1000, 30);
    [[maybe_unused]] const double recorded = Record(u"Monitor of Sonavel Test Sink", 5);

    const decodedSound sound = decodedSound::FromFile(path);
    ASSERT_TRUE(sound.ok) << sound.error;
    EXPECT_EQ(sound.sampleRate, 44100);
#if !defined(__SANITIZE_THREAD__)
    // Under ThreadSanitizer the library's threads stall for seconds while it
    // weighs reports, and Stop reaches the server that much later.
    EXPECT_NEAR(sound.Seconds(), recorded, 0.3);
#endif
    EXPECT_NEAR(soundAnalysis::DominantFrequency(sound.samples, sound.channels, sound.sampleRate),
                1000.0, 2.0);
    const auto report = mp3valReport::Check(path);
    EXPECT_TRUE(report.Clean()) << report.output;
}

TEST_F(pulseRecordingTest, SourceUnloadedMidwayEndsTheRecordingWithAValidFile) {
    loadedModule vanishing(
        pulseTestServer::VirtualSource("sonavel_vanishing", "Sonavel Vanishing Source"));
    const double recorded = Record(u"Sonavel Vanishing Source", 1, [&] {
        Sleep(1500);
        vanishing.Unload();
    });

    // What was captured before the source went reached the file.
    const decodedSound sound = decodedSound::FromFile(path);
    ASSERT_TRUE(sound.ok) << sound.error;
    EXPECT_GT(sound.Seconds(), 1.0);
    EXPECT_LT(sound.Seconds(), recorded);
    const auto report = mp3valReport::Check(path);
    EXPECT_TRUE(report.Clean()) << report.output;
}

}  // namespace
