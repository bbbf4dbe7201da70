// A take whose encoder fails in the middle, on a stand-in encoder library
// that fails from a chosen call on: the take is told, as of a full disk, and
// the file keeps what was written before the failure.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <future>
#include <iterator>
#include <vector>

#include "capture/waveInDeviceList.h"
#include "encoding/lameLibrary.h"
#include "simRecordingFixture.h"
#include "tests/encoding/recordingEncoder.h"
#include "tests/encoding/redirectingProcessService.h"

namespace {

const recordingControl::takeFault encoderFailed{engineFault::encoderFailed,
                                                "Recording stopped: the MP3 encoder failed."};

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The binding is process-wide and made once: it is bound to the stand-in
// before the first take, and the sim's process services put back.
class encoderFaultTest : public simRecordingFixture {
protected:
    void SetUp() override {
        simRecordingFixture::SetUp();
        recordingEncoder::Reset();
        {
            redirectingProcessService redirect(RECORDING_ENCODER);
            lameLibrary::Load();
        }
        platformServices::InstallProcess(&process);
    }
};

TEST_F(encoderFaultTest, AFailedEncodeIsToldWhileRecordingAndAfterTheStop) {
    recordingEncoder::Script().bytesPerChunk = 1000;
    recordingEncoder::Script().heldBackBytes = 300;
    recordingEncoder::Script().failEncodeFrom = 3;

    control->Start(Request());
    Hear(4);
    ASSERT_TRUE(WaitUntil([&] { return waveIn.QueuedBuffers() == 2; }));
    EXPECT_FALSE(control->TakeFault()) << "two buffers encoded";
    Hear(2);
    ASSERT_TRUE(WaitUntil([&] { return control->TakeFault().has_value(); }));
    EXPECT_EQ(control->TakeFault(), encoderFailed);
    EXPECT_TRUE(control->IsRecording()) << "the control tells; the dialog stops";
    control->Stop();

    EXPECT_EQ(control->TakeFault(), encoderFailed) << "the ended take still tells why";
    std::vector<std::uint8_t> expected(1000, 1);
    expected.insert(expected.end(), 1000, 2);
    EXPECT_EQ(ReadFile(Take()), expected);
    EXPECT_EQ(control->TakeProgress()->bytes, expected.size());

    recordingEncoder::Script().failEncodeFrom = 0;
    control->Start(Request("second.mp3"));
    EXPECT_FALSE(control->TakeFault()) << "a new take starts with a clean slate";
    control->Stop();
}

// A stop while the writer is stuck (here in the encoder; on a real take in a
// write to a slow disk) returns after the device's wait limit, not when the
// write ends. Once the writer moves on, the take's file is finished: every
// chunk and the encoder's held-back end, as after any stop.
TEST_F(encoderFaultTest, AStopWhileTheWriterIsStuckReturnsAndTheFileIsFinishedLater) {
    recordingEncoder::Script().bytesPerChunk = 1000;
    recordingEncoder::Script().heldBackBytes = 300;
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> stuck{false};
    recordingEncoder::Script().beforeEncode = [&](std::uint32_t call) {
        if (call != 1) return;
        stuck = true;
        released.wait();
    };

    control->Start(Request());
    Hear(2);
    // The writer is let go on every path, so a failure never hangs the test.
    const bool becameStuck = WaitUntil([&] { return stuck.load(); });
    std::future<void> stopping;
    bool stopReturned = false;
    bool lateTakeLeft = false;
    if (becameStuck) {
        stopping = std::async(std::launch::async, [&] { control->Stop(); });
        stopReturned = stopping.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
        lateTakeLeft = stopReturned && !control->FinishLateTake();
    }
    release.set_value();
    if (stopping.valid()) stopping.wait();
    ASSERT_TRUE(becameStuck);
    EXPECT_TRUE(stopReturned) << "the stop waited for the stuck write";
    EXPECT_TRUE(lateTakeLeft);
    EXPECT_FALSE(control->IsRecording());

    ASSERT_TRUE(WaitUntil([&] { return control->FinishLateTake(); }));
    const std::vector<std::uint8_t> file = ReadFile(Take());
    ASSERT_GE(file.size(), 1300u);
    EXPECT_EQ(file.size() % 1000, 300u);
    EXPECT_EQ(std::vector<std::uint8_t>(file.end() - 300, file.end()),
              std::vector<std::uint8_t>(300, 0xEE));
    EXPECT_EQ(control->TakeProgress()->bytes, file.size());
    recordingEncoder::Script().beforeEncode = nullptr;

    control->Start(Request("second.mp3"));
    EXPECT_TRUE(control->IsRecording()) << "the device is free again";
    control->Stop();
}

// The source goes while the writer is held up twice in a row (a slow disk):
// the capture thread is still in the write of its last sound when the take
// notices the loss and stops the device, which gives up waiting for it. The
// take's check does not hang on that write, and a stop then leaves the
// writer to be finished once the write is done, never ending it under the
// capture thread.
TEST_F(encoderFaultTest, ASourceThatGoesDuringAHeldUpWriteLeavesTheFileToBeFinishedLater) {
    recordingEncoder::Script().bytesPerChunk = 1000;
    recordingEncoder::Script().heldBackBytes = 300;
    std::promise<void> releaseFirst;
    std::promise<void> releaseSecond;
    const std::shared_future<void> firstReleased = releaseFirst.get_future().share();
    const std::shared_future<void> secondReleased = releaseSecond.get_future().share();
    std::atomic<std::uint32_t> heldAt{0};
    recordingEncoder::Script().beforeEncode = [&](std::uint32_t call) {
        if (call > 2) return;
        heldAt = call;
        (call == 1 ? firstReleased : secondReleased).wait();
    };
    // Every promise is kept on every path, before the futures below wait for
    // their threads, so a failure never hangs the test.
    std::future<bool> checking;
    std::future<void> stopping;
    struct releaseAll {
        std::promise<void>& first;
        std::promise<void>& second;
        ~releaseAll() {
            try { first.set_value(); } catch (const std::future_error&) {}
            try { second.set_value(); } catch (const std::future_error&) {}
        }
    } keep{releaseFirst, releaseSecond};

    control->Start(Request());
    waveInDevice* device = waveInDeviceList::Shared().FindDevice(u"Desk Mic");
    device->waitLimit = std::chrono::milliseconds(200);
    Hear(2);
    ASSERT_TRUE(WaitUntil([&] { return heldAt == 1; }));
    waveIn.Advance(44100);   // a second into the other buffer
    waveIn.RemoveDevice(0);  // which comes back with it
    releaseFirst.set_value();
    ASSERT_TRUE(WaitUntil([&] { return heldAt == 2; }));

    checking = std::async(std::launch::async, [&] {
        return WaitUntil([&] {
            control->CheckTake();
            return control->TakeProgress()->inputLostAt.has_value();
        });
    });
    ASSERT_EQ(checking.wait_for(std::chrono::seconds(30)), std::future_status::ready)
        << "the check waited for the held-up write";
    EXPECT_TRUE(checking.get());
    stopping = std::async(std::launch::async, [&] { control->Stop(); });
    ASSERT_EQ(stopping.wait_for(std::chrono::seconds(30)), std::future_status::ready)
        << "the stop waited for the held-up write";
    EXPECT_FALSE(control->FinishLateTake()) << "the writer waits for the write";
    releaseSecond.set_value();

    ASSERT_TRUE(WaitUntil([&] { return control->FinishLateTake(); }));
    std::vector<std::uint8_t> expected(1000, 1);
    expected.insert(expected.end(), 1000, 2);
    expected.insert(expected.end(), 300, 0xEE);
    EXPECT_EQ(ReadFile(Take()), expected);
    recordingEncoder::Script().beforeEncode = nullptr;
}

}  // namespace
