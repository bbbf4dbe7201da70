#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/call/callMix.h"
#include "platform/captureFormat.h"
#include "platform/pulse/IPulseCallSpeakers.h"
#include "platform/pulse/pulseBufferQueue.h"
#include "platform/pulse/pulseClockDomain.h"
#include "platform/pulse/pulseHeldRing.h"
#include "platform/pulse/pulseOperation.h"
#include "platform/pulse/pulsePeakHold.h"
#include "platform/pulse/pulseStream.h"
#include "platform/waveIn.h"

class pulseServer;
struct pa_context;
struct pa_mainloop_api;
struct pa_time_event;
struct pa_server_info;
struct pa_sink_info;

// One open call device: two record streams, one on the server's default
// source (the microphone) and one on the monitor of its default sink (what
// the speakers play), made into one take by a callMix as they arrive. The
// microphone's clock is the take's: every block it delivers becomes as many
// frames of the take, with the speakers' sound of the same moment.
//
// Both streams follow the server's defaults: once a second the capture asks
// which they are and moves a stream whose default changed. A moved stream
// goes on, so the take goes on without a gap. Whoever moved a stream (this
// capture, or the server when its source went), the new source has a
// latency of its own, perhaps a clock of its own: once the server has told
// the moved stream's timing afresh, the two sides are put in step again
// (callClockFollower::Realign), the speakers' sound that waits kept. The
// speakers' stream moved by the server (its sink went) asks for the
// defaults at once: the server's choice may be any source, the microphone
// too. The microphone's stream delivers
// nothing for a moment while it moves (the server moving it too, when its
// source goes): that moment, measured by the blocks' arrival, goes into the
// take as the microphone's silence beside the speakers' sound, so what is
// heard after a move lands where it was heard. Nothing is loaded into the
// server and none of its routing changes: only this program's own two
// streams move.
//
// Whether the server drives both sides from one clock is asked when the
// streams are made and again after either moves (pulseClockDomain): on one
// clock the speakers pass through untouched, their ratio exactly one.
//
// Locks and threads as pulseCapture: everything runs with the server's lock
// held, the streams' callbacks on the mainloop's thread. The take's frames
// wait (up to holdSeconds) for a buffer queued late in a ring made with the
// capture, so the streams' callbacks never allocate.
//
// Either stream failing (the server ended it) loses the whole device, as a
// lost source does for pulseCapture: every buffer comes back and new ones
// are refused.
//
// Given a speakers' side of its own (one program's sound), the call records
// that in place of the default sink's monitor, which it then neither opens
// nor follows; the microphone waits the side's lag longer.
class pulseCallCapture {
public:
    static constexpr std::uint32_t holdSeconds = 20;
    // The frames a stream delivers at a time.
    static constexpr std::uint32_t blockFrames = captureFormat::samplesPerSecond / 10;
    // How long the speakers' sound waits for the microphone's: two blocks,
    // so arrival in blocks does not starve it.
    static constexpr std::uint32_t waitFrames = 2 * blockFrames;

    // peaksKey: the name under which what it records is offered to the
    // device's meter (pulseServer::RecordedPeaks); 0: the microphone's peak,
    // 1: the speakers'.
    pulseCallCapture(pulseServer& server, HWAVEIN handle, DWORD threadId, std::string peaksKey,
                     std::unique_ptr<IPulseCallSpeakers> played = nullptr);
    ~pulseCallCapture();
    pulseCallCapture(const pulseCallCapture&) = delete;
    pulseCallCapture& operator=(const pulseCallCapture&) = delete;

    // Opens both streams, corked, and waits a bounded time until both are
    // ready (speakersMonitor unused with a side of its own).
    bool Connect(const std::string& microphone, const std::string& speakersMonitor);
    void Disconnect();
    void SetLine(callLine line) { mix_.SetLine(line); }
    // Takes effect at the next Start; none until asked (the engine asks for
    // the take's choice before every start).
    void SetCleaning(soundCleaning cleaning) { mix_.SetCleaning(cleaning); }
    bool Cleaned() const { return mix_.Cleaned(); }
    MMRESULT Add(WAVEHDR* header);
    MMRESULT Start();
    void Reset();
    bool HasQueued() const { return !buffers_.Empty(); }
    std::uint64_t LostBytes() const { return lostBytes_; }
    bool Notify(UINT message, LPARAM parameter) const;
    // Asks the server afresh whether both sides run on one clock (after a
    // side moved to another source); until it answers, the speakers are
    // followed as they were.
    void JudgeClocks();
    bool SidesOnOneClock() const;
    // Whether the server drives both sides from one clock.
    bool OneClock() const { return mix_.Speakers().OneClock(); }

private:
    enum class sideKind { microphone, speakers };
    struct side {
        pulseCallCapture* owner;
        sideKind kind;
        pulseStream stream;
        double latency = 0;  // seconds from the source to the program
        // Asked for after a move; once told, the sides are realigned.
        pulseOperation timingRequest;
        bool timingTold = false;
    };

