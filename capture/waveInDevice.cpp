#include "capture/waveInDevice.h"

#include <algorithm>
#include <iterator>

#include "platform/captureFormat.h"
#include "platform/engineError.h"
#include "platform/process.h"

// How the four promises of a capture run are kept.
//
// 1. Receive is finished before its buffer is counted. OnBufferReturned calls
//    Receive first and adds to returnedCount last; the count is the capture
//    thread's last touch of the run's receiver, buffers and headers. DoStop
//    reads the count with the same sequentially consistent atomic, so once it
//    sees 2 every Receive of the run has returned, and there are only two
//    buffers, each counted at most once per run, so none can follow. When
//    the platform keeps a buffer past waitLimit, DoStop takes the receiver
//    away under bufferLock instead: a Receive under way finishes first, and
//    none can start after.
//
// 2. returnedCount is 0 from the start of a run until the first buffer is
//    counted. Start stores 0 before it creates the capture thread, while no
//    thread of an earlier run can still count (Start waits for that thread to
//    end). MM_WIM_OPEN is deliberately not used for this: the capture thread
//    may read it only after Start has stored 1 on the failed queueing of
//    header2, and a reset to 0 there would leave DoStop waiting for a buffer
//    that never comes.
//
// 3. The capture thread runs its message loop for every run whose open
//    succeeded. The thread's queue exists from CreateThread on, so
//    MM_WIM_OPEN and every later notification wait for it. After its
//    handshake the thread decides by openFailed, which Start stores before it
//    moves state away from Starting, not by state: a Stop right after a
//    successful Start stores Stopping too, and the buffers it returns must
//    still be counted.
//
// 4. No buffer is queued again after DoStop's reset. The capture thread holds
//    bufferLock from its test of state through the re-queue; DoStop stores
//    Stopping, then holds the lock across waveInReset. A thread that tested
//    state before the store re-queues before the reset, which returns that
//    buffer; one that tests after it sees Stopping and counts the buffer
//    instead. Stopping is stored before the lock is asked for because a
//    thread that gets each buffer back as soon as it queues it (a platform
//    that fills buffers faster than real time) takes the lock again at once
//    for the next, and would keep it from the stop until the limit; once it
//    sees Stopping it queues nothing more and lets the lock go. The
//    platform's reset never waits for the capture thread, so holding the lock
//    across it cannot deadlock.
//
// Besides: a returned buffer that cannot be queued again is counted at once,
// since it will never come back from the reset; a device is freed only after
// its capture thread has let go of it (captureThreadRunning), because that
// thread may still be in its handshake or loop when a run fails or ends; and
// a device that will not close tells its capture thread to end (WM_QUIT), as
// MM_WIM_CLOSE would have.

namespace {
constexpr UINT headerSize = WAVEHDR_SIZE;

// A platform call that throws (std::bad_alloc from a backend, say) counts as
// that call's failure, so the clean-up of its step runs as for a refusal and
// nothing escapes the capture thread.
template <class Result, class Call>
Result FailureOnThrow(Result failure, Call call) noexcept {
    try {
        return call();
    } catch (...) {
        return failure;
    }
}

template <class Call>
bool Succeeds(Call call) noexcept {
    return FailureOnThrow(MMSYSERR_ERROR, call) == MMSYSERR_NOERROR;
}

// Tries again while the platform refuses, until call succeeds (true) or limit
// has passed (false). Only the close is tried this way: a refusal there has
// nothing to wait on but the platform itself.
template <class Call>
bool RetryAtMost(std::chrono::milliseconds limit, Call call) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!Succeeds(call)) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        Sleep(1);
    }
    return true;
}
}  // namespace

waveInDevice::waveInDevice(std::uint32_t deviceId, const WAVEINCAPSW& caps)
    : deviceId(deviceId),
      caps(caps),
      format(captureFormat::Record()),
      header1{},
      header2{},
      mixer(deviceId) {
    // A platform may report a name without its terminating zero; the copy is
    // cut at its last unit so that nobody reads past the record.
    this->caps.szPname[std::size(this->caps.szPname) - 1] = 0;
    header1.dwBufferLength = captureFormat::bufferBytes;
    header2.dwBufferLength = captureFormat::bufferBytes;
}

waveInDevice::~waveInDevice() {
    std::lock_guard guard(lock);
    DoStop();
    AwaitCaptureThreadEnd();
    if (header1.lpData) VirtualFree(header1.lpData);
}

