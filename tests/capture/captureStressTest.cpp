// The capture device under load on the sim: an hour of a counting pattern
// arrives whole, in order and once, and a thousand runs stopped at random
// moments (some with a requeue refused) stop cleanly and lose nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "capture/waveInDevice.h"
#include "patternReceiver.h"
#include "simCaptureFixture.h"

// Long and repeated runs on the fast clock: whatever the moment of the stop,
// every frame recorded reaches the receiver once and in order, every buffer
// comes back, and no run hangs.
namespace {
constexpr std::uint64_t bufferBytes = 352800;
constexpr std::uint64_t bytesPerSecond = 176400;
constexpr unsigned seed = 20240611;  // fixed, so that a failure repeats

class captureStressTest : public simCaptureFixture {
protected:
    void SetUp() override {
        simCaptureFixture::SetUp();
        AddMicrophone();
        sim.SetClock(simClock::Fast);
    }

    // One capture run, stopped once the receiver holds stopAfterBytes. Returns
    // the bytes received.
    std::uint64_t Run(std::uint64_t stopAfterBytes) {
        log.Clear();
        const std::uint64_t framesBefore = sim.FramesReturned();
        patternReceiver receiver;
        device->Start(&receiver);
        // An hour of sound checked frame by frame takes most of a minute
        // under ThreadSanitizer on a busy machine; the bound only stops a hang.
        EXPECT_TRUE(WaitUntil([&] { return receiver.bytes >= stopAfterBytes; }, std::chrono::minutes(4)));
        device->Stop();

        EXPECT_EQ(receiver.breaks, 0u) << "first break at frame " << receiver.firstBreakAt;
        EXPECT_EQ(receiver.partialFrames, 0u);
        EXPECT_EQ(receiver.bytes / 4, sim.FramesReturned() - framesBefore) << "recorded frames went missing";
        EXPECT_EQ(device->returnedCount, 2);
        EXPECT_EQ(device->handle, nullptr);
        EXPECT_EQ(sim.OpenHandles(), 0u);
        EXPECT_FALSE(QueuedAfterReset());
        return receiver.bytes;
    }

    bool QueuedAfterReset() const {
        const auto entries = log.Entries();
        const auto reset = std::find_if(entries.begin(), entries.end(),
                                        [](const std::string& e) { return e.rfind("waveInReset", 0) == 0; });
        return std::any_of(reset, entries.end(),
                           [](const std::string& e) { return e.rfind("waveInAddBuffer", 0) == 0; });
    }

    // A quarter of the stops come at once, the others within three buffers.
    std::uint64_t RandomStop() {
        if (std::uniform_int_distribution<int>(0, 3)(random) == 0) return 0;
        return std::uniform_int_distribution<std::uint64_t>(1, 3 * bufferBytes)(random);
    }

    std::mt19937 random{seed};
};

TEST_F(captureStressTest, AnHourOfThePatternArrivesWholeInOrderAndOnce) {
    const std::uint64_t hour = 3600 * bytesPerSecond;
    const std::uint64_t stopAfter = hour + std::uniform_int_distribution<std::uint64_t>(0, bufferBytes)(random);
    EXPECT_GE(Run(stopAfter), stopAfter);
}

TEST_F(captureStressTest, AThousandRunsStoppedAtRandomMomentsLoseNothing) {
    for (int run = 0; run < 1000 && !HasFailure(); ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        Run(RandomStop());
    }
}

TEST_F(captureStressTest, AThousandRunsWithARefusedRequeueStillStopAndLoseNothing) {
    for (int run = 0; run < 1000 && !HasFailure(); ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // The third add of a run is the first re-queue.
        sim.FailCall(simWaveInCall::AddBuffer, 3 + std::uniform_int_distribution<unsigned>(0, 3)(random));
        Run(RandomStop());
        sim.ClearFaults();
    }
}
}  // namespace
