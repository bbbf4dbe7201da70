// The input level meter against the private server: what it hears of a tone
// played into the sink, and when it holds a stream on the server.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

#include <unistd.h>

#include "messageThread.h"
#include "monitor/levelMeter.h"
#include "platform/mixer.h"
#include "platform/process.h"
#include "pulseServerFixture.h"
#include "pulseTestServer.h"
#include "tests/support/waitUntil.h"

namespace {

using namespace std::chrono_literals;

// The server's record streams made by this process. Counting everyone's
// would count a stream of the test before, which the server may still list
// for a moment after that process has ended.
std::size_t SourceOutputs() {
    const std::string ours = "application.process.id = \"" + std::to_string(getpid()) + "\"";
    std::istringstream lines(pulseTestServer::Pactl({"list", "source-outputs"}));
    std::size_t count = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.find(ours) != std::string::npos) ++count;
    return count;
}

// The index of this process's record stream of that media name ("Recording"
// is a capture's), or empty.
std::string OurSourceOutputNamed(const std::string& mediaName) {
    const std::string ours = "application.process.id = \"" + std::to_string(getpid()) + "\"";
    const std::string named = "media.name = \"" + mediaName + "\"";
    std::istringstream lines(pulseTestServer::Pactl({"list", "source-outputs"}));
    std::string index;
    bool isOurs = false;
    bool isNamed = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Source Output #", 0) == 0) {
            if (isOurs && isNamed) return index;
            index = line.substr(std::string("Source Output #").size());
            isOurs = isNamed = false;
        }
        isOurs = isOurs || line.find(ours) != std::string::npos;
        isNamed = isNamed || line.find(named) != std::string::npos;
    }
    return isOurs && isNamed ? index : std::string();
}

// The loudest of each channel over reads about 25 times a second.
peakLevels LoudestOver(levelMeter& meter, std::chrono::milliseconds span) {
    LONG loudest[peakLevels::maxChannels]{};
    std::size_t channels = 0;
    for (const auto end = std::chrono::steady_clock::now() + span;
         std::chrono::steady_clock::now() < end;) {
        Sleep(40);
        const peakLevels levels = meter.Read();
        channels = std::max(channels, levels.Channels());
        for (std::size_t channel = 0; channel < levels.Channels(); ++channel)
            loudest[channel] = std::max<LONG>(
                loudest[channel], static_cast<LONG>(levels.Linear(channel) * 32767 + 0.5));
    }
    return peakLevels(loudest, channels);
}

class pulseMeterServerTest : public pulseServerFixture {};

TEST_F(pulseMeterServerTest, HearsAToneAtItsLevelAndRestsOnceItStops) {
    levelMeter meter(DeviceNamed(u"Monitor of Sonavel Test Sink"));
    ASSERT_EQ(meter.Open(), levelMeter::status::running);
    meter.Read();
    {
        // Half of full scale: -6.02 dBFS. The tolerance covers the server's
        // conversions (PipeWire resamples the sink to its own rate).
        tonePlayer tone(pulseTestServer::sinkName, 1000, 30);
        const peakLevels heard = LoudestOver(meter, 1500ms);
        ASSERT_EQ(heard.Channels(), 2u);
        for (std::size_t channel = 0; channel < 2; ++channel)
            EXPECT_NEAR(heard.Dbfs(channel), -6.02, 1.0) << "channel " << channel;
    }
    // The sink's monitor goes quiet once the player has gone (bounded wait).
    EXPECT_TRUE(WaitUntil([&] { return LoudestOver(meter, 300ms).Silent(); }, 10s));
}

// The server's peak frames (12 a second) and the meter's reads keep clocks
// of their own. Read far more often than frames come, a steady tone must
// show in every read: one that finds no new frame gives the level again.
TEST_F(pulseMeterServerTest, ReadsBetweenTheServersFramesShowASteadyToneNotSilence) {
    levelMeter meter(DeviceNamed(u"Monitor of Sonavel Test Sink"));
    ASSERT_EQ(meter.Open(), levelMeter::status::running);
    meter.Read();
    tonePlayer tone(pulseTestServer::sinkName, 1000, 30);
    ASSERT_TRUE(WaitUntil([&] { return !meter.Read().Silent(); }, 10s));

    int silentReads = 0;
    for (int read = 0; read < 100; ++read) {
        Sleep(10);
        const peakLevels levels = meter.Read();
        ASSERT_EQ(levels.Channels(), 2u);
        if (levels.Silent()) ++silentReads;
    }
    EXPECT_EQ(silentReads, 0);
}