void waveInDevice::Start(IReceiver* newReceiver) {
    std::lock_guard guard(lock);
    if (handle) return;
    AwaitCaptureThreadEnd();
    receiver = newReceiver;
    returnedCount = 0;
    openFailed = false;
    stoppedDelivering = false;
    lostBytes = 0;
    state = Starting;

    // The thread is detached by the platform: nobody waits for it by handle,
    // it ends by itself.
    DWORD threadId = 0;
    captureThreadRunning = true;
    if (!FailureOnThrow(false, [&] { return CreateThread(&CaptureThread, this, &threadId); })) {
        captureThreadRunning = false;
        receiver = nullptr;
        throw engineError(engineFault::threadNotCreated);
    }
    captureThreadId = threadId;

    if (!Succeeds([&] { return waveInOpen(&handle, deviceId, &format, threadId, 0, CALLBACK_THREAD); })) {
        signal.Change([&] {
            openFailed = true;
            state = Stopping;
        });
        UndoOpen(startReached::NothingOpen);
        throw engineError(engineFault::deviceNotOpened);
    }
    signal.Change([&] { state = Running; });

    if (!header1.lpData) {
        const std::size_t bytes = 2 * std::size_t{header1.dwBufferLength};
        header1.lpData = static_cast<char*>(FailureOnThrow<void*>(nullptr, [&] { return VirtualAlloc(bytes); }));
        if (!header1.lpData) {
            UndoOpen(startReached::DeviceOpen);
            throw engineError(engineFault::bufferNotAllocated);
        }
    }
    header2.lpData = header1.lpData + header1.dwBufferLength;

    if (!Succeeds([&] { return waveInPrepareHeader(handle, &header1, headerSize); })) {
        UndoOpen(startReached::DeviceOpen);
        throw engineError(engineFault::firstHeaderNotPrepared);
    }
    if (!Succeeds([&] { return waveInPrepareHeader(handle, &header2, headerSize); })) {
        UndoOpen(startReached::Header1Prepared);
        throw engineError(engineFault::secondHeaderNotPrepared);
    }
    if (!Succeeds([&] { return waveInAddBuffer(handle, &header1, headerSize); })) {
        UndoOpen(startReached::BothHeadersPrepared);
        throw engineError(engineFault::firstHeaderNotQueued);
    }
    if (!Succeeds([&] { return waveInAddBuffer(handle, &header2, headerSize); })) {
        // header2 will never come back; header1 may have come back already
        // (a device that vanished), so the count is added to, not set.
        signal.Change([&] { ++returnedCount; });
        Stop();
        throw engineError(engineFault::secondHeaderNotQueued);
    }
    // A device that cannot clean records all the same.
    const bool platformCleans = waveInSetCleaning(handle, cleaning) == MMSYSERR_NOERROR;
    cleanedEcho = platformCleans && cleaning.echoCancel;
    cleanedNoise = platformCleans && cleaning.noiseReduction;
    if (!platformCleans) StartOwnCleaning();
    if (!Succeeds([&] { return waveInStart(handle); })) {
        Stop();
        throw engineError(engineFault::recordNotStarted);
    }
}

// Before the run's first sound: the capture thread reads ownCleaning only
// once buffers come back, after waveInStart.
void waveInDevice::StartOwnCleaning() {
    ownCleaning = false;
    if (!cleaning.noiseReduction) return;
    if (!ownCleaner) ownCleaner = FailureOnThrow<std::unique_ptr<cleanedMicrophone>>(nullptr, [] {
        return std::make_unique<cleanedMicrophone>();
    });
    ownCleaning = ownCleaner && FailureOnThrow(false, [&] { return ownCleaner->Restart(cleaning); });
    cleanedNoise = ownCleaning;
}

// The clean-up of a failed Start, undoing in reverse what it reached. Buffer
// memory stays for the next Start.
void waveInDevice::UndoOpen(startReached reached) {
    if (reached >= startReached::BothHeadersPrepared)
        Succeeds([&] { return waveInUnprepareHeader(handle, &header2, headerSize); });
    if (reached >= startReached::Header1Prepared)
        Succeeds([&] { return waveInUnprepareHeader(handle, &header1, headerSize); });
    if (reached >= startReached::DeviceOpen) CloseDevice();
    handle = nullptr;
    receiver = nullptr;
}

// Tried again while the platform refuses, for at most waitLimit.
void waveInDevice::CloseDevice() {
    if (RetryAtMost(waitLimit, [&] { return waveInClose(handle); })) return;
    PostThreadMessageW(captureThreadId, WM_QUIT, 0, 0);
}

std::uint64_t waveInDevice::LostBytes() {
    std::lock_guard guard(lock);
    if (handle) lostBytes = AskLostBytes();
    return lostBytes;
}

std::uint64_t waveInDevice::StalledBytes() {
    std::lock_guard guard(lock);
    std::uint64_t stalled = 0;
    if (!handle || !Succeeds([&] { return waveInGetStalledBytes(handle, &stalled); }))
        return 0;
    return stalled;
}

// The count only grows while the device is open; a refusal keeps the last.
std::uint64_t waveInDevice::AskLostBytes() const {
    std::uint64_t counted = 0;
    const bool asked = Succeeds([&] { return waveInGetLostBytes(handle, &counted); });
    return asked ? std::max(counted, lostBytes) : lostBytes;
}

bool waveInDevice::Capturing() {
    std::lock_guard guard(lock);
    return receiver != nullptr || handle != nullptr;
}

void waveInDevice::Stop() {
    std::lock_guard guard(lock);
    DoStop();
}

