// The sim's wave-in devices as the tests script them: buffer handshakes,
// failed calls on request, the fast and the real clock, and the sources it
// plays (WAV files, tones).
#include "platform/sim/simWaveIn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "messageReader.h"
#include "platform/captureFormat.h"
#include "platform/platformServices.h"
#include "platform/waveIn.h"
#include "tests/support/waitUntil.h"

// The sim is the sound card every engine test records from; these pin down
// the behaviour the engine relies on.
namespace {
// Drives simWaveIn through the waveIn functions and checks the buffer handshake, the messages sent
// to a thread, scripted failures, the three clocks and the count of lost bytes, then tests the
// sources on their own. A capture goes through open, prepare, add, start and, where buffers may
// still be queued, reset before close. Unless a test sets another source, the sim plays a pattern
// in which each frame carries its own index, so a buffer's contents show which frames it took.
// Frames are 4 bytes, two 16-bit channels.
constexpr UINT firstUserMessage = 0x0400;

WAVEFORMATEX CaptureFormat() { return captureFormat::Record(); }

// A buffer with its header, prepared on request.
struct buffer {
    // The header points into this object's own data, so a copy's header would still point at the
    // original. Pass buffers by pointer, and keep them alive while they are queued.
    explicit buffer(DWORD bytes) : data(bytes) {
        header.lpData = data.data();
        header.dwBufferLength = bytes;
    }
    std::uint32_t Frame(std::size_t index) const {
        return simSource::PatternFrameIndex(reinterpret_cast<const std::uint8_t*>(data.data()) + 4 * index);
    }
    // Counts samples, not frames: frame n has its left sample at 2n and its right at 2n + 1. The
    // low byte comes first, and the casts to unsigned keep a negative char from spreading its sign
    // over the high byte. Bytes 0x30 0xF8 give 0xF830, which is -2000.
    std::int16_t Sample(std::size_t index) const {
        return static_cast<std::int16_t>(static_cast<std::uint8_t>(data[2 * index]) |
                                         static_cast<std::uint8_t>(data[2 * index + 1]) << 8);
    }
    std::vector<char> data;
    WAVEHDR header{};
};

class simWaveInTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim.AddDevice(u"Microphone");
        platformServices::InstallWaveIn(&sim);
    }
    void TearDown() override { platformServices::InstallWaveIn(nullptr); }

    // Queues the buffers in the order given and leaves the device stopped. Thread 0 means no
    // notifications. The checks are EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    HWAVEIN OpenQueued(std::vector<buffer*> buffers, DWORD threadId = 0) {
        HWAVEIN handle = nullptr;
        const WAVEFORMATEX format = CaptureFormat();
        EXPECT_EQ(waveInOpen(&handle, 0, &format, threadId, 0, threadId ? CALLBACK_THREAD : 0), MMSYSERR_NOERROR);
        for (buffer* each : buffers) {
            EXPECT_EQ(waveInPrepareHeader(handle, &each->header, WAVEHDR_SIZE), MMSYSERR_NOERROR);
            EXPECT_EQ(waveInAddBuffer(handle, &each->header, WAVEHDR_SIZE), MMSYSERR_NOERROR);
        }
        return handle;
    }

    simWaveIn sim;
};

TEST_F(simWaveInTest, NotifiesOpenAtOnceReturnsQueuedBuffersOnResetAndClosesOnlyWhenNoneIsQueued) {
    sim.SetClock(simClock::Manual);
    // Its loop ends on MM_WIM_CLOSE, so the successful waveInClose below is what lets the thread,
    // and then the destructor, finish.
    messageReader reader;
    buffer first(4000), second(4000);
    HWAVEIN handle = nullptr;
    const WAVEFORMATEX format = CaptureFormat();
    ASSERT_EQ(waveInOpen(&handle, 0, &format, reader.threadId, 0, CALLBACK_THREAD), MMSYSERR_NOERROR);
    PostThreadMessageW(reader.threadId, firstUserMessage, 0, 0);  // must come after MM_WIM_OPEN
    for (buffer* each : {&first, &second}) {
        waveInPrepareHeader(handle, &each->header, WAVEHDR_SIZE);
        waveInAddBuffer(handle, &each->header, WAVEHDR_SIZE);
    }
    waveInStart(handle);
    // 100 frames are 400 of the first buffer's 4000 bytes, so both buffers are still queued when
    // the close is tried.
    sim.Advance(100);

    EXPECT_EQ(waveInClose(handle), WAVERR_STILLPLAYING);
    // Returns both buffers in queue order, the partly filled one first, which accounts for the two
    // MM_WIM_DATA messages and lets the next close succeed.
    EXPECT_EQ(waveInReset(handle), MMSYSERR_NOERROR);
    EXPECT_EQ(waveInClose(handle), MMSYSERR_NOERROR);
    ASSERT_TRUE(reader.WaitUntilDone());

    const auto messages = reader.Messages();
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[0].message, MM_WIM_OPEN);
    EXPECT_EQ(messages[1].message, firstUserMessage);
    EXPECT_EQ(messages[2].message, MM_WIM_DATA);
    EXPECT_EQ(messages[2].lParam, reinterpret_cast<LPARAM>(&first.header));
    EXPECT_EQ(messages[3].message, MM_WIM_DATA);
    EXPECT_EQ(messages[3].lParam, reinterpret_cast<LPARAM>(&second.header));
    EXPECT_EQ(messages[4].message, MM_WIM_CLOSE);
    EXPECT_EQ(first.header.dwBytesRecorded, 400u) << "the filling buffer keeps what it holds";
    EXPECT_EQ(second.header.dwBytesRecorded, 0u);
    // WHDR_INQUEUE is gone and WHDR_PREPARED stays, so a returned buffer can be added again
    // without preparing it anew.
    EXPECT_EQ(first.header.dwFlags, WHDR_PREPARED | WHDR_DONE);
}

