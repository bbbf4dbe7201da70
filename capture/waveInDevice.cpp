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
//    buffers, each counted at most once per run, so none can follow.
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
//    requeueLock from its test of state through the re-queue; DoStop holds it
//    from storing Stopping through waveInReset. Either the re-queue comes
//    first and the reset returns that buffer, or the thread sees Stopping and
//    counts the buffer instead. The platform's reset never waits for the
//    capture thread, so holding the lock across it cannot deadlock.
//
// Besides: a returned buffer that cannot be queued again is counted at once,
// since it will never come back from the reset; and a device is freed only
// after its capture thread has let go of it (captureThreadRunning), because
// that thread may still be in its handshake or loop when a run fails or ends.

namespace {
constexpr UINT headerSize = WAVEHDR_SIZE;

WAVEFORMATEX CaptureFormat() {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = captureFormat::channels;
    format.nSamplesPerSec = captureFormat::samplesPerSecond;
    format.wBitsPerSample = captureFormat::bitsPerSample;
    format.nBlockAlign = format.nChannels * format.wBitsPerSample / 8;
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    format.cbSize = 0;
    return format;
}
}  // namespace

waveInDevice::waveInDevice(std::uint32_t deviceId, const WAVEINCAPSW& caps)
    : deviceId(deviceId), caps(caps), format(CaptureFormat()), header1{}, header2{}, mixer(deviceId) {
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
    if (handle) return;
    AwaitCaptureThreadEnd();
    receiver = newReceiver;
    returnedCount = 0;
    openFailed = false;
    state = Starting;

    // The thread is detached by the platform: nobody waits for it by handle,
    // it ends by itself.
    DWORD threadId = 0;
    captureThreadRunning = true;
    if (!CreateThread(&CaptureThread, this, &threadId)) {
        captureThreadRunning = false;
        receiver = nullptr;
        throw engineError("Can't create WAVE recording thread.");
    }

    if (waveInOpen(&handle, deviceId, &format, threadId, 0, CALLBACK_THREAD) != MMSYSERR_NOERROR) {
        openFailed = true;
        state = Stopping;
        UndoOpen(3);
        throw engineError("Can't open WaveIN Device.");
    }
    state = Running;

    if (!header1.lpData) {
        header1.lpData = static_cast<char*>(VirtualAlloc(2 * std::size_t{header1.dwBufferLength}));
        if (!header1.lpData) {
            UndoOpen(2);
            throw engineError("Can't allocate memory for WAVE buffer.");
        }
    }
    header2.lpData = header1.lpData + header1.dwBufferLength;

    if (waveInPrepareHeader(handle, &header1, headerSize) != MMSYSERR_NOERROR) {
        UndoOpen(2);
        throw engineError("Error preparing WAVEHDR 1.");
    }
    if (waveInPrepareHeader(handle, &header2, headerSize) != MMSYSERR_NOERROR) {
        UndoOpen(1);
        throw engineError("Error preparing WAVEHDR 2.");
    }
    if (waveInAddBuffer(handle, &header1, headerSize) != MMSYSERR_NOERROR) {
        UndoOpen(0);
        throw engineError("Error queueing WAVEHDR 1.");
    }
    if (waveInAddBuffer(handle, &header2, headerSize) != MMSYSERR_NOERROR) {
        returnedCount = 1;  // only header1 will come back from the reset
        Stop();
        throw engineError("Error queueing WAVEHDR 2.");
    }
    if (waveInStart(handle) != MMSYSERR_NOERROR) {
        Stop();
        throw engineError("Error starting record.");
    }
}

// The clean-up of a failed Start: each level does its own step and then
// those of the levels above it. Buffer memory stays for the next Start.
void waveInDevice::UndoOpen(int level) {
    switch (level) {
    case 0:
        waveInUnprepareHeader(handle, &header2, headerSize);
        [[fallthrough]];
    case 1:
        waveInUnprepareHeader(handle, &header1, headerSize);
        [[fallthrough]];
    case 2:
        CloseDevice();
        [[fallthrough]];
    default:
        handle = nullptr;
        receiver = nullptr;
    }
}

void waveInDevice::CloseDevice() {
    while (waveInClose(handle) != MMSYSERR_NOERROR) Sleep(1);
}

void waveInDevice::Stop() {
    std::lock_guard guard(lock);
    DoStop();
}

void waveInDevice::DoStop() {
    if (!handle) return;
    {
        std::lock_guard guard(requeueLock);
        state = Stopping;
        waveInReset(handle);
    }
    while (returnedCount < 2) Sleep(1);
    waveInUnprepareHeader(handle, &header2, headerSize);
    waveInUnprepareHeader(handle, &header1, headerSize);
    CloseDevice();
    handle = nullptr;
    receiver = nullptr;
    header1.dwFlags = 0;
    header2.dwFlags = 0;
}

void waveInDevice::AwaitCaptureThreadEnd() const {
    while (captureThreadRunning) Sleep(1);
}

DWORD waveInDevice::CaptureThread(void* parameter) {
    auto* device = static_cast<waveInDevice*>(parameter);
    if (!device) return 0;
    if (device->AwaitOpen()) device->RunMessageLoop();
    device->captureThreadRunning = false;  // the last touch of the device
    return 0;
}

// The start handshake: Start leaves Starting once it knows whether the open
// succeeded.
bool waveInDevice::AwaitOpen() const {
    while (state == Starting) Sleep(1);
    return !openFailed;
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
    if (byteCount != 0 && receiver)
        receiver->Receive(reinterpret_cast<const std::uint8_t*>(header->lpData), byteCount);

    bool counted;
    {
        std::lock_guard guard(requeueLock);
        counted = state == Stopping || waveInAddBuffer(handle, header, headerSize) != MMSYSERR_NOERROR;
    }
    if (counted) ++returnedCount;  // nothing of this run is touched after this
}
