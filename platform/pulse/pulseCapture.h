#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/captureFormat.h"
#include "platform/pulse/pulseBufferQueue.h"
#include "platform/pulse/pulsePeakHold.h"
#include "platform/pulse/pulseStream.h"
#include "platform/waveIn.h"

class pulseServer;

// One open wave-in device: a record stream on one source (44100 Hz, two
// channels, 16-bit) whose sound fills the caller's queued buffers. Every
// operation, construction and destruction included, runs with the server's
// lock held; the stream's callbacks run on the mainloop's thread under the
// same lock, so nothing here needs a lock of its own.
//
// While no buffer is queued (the caller is still busy with the ones it has)
// the sound stays in the stream, up to holdSeconds of it, and the next
// buffer queued takes it. Past that the oldest is let go and counted as
// lost, and so is what is still held when the capture is reset or the
// stream lost.
//
// A source may deliver its first sound well after Start: one nothing was
// reading wakes late (an idle null sink's monitor, on PulseAudio a second or
// two). The time it delivered nothing, measured by the first sound's arrival,
// goes into the buffers as silence before that sound, so a recording's
// length is the time it ran and what was heard lands where it was heard.
//
// A server may also stop delivering while the stream stays connected (it is
// held up, or stopped). The lateness of each arrival is followed against
// the one before: a source whose sound has not come for longer than a
// delivery's usual wait counts as stalled, and when its sound comes again,
// what the server did not deliver of that time goes into the buffers as
// silence before it. The sound after the return is held back a moment
// first: a server may yet hand over the stalled time itself, in a burst.
//
// While started, the peaks of what goes into the buffers are offered to the
// source's meter (pulseServer::RecordedPeaks): what the meter shows then is
// what the recording gets, a muted stream or a lost stretch included.
class pulseCapture {
public:
    // The sound held back for a buffer queued late.
    static constexpr std::uint32_t holdSeconds = 20;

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
    // Both refuse with MMSYSERR_NODRIVER once the stream is lost. A buffer
    // added while started takes the sound held for it at once, and may go
    // back full before Add returns.
    MMRESULT Add(WAVEHDR* header);
    MMRESULT Start();
    // Stops recording and returns every queued buffer, the filling one with
    // what the source captured up to this call. Waits a bounded time for the
    // server, never for the thread that receives the buffers.
    void Reset();
    bool HasQueued() const { return !buffers_.Empty(); }
    // Bytes of sound captured while started that reached no buffer.
    std::uint64_t LostBytes() const { return lostBytes_; }
    // How long the source has delivered nothing beyond its usual wait, in
    // bytes of the capture format, while started: 0 while its sound comes.
    std::uint64_t StalledBytes() const;
    // Posts a notification to the caller's thread; false when it is gone.
    bool Notify(UINT message, LPARAM parameter) const;

private:
    static void OnStateChanged(pa_stream* stream, void* userdata);
    static void OnReadable(pa_stream* stream, std::size_t byteCount, void* userdata);
    bool Ready() const;
    bool SetFullVolume();
    void Lose();
    void ReadAvailable();
    void PlaceFirstSound();
    void FollowArrival();
    void EndStall(std::uint64_t now);
    // The take's time at now less the time line delivered, in microseconds:
    // how far the sound is behind (negative: ahead).
    std::int64_t Lateness(std::uint64_t now, std::uint64_t delivered) const;
    // What has arrived since the start, silence owed included.
    std::uint64_t Delivered() const { return taken_ + Held() + silenceOwedTotal_; }
    void FillBuffers();
    void LetGoPastTheHold();
    std::size_t LetGo(std::size_t byteCount);
    void Consume(std::size_t byteCount, std::size_t fragmentBytes);
    void OfferPeaks(bool offered);
    std::size_t Held() const;
    void Cork(bool corked);

    pulseServer& server_;
    HWAVEIN handle_;
    DWORD threadId_;
    pulseStream stream_;
    pulseBufferQueue buffers_;
    std::string sourceName_;
    std::shared_ptr<pulsePeakHold> recordedPeaks_ = std::make_shared<pulsePeakHold>();
    bool started_ = false;
    // The stream failed or ended after it was ready: nothing more will come.
    bool lost_ = false;
    // The most sound held for the buffers: what the stream was granted, less
    // the room kept for what arrives meanwhile; what was asked for until the
    // server says otherwise, never nothing, which would let every read go.
    std::size_t holdLimit_ = std::size_t{holdSeconds} * captureFormat::bytesPerSecond;
    // How much of the fragment at the stream's read index the buffers
    // already have: a buffer may fill in the middle of one.
    std::size_t peeked_ = 0;
    // What the stream held after the last read, for a stream that is lost
    // before it can be read again.
    std::size_t held_ = 0;
    std::uint64_t lostBytes_ = 0;
    // When the capture started, whether no sound has come since, and the
    // silence still owed to the buffers for the time none came.
    std::uint64_t startedAt_ = 0;  // microseconds of pa_rtclock_now
    bool awaitingSound_ = false;
    std::size_t owedSilence_ = 0;
    // Since the start: bytes taken from the stream (into buffers, let go or
    // lost) and the silence owed for the time none came.
    std::uint64_t taken_ = 0;
    std::uint64_t silenceOwedTotal_ = 0;
    // What had arrived at the last arrival, and how late the sound was
    // just before that arrival and just after it.
    std::uint64_t arrivedSeen_ = 0;
    std::int64_t usualBefore_ = 0;
    std::int64_t usualAfter_ = 0;
    // Sound came again after a stall at resumedAt_; what comes meanwhile is
    // held in the stream until the stalled time is known.
    bool settling_ = false;
    std::uint64_t resumedAt_ = 0;
};