TEST_F(simWaveInTest, FailCallFailsTheNthCallAndTheGivenNumberAfterIt) {
    sim.SetClock(simClock::Manual);
    buffer one(400), two(400), three(400), four(400);
    HWAVEIN handle = OpenQueued({});
    // Starting with the 2nd call, 2 calls fail: the 2nd and 3rd. OpenQueued was given no buffers,
    // so the first AddBuffer is the one in the loop.
    sim.FailCall(simWaveInCall::AddBuffer, 2, 2, MMSYSERR_NOMEM);

    std::vector<MMRESULT> results;
    for (buffer* each : {&one, &two, &three, &four}) {
        waveInPrepareHeader(handle, &each->header, WAVEHDR_SIZE);
        results.push_back(waveInAddBuffer(handle, &each->header, WAVEHDR_SIZE));
    }

    EXPECT_EQ(results, (std::vector<MMRESULT>{MMSYSERR_NOERROR, MMSYSERR_NOMEM, MMSYSERR_NOMEM, MMSYSERR_NOERROR}));
    // Only the buffers whose add succeeded are queued, the first and the fourth.
    EXPECT_EQ(sim.QueuedBuffers(), 2u);
    waveInReset(handle);
    waveInClose(handle);
}

TEST_F(simWaveInTest, TheFastClockFillsBufferAfterBufferWithoutAGap) {
    sim.SetClock(simClock::Fast);
    buffer one(40000), two(40000), three(4000);
    HWAVEIN handle = OpenQueued({&one, &two, &three});
    waveInStart(handle);
    ASSERT_TRUE(WaitUntil([&] { return sim.BuffersReturned() == 3; }));

    // Runs on across the buffers, 10000 + 10000 + 1000 frames, so a frame lost or repeated where
    // one buffer follows another shows up as well.
    std::uint32_t expected = 0;
    for (const buffer* each : {&one, &two, &three})
        for (std::size_t frame = 0; frame < each->data.size() / 4; ++frame) ASSERT_EQ(each->Frame(frame), expected++);
    waveInClose(handle);
}

TEST_F(simWaveInTest, TheRealClockLosesWhatNoQueuedBufferTakes) {
    buffer only(400);
    HWAVEIN handle = OpenQueued({&only});
    waveInStart(handle);
    ASSERT_TRUE(WaitUntil([&] { return sim.BuffersReturned() == 1; }));
    EXPECT_EQ(only.Frame(0), 0u);

    // About 880 frames at 44100 Hz, far more than the margin checked below.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // time passes with nothing queued
    waveInAddBuffer(handle, &only.header, WAVEHDR_SIZE);
    ASSERT_TRUE(WaitUntil([&] { return sim.BuffersReturned() == 2; }));

    // The first fill took frames 0 to 99, so a clock that waited for a buffer would go on at
    // exactly 100.
    EXPECT_GT(only.Frame(0), 100u);
    waveInClose(handle);
}

