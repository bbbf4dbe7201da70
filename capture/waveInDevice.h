#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>

#include "encoding/IReceiver.h"
#include "mixer/mixerDevice.h"
#include "platform/waveIn.h"

// One capture device: 44100 Hz 16-bit stereo into two rotating two-second
// buffers, handed to a receiver on the device's own capture thread.
class waveInDevice {
public:
    enum captureState : std::int32_t { Starting = 0, Running = 1, Stopping = 2 };

    waveInDevice(std::uint32_t deviceId, const WAVEINCAPSW& caps);
    ~waveInDevice();  // stops the device and frees its buffers
    waveInDevice(const waveInDevice&) = delete;
    waveInDevice& operator=(const waveInDevice&) = delete;

    // The caller holds lock. Raises engineError; on failure the device is
    // closed and has no receiver.
    void Start(IReceiver* receiver);
    // Takes lock. When it returns no Receive is running or will come.
    void Stop();
    // The caller holds lock.
    void DoStop();

    std::uint32_t deviceId;
    WAVEINCAPSW caps;        // caps.szPname is the device's name
    HWAVEIN handle = nullptr;
    WAVEFORMATEX format;
    WAVEHDR header1;
    WAVEHDR header2;
    IReceiver* receiver = nullptr;
    mixerDevice mixer;
    std::recursive_mutex lock;
    std::atomic<std::int32_t> state{Starting};
    std::atomic<std::uint8_t> returnedCount{0};

private:
    static DWORD CaptureThread(void* parameter);

    void UndoOpen(int level);
    void CloseDevice();
    void AwaitCaptureThreadEnd() const;
    bool AwaitOpen() const;
    void RunMessageLoop();
    void OnBufferReturned(WAVEHDR* header);

    // Held by the capture thread across its test of state and the re-queue,
    // and by DoStop across storing Stopping and the reset, so that no buffer
    // is queued again once the device has been reset.
    std::mutex requeueLock;
    // Whether the open of the current run failed: state alone cannot tell a
    // failed open from a Stop that came right after a successful one.
    std::atomic<bool> openFailed{false};
    // True from CreateThread until the capture thread's last touch of this
    // object; a new run and the destruction wait for it.
    std::atomic<bool> captureThreadRunning{false};
};