// What a mixerDevice asks of a mixer (lines, controls, values) leaves the
// server's record streams as they were; the meter's stream runs from its
// first read to the close of its handle.
TEST_F(pulseMeterServerTest, OnlyAReadOfTheMeterStartsAStreamAndTheCloseEndsIt) {
    const UINT mic = DeviceNamed(u"Sonavel Test Microphone");
    const std::size_t before = SourceOutputs();

    HMIXER handle = nullptr;
    ASSERT_EQ(mixerOpen(&handle, mic, 0, 0, MIXER_OBJECTF_WAVEIN), MMSYSERR_NOERROR);
    MIXERLINEW destination{};
    destination.cbStruct = MIXERLINEW_SIZE;
    destination.dwComponentType = MIXERLINE_COMPONENTTYPE_DST_WAVEIN;
    ASSERT_EQ(mixerGetLineInfoW(handle, &destination, MIXER_GETLINEINFOF_COMPONENTTYPE),
              MMSYSERR_NOERROR);
    std::vector<MIXERCONTROLW> controls(destination.cControls);
    MIXERLINECONTROLSW request{MIXERLINECONTROLSW_SIZE, destination.dwLineID, {0},
                               destination.cControls, MIXERCONTROLW_SIZE, controls.data()};
    ASSERT_EQ(mixerGetLineControlsW(handle, &request, MIXER_GETLINECONTROLSF_ALL),
              MMSYSERR_NOERROR);
    const MIXERCONTROLW* meter = nullptr;
    for (const MIXERCONTROLW& control : controls) {
        if (control.dwControlType == MIXERCONTROL_CONTROLTYPE_PEAKMETER) {
            meter = &control;
            continue;
        }
        std::vector<DWORD> values(std::max<DWORD>(1, control.cMultipleItems));
        MIXERCONTROLDETAILS details{MIXERCONTROLDETAILS_SIZE, control.dwControlID, 1,
                                    control.cMultipleItems, sizeof(DWORD), values.data()};
        EXPECT_EQ(mixerGetControlDetailsW(handle, &details, MIXER_GETCONTROLDETAILSF_VALUE),
                  MMSYSERR_NOERROR);
    }
    ASSERT_NE(meter, nullptr);
    // A round trip after all of it: nothing was started meanwhile.
    waveInGetNumDevs();
    EXPECT_EQ(SourceOutputs(), before);

    MIXERCONTROLDETAILS_SIGNED peaks[2]{};
    MIXERCONTROLDETAILS read{MIXERCONTROLDETAILS_SIZE, meter->dwControlID,
                             std::min<DWORD>(destination.cChannels, 2), 0, sizeof peaks[0],
                             peaks};
    EXPECT_EQ(mixerGetControlDetailsW(handle, &read, MIXER_GETCONTROLDETAILSF_VALUE),
              MMSYSERR_NOERROR);
    EXPECT_TRUE(WaitUntil([&] { return SourceOutputs() == before + 1; }, 10s));

    EXPECT_EQ(mixerClose(handle), MMSYSERR_NOERROR);
    EXPECT_TRUE(WaitUntil([&] { return SourceOutputs() == before; }, 10s));
}

// A handle closed right after its first read, before the server has made
// the stream that read asked for: the stream still ends.
TEST_F(pulseMeterServerTest, AStreamClosedBeforeTheServerAnsweredStillEnds) {
    const std::size_t before = SourceOutputs();
    for (int attempt = 0; attempt < 5; ++attempt) {
        levelMeter meter(DeviceNamed(u"Monitor of Sonavel Test Sink"));
        ASSERT_EQ(meter.Open(), levelMeter::status::running);
        meter.Read();
    }
    // A round trip: the server has made every one of them by its answer.
    waveInGetNumDevs();
    EXPECT_TRUE(WaitUntil([&] { return SourceOutputs() == before; }, 10s));
}

// While a capture of its source runs, the meter reads what that capture
// records and ends its own stream; the capture still gets all its sound.
TEST_F(pulseMeterServerTest, ACaptureOfTheSameSourceGetsItsSoundBesideTheMeter) {
    const UINT monitor = DeviceNamed(u"Monitor of Sonavel Test Sink");
    tonePlayer tone(pulseTestServer::sinkName, 440, 30);
    levelMeter meter(monitor);
    ASSERT_EQ(meter.Open(), levelMeter::status::running);
    // The read that starts the stream does not wait for it to hear.
    const peakLevels first = meter.Read();
    ASSERT_EQ(first.Channels(), 2u);
    EXPECT_EQ(first.Loudest(), 0.0);

    messageThread thread;
    HWAVEIN capture = nullptr;
    ASSERT_EQ(waveInOpen(&capture, monitor, &captureFormat, thread.Id(), 0, CALLBACK_THREAD),
              MMSYSERR_NOERROR);
    captureBuffer buffer(44100);  // a quarter of a second
    ASSERT_EQ(waveInPrepareHeader(capture, &buffer.header, WAVEHDR_SIZE), MMSYSERR_NOERROR);
    ASSERT_EQ(waveInAddBuffer(capture, &buffer.header, WAVEHDR_SIZE), MMSYSERR_NOERROR);
    ASSERT_EQ(waveInStart(capture), MMSYSERR_NOERROR);
    EXPECT_NEAR(LoudestOver(meter, 1s).Dbfs(0), -6.02, 1.0);
    ASSERT_EQ(thread.WaitFor(2, 10s).size(), 2u);  // opened, and the buffer full
    EXPECT_EQ(buffer.header.dwBytesRecorded, 44100u);
    EXPECT_EQ(waveInReset(capture), MMSYSERR_NOERROR);
    EXPECT_EQ(waveInUnprepareHeader(capture, &buffer.header, WAVEHDR_SIZE), MMSYSERR_NOERROR);
    EXPECT_EQ(waveInClose(capture), MMSYSERR_NOERROR);
}

