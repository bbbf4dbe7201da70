// One capture device on the sim: Start and Stop in their order of events,
// buffers handed over once and requeued, a failed start, a vanished
// device, a close that fails, and a stop that gives up at the wait limit.
#include "capture/waveInDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "patternReceiver.h"
#include "platform/engineError.h"
#include "simCaptureFixture.h"
#include "throwingProcess.h"
#include "throwingWaveIn.h"

namespace {
using namespace std::chrono_literals;
// Size of the data block behind one header, as the second-run test shows: header2's data start
// exactly this many bytes after header1's.
constexpr std::uint32_t bufferBytes = 352800;
// A frame takes 4 bytes, so one buffer holds 352800 / 4 = 88200 frames. The byte counts expected
// below are frame counts times 4.
constexpr std::uint32_t bufferFrames = bufferBytes / 4;

// The platform faults a test can arm: refusals through the sim itself,
// throws through the decorators the device is given.
struct platformFaults {
    // These are references in an aggregate, so the order here must match the braces that
    // initialise `faults` in the fixture.
    simWaveIn& sim;
    simProcess& process;
    throwingWaveIn& waveInThrows;
    throwingProcess& processThrows;

    // Clears both layers. A fault left armed in either the sim or a decorator would also hit the
    // next Start, which the tests use to show that the device has recovered.
    void Clear() {
        sim.ClearFaults();
        process.ClearFaults();
        waveInThrows.Clear();
        processThrows.Clear();
    }
};

class waveInDeviceTest : public simCaptureFixture {
protected:
    // The decorators are installed after the base set-up, so nothing that set-up installs can take
    // their place. The device's platform calls then pass through objects that can throw.
    void SetUp() override {
        simCaptureFixture::SetUp();
        platformServices::InstallWaveIn(&waveInThrows);
        platformServices::InstallProcess(&processThrows);
        AddMicrophone();
    }

    // Compares whole entries, so "waveInAddBuffer hdr1" does not count "waveInAddBuffer hdr1
    // failed"; a refused call has to be asked for by its own text.
    long CountCalls(const std::string& call) const {
        const auto calls = Calls(*device);
        return std::count(calls.begin(), calls.end(), call);
    }

    // Tells whether a buffer was queued behind the first reset, where it could be left in a device
    // about to close. The match is by prefix, so a refused attempt counts too. If no reset was
    // logged, the searched range is empty and the answer is false.
    bool QueuedAfterReset() const {
        const auto calls = Calls(*device);
        const auto reset = std::find(calls.begin(), calls.end(), "waveInReset");
        return std::any_of(reset, calls.end(),
                           [](const std::string& call) { return call.rfind("waveInAddBuffer", 0) == 0; });
    }

