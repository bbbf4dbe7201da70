// A take whose encoder fails in the middle, on a stand-in encoder library
// that fails from a chosen call on: the take is told, as of a full disk, and
// the file keeps what was written before the failure.
#include <gtest/gtest.h>

#include <fstream>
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

}  // namespace
