// The wave-in services over the private server, driven through the
// platform's free functions as the capture device drives them, with a
// message thread of the test's own receiving the notifications.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "messageThread.h"
#include "platform/backendSelection.h"
#include "platform/process.h"
#include "pulseServerFixture.h"
#include "pulseTestServer.h"
#include "tests/support/soundAnalysis.h"

namespace {

using namespace std::chrono_literals;

// Both names fit the 31 characters a device name can hold, so they are listed uncut.
const std::u16string monitor = u"Monitor of Sonavel Test Sink";
const std::u16string mic = u"Sonavel Test Microphone";
// In bytes: 44100 frames of four bytes. Halved, it is the count of 16-bit samples over both
// channels, 88200.
constexpr DWORD oneSecond = 176400;

// Reduces messages to their kinds, so a test can compare the whole sequence, order and count
// included, in one assertion.
std::vector<UINT> Kinds(const std::vector<MSG>& messages) {
    std::vector<UINT> kinds;
    for (const MSG& message : messages) kinds.push_back(message.message);
    return kinds;
}

// A take runs through Open, Queue, waveInStart and Finish. The notifications gather in the message
// thread, and the counts the tests give to WaitFor run from the start of the test: a later call
// covers the earlier messages too.
class pulseWaveInTest : public pulseServerFixture {
protected:
    // A failed open is recorded but does not stop the test, so callers assert the handle before
    // they use it.
    HWAVEIN Open(UINT deviceId) {
        HWAVEIN handle = nullptr;
        EXPECT_EQ(waveInOpen(&handle, deviceId, &captureFormat, thread.Id(), 0, CALLBACK_THREAD),
                  MMSYSERR_NOERROR);
        return handle;
    }

    // The header must be prepared before it is added. The device works on the caller's own header
    // and hands its address back in MM_WIM_DATA, so the buffer has to live until it is returned. A
    // failed assertion here leaves just this helper, not the test.
    void Queue(HWAVEIN handle, captureBuffer& buffer) {
        ASSERT_EQ(waveInPrepareHeader(handle, &buffer.header, WAVEHDR_SIZE), MMSYSERR_NOERROR);
        ASSERT_EQ(waveInAddBuffer(handle, &buffer.header, WAVEHDR_SIZE), MMSYSERR_NOERROR);
    }

    // Returns the buffers, unprepares them and closes the device.
    void Finish(HWAVEIN handle, std::vector<captureBuffer*> buffers) {
        // The reset has to come first: while a buffer is still queued, both unpreparing it and
        // closing the device answer WAVERR_STILLPLAYING.
        EXPECT_EQ(waveInReset(handle), MMSYSERR_NOERROR);
        for (captureBuffer* buffer : buffers)
            EXPECT_EQ(waveInUnprepareHeader(handle, &buffer->header, WAVEHDR_SIZE),
                      MMSYSERR_NOERROR);
        EXPECT_EQ(waveInClose(handle), MMSYSERR_NOERROR);
    }

    // Outlives the backend, which TearDown releases before the members are destroyed, so
    // notifications have a receiver for as long as the backend exists.
    messageThread thread;
};

// Devices --------------------------------------------------------------------

TEST(BackendSelection, ChoosesTheServerWhenOneAnswers) {
    // Runs without the fixture, because the selection itself has to find the server and install
    // the backend.
    EXPECT_STREQ(backendSelection::InstallPreferred(), "pulse");
    const auto names = pulseServerFixture::DeviceNames();
    EXPECT_NE(std::find(names.begin(), names.end(), monitor), names.end());
}

TEST_F(pulseWaveInTest, EveryServerSourceIsADeviceOfTheCaptureFormat) {
    const auto names = DeviceNames();
    EXPECT_NE(std::find(names.begin(), names.end(), monitor), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), mic), names.end());
    for (UINT id = 0; id < names.size(); ++id) {
        WAVEINCAPSW caps{};
        ASSERT_EQ(waveInGetDevCapsW(id, &caps, WAVEINCAPSW_SIZE), MMSYSERR_NOERROR);
        // WAVE_FORMAT_4S16 is 44.1 kHz, stereo, 16 bit, the format of captureFormat. Other format
        // bits may be set as well, hence the mask.
        EXPECT_EQ(caps.dwFormats & WAVE_FORMAT_4S16, WAVE_FORMAT_4S16);
    }
}

