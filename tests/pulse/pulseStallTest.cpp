// A take whose writer stalls, as on a slow disk, against the private server:
// while the capture thread is held up in Receive and no buffer is queued,
// the sound waits in the record stream, for up to twenty seconds, and fills
// the buffers once they are queued again. Past that the oldest of it is
// lost, and the device tells how much.
//
// What reached the writer is judged by counting the tone's loud frames
// against the file that was played, so a late player (silence let in) does
// not count as sound lost, and no clock is read.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <iostream>
#include <mutex>
#include <vector>

#include "capture/waveInDevice.h"
#include "capture/waveInDeviceList.h"
#include "encoding/IReceiver.h"
#include "platform/process.h"
#include "pulseServerFixture.h"
#include "pulseTestServer.h"

namespace {

using namespace std::chrono_literals;

constexpr double toneFrequency = 1000;
constexpr std::uint32_t framesPerSecond = 44100;
constexpr std::size_t bytesPerFrame = 4;
// The tone's peak is half of full scale; a frame of at least half of that
// is a loud one, two frames in three of a steady sine.
constexpr int loudFrom = 8192;
// Silence before the tone: the player is two seconds into its file when it
// returns, and the capture starts within the rest.
constexpr double leadIn = 3.5;
// Resampling and the edges of the tone move a count by far less than this;
// a tenth of a second lost moves it by twenty times as much.
constexpr double countTolerance = 0.005;

bool Loud(std::int16_t sample) { return sample >= loudFrom || sample <= -loudFrom; }

// The loud frames of the tone as played, seconds long.
std::size_t LoudFramesPlayed(double seconds) {
    const auto frames = static_cast<std::uint32_t>(seconds * framesPerSecond);
    std::size_t loud = 0;
    for (std::uint32_t frame = 0; frame < frames; ++frame)
        loud += Loud(tonePlayer::Sample(toneFrequency, frame));
    return loud;
}

// The loud frames in captured bytes, by the left channel.
std::size_t LoudFramesHeard(const std::vector<std::uint8_t>& bytes) {
    std::size_t loud = 0;
    for (std::size_t at = 0; at + bytesPerFrame <= bytes.size(); at += bytesPerFrame)
        loud += Loud(static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8));
    return loud;
}

// Keeps every byte it is handed. Its first Receive does not return until
// Release, as a writer's on a stalled disk; the capture thread waits in it.
class stallingReceiver : public IReceiver {
public:
    void Receive(const std::uint8_t* data, std::uint32_t byteCount) override {
        std::unique_lock guard(mutex_);
        bytes_.insert(bytes_.end(), data, data + byteCount);
        if (stalled_) return;
        stalled_ = true;
        changed_.notify_all();
        changed_.wait(guard, [this] { return released_; });
    }

    // Bounded, so a capture that never delivers fails the test, not hangs it.
    bool WaitUntilStalled() {
        std::unique_lock guard(mutex_);
        return changed_.wait_for(guard, 30s, [this] { return stalled_; });
    }

    void Release() {
        std::lock_guard guard(mutex_);
        released_ = true;
        changed_.notify_all();
    }

    std::vector<std::uint8_t> Bytes() {
        std::lock_guard guard(mutex_);
        return bytes_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::uint8_t> bytes_;
    bool stalled_ = false;
    bool released_ = false;
};

struct stalledTake {
    std::vector<std::uint8_t> bytes;  // what reached the writer
    std::uint64_t lostBytes = 0;      // what the device says it lost
};

class pulseStallTest : public pulseServerFixture {
protected:
    void TearDown() override {
        devices.ReleaseAll();
        pulseServerFixture::TearDown();
    }

    // Records the sink's monitor (or another device that hears the sink)
    // while a tone of toneSeconds plays into the sink, with the writer
    // stalled for stall on the first buffer; stops once the tone has been
    // played and the silence after it captured.
    stalledTake RecordWithAStall(double toneSeconds, std::chrono::seconds stall,
                                 const char16_t* name = u"Monitor of Sonavel Test Sink") {
        tonePlayer tone(pulseTestServer::sinkName, toneFrequency, toneSeconds, leadIn);
        waveInDevice* device = devices.FindDevice(reinterpret_cast<const WCHAR*>(name));
        stallingReceiver writer;
        device->Start(&writer);
        EXPECT_TRUE(writer.WaitUntilStalled());
        Sleep(static_cast<DWORD>(std::chrono::milliseconds(stall).count()));
        writer.Release();
        tone.WaitUntilPlayed();
        Sleep(1500);
        stalledTake take;
        EXPECT_EQ(waveInGetLostBytes(device->handle, &take.lostBytes), MMSYSERR_NOERROR);
        device->Stop();
        take.bytes = writer.Bytes();
        return take;
    }

    waveInDeviceList devices;
};

// Five seconds: the second buffer fills meanwhile, and three seconds wait in
// the stream for the first buffer to be queued again.
TEST_F(pulseStallTest, AWriterStalledForSecondsLosesNothing) {
    constexpr double toneSeconds = 9;
    const stalledTake take = RecordWithAStall(toneSeconds, 5s);

    EXPECT_EQ(take.lostBytes, 0u);
    const double played = static_cast<double>(LoudFramesPlayed(toneSeconds));
    const double heard = static_cast<double>(LoudFramesHeard(take.bytes));
    EXPECT_NEAR(heard, played, played * countTolerance);
    std::cout << "[ figure ] loud frames heard " << heard << " of " << played << " played\n";
}

// The call device holds its take back as a source's stream does: the
// speakers (the test sink, the default) mixed with the silent default
// microphone reach the writer whole after the stall.
TEST_F(pulseStallTest, ACallsWriterStalledForSecondsLosesNothing) {
    constexpr double toneSeconds = 9;
    const stalledTake take = RecordWithAStall(toneSeconds, 5s, u"Microphone and speakers");

    EXPECT_EQ(take.lostBytes, 0u);
    const double played = static_cast<double>(LoudFramesPlayed(toneSeconds));
    const double heard = static_cast<double>(LoudFramesHeard(take.bytes));
    EXPECT_NEAR(heard, played, played * countTolerance);
    std::cout << "[ figure ] call: loud frames heard " << heard << " of " << played << " played\n";
}

// Twenty-five seconds: two fill the second buffer, twenty wait in the
// stream, and the three before them are lost. The loss the device reports
// is the tone that is missing.
TEST_F(pulseStallTest, AWriterStalledPastWhatTheStreamHoldsIsToldWhatWasLost) {
    constexpr double toneSeconds = 10;
    const stalledTake take = RecordWithAStall(toneSeconds, 25s);

    ASSERT_GT(take.lostBytes, 0u);
    const double lostSeconds =
        static_cast<double>(take.lostBytes) / (framesPerSecond * bytesPerFrame);
    const double lostLoud = static_cast<double>(LoudFramesPlayed(lostSeconds));
    const double played = static_cast<double>(LoudFramesPlayed(toneSeconds));
    const double heard = static_cast<double>(LoudFramesHeard(take.bytes));
    EXPECT_NEAR(heard + lostLoud, played, played * countTolerance);
    std::cout << "[ figure ] " << lostSeconds << " s lost; loud frames heard " << heard
              << ", lost " << lostLoud << ", of " << played << " played\n";
}

}  // namespace
