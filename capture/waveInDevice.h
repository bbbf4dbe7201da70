#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>

#include "capture/threadSignal.h"
#include "capture/timedMutex.h"
#include "encoding/IReceiver.h"
#include "mixer/mixerDevice.h"
#include "platform/waveIn.h"
#include "processing/cleanedMicrophone.h"

// One capture device: 44100 Hz 16-bit stereo into two rotating two-second
// buffers, handed to a receiver on the device's own capture thread. The
// device guards itself: Start, Stop and Capturing take its lock, so callers
// on any thread take none.
class waveInDevice {
public:
    enum captureState : std::int32_t { Starting = 0, Running = 1, Stopping = 2 };

    // How long DoStop waits for the platform to hand back the buffers after
    // its reset, and how long a refused close is tried again. A platform that
    // never answers then costs this long, not a hung program: the buffers
    // count as returned and the device as closed.
    static constexpr std::chrono::milliseconds platformWaitLimit{3000};

    waveInDevice(std::uint32_t deviceId, const WAVEINCAPSW& caps);
    ~waveInDevice();  // stops the device and frees its buffers
    waveInDevice(const waveInDevice&) = delete;
    waveInDevice& operator=(const waveInDevice&) = delete;

    // Raises engineError; on failure the device is closed and has no
    // receiver. A platform call that throws counts as that call's failure.
    // Returns at once, keeping its receiver, on a device already open.
    void Start(IReceiver* receiver);
    // When it returns no Receive is running or will come, even when the
    // platform kept a buffer past waitLimit; unless a Receive was still
    // under way past waitLimit (a write stuck on a slow disk): Stop returns
    // without it, and the receiver gets the run's last buffers as that
    // Receive lets them through. DeliveriesEnded tells when it is done.
    void Stop();
    // Whether the last run that started has handed the receiver all it
    // will (both buffers counted back), waiting at most limit for it.
    bool DeliveriesEnded(std::chrono::milliseconds limit = {});
    // Whether a capture run holds the device (it is open or has a
    // receiver); a start or stop in progress is waited for.
    bool Capturing();
    // True once the platform refused to take a returned buffer back because
    // the device has gone (MMSYSERR_NODRIVER): this run will deliver no more
    // sound. Any thread may ask; Start clears it.
    bool StoppedDelivering() const { return stoppedDelivering; }
    // Bytes of sound this run captured that reached no buffer (a receiver
    // that kept both buffers too long): asked of the platform while the
    // device is open, and as it was at the close from then until the next
    // Start. Zero where the platform does not count them.
    std::uint64_t LostBytes();
    // How long the running source has delivered nothing while it stays
    // there (waveInGetStalledBytes): 0 while its sound comes, or while the
    // device is not open.
    std::uint64_t StalledBytes();
    // What the next Start asks the device to take out of its sound. Where
    // the platform cannot clean it, its steady noise is reduced here, on
    // the capture thread, and the run's sound stays as long as it was.
    void SetCleaning(soundCleaning chosen) { cleaning = chosen; }
    // What the last Start's run takes out of its sound.
    soundCleaning Cleaned() const { return {cleanedEcho, cleanedNoise}; }

    std::uint32_t deviceId;
    WAVEINCAPSW caps;        // caps.szPname is the device's name
    HWAVEIN handle = nullptr;
    WAVEFORMATEX format;
    WAVEHDR header1;
    WAVEHDR header2;
    IReceiver* receiver = nullptr;
    mixerDevice mixer;
    std::atomic<std::int32_t> state{Starting};
    std::atomic<std::uint8_t> returnedCount{0};
    // platformWaitLimit unless a test wants the give-up sooner.
    std::chrono::milliseconds waitLimit = platformWaitLimit;

private:
    // How far a failed Start got, and so what its clean-up has to undo.
    enum class startReached { NothingOpen, DeviceOpen, Header1Prepared, BothHeadersPrepared };

    static DWORD CaptureThread(void* parameter);

    void DoStop();
    void UndoOpen(startReached reached);
    using deadline = std::chrono::steady_clock::time_point;
    void EndDeliveries(deadline giveUpAt);
    void CloseDevice();
    std::uint64_t AskLostBytes() const;
    void AwaitCaptureThreadEnd();
    bool AwaitOpen();
    void EndCaptureThread();
    void RunMessageLoop();
    void OnBufferReturned(WAVEHDR* header);
    void StartOwnCleaning();
    void Hand(std::uint8_t* data, std::uint32_t byteCount);
    void HandTheHeldEnd(std::uint8_t* room, std::uint32_t byteCount);
    bool Requeue(WAVEHDR* header);

    // Held around Start, Stop and the destruction; re-entrant because a
    // failing Start stops the device itself.
    std::recursive_mutex lock;
    // Where the controlling thread and the capture thread wait for each
    // other's stores to state, returnedCount and captureThreadRunning.
    threadSignal signal;
    // Held by the capture thread while it hands a returned buffer to the
    // receiver and decides whether to queue it again; by DoStop across
    // storing Stopping and the reset, and when it gives up waiting for the
    // buffers. So no buffer is queued again once the device has been reset,
    // and no Receive runs or follows once DoStop has given up. DoStop waits
    // for it no longer than waitLimit: a Receive stuck in a write keeps it
    // for as long as the write takes.
    timedMutex bufferLock;
    // Whether the open of the current run failed: state alone cannot tell a
    // failed open from a Stop that came right after a successful one.
    soundCleaning cleaning;
    std::atomic<bool> cleanedEcho{false};
    std::atomic<bool> cleanedNoise{false};
    // The noise reduction of a device whose platform cannot clean: made at
    // the first Start that wants it, kept for later runs. Only the capture
    // thread touches it while a run uses it (ownCleaning).
    std::unique_ptr<cleanedMicrophone> ownCleaner;
    bool ownCleaning = false;
    std::atomic<bool> openFailed{false};
    std::atomic<bool> stoppedDelivering{false};
    // What the platform last counted as lost, kept past the close.
    std::uint64_t lostBytes = 0;
    // True from CreateThread until the capture thread's last touch of this
    // object; a new run and the destruction wait for it.
    std::atomic<bool> captureThreadRunning{false};
    // The capture thread of the current run, told to end when the device
    // will not close (it would otherwise wait for MM_WIM_CLOSE for ever).
    DWORD captureThreadId = 0;
};