void waveInDevice::DoStop() {
    if (!handle) return;
    const deadline giveUpAt = std::chrono::steady_clock::now() + waitLimit;
    {
        // Stopping first: from here on no buffer is queued again. Without
        // the lock (a Receive stuck past the limit) the capture thread sees
        // Stopping when its Receive returns and counts the buffer.
        signal.Change([&] { state = Stopping; });
        std::unique_lock guard(bufferLock, giveUpAt);
        Succeeds([&] { return waveInReset(handle); });
    }
    EndDeliveries(giveUpAt);
    lostBytes = AskLostBytes();
    Succeeds([&] { return waveInUnprepareHeader(handle, &header2, headerSize); });
    Succeeds([&] { return waveInUnprepareHeader(handle, &header1, headerSize); });
    CloseDevice();
    handle = nullptr;
    header1.dwFlags = 0;
    header2.dwFlags = 0;
}

// Waits for both buffers to come back, until the stop's deadline; one that
// the platform still holds then counts as returned. Either way the receiver
// is let go under bufferLock, so no Receive runs or follows once this
// returns; unless a Receive holds the lock past the deadline (stuck in a
// write), which keeps its receiver for the run's last buffers, and
// DeliveriesEnded tells when it is done.
void waveInDevice::EndDeliveries(deadline giveUpAt) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        giveUpAt - std::chrono::steady_clock::now());
    const bool bothReturned =
        signal.WaitAtMost(std::max(left, std::chrono::milliseconds::zero()),
                          [&] { return returnedCount >= 2; });
    std::unique_lock guard(bufferLock, giveUpAt);
    // A Receive still under way keeps its receiver until the run is done.
    if (!guard.owns_lock()) return;
    receiver = nullptr;
    if (!bothReturned) signal.Change([&] { returnedCount = 2; });
}

bool waveInDevice::DeliveriesEnded(std::chrono::milliseconds limit) {
    return signal.WaitAtMost(limit, [&] { return returnedCount >= 2; });
}

void waveInDevice::AwaitCaptureThreadEnd() {
    signal.Wait([&] { return !captureThreadRunning; });
}

DWORD waveInDevice::CaptureThread(void* parameter) {
    auto* device = static_cast<waveInDevice*>(parameter);
    if (!device) return 0;
    if (device->AwaitOpen()) device->RunMessageLoop();
    device->EndCaptureThread();
    return 0;
}

// The start handshake: Start leaves Starting once it knows whether the open
// succeeded.
bool waveInDevice::AwaitOpen() {
    signal.Wait([&] { return state != Starting; });
    return !openFailed;
}

// The last touch of the device: once captureThreadRunning is false it may be
// started again or destroyed.
void waveInDevice::EndCaptureThread() {
    signal.Change([&] { captureThreadRunning = false; });
}

void waveInDevice::RunMessageLoop() {
    MSG message;
    while (GetMessageW(&message) == 1) {
        if (message.message == MM_WIM_CLOSE) return;
        if (message.message == MM_WIM_DATA) OnBufferReturned(reinterpret_cast<WAVEHDR*>(message.lParam));
    }
}

void waveInDevice::OnBufferReturned(WAVEHDR* header) {
    // A platform that claims more bytes than the buffer holds is not followed
    // past its end.
    const DWORD byteCount = std::min(header->dwBytesRecorded, header->dwBufferLength);
    bool counted;
    {
        std::lock_guard guard(bufferLock);
        auto* data = reinterpret_cast<std::uint8_t*>(header->lpData);
        if (byteCount != 0 && receiver) Hand(data, byteCount);
        counted = state == Stopping || !Requeue(header);
        // The run's last buffer: what the cleaning still holds is the end
        // of its sound.
        if (counted && returnedCount == 1 && receiver) HandTheHeldEnd(data, header->dwBufferLength);
    }
    // Nothing of this run is touched after this.
    if (counted) signal.Change([&] { ++returnedCount; });
}

// A buffer is the device's own until it is queued again, so it is cleaned
// where it lies.
void waveInDevice::Hand(std::uint8_t* data, std::uint32_t byteCount) {
    if (ownCleaning) {
        auto* frames = reinterpret_cast<std::int16_t*>(data);
        byteCount = ownCleaner->Clean(frames, byteCount / captureFormat::blockAlign) * captureFormat::blockAlign;
        if (byteCount == 0) return;
    }
    receiver->Receive(data, byteCount);
}

void waveInDevice::HandTheHeldEnd(std::uint8_t* room, std::uint32_t byteCount) {
    if (!ownCleaning) return;
    auto* frames = reinterpret_cast<std::int16_t*>(room);
    while (const std::uint32_t made = ownCleaner->Flush(frames, byteCount / captureFormat::blockAlign))
        receiver->Receive(room, made * captureFormat::blockAlign);
}

// A device that has gone refuses every buffer from then on; that is told
// apart from a single refusal, which only costs this buffer.
bool waveInDevice::Requeue(WAVEHDR* header) {
    const MMRESULT result = FailureOnThrow(MMSYSERR_ERROR, [&] { return waveInAddBuffer(handle, header, headerSize); });
    if (result == MMSYSERR_NODRIVER) stoppedDelivering = true;
    return result == MMSYSERR_NOERROR;
}
