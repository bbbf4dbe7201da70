#include "capture/waveInDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "patternReceiver.h"
#include "platform/engineError.h"
#include "simCaptureFixture.h"

namespace {
constexpr std::uint32_t bufferBytes = 352800;
constexpr std::uint32_t bufferFrames = bufferBytes / 4;

class waveInDeviceTest : public simCaptureFixture {
protected:
    void SetUp() override {
        simCaptureFixture::SetUp();
        sim.AddDevice(u"Microphone");
        WAVEINCAPSW caps{};
        caps.dwFormats = WAVE_FORMAT_4S16;
        device = std::make_unique<waveInDevice>(0, caps);
    }

    void TearDown() override {
        device.reset();
        simCaptureFixture::TearDown();
    }

    long CountCalls(const std::string& call) const {
        const auto calls = Calls(*device);
        return std::count(calls.begin(), calls.end(), call);
    }

    bool QueuedAfterReset() const {
        const auto calls = Calls(*device);
        const auto reset = std::find(calls.begin(), calls.end(), "waveInReset");
        return std::any_of(reset, calls.end(),
                           [](const std::string& call) { return call.rfind("waveInAddBuffer", 0) == 0; });
    }

    std::unique_ptr<waveInDevice> device;
};

// ---- Start's failures ----------------------------------------------------------

struct startFailure {
    const char* name;
    void (*arm)(simWaveIn&, simProcess&);
    const char* message;
    waveInDevice::captureState state;
    std::uint8_t returnedCount;
    std::vector<std::string> failedCallThenCleanUp;
};

void PrintTo(const startFailure& failure, std::ostream* out) { *out << failure.name; }

const startFailure startFailures[] = {
    {"CreateThread", [](simWaveIn&, simProcess& p) { p.FailCall(simProcessCall::CreateThread); },
     "Can't create WAVE recording thread.", waveInDevice::Starting, 0, {"CreateThread failed"}},
    {"Open", [](simWaveIn& s, simProcess&) { s.FailCall(simWaveInCall::Open); },
     "Can't open WaveIN Device.", waveInDevice::Stopping, 0, {"waveInOpen failed"}},
    {"Allocation", [](simWaveIn&, simProcess& p) { p.FailCall(simProcessCall::AllocatePages); },
     "Can't allocate memory for WAVE buffer.", waveInDevice::Running, 0, {"VirtualAlloc failed", "waveInClose"}},
    {"PrepareHeader1", [](simWaveIn& s, simProcess&) { s.FailCall(simWaveInCall::PrepareHeader, 1); },
     "Error preparing WAVEHDR 1.", waveInDevice::Running, 0, {"waveInPrepareHeader hdr1 failed", "waveInClose"}},
    {"PrepareHeader2", [](simWaveIn& s, simProcess&) { s.FailCall(simWaveInCall::PrepareHeader, 2); },
     "Error preparing WAVEHDR 2.", waveInDevice::Running, 0,
     {"waveInPrepareHeader hdr2 failed", "waveInUnprepareHeader hdr1", "waveInClose"}},
    {"AddBuffer1", [](simWaveIn& s, simProcess&) { s.FailCall(simWaveInCall::AddBuffer, 1); },
     "Error queueing WAVEHDR 1.", waveInDevice::Running, 0,
     {"waveInAddBuffer hdr1 failed", "waveInUnprepareHeader hdr2", "waveInUnprepareHeader hdr1", "waveInClose"}},
    {"AddBuffer2", [](simWaveIn& s, simProcess&) { s.FailCall(simWaveInCall::AddBuffer, 2); },
     "Error queueing WAVEHDR 2.", waveInDevice::Stopping, 2,
     {"waveInAddBuffer hdr2 failed", "waveInReset", "waveInUnprepareHeader hdr2", "waveInUnprepareHeader hdr1",
      "waveInClose"}},
    {"Start", [](simWaveIn& s, simProcess&) { s.FailCall(simWaveInCall::Start); },
     "Error starting record.", waveInDevice::Stopping, 2,
     {"waveInStart failed", "waveInReset", "waveInUnprepareHeader hdr2", "waveInUnprepareHeader hdr1",
      "waveInClose"}},
};

class startFailureTest : public waveInDeviceTest, public ::testing::WithParamInterface<startFailure> {};

TEST_P(startFailureTest, RaisesItsMessageLeavesTheDeviceClosedAndTheNextStartWorks) {
    const startFailure& failure = GetParam();
    sim.SetClock(simClock::Manual);
    failure.arm(sim, process);
    patternReceiver receiver;

    try {
        StartLocked(*device, &receiver);
        ADD_FAILURE() << "Start did not raise";
    } catch (const engineError& error) {
        EXPECT_STREQ(error.what(), failure.message);
    }

    EXPECT_EQ(device->handle, nullptr);
    EXPECT_EQ(device->receiver, nullptr);
    EXPECT_EQ(device->state, failure.state);
    EXPECT_EQ(device->returnedCount, failure.returnedCount);
    const auto calls = Calls(*device);
    const auto failed = std::find_if(calls.begin(), calls.end(),
                                     [](const std::string& call) { return call.ends_with(" failed"); });
    EXPECT_EQ(std::vector<std::string>(failed, calls.end()), failure.failedCallThenCleanUp);
    EXPECT_EQ(sim.OpenHandles(), 0u);
    EXPECT_EQ(receiver.calls, 0u) << "the buffers came back empty";

    sim.ClearFaults();
    process.ClearFaults();
    patternReceiver next;
    StartLocked(*device, &next);
    sim.Advance(100);
    device->Stop();
    EXPECT_EQ(next.bytes, 400u);
    EXPECT_EQ(next.breaks, 0u);
}

INSTANTIATE_TEST_SUITE_P(EachFailingCall, startFailureTest, ::testing::ValuesIn(startFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a run and its edges ------------------------------------------------------

TEST_F(waveInDeviceTest, ARunHandsOverEveryRecordedFrameOnceAndEndsClean) {
    sim.SetClock(simClock::Manual);
    patternReceiver receiver;
    StartLocked(*device, &receiver);
    sim.Advance(bufferFrames + 1000);  // header1 fills, header2 holds 1000 frames
    WaitUntil([&] { return receiver.bytes >= bufferBytes; });
    device->Stop();

    EXPECT_EQ(receiver.bytes, bufferBytes + 4000u);
    EXPECT_EQ(receiver.calls, 2u) << "the buffer that comes back empty is not handed on";
    EXPECT_EQ(receiver.breaks, 0u);
    EXPECT_EQ(sim.FramesReturned(), bufferFrames + 1000u);
    EXPECT_EQ(device->handle, nullptr);
    EXPECT_EQ(device->receiver, nullptr);
    EXPECT_EQ(device->state, waveInDevice::Stopping);
    EXPECT_EQ(device->header1.dwFlags, 0u);
    EXPECT_EQ(device->header2.dwFlags, 0u);
    EXPECT_EQ(sim.OpenHandles(), 0u);
    EXPECT_FALSE(QueuedAfterReset());
}

TEST_F(waveInDeviceTest, StartOnAnOpenDeviceChangesNothing) {
    sim.SetClock(simClock::Manual);
    patternReceiver first, second;
    StartLocked(*device, &first);
    const auto callsBefore = log.Entries().size();

    StartLocked(*device, &second);

    EXPECT_EQ(device->receiver, &first);
    EXPECT_EQ(log.Entries().size(), callsBefore);
    sim.Advance(10);
    device->Stop();
    EXPECT_EQ(first.bytes, 40u);
    EXPECT_EQ(second.calls, 0u);
}

TEST_F(waveInDeviceTest, StopOnAClosedDeviceDoesNothing) {
    device->Stop();
    EXPECT_TRUE(log.Entries().empty());

    sim.SetClock(simClock::Manual);
    patternReceiver receiver;
    StartLocked(*device, &receiver);
    device->Stop();
    const auto callsAfterFirstStop = log.Entries().size();
    device->Stop();
    EXPECT_EQ(log.Entries().size(), callsAfterFirstStop);
}

TEST_F(waveInDeviceTest, ASecondRunReusesTheBuffersAndPreparesBothHeadersAgain) {
    sim.SetClock(simClock::Manual);
    patternReceiver firstRun;
    StartLocked(*device, &firstRun);
    sim.Advance(10);
    device->Stop();
    char* const data = device->header1.lpData;
    log.Clear();

    patternReceiver secondRun;
    StartLocked(*device, &secondRun);
    sim.Advance(10);
    device->Stop();

    EXPECT_EQ(process.Allocations(), 1u);
    EXPECT_EQ(device->header1.lpData, data);
    EXPECT_EQ(device->header2.lpData, data + bufferBytes);
    EXPECT_EQ(CountCalls("waveInPrepareHeader hdr1"), 1);
    EXPECT_EQ(CountCalls("waveInPrepareHeader hdr2"), 1);
    EXPECT_EQ(CountCalls("VirtualAlloc"), 0);
    EXPECT_EQ(secondRun.bytes, 40u);
    EXPECT_EQ(secondRun.breaks, 0u);
}

TEST_F(waveInDeviceTest, BuffersThatComeBackWithoutAReceiverAreQueuedAgain) {
    sim.SetClock(simClock::Fast);
    StartLocked(*device, nullptr);
    // Two buffers cannot come back six times unless they are queued again.
    WaitUntil([&] { return sim.BuffersReturned() >= 6; });
    device->Stop();
    EXPECT_EQ(device->handle, nullptr);
    EXPECT_EQ(sim.OpenHandles(), 0u);
}

// The platform refuses to queue a returned buffer again: once, or for both
// buffers. Stop must still end, with everything recorded handed over.
class requeueRefusedTest : public waveInDeviceTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(requeueRefusedTest, CountsTheBufferAsReturnedSoStopEnds) {
    const unsigned refusals = GetParam();
    sim.SetClock(simClock::Fast);
    sim.FailCall(simWaveInCall::AddBuffer, 3, refusals);
    patternReceiver receiver;
    StartLocked(*device, &receiver);
    WaitUntil([&] { return CountCalls("waveInAddBuffer hdr1 failed") + CountCalls("waveInAddBuffer hdr2 failed") ==
                           static_cast<long>(refusals); });
    device->Stop();

    EXPECT_EQ(device->returnedCount, 2);
    EXPECT_EQ(receiver.breaks, 0u);
    EXPECT_EQ(receiver.bytes / 4, sim.FramesReturned());
    EXPECT_EQ(sim.OpenHandles(), 0u);
    EXPECT_FALSE(QueuedAfterReset());
}

INSTANTIATE_TEST_SUITE_P(OneOrBothBuffers, requeueRefusedTest, ::testing::Values(1u, 2u));

TEST_F(waveInDeviceTest, AByteCountBeyondTheBufferIsCutAtItsEnd) {
    sim.SetClock(simClock::Fast);
    // The second buffer returned is header2, whose data end the allocation.
    sim.OverstateBytesRecorded(2, 100000);
    patternReceiver receiver;
    StartLocked(*device, &receiver);
    WaitUntil([&] { return receiver.bytes >= 3 * bufferBytes; });
    device->Stop();

    EXPECT_EQ(receiver.largestCall, bufferBytes);
    EXPECT_EQ(receiver.breaks, 0u);
}

TEST_F(waveInDeviceTest, ACloseThatFailsIsTriedAgainUntilItSucceeds) {
    sim.SetClock(simClock::Manual);
    sim.FailCall(simWaveInCall::Close, 1, 3, WAVERR_STILLPLAYING);
    patternReceiver receiver;
    StartLocked(*device, &receiver);
    device->Stop();

    const auto calls = Calls(*device);
    const std::vector<std::string> closes(calls.end() - 4, calls.end());
    EXPECT_EQ(closes, (std::vector<std::string>{"waveInClose failed", "waveInClose failed", "waveInClose failed",
                                                "waveInClose"}));
    EXPECT_EQ(device->handle, nullptr);
    EXPECT_EQ(sim.OpenHandles(), 0u);
}
}  // namespace
