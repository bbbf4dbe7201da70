// A take whose encoder fails in the middle, on a stand-in encoder library
// that fails from a chosen call on: the take is told, as of a full disk, and
// the file keeps what was written before the failure.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <future>
#include <iterator>
#include <vector>

#include "encoding/lameLibrary.h"
#include "simRecordingFixture.h"
#include "tests/encoding/recordingEncoder.h"
#include "tests/encoding/redirectingProcessService.h"

namespace {

constexpr const char* encoderFailed = "Recording stopped: the MP3 encoder failed.";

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

}  // namespace