TEST_F(pulseWaveInTest, DevicesFollowTheServersOrder) {
    // The server lists sources by index: a source loaded now comes last of
    // them, before the call device, which ends the list.
    loadedModule added(pulseTestServer::VirtualSource("sonavel_added", "Sonavel Added Source"));
    const auto names = DeviceNames();
    // Stops the test on a shorter list, because size() - 2 is unsigned and would wrap to a huge
    // index.
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[names.size() - 2], u"Sonavel Added Source");
    EXPECT_EQ(names.back(), u"Microphone and speakers");
}

TEST_F(pulseWaveInTest, LongDescriptionKeepsItsBeginningAndItsEnd) {
    loadedModule added(pulseTestServer::VirtualSource(
        "sonavel_long", "Ein sehr langer Gerätename für die Prüfung der Kürzung"));
    const auto names = DeviceNames();
    // The first 20 characters, an ellipsis and the last 10 make 31, which leaves room for the
    // terminator in the 32 characters of szPname.
    EXPECT_NE(std::find(names.begin(), names.end(), u"Ein sehr langer Gerä\u2026er Kürzung"),
              names.end());
}

// Two sources that read alike up to their ends list as two devices, and each
// name records its own source.
TEST_F(pulseWaveInTest, SourcesAlikeUpToTheirEndsAreDistinctDevices) {
    const std::string common = "GA102 High Definition Audio Controller Digital Stereo (HDMI ";
    loadedModule second(pulseTestServer::VirtualSource("sonavel_hdmi2", common + "2)"));
    loadedModule third(pulseTestServer::VirtualSource("sonavel_hdmi3", common + "3)"));
    const auto names = DeviceNames();
    // Cut to 20 characters, the ellipsis and 10 more, the two names differ just in the digit near
    // the end, which cutting off the tail would have lost.
    const std::u16string thirdName = u"GA102 High Definitio\u2026o (HDMI 3)";
    ASSERT_NE(std::find(names.begin(), names.end(), u"GA102 High Definitio\u2026o (HDMI 2)"),
              names.end());

    // Opens the later of the two sources, so a lookup that settled for the first similar name
    // would be caught by the index check below.
    const HWAVEIN handle = Open(DeviceNamed(thirdName));
    ASSERT_TRUE(handle);
    // Opening alone creates the record stream, so the server can be asked before waveInStart. Each
    // line begins with the stream's index, followed by the index of the source it records.
    const std::string outputs = pulseTestServer::Pactl({"list", "short", "source-outputs"});
    std::istringstream fields(outputs);
    unsigned output = 0, source = 0;
    ASSERT_TRUE(fields >> output >> source) << outputs;
    EXPECT_EQ(source, pulseTestServer::SourceIndex("sonavel_hdmi3"));
    EXPECT_EQ(waveInClose(handle), MMSYSERR_NOERROR);
}

// The record's name is cut to 31 units; the description a device is shown
// by is whole, and twins that differ only at their end stay apart by it.
TEST_F(pulseWaveInTest, TheDescriptionIsTheServersWholeNameAndStaysUnique) {
    const std::string family = "Family 17h/19h HD Audio Controller ";
    loadedModule analog(pulseTestServer::VirtualSource("sonavel_analog", family + "Analog Stereo"));
    loadedModule digital(pulseTestServer::VirtualSource("sonavel_digital", family + "Digital Stereo"));
    loadedModule twin(pulseTestServer::VirtualSource("sonavel_twin", family + "Digital Stereo"));
    std::vector<std::string> descriptions;
    for (UINT id = 0; id < waveInGetNumDevs(); ++id) {
        std::string description;
        ASSERT_EQ(waveInGetDeviceDescription(id, &description), MMSYSERR_NOERROR);
        descriptions.push_back(description);
    }
    for (const std::string wanted : {family + "Analog Stereo", family + "Digital Stereo", family + "Digital Stereo 2"})
        EXPECT_EQ(std::count(descriptions.begin(), descriptions.end(), wanted), 1) << wanted;
    std::string none;
    EXPECT_EQ(waveInGetDeviceDescription(waveInGetNumDevs(), &none), MMSYSERR_BADDEVICEID);
}

