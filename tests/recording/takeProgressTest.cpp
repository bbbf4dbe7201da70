// The take's time and size as the dialog shows them: time from the start
// that succeeded, on a clock the test moves; size as the file holds it.
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>

#include "platform/engineError.h"
#include "simRecordingFixture.h"
#include "tests/support/soundAnalysis.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class takeProgressTest : public simRecordingFixture {
protected:
    void SetUp() override {
        simRecordingFixture::SetUp();
        control->SetClock([this] { return now; });
    }

    std::chrono::steady_clock::time_point now{std::chrono::hours(1)};
};

TEST_F(takeProgressTest, NothingBeforeTheFirstTake) {
    EXPECT_FALSE(control->TakeProgress());
}

TEST_F(takeProgressTest, WhileRecordingTimeCountsFromTheStartAndSizeIsWhatTheFileHolds) {
    control->Start(Request());
    ASSERT_TRUE(control->TakeProgress());
    EXPECT_EQ(control->TakeProgress()->elapsed, 0s);
    EXPECT_EQ(control->TakeProgress()->bytes, 0u);

    now += 7s;
    Hear(4);  // two buffers, each handed to the writer before it is queued again
    ASSERT_TRUE(WaitUntil([this] { return waveIn.QueuedBuffers() == 2; }));

    const auto progress = control->TakeProgress();
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->elapsed, 7s);
    EXPECT_GT(progress->bytes, 0u);
    EXPECT_EQ(progress->bytes, fs::file_size(Take()));
}

TEST_F(takeProgressTest, AfterStopTheEndedTakeStaysUntilTheNextStart) {
    control->SetPause([this](std::chrono::milliseconds wait) { now += wait; });
    control->Start(Request());
    now += 3s;
    Hear(3);
    ASSERT_TRUE(WaitUntil([this] { return waveIn.QueuedBuffers() == 2; }));
    const std::uint64_t whileRecording = control->TakeProgress()->bytes;

    control->Stop();
    now += 1h;

    const auto ended = control->TakeProgress();
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->elapsed, 3s);  // up to the click, the stop's pause left out
    // The last second and the encoder's held-back end reach the file at the
    // stop, and the figure follows them.
    EXPECT_GT(ended->bytes, whileRecording);
    EXPECT_EQ(ended->bytes, fs::file_size(Take()));

    control->Start(Request("second.mp3"));
    EXPECT_EQ(control->TakeProgress()->elapsed, 0s);
    EXPECT_EQ(control->TakeProgress()->bytes, 0u);
    control->Stop();
}

// A source hands its sound over a block at a time, so by the click it may
// not have delivered the last moments yet: those are silence in the file,
// which lasts as long as the take's time says.
TEST_F(takeProgressTest, WhatTheSourceHadNotDeliveredByTheStopIsSilenceUpToIt) {
    control->Start(Request());
    now += 5s;
    Hear(3);
    control->Stop();

    EXPECT_EQ(control->TakeProgress()->elapsed, 5s);
    const decodedSound sound = decodedSound::FromFile(Take());
    ASSERT_TRUE(sound.ok) << sound.error;
    // The encoder's delay and last frame add a few hundredths.
    EXPECT_NEAR(sound.Seconds(), 5.0, 0.1);
    const auto second = [&](double from) {
        const std::size_t channels = std::size_t(sound.channels);
        const std::size_t at = std::size_t(from * sound.sampleRate) * channels;
        return std::span(sound.samples).subspan(at, std::size_t(sound.sampleRate) * channels);
    };
    EXPECT_GT(soundAnalysis::RmsLevel(second(1.5)), 0.01) << "what was heard comes first";
    EXPECT_LT(soundAnalysis::RmsLevel(second(3.8)), 1e-4) << "then silence up to the click";
}

// Sound that arrives while the writer still holds both buffers finds none
// and is lost: the take says how much, while it runs and after its stop,
// and the next take starts from none.
TEST_F(takeProgressTest, SoundThatFoundNoBufferIsCountedWhileRecordingAndAfterTheStop) {
    control->SetPause([this](std::chrono::milliseconds wait) { now += wait; });
    control->Start(Request());
    EXPECT_EQ(control->TakeProgress()->lost, 0ms);
    ASSERT_TRUE(WaitUntil([this] { return waveIn.QueuedBuffers() == 2; }));
    waveIn.Advance(5 * 44100);  // both two-second buffers fill; one second finds none
    ASSERT_TRUE(WaitUntil([this] { return waveIn.QueuedBuffers() == 2; }));
    EXPECT_EQ(control->TakeProgress()->lost, 1s);

    control->Stop();
    EXPECT_EQ(control->TakeProgress()->lost, 1s);

    control->Start(Request("second.mp3"));
    EXPECT_EQ(control->TakeProgress()->lost, 0ms);
    control->Stop();
    EXPECT_EQ(control->TakeProgress()->lost, 0ms);
}

TEST_F(takeProgressTest, AFailedStartLeavesNoFigures) {
    control->Start(Request());
    Hear(2);
    control->Stop();
    ASSERT_TRUE(control->TakeProgress());

    recordingRequest request = Request();
    request.path = fs::path(folder.Path("no such folder/take.mp3")).u16string();
    EXPECT_THROW(control->Start(request), engineError);

    EXPECT_FALSE(control->TakeProgress());
}

}  // namespace