    // Members are built in the order they are declared, so both decorators exist before `faults`
    // binds references to them.
    throwingWaveIn waveInThrows{sim, log};
    throwingProcess processThrows{process, log};
    platformFaults faults{sim, process, waveInThrows, processThrows};
};

// ---- Start's failures ----------------------------------------------------------

struct startFailure {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // characters a GoogleTest name allows.
    const char* name;
    // A plain function pointer: the lambdas in the table capture nothing and reach the sim through
    // the argument, because the table is built before any fixture exists.
    void (*arm)(platformFaults&);
    const char* message;
    // The state the device is left in once Start has raised. It shows how far Start got, and
    // whether undoing it had to go through the stopping stage.
    waveInDevice::captureState state;
    // Buffers counted as returned when Start gives up: 0 where no buffer had been queued, 2 where
    // the undoing needed a reset.
    std::uint8_t returnedCount;
    // The log from the first failed call to its end. The whole tail is compared, so a missing,
    // extra or misplaced clean-up call fails the test.
    std::vector<std::string> failedCallThenCleanUp;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the raw
// bytes of the struct.
void PrintTo(const startFailure& failure, std::ostream* out) { *out << failure.name; }

// The first eight rows follow the order of Start's calls, so the clean-up grows with what has
// already succeeded and runs backwards. With header 2 failing to prepare, only header 1 is
// unprepared; with buffer 1 refused, both are, but nothing is queued and no reset is needed; with
// buffer 2 refused, buffer 1 is queued, so a reset comes first.
const startFailure startFailures[] = {
    {"CreateThread", [](platformFaults& f) { f.process.FailCall(simProcessCall::CreateThread); },
     "Can't create WAVE recording thread.", waveInDevice::Starting, 0, {"CreateThread failed"}},
    {"Open", [](platformFaults& f) { f.sim.FailCall(simWaveInCall::Open); },
     "Can't open WaveIN Device.", waveInDevice::Stopping, 0, {"waveInOpen failed"}},
    {"Allocation", [](platformFaults& f) { f.process.FailCall(simProcessCall::AllocatePages); },
     "Can't allocate memory for WAVE buffer.", waveInDevice::Running, 0, {"VirtualAlloc failed", "waveInClose"}},
    {"PrepareHeader1", [](platformFaults& f) { f.sim.FailCall(simWaveInCall::PrepareHeader, 1); },
     "Error preparing WAVEHDR 1.", waveInDevice::Running, 0, {"waveInPrepareHeader hdr1 failed", "waveInClose"}},
    {"PrepareHeader2", [](platformFaults& f) { f.sim.FailCall(simWaveInCall::PrepareHeader, 2); },
     "Error preparing WAVEHDR 2.", waveInDevice::Running, 0,
     {"waveInPrepareHeader hdr2 failed", "waveInUnprepareHeader hdr1", "waveInClose"}},
    {"AddBuffer1", [](platformFaults& f) { f.sim.FailCall(simWaveInCall::AddBuffer, 1); },
     "Error queueing WAVEHDR 1.", waveInDevice::Running, 0,
     {"waveInAddBuffer hdr1 failed", "waveInUnprepareHeader hdr2", "waveInUnprepareHeader hdr1", "waveInClose"}},
    {"AddBuffer2", [](platformFaults& f) { f.sim.FailCall(simWaveInCall::AddBuffer, 2); },
     "Error queueing WAVEHDR 2.", waveInDevice::Stopping, 2,
     {"waveInAddBuffer hdr2 failed", "waveInReset", "waveInUnprepareHeader hdr2", "waveInUnprepareHeader hdr1",
      "waveInClose"}},
    {"Start", [](platformFaults& f) { f.sim.FailCall(simWaveInCall::Start); },
     "Error starting record.", waveInDevice::Stopping, 2,
     {"waveInStart failed", "waveInReset", "waveInUnprepareHeader hdr2", "waveInUnprepareHeader hdr1",
      "waveInClose"}},
    // A call that throws fails as a refusal does: its message, its clean-up.
    {"CreateThreadThrows", [](platformFaults& f) { f.processThrows.ThrowOn(simProcessCall::CreateThread); },
     "Can't create WAVE recording thread.", waveInDevice::Starting, 0, {"CreateThread failed"}},
    {"OpenThrows", [](platformFaults& f) { f.waveInThrows.ThrowOn(simWaveInCall::Open); },
     "Can't open WaveIN Device.", waveInDevice::Stopping, 0, {"waveInOpen failed"}},
    {"AllocationThrows", [](platformFaults& f) { f.processThrows.ThrowOn(simProcessCall::AllocatePages); },
     "Can't allocate memory for WAVE buffer.", waveInDevice::Running, 0, {"VirtualAlloc failed", "waveInClose"}},
    {"PrepareHeader2Throws", [](platformFaults& f) { f.waveInThrows.ThrowOn(simWaveInCall::PrepareHeader, 2); },
     "Error preparing WAVEHDR 2.", waveInDevice::Running, 0,
     {"waveInPrepareHeader hdr2 failed", "waveInUnprepareHeader hdr1", "waveInClose"}},
    {"AddBuffer2Throws", [](platformFaults& f) { f.waveInThrows.ThrowOn(simWaveInCall::AddBuffer, 2); },
     "Error queueing WAVEHDR 2.", waveInDevice::Stopping, 2,
     {"waveInAddBuffer hdr2 failed", "waveInReset", "waveInUnprepareHeader hdr2", "waveInUnprepareHeader hdr1",
      "waveInClose"}},
    {"StartThrows", [](platformFaults& f) { f.waveInThrows.ThrowOn(simWaveInCall::Start); },
     "Error starting record.", waveInDevice::Stopping, 2,
     {"waveInStart failed", "waveInReset", "waveInUnprepareHeader hdr2", "waveInUnprepareHeader hdr1",
      "waveInClose"}},
};

class startFailureTest : public waveInDeviceTest, public ::testing::WithParamInterface<startFailure> {};

TEST_P(startFailureTest, RaisesItsMessageLeavesTheDeviceClosedAndTheNextStartWorks) {
    const startFailure& failure = GetParam();
    // On the manual clock nothing is recorded until Advance, so buffers handed back by the
    // clean-up are empty and the receiver must not be called.
    sim.SetClock(simClock::Manual);
    failure.arm(faults);
    patternReceiver receiver;

    try {
        device->Start(&receiver);
        // Reached only if Start returns normally. Without it, a Start that swallowed the fault
        // would skip the message check unnoticed.
        ADD_FAILURE() << "Start did not raise";
    } catch (const engineError& error) {
        EXPECT_STREQ(error.what(), failure.message);
    }

    EXPECT_EQ(device->handle, nullptr);
    EXPECT_EQ(device->receiver, nullptr);
    EXPECT_EQ(device->state, failure.state);
    EXPECT_EQ(device->returnedCount, failure.returnedCount);
    const auto calls = Calls(*device);
    // Drops the calls that succeeded before the fault. For PrepareHeader2 the rest is the failed
    // prepare, the unprepare of hdr1 and the close.
    const auto failed = std::find_if(calls.begin(), calls.end(),
                                     [](const std::string& call) { return call.ends_with(" failed"); });
    EXPECT_EQ(std::vector<std::string>(failed, calls.end()), failure.failedCallThenCleanUp);
    EXPECT_EQ(sim.OpenHandles(), 0u);
    EXPECT_EQ(receiver.calls, 0u) << "the buffers came back empty";

    // The same device must work again after the failure. 100 frames make 400 bytes, far less than
    // a buffer, so they arrive only when Stop has the partly filled buffer handed back.
    faults.Clear();
    patternReceiver next;
    device->Start(&next);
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
    device->Start(&receiver);
    sim.Advance(bufferFrames + 1000);  // header1 fills, header2 holds 1000 frames
    // Delivery runs on the capture thread, so the test waits until the full buffer has arrived
    // before it stops. Stop then has only the part-filled header2 and the requeued, empty header1
    // to collect.
    EXPECT_TRUE(WaitUntil([&] { return receiver.bytes >= bufferBytes; }));
    device->Stop();

    // 352800 bytes from header1 and 1000 * 4 = 4000 from header2 make 356800.
    EXPECT_EQ(receiver.bytes, bufferBytes + 4000u);
    EXPECT_EQ(receiver.calls, 2u) << "the buffer that comes back empty is not handed on";
    EXPECT_EQ(receiver.breaks, 0u);
    EXPECT_EQ(sim.FramesReturned(), bufferFrames + 1000u);
    EXPECT_EQ(device->handle, nullptr);
    EXPECT_EQ(device->receiver, nullptr);
    // The state stays at Stopping after a finished stop, so it cannot be used to tell whether the
    // device is open; the null handle tells that.
    EXPECT_EQ(device->state, waveInDevice::Stopping);
    // Zero flags mean that no prepared, queued or done mark is left on either header, so the next
    // run can prepare them afresh.
    EXPECT_EQ(device->header1.dwFlags, 0u);
    EXPECT_EQ(device->header2.dwFlags, 0u);
    EXPECT_EQ(sim.OpenHandles(), 0u);
    EXPECT_FALSE(QueuedAfterReset());
}

TEST_F(waveInDeviceTest, StartOnAnOpenDeviceChangesNothing) {
    sim.SetClock(simClock::Manual);
    patternReceiver first, second;
    device->Start(&first);
    // The size of the whole log is kept, so any platform call made by the second Start shows up,
    // whatever it is.
    const auto callsBefore = log.Entries().size();

    device->Start(&second);

    EXPECT_EQ(device->receiver, &first);
    EXPECT_EQ(log.Entries().size(), callsBefore);
    // 10 frames, 40 bytes: they must go to the first receiver, since the second Start must not
    // swap receivers in the middle of a run.
    sim.Advance(10);
    device->Stop();
    EXPECT_EQ(first.bytes, 40u);
    EXPECT_EQ(second.calls, 0u);
}

TEST_F(waveInDeviceTest, StopOnAClosedDeviceDoesNothing) {
    // Covers a device that was never started; the second half covers one that has already been
    // stopped. In both cases Stop must make no platform call.
    device->Stop();
    EXPECT_TRUE(log.Entries().empty());

    sim.SetClock(simClock::Manual);
    patternReceiver receiver;
    device->Start(&receiver);
    device->Stop();
    const auto callsAfterFirstStop = log.Entries().size();
    device->Stop();
    EXPECT_EQ(log.Entries().size(), callsAfterFirstStop);
}

TEST_F(waveInDeviceTest, ASecondRunReusesTheBuffersAndPreparesBothHeadersAgain) {
    sim.SetClock(simClock::Manual);
    patternReceiver firstRun;
    device->Start(&firstRun);
    sim.Advance(10);
    device->Stop();
    // Remembers the address so that the second run can be shown to use the same memory, not just
    // memory of the same size.
    char* const data = device->header1.lpData;
    // Emptied so that the call counts below cover the second run alone.
    log.Clear();

    patternReceiver secondRun;
    device->Start(&secondRun);
    sim.Advance(10);
    device->Stop();

    // One allocation serves both runs and both headers: header1 takes its start and header2 the
    // part from byte 352800 on. The headers, unlike the memory, are prepared again for each run.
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
    // With no receiver the sound has nowhere to go, but the buffers must keep circulating or the
    // recording would run dry after two.
    device->Start(nullptr);
    // Two buffers cannot come back six times unless they are queued again.
    EXPECT_TRUE(WaitUntil([&] { return sim.BuffersReturned() >= 6; }));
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
    // Start queues the two buffers with AddBuffer calls 1 and 2, so call 3 is the first requeue.
    // One refusal hits call 3 only; two hit calls 3 and 4.
    sim.FailCall(simWaveInCall::AddBuffer, 3, refusals);
    patternReceiver receiver;
    device->Start(&receiver);
    // Waits until the armed refusals have all happened, whichever header they fell on. Stopping
    // sooner could leave one unused and the case untested.
    EXPECT_TRUE(WaitUntil([&] { return CountCalls("waveInAddBuffer hdr1 failed") + CountCalls("waveInAddBuffer hdr2 failed") ==
                                       static_cast<long>(refusals); }));
    device->Stop();

    // Stop waits for this count to reach 2. A refused buffer is no longer with the platform and no
    // reset will bring it back, so it has to be counted at the refusal; otherwise Stop would wait
    // for it in vain.
    EXPECT_EQ(device->returnedCount, 2);
    EXPECT_EQ(receiver.breaks, 0u);
    EXPECT_EQ(receiver.bytes / 4, sim.FramesReturned());
    EXPECT_EQ(sim.OpenHandles(), 0u);
    EXPECT_FALSE(QueuedAfterReset());
    EXPECT_FALSE(device->StoppedDelivering()) << "a refusal for another reason is no vanished device";
}

INSTANTIATE_TEST_SUITE_P(OneOrBothBuffers, requeueRefusedTest, ::testing::Values(1u, 2u),
                         [](const auto& info) { return info.param == 1 ? "OneRefusal" : "TwoRefusals"; });

// The device goes away mid-run: the platform hands back both buffers and
// takes neither again. Everything recorded reaches the receiver, the device
// says it stopped delivering, Stop ends, and a new run starts afresh.
TEST_F(waveInDeviceTest, AVanishedDeviceIsToldAndItsLastSoundDelivered) {
    sim.SetClock(simClock::Manual);
    patternReceiver receiver;
    device->Start(&receiver);
    sim.Advance(bufferFrames + 1000);  // header1 comes back full, header2 holds 1000 frames
    // Waits for the requeue as well as the delivery. Only with both buffers queued does the
    // removal hand back two: header2 with 1000 frames and header1 empty.
    WaitUntil([&] { return receiver.bytes >= bufferBytes && sim.QueuedBuffers() == 2; });
    EXPECT_FALSE(device->StoppedDelivering());

    sim.RemoveDevice(0);
    // The count reaches 2 through the removal alone, before Stop has asked for a reset.
    WaitUntil([&] { return device->returnedCount == 2; });
    EXPECT_TRUE(device->StoppedDelivering());
    device->Stop();

    EXPECT_EQ(receiver.bytes, bufferBytes + 4000u);
    EXPECT_EQ(receiver.breaks, 0u);
    EXPECT_EQ(device->handle, nullptr);
    EXPECT_EQ(sim.OpenHandles(), 0u);
    EXPECT_TRUE(device->StoppedDelivering()) << "it tells of the run until the next Start";

    sim.AddDevice(u"Microphone");
    patternReceiver next;
    device->Start(&next);
    EXPECT_FALSE(device->StoppedDelivering());
    sim.Advance(10);
    device->Stop();
    EXPECT_EQ(next.bytes, 40u);
}

// The device goes away between the two buffers of a start: the first comes
// back and is counted before the second is refused. Both count as returned,
// so the stop that undoes the start ends at once, not at its wait limit.
TEST_F(waveInDeviceTest, AVanishBetweenTheTwoStartBuffersEndsTheStartAtOnce) {
    sim.SetClock(simClock::Manual);
    // Much longer than the 30 seconds the test waits below, so a Start that sat out its limit
    // cannot pass for one that ended at once.
    device->waitLimit = 120s;
    // Fixes an order that would otherwise be a race: the device goes, and the capture thread has
    // counted the first buffer, before the second AddBuffer is made.
    waveInThrows.BeforeCall(simWaveInCall::AddBuffer, 2, [&] {
        sim.RemoveDevice(0);
        WaitUntil([&] { return device->returnedCount == 1; });
    });
    patternReceiver receiver;

    // Start runs on its own thread so that the test can time it. The async policy matters: a
    // deferred call would not begin until get() and the future would not report ready. The empty
    // string stands for a Start that did not raise.
    auto start = std::async(std::launch::async, [&] {
        try {
            device->Start(&receiver);
        } catch (const engineError& error) {
            return std::string(error.what());
        }
        return std::string();
    });

    ASSERT_TRUE(WaitUntil([&] { return start.wait_for(0s) == std::future_status::ready; }, 30s))
        << "Start waited for a buffer that had already come back";
    EXPECT_EQ(start.get(), "Error queueing WAVEHDR 2.");
    EXPECT_EQ(device->returnedCount, 2);
    EXPECT_EQ(device->handle, nullptr);
    EXPECT_EQ(sim.OpenHandles(), 0u);
}

TEST_F(waveInDeviceTest, AByteCountBeyondTheBufferIsCutAtItsEnd) {
    sim.SetClock(simClock::Fast);
    // The second buffer returned is header2, whose data end the allocation.
    sim.OverstateBytesRecorded(2, 100000);
    patternReceiver receiver;
    device->Start(&receiver);
    // Three buffers' worth covers the overstated second one and a normal one after it, so sound
    // lost or repeated at the cut would have a chance to show as a break.
    EXPECT_TRUE(WaitUntil([&] { return receiver.bytes >= 3 * bufferBytes; }));
    device->Stop();

    EXPECT_EQ(receiver.largestCall, bufferBytes);
    EXPECT_EQ(receiver.breaks, 0u);
}

TEST_F(waveInDeviceTest, ACloseThatFailsIsTriedAgainUntilItSucceeds) {
    sim.SetClock(simClock::Manual);
    // Closes 1 to 3 are refused and the fourth succeeds, which gives the four log entries checked
    // below.
    sim.FailCall(simWaveInCall::Close, 1, 3, WAVERR_STILLPLAYING);
    patternReceiver receiver;
    device->Start(&receiver);
    device->Stop();

    const auto calls = Calls(*device);
    const std::vector<std::string> closes(calls.end() - 4, calls.end());
    EXPECT_EQ(closes, (std::vector<std::string>{"waveInClose failed", "waveInClose failed", "waveInClose failed",
                                                "waveInClose"}));
    EXPECT_EQ(device->handle, nullptr);
    EXPECT_EQ(sim.OpenHandles(), 0u);
}

// ---- a platform that does not answer ----------------------------------------

// What Stop meets: a reset that hands nothing back, or a close that never
// succeeds. Stop ends after the wait limit all the same, with everything the
// platform did hand back delivered; the capture thread ends (the fixture
// waits for it); and once the platform answers again the device records
// again.
struct silentPlatform {
    const char* name;
    void (*arm)(platformFaults&);
    // 4000 where the reset worked and only the close fails; 0 where the reset failed, so that
    // buffer stayed with the platform.
    std::uint32_t bytesOfTheLastBuffer;  // header2 held 1000 frames at Stop
};

void PrintTo(const silentPlatform& platform, std::ostream* out) { *out << platform.name; }

// The close faults use ~0u as their count because Stop retries a refused close; a small number of
// refusals would be outlasted, as in the test above.
const silentPlatform silentPlatforms[] = {
    {"ResetRefused", [](platformFaults& f) { f.sim.FailCall(simWaveInCall::Reset); }, 0},
    {"ResetThrows", [](platformFaults& f) { f.waveInThrows.ThrowOn(simWaveInCall::Reset); }, 0},
    {"CloseAlwaysRefused", [](platformFaults& f) { f.sim.FailCall(simWaveInCall::Close, 1, ~0u); }, 4000},
    {"CloseAlwaysThrows", [](platformFaults& f) { f.waveInThrows.ThrowOn(simWaveInCall::Close, 1, ~0u); }, 4000},
};

class silentPlatformTest : public waveInDeviceTest, public ::testing::WithParamInterface<silentPlatform> {};

TEST_P(silentPlatformTest, StopGivesUpAfterTheWaitLimitAndTheDeviceRecordsAgain) {
    sim.SetClock(simClock::Manual);
    // Bounds how long Stop waits for the silent platform, and so how long this test takes.
    device->waitLimit = 20ms;
    patternReceiver receiver;
    device->Start(&receiver);
    sim.Advance(bufferFrames + 1000);
    EXPECT_TRUE(WaitUntil([&] { return receiver.bytes >= bufferBytes; }));
    // Stop sets the device's handle to null even though the platform may still hold it open, so
    // the test keeps a copy for closing it later.
    const HWAVEIN platformHandle = device->handle;
    // Armed only now, so that Start and the first full buffer run undisturbed and the fault meets
    // Stop alone.
    GetParam().arm(faults);

    device->Stop();

    EXPECT_EQ(device->handle, nullptr);
    EXPECT_EQ(device->receiver, nullptr);
    EXPECT_EQ(receiver.bytes, bufferBytes + GetParam().bytesOfTheLastBuffer);
    EXPECT_EQ(receiver.breaks, 0u);
    EXPECT_TRUE(WaitUntil([&] { return process.ThreadsRunning() == 0; }));

    // The platform answers again and lets go of the old handle.
    faults.Clear();
    // Goes straight to the sim. The reset hands back buffers still queued on the old handle, which
    // could otherwise make the close fail as still playing.
    sim.Reset(platformHandle);
    sim.Close(platformHandle);
    patternReceiver next;
    device->Start(&next);
    sim.Advance(100);
    device->Stop();
    EXPECT_EQ(next.bytes, 400u);
    EXPECT_EQ(next.breaks, 0u);
    // Checked again after the late reset and a whole new run: buffers that come back after Stop
    // gave up must not reach the old receiver.
    EXPECT_EQ(receiver.bytes, bufferBytes + GetParam().bytesOfTheLastBuffer);
}

INSTANTIATE_TEST_SUITE_P(EachSilence, silentPlatformTest, ::testing::ValuesIn(silentPlatforms),
                         [](const auto& info) { return std::string(info.param.name); });

// The device goes while the platform still refuses to close it: its
// destruction ends, and so does its capture thread.
TEST_F(waveInDeviceTest, ADeviceThatWillNotCloseCanStillBeDestroyed) {
    sim.SetClock(simClock::Manual);
    device->waitLimit = 20ms;
    sim.FailCall(simWaveInCall::Close, 1, ~0u);
    patternReceiver receiver;
    device->Start(&receiver);
    sim.Advance(10);

    // There is no Stop before this, so the destructor has to end the run itself: deliver the 10
    // recorded frames, give up on the close after the wait limit and let the thread finish.
    device.reset();

    EXPECT_EQ(receiver.bytes, 40u);
    EXPECT_TRUE(WaitUntil([&] { return process.ThreadsRunning() == 0; }));
}
}  // namespace