// The manual clock's frames that find no buffer queued are lost as they
// play, and each is counted; those a buffer takes are not. The count lasts
// until the handle is closed.
TEST_F(simWaveInTest, CountsEveryFrameThatNoQueuedBufferTookAsLost) {
    sim.SetClock(simClock::Manual);
    buffer only(400);  // 100 frames
    HWAVEIN handle = OpenQueued({&only});
    auto lostBytes = [&] {
        std::uint64_t lost = 0;
        EXPECT_EQ(waveInGetLostBytes(handle, &lost), MMSYSERR_NOERROR);
        return lost;
    };
    sim.Advance(1000);  // not started: heard by nobody, lost by nobody
    EXPECT_EQ(lostBytes(), 0u);

    waveInStart(handle);
    sim.Advance(250);  // 100 into the buffer, 150 with none queued
    EXPECT_EQ(lostBytes(), 150u * 4);
    waveInAddBuffer(handle, &only.header, WAVEHDR_SIZE);
    sim.Advance(60);
    // Frames 0 to 99 went into the first fill and 100 to 249 were lost, so the next fill starts at
    // 250. Its 60 frames leave room in the buffer, and the count stays at 600 bytes.
    EXPECT_EQ(only.Frame(0), 250u) << "the frames counted are the ones missing";
    EXPECT_EQ(lostBytes(), 150u * 4);
    waveInReset(handle);
    EXPECT_EQ(lostBytes(), 150u * 4);

    waveInClose(handle);
    std::uint64_t lost = 0;
    EXPECT_EQ(waveInGetLostBytes(handle, &lost), MMSYSERR_INVALHANDLE);
}

TEST(simSource, AMonoWavFileIsHeardOnBothChannelsThenSilence) {
    const std::string path = ::testing::TempDir() + "sim-source-mono.wav";
    {
        const unsigned char wav[] = {'R', 'I', 'F', 'F', 42, 0, 0, 0, 'W', 'A', 'V', 'E',
                                     'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,    // PCM, mono
                                     0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0, 2, 0, 16, 0,  // 44100 Hz, 16-bit
                                     'd', 'a', 't', 'a', 6, 0, 0, 0,
                                     0xE8, 0x03, 0x30, 0xF8, 0xB8, 0x0B};  // 1000, -2000, 3000
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wav), sizeof wav);
    }
    buffer heard(20);

    // Asks for five frames from a file of three, so the last two must come out silent.
    simSource::Wav(path).Fill(0, reinterpret_cast<std::uint8_t*>(heard.data.data()), 5);

    const std::vector<std::int16_t> expected{1000, 1000, -2000, -2000, 3000, 3000, 0, 0, 0, 0};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(heard.Sample(i), expected[i]) << "sample " << i;
    std::remove(path.c_str());
}

TEST(simSource, AWavFileOfAnotherFormatIsRefused) {
    const std::string path = ::testing::TempDir() + "sim-source-8bit.wav";
    {
        // The header is consistent in itself, so the 8-bit depth is the reason for the refusal.
        const unsigned char wav[] = {'R', 'I', 'F', 'F', 38, 0, 0, 0, 'W', 'A', 'V', 'E',
                                     'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,
                                     0x44, 0xAC, 0, 0, 0x44, 0xAC, 0, 0, 1, 0, 8, 0,  // 8-bit
                                     'd', 'a', 't', 'a', 2, 0, 0, 0, 0x80, 0x80};
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wav), sizeof wav);
    }
    EXPECT_THROW(simSource::Wav(path), std::runtime_error);
    EXPECT_THROW(simSource::Wav(path + ".missing"), std::runtime_error);
    std::remove(path.c_str());
}

TEST(simSource, AToneHasItsFrequencyAndPeak) {
    std::vector<std::uint8_t> second(44100 * 4);
    // Starts at frame 158,760,000, where a phase worked out with too little precision would spoil
    // the frequency or the peak.
    simSource::Tone(1000, 0.5).Fill(44100 * 3600, second.data(), 44100);  // an hour in

    int crossings = 0, peak = 0;
    std::int16_t last = 0;
    for (std::size_t frame = 0; frame < 44100; ++frame) {
        const auto left = static_cast<std::int16_t>(second[4 * frame] | second[4 * frame + 1] << 8);
        const auto right = static_cast<std::int16_t>(second[4 * frame + 2] | second[4 * frame + 3] << 8);
        ASSERT_EQ(left, right);
        // The first frame has no predecessor to compare with. A 1000 Hz tone changes sign twice a
        // period, so one second gives about 2000; the tolerance covers crossings at the edges.
        if (frame > 0 && (last < 0) != (left < 0)) ++crossings;
        peak = std::max(peak, std::abs(static_cast<int>(left)));
        last = left;
    }
    EXPECT_NEAR(crossings, 2000, 2);
    EXPECT_NEAR(peak, 16384, 2);
}
}  // namespace