// Capture --------------------------------------------------------------------

TEST_F(pulseWaveInTest, BuffersComeBackFullInQueueOrderBetweenOpenAndClose) {
    const HWAVEIN handle = Open(DeviceNamed(mic));
    ASSERT_TRUE(handle);
    // 44100 bytes each, a quarter of a second in whole frames, so all three fill in under a second
    // of capture.
    captureBuffer first(oneSecond / 4), second(oneSecond / 4), third(oneSecond / 4);
    Queue(handle, first);
    Queue(handle, second);
    Queue(handle, third);
    ASSERT_EQ(waveInStart(handle), MMSYSERR_NOERROR);

    const auto messages = thread.WaitFor(4, 10s);
    ASSERT_EQ(Kinds(messages), (std::vector<UINT>{MM_WIM_OPEN, MM_WIM_DATA, MM_WIM_DATA,
                                                  MM_WIM_DATA}));
    const captureBuffer* expected[] = {&first, &second, &third};
    for (int i = 0; i < 3; ++i) {
        // Message 0 is the open, so buffer i is reported by message i + 1.
        const auto* header = reinterpret_cast<const WAVEHDR*>(messages[i + 1].lParam);
        EXPECT_EQ(header, &expected[i]->header);
        EXPECT_EQ(messages[i + 1].wParam, reinterpret_cast<WPARAM>(handle));
        EXPECT_EQ(header->dwBytesRecorded, header->dwBufferLength);
        // Compared for equality, so a queued flag left set on a returned buffer fails here as
        // well.
        EXPECT_EQ(header->dwFlags, WHDR_PREPARED | WHDR_DONE);
    }

    Finish(handle, {&first, &second, &third});
    EXPECT_EQ(Kinds(thread.WaitFor(5, 5s)).back(), MM_WIM_CLOSE);
}

TEST_F(pulseWaveInTest, RecordsWhatTheSinkPlays) {
    // The player returns about two seconds into its file, which leaves well over ten seconds of
    // tone for the one second recorded here.
    tonePlayer tone(pulseTestServer::sinkName, 1000, 20);
    const HWAVEIN handle = Open(DeviceNamed(monitor));
    ASSERT_TRUE(handle);
    captureBuffer buffer(oneSecond);
    Queue(handle, buffer);
    ASSERT_EQ(waveInStart(handle), MMSYSERR_NOERROR);
    // The open and the one full buffer; the samples may be read once the second message is in.
    ASSERT_EQ(thread.WaitFor(2, 10s).size(), 2u);

    const auto* samples = reinterpret_cast<const std::int16_t*>(buffer.data.data());
    const std::span<const std::int16_t> sound(samples, oneSecond / 2);
    EXPECT_NEAR(soundAnalysis::DominantFrequency(sound, 2, 44100), 1000.0, 2.0);
    // Half of full scale, played at full volume: a sine's RMS of about 0.35.
    EXPECT_GT(soundAnalysis::RmsLevel(sound), 0.3);
    Finish(handle, {&buffer});
}