    static void OnStateChanged(pa_stream* stream, void* userdata);
    static void OnReadable(pa_stream* stream, std::size_t byteCount, void* userdata);
    static void OnMoved(pa_stream* stream, void* userdata);
    static void OnClocksJudged(void* userdata);
    static void OnTimingTold(pa_stream* stream, int success, void* userdata);
    static void OnSettleTime(pa_mainloop_api*, pa_time_event*, const struct timeval*,
                             void* userdata);
    static void OnFollowTime(pa_mainloop_api*, pa_time_event*, const struct timeval*,
                             void* userdata);
    static void OnServerInfo(pa_context*, const pa_server_info* info, void* userdata);
    static void OnSinkInfo(pa_context*, const pa_sink_info* info, int endOfList, void* userdata);

    // Whether the side's source runs on the server's timer, which the
    // arrival times are read against (pa_rtclock_now).
    bool OnServersTimer(const side& which) const;
    bool ConnectSide(side& which, const std::string& sourceName);
    bool SetFullVolume(side& which);
    bool Ready(const side& which) const;
    bool SpeakersReady() const { return played_ || Ready(speakers_); }
    void Lose();
    void ReadAvailable(side& which, double arrived);
    std::size_t Queued(const side& which) const;
    void NoteLatency(side& which, std::size_t byteCount);
    void Hear(side& which, const std::uint8_t* sound, std::size_t byteCount, double now);
    const std::int16_t* Samples(const std::uint8_t* sound, std::uint32_t frameCount);
    void HearMicrophone(const std::int16_t* frames, std::uint32_t frameCount, double now);
    void FlushMix();
    void Hold(const std::int16_t* frames, std::uint32_t frameCount);
    void Cork(side& which, bool corked);
    void ScheduleFollow();
    void AskDefaults();
    void AwaitTiming(side& which);
    void RealignWhenTold(side& which);
    void Follow(side& which, const char* sourceName);
    void EndFollowing();
    void HearMoved(double now);
    void WatchAhead();
    std::size_t Ahead(std::size_t byteCount, double now);
    void AwaitMoved(double now, std::size_t queued);
    void Settle();
    void EndSettling();
    void FillMove(double resumed);

    pulseServer& server_;
    HWAVEIN handle_;
    DWORD threadId_;
    std::string peaksKey_;
    pa_context* context_ = nullptr;  // the streams' connection, referenced
    side microphone_{this, sideKind::microphone, nullptr, 0, nullptr, false};
    side speakers_{this, sideKind::speakers, nullptr, 0, nullptr, false};
    pulseBufferQueue buffers_;
    std::unique_ptr<IPulseCallSpeakers> played_;  // before mix_, which waits for it
    callMix mix_;
    std::shared_ptr<pulsePeakHold> recordedPeaks_ = std::make_shared<pulsePeakHold>();
    // The take's frames no buffer has taken yet: a ring of holdSeconds.
    pulseHeldRing held_;
    // What one block of the microphone becomes, a part at a time.
    std::vector<std::int16_t> mixed_;
    std::vector<std::int16_t> silence_;
    // When the microphone's last block arrived (0: none since the start),
    // whether its stream has moved since, and how much it delivered after
    // the move without a pause.
    double microphoneArrived_ = 0;
    bool microphoneMoved_ = false;
    std::size_t movedBytes_ = 0;
    // For a while after a move: when the microphone's last block before it
    // arrived, and how much it has heard since (WatchAhead).
    bool watchingAhead_ = false;
    double movedFrom_ = 0;
    double aheadAllowed_ = 0;
    double heardSinceMove_ = 0;
    // The microphone's first frames after a move's pause, waiting in its
    // stream: the earliest they can have begun and when the last of them
    // arrived.
    pa_time_event* settleTimer_ = nullptr;
    bool settling_ = false;
    double movedStart_ = 0;
    double movedArrived_ = 0;
    pa_time_event* followTimer_ = nullptr;
    pulseOperation followRequest_;
    pulseClockDomain clocks_;
    bool started_ = false;
    bool lost_ = false;
    std::uint64_t lostBytes_ = 0;
};
