#pragma once
#include <cstddef>
#include <string>

#include "platform/pulse/pulseBufferQueue.h"
#include "platform/pulse/pulseStream.h"
#include "platform/waveIn.h"

class pulseServer;

// One open wave-in device: a record stream on one source (44100 Hz, two
// channels, 16-bit) whose sound fills the caller's queued buffers. Every
// operation, construction and destruction included, runs with the server's
// lock held; the stream's callbacks run on the mainloop's thread under the
// same lock, so nothing here needs a lock of its own.
class pulseCapture {
public:
    // threadId: where MM_WIM_* notifications go; 0 sends none.
    pulseCapture(pulseServer& server, HWAVEIN handle, DWORD threadId);
    ~pulseCapture();
    pulseCapture(const pulseCapture&) = delete;
    pulseCapture& operator=(const pulseCapture&) = delete;

    // Opens the stream, corked, and waits a bounded time until it is ready;
    // sound is kept only between Start and Reset.
    bool Connect(const std::string& sourceName);
    // Ends the stream; nothing is recorded or notified by it afterwards.
    void Disconnect();
    // Both refuse with MMSYSERR_NODRIVER once the stream is lost.
    MMRESULT Add(WAVEHDR* header);
    MMRESULT Start();
    // Stops recording and returns every queued buffer, the filling one with
    // what the source captured up to this call. Waits a bounded time for the
    // server, never for the thread that receives the buffers.
    void Reset();
    bool HasQueued() const { return !buffers_.Empty(); }
    // Posts a notification to the caller's thread; false when it is gone.
    bool Notify(UINT message, LPARAM parameter) const;

private:
    static void OnStateChanged(pa_stream* stream, void* userdata);
    static void OnReadable(pa_stream* stream, std::size_t byteCount, void* userdata);
    bool Ready() const;
    bool SetFullVolume();
    void Lose();
    void ReadAvailable();
    void Cork(bool corked);

    pulseServer& server_;
    HWAVEIN handle_;
    DWORD threadId_;
    pulseStream stream_;
    pulseBufferQueue buffers_;
    bool started_ = false;
    // The stream failed or ended after it was ready: nothing more will come.
    bool lost_ = false;
};