TEST_F(pulseWaveInTest, ResetReturnsTheFillingBufferWithWhatItHoldsAndTheRestEmpty) {
    const HWAVEIN handle = Open(DeviceNamed(mic));
    ASSERT_TRUE(handle);
    // Half a second of sound is about 88200 bytes against 1764000 in a buffer, so the reset finds
    // the first one partly filled and the others untouched.
    captureBuffer first(10 * oneSecond), second(10 * oneSecond), third(10 * oneSecond);
    Queue(handle, first);
    Queue(handle, second);
    Queue(handle, third);
    ASSERT_EQ(waveInStart(handle), MMSYSERR_NOERROR);
    Sleep(500);  // some sound, far from a full buffer
    ASSERT_EQ(waveInReset(handle), MMSYSERR_NOERROR);

    const auto messages = thread.WaitFor(4, 5s);
    ASSERT_EQ(Kinds(messages), (std::vector<UINT>{MM_WIM_OPEN, MM_WIM_DATA, MM_WIM_DATA,
                                                  MM_WIM_DATA}));
    EXPECT_EQ(reinterpret_cast<WAVEHDR*>(messages[1].lParam), &first.header);
    EXPECT_GT(first.header.dwBytesRecorded, 0u);
    EXPECT_LT(first.header.dwBytesRecorded, first.header.dwBufferLength);
    // Four bytes are one stereo frame; a returned part must not end in the middle of one.
    EXPECT_EQ(first.header.dwBytesRecorded % 4, 0u);
    EXPECT_EQ(second.header.dwBytesRecorded, 0u);
    EXPECT_EQ(third.header.dwBytesRecorded, 0u);
    // The empty buffers are marked done like the filled one, so their owner can unprepare them all
    // in the same way.
    for (const captureBuffer* buffer : {&first, &second, &third})
        EXPECT_EQ(buffer->header.dwFlags, WHDR_PREPARED | WHDR_DONE);
    Finish(handle, {&first, &second, &third});
}

TEST_F(pulseWaveInTest, CloseIsRefusedWhileBuffersAreQueued) {
    const HWAVEIN handle = Open(DeviceNamed(mic));
    ASSERT_TRUE(handle);
    captureBuffer buffer(oneSecond);
    Queue(handle, buffer);
    // Capture was never started here: a queued buffer is enough to refuse the close.
    EXPECT_EQ(waveInClose(handle), WAVERR_STILLPLAYING);
    EXPECT_EQ(waveInUnprepareHeader(handle, &buffer.header, WAVEHDR_SIZE), WAVERR_STILLPLAYING);

    Finish(handle, {&buffer});
    // The exact list shows that the refused close posted no MM_WIM_CLOSE. The one MM_WIM_DATA is
    // the buffer returned by the reset in Finish.
    EXPECT_EQ(Kinds(thread.WaitFor(3, 5s)),
              (std::vector<UINT>{MM_WIM_OPEN, MM_WIM_DATA, MM_WIM_CLOSE}));
    EXPECT_EQ(waveInClose(handle), MMSYSERR_INVALHANDLE);
}

// The server's index of the one stream recording now.
unsigned OnlySourceOutput() {
    // Takes the number that opens the first line, so it names the right stream only while a single
    // one records. With none, it fails the test and returns 0.
    const std::string outputs = pulseTestServer::Pactl({"list", "short", "source-outputs"});
    std::istringstream fields(outputs);
    unsigned index = 0;
    if (!(fields >> index)) ADD_FAILURE() << "no stream records: " << outputs;
    return index;
}

// A desktop mixer once muted and turned down this program's recording
// stream, and the session manager (WirePlumber, or PulseAudio's
// stream-restore) restores that for every later stream of it: the next take
// must still be as loud as the source.
TEST_F(pulseWaveInTest, RestoredStreamMuteAndVolumeNeverReachARecording) {
    std::optional<loadedModule> restore;
    // Loaded before the first stream opens, so that it sees the mute and volume set below. On
    // PipeWire the session manager does this without a module. It stays loaded until the test
    // ends, covering the second take.
    if (!pulseTestServer::IsPipeWire())
        restore.emplace(std::vector<std::string>{"module-stream-restore"});
    {
        const HWAVEIN handle = Open(DeviceNamed(monitor));
        ASSERT_TRUE(handle);
        captureBuffer buffer(oneSecond);
        Queue(handle, buffer);
        ASSERT_EQ(waveInStart(handle), MMSYSERR_NOERROR);
        const std::string output = std::to_string(OnlySourceOutput());
        pulseTestServer::Pactl({"set-source-output-mute", output, "1"});
        pulseTestServer::Pactl({"set-source-output-volume", output, "30%"});
        Sleep(300);  // the session manager stores what it saw
        // Ends the first stream, so the next open creates a new one to which the stored mute and
        // volume would apply.
        Finish(handle, {&buffer});
    }

    tonePlayer tone(pulseTestServer::sinkName, 1000, 20);
    const HWAVEIN handle = Open(DeviceNamed(monitor));
    ASSERT_TRUE(handle);
    const std::string report = pulseTestServer::Pactl({"list", "source-outputs"});
    // Asked after the open and before the start: the restored mute must already be gone by then.
    EXPECT_NE(report.find("Mute: no"), std::string::npos) << report;
    captureBuffer buffer(oneSecond);
    Queue(handle, buffer);
    ASSERT_EQ(waveInStart(handle), MMSYSERR_NOERROR);
    ASSERT_EQ(thread.WaitFor(5, 10s).size(), 5u);  // both takes: open, buffer; one close

    const auto* samples = reinterpret_cast<const std::int16_t*>(buffer.data.data());
    // Half of full scale, as played: neither silenced nor scaled.
    EXPECT_GT(soundAnalysis::RmsLevel(std::span<const std::int16_t>(samples, oneSecond / 2)), 0.3);
    Finish(handle, {&buffer});
}