// A recording muted on the server (by a desktop mixer, or by what the
// server remembered for this program's streams) records silence: the meter
// shows that silence, not the source's level, and the server runs the
// capture's stream alone. Once the take ends, the meter hears the source
// through a stream of its own again.
TEST_F(pulseMeterServerTest, WhileACaptureRunsTheMeterShowsWhatItRecords) {
    const UINT monitor = DeviceNamed(u"Monitor of Sonavel Test Sink");
    const std::size_t before = SourceOutputs();
    tonePlayer tone(pulseTestServer::sinkName, 1000, 30);
    levelMeter meter(monitor);
    ASSERT_EQ(meter.Open(), levelMeter::status::running);
    ASSERT_TRUE(WaitUntil([&] { return !meter.Read().Silent(); }, 10s));

    messageThread thread;
    HWAVEIN capture = nullptr;
    ASSERT_EQ(waveInOpen(&capture, monitor, &captureFormat, thread.Id(), 0, CALLBACK_THREAD),
              MMSYSERR_NOERROR);
    captureBuffer buffer(44100 * 4 * 20);  // room for the whole test
    ASSERT_EQ(waveInPrepareHeader(capture, &buffer.header, WAVEHDR_SIZE), MMSYSERR_NOERROR);
    ASSERT_EQ(waveInAddBuffer(capture, &buffer.header, WAVEHDR_SIZE), MMSYSERR_NOERROR);
    ASSERT_EQ(waveInStart(capture), MMSYSERR_NOERROR);
    EXPECT_NEAR(LoudestOver(meter, 1s).Dbfs(0), -6.02, 1.0);
    EXPECT_TRUE(WaitUntil([&] { return SourceOutputs() == before + 1; }, 10s));

    const std::string recording = OurSourceOutputNamed("Recording");
    ASSERT_FALSE(recording.empty());
    pulseTestServer::Pactl({"set-source-output-mute", recording, "1"});
    EXPECT_TRUE(WaitUntil([&] { return LoudestOver(meter, 300ms).Silent(); }, 10s));

    EXPECT_EQ(waveInReset(capture), MMSYSERR_NOERROR);
    EXPECT_EQ(waveInUnprepareHeader(capture, &buffer.header, WAVEHDR_SIZE), MMSYSERR_NOERROR);
    EXPECT_EQ(waveInClose(capture), MMSYSERR_NOERROR);
    EXPECT_TRUE(WaitUntil([&] { return !LoudestOver(meter, 300ms).Silent(); }, 10s));
}

// A mute the user gave the meter's stream in a desktop mixer, and the
// server may remember for this program's next streams, never silences the
// meter: it hears again once opened anew.
TEST_F(pulseMeterServerTest, AMeterOpenedAfterItsStreamWasMutedHearsAgain) {
    const UINT monitor = DeviceNamed(u"Monitor of Sonavel Test Sink");
    tonePlayer tone(pulseTestServer::sinkName, 1000, 30);
    {
        levelMeter meter(monitor);
        ASSERT_EQ(meter.Open(), levelMeter::status::running);
        ASSERT_TRUE(WaitUntil([&] { return !meter.Read().Silent(); }, 10s));
        const std::string level = OurSourceOutputNamed("Input level");
        ASSERT_FALSE(level.empty());
        pulseTestServer::Pactl({"set-source-output-mute", level, "1"});
        EXPECT_TRUE(WaitUntil([&] { return LoudestOver(meter, 300ms).Silent(); }, 10s));
    }
    levelMeter meter(monitor);
    ASSERT_EQ(meter.Open(), levelMeter::status::running);
    EXPECT_TRUE(WaitUntil([&] { return !LoudestOver(meter, 300ms).Silent(); }, 10s));
}

}  // namespace