// A source that goes away ----------------------------------------------------

// The engine learns of the loss from the buffers coming back unasked and a
// re-queue being refused.
TEST_F(pulseWaveInTest, SourceRemovedDuringCaptureReturnsTheBuffersAndRefusesNewOnes) {
    loadedModule vanishing(
        pulseTestServer::VirtualSource("sonavel_vanishing", "Sonavel Vanishing Source"));
    const HWAVEIN handle = Open(DeviceNamed(u"Sonavel Vanishing Source"));
    ASSERT_TRUE(handle);
    // Ten seconds each, so after half a second the first is partly filled and the second still
    // empty when the source goes.
    captureBuffer first(10 * oneSecond), second(10 * oneSecond);
    Queue(handle, first);
    Queue(handle, second);
    ASSERT_EQ(waveInStart(handle), MMSYSERR_NOERROR);
    Sleep(500);

    vanishing.Unload();
    // Both come back without a reset: what was captured, then nothing.
    EXPECT_EQ(Kinds(thread.WaitFor(3, 5s)),
              (std::vector<UINT>{MM_WIM_OPEN, MM_WIM_DATA, MM_WIM_DATA}));
    EXPECT_GT(first.header.dwBytesRecorded, 0u);
    EXPECT_EQ(second.header.dwBytesRecorded, 0u);
    // The header is still prepared and the handle still open, so the refusal comes from the lost
    // source and not from a misuse of the buffer.
    EXPECT_EQ(waveInAddBuffer(handle, &first.header, WAVEHDR_SIZE), MMSYSERR_NODRIVER);
    EXPECT_EQ(waveInStart(handle), MMSYSERR_NODRIVER);
    // The recording is not carried over to another source.
    EXPECT_EQ(pulseTestServer::Pactl({"list", "short", "source-outputs"}), "");

    // The device still resets and closes.
    Finish(handle, {&first, &second});
    // Still two MM_WIM_DATA: the reset in Finish does not report again the buffers that came back
    // when the source went.
    EXPECT_EQ(Kinds(thread.WaitFor(4, 5s)),
              (std::vector<UINT>{MM_WIM_OPEN, MM_WIM_DATA, MM_WIM_DATA, MM_WIM_CLOSE}));
}

TEST_F(pulseWaveInTest, SourceRemovedSinceEnumerationCannotBeOpened) {
    loadedModule vanishing(
        pulseTestServer::VirtualSource("sonavel_vanishing", "Sonavel Vanishing Source"));
    // The identifier comes from an enumeration made while the source existed, and no new one is
    // made before the open, so it still stands for the source that is gone.
    const UINT id = DeviceNamed(u"Sonavel Vanishing Source");
    vanishing.Unload();
    HWAVEIN handle = nullptr;
    EXPECT_EQ(waveInOpen(&handle, id, &captureFormat, thread.Id(), 0, CALLBACK_THREAD),
              MMSYSERR_NODRIVER);
    // A failed open leaves the caller's handle as it was and, as the next check shows, posts no
    // MM_WIM_OPEN.
    EXPECT_EQ(handle, nullptr);
    EXPECT_TRUE(thread.Received().empty());
}

}  // namespace
