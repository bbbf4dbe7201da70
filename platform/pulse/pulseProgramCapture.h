#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/captureFormat.h"
#include "platform/program/programMix.h"
#include "platform/pulse/IPulseCallSpeakers.h"
#include "platform/pulse/pulseBufferQueue.h"
#include "platform/pulse/pulseHeldRing.h"
#include "platform/pulse/pulseOperation.h"
#include "platform/pulse/pulsePeakHold.h"
#include "platform/pulse/pulseProgram.h"
#include "platform/pulse/pulseStream.h"
#include "platform/waveIn.h"

class pulseServer;
struct pa_context;
struct pa_mainloop_api;
struct pa_time_event;
struct pa_sink_info;
struct pa_sink_input_info;

// One open program device: what one program plays, every stream of it on
// any sink, mixed into one take. Each of its streams is recorded by a record
// stream of ours on that stream alone (the monitor of its sink, narrowed to
// it), at the level it plays.
//
// The program is followed by its lasting identity: whenever the server says
// a stream started, moved or ended, the capture asks which streams are the
// program's now, records the new ones, and lets go of those that ended or
// moved away from the sink it recorded them on (a moved one is recorded
// again on its new sink).
//
// The take runs on the clock (programMix): every tick lets out the time
// line up to waitFrames behind now, silence where the program played
// nothing, so its pauses and its absence are silence in their place and the
// take goes on. Its streams' sound waits that long for the tick to let it
// out, so a block arriving late still lands where it was heard.
//
// Locks and threads as pulseCapture: everything with the server's lock
// held, the callbacks on the mainloop's thread. The connection failing
// loses the device, as a lost source does for pulseCapture; one of the
// program's streams failing is only that stream ending.
//
// In a call with the program (IPulseCallSpeakers) the time line it lets out
// goes to the call as its speakers' side instead of into buffers.
class pulseProgramCapture : public IPulseCallSpeakers {
public:
    static constexpr std::uint32_t holdSeconds = 20;
    static constexpr std::uint32_t blockFrames = captureFormat::samplesPerSecond / 10;
    // How far behind the clock the take is let out: a block and a half past
    // the blocks' own length, for their arrival's wobble.
    static constexpr std::uint32_t waitFrames = 3 * blockFrames;

    // peaksKey: the name under which what it records is offered to the
    // device's meter (pulseServer::RecordedPeaks).
    pulseProgramCapture(pulseServer& server, HWAVEIN handle, DWORD threadId, pulseProgram program,
                        std::string peaksKey);
    ~pulseProgramCapture() override;
    pulseProgramCapture(const pulseProgramCapture&) = delete;
    pulseProgramCapture& operator=(const pulseProgramCapture&) = delete;

    // Starts following the program and waits a bounded time for the
    // server's first answer; false without a connection.
    bool Connect() override;
    void Disconnect() override;
    MMRESULT Add(WAVEHDR* header);
    MMRESULT Start() override;
    // Lets out the whole time line up to now and returns every buffer.
    void Reset() override;
    void SendTo(hearing hear) override { sendTo_ = std::move(hear); }
    // A frame waits waitFrames, and a tick at most one block more.
    std::uint32_t LagFrames() const override { return waitFrames + blockFrames; }
    bool HasQueued() const { return !buffers_.Empty(); }
    std::uint64_t LostBytes() const { return lostBytes_; }
    bool Notify(UINT message, LPARAM parameter) const;
    const pulseProgram& Program() const { return program_; }
    // The program's streams recorded now.
    std::size_t StreamCount() const { return streams_.size(); }

private:
    struct playing {
        pulseProgramCapture* owner;
        std::uint32_t input;  // the program's stream
        std::uint32_t sink;   // where it played when it was recorded
        pulseStream stream;
        programMix::voice voice;
        std::int64_t readAt = 0;  // the frame when it was last read empty
        bool ended = false;
    };

    static void OnPlaybackChanged(void* owner);
    static void OnSinkInfo(pa_context*, const pa_sink_info* info, int endOfList, void* userdata);
    static void OnSinkInputInfo(pa_context*, const pa_sink_input_info* info, int endOfList,
                                void* userdata);
    static void OnStateChanged(pa_stream* stream, void* userdata);
    static void OnReadable(pa_stream* stream, std::size_t byteCount, void* userdata);
    static void OnTick(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* userdata);

    void AskStreams();
    void Follow(const std::vector<pulsePlayingStream>& streams);
    void Record(const pulsePlayingStream& stream, const std::string& monitor);
    void SetFullVolume(const playing& which);
    void Sweep();
    void ReadAvailable(playing& which);
    const std::int16_t* Samples(const std::uint8_t* sound, std::uint32_t frameCount);
    void Tick();
    void TickWithRead();
    void LetOutNow();
    void LetOut(std::int64_t until);
    void Hold(const std::int16_t* frames, std::uint32_t frameCount);
    void Lose();
    void EndFollowing();
    std::int64_t FrameNow() const;

    pulseServer& server_;
    HWAVEIN handle_;
    DWORD threadId_;
    pulseProgram program_;
    std::string peaksKey_;
    pa_context* context_ = nullptr;  // the streams' connection, referenced
    std::list<playing> streams_;     // stable, for the callbacks' userdata
    // The question about the program's streams: the sinks' monitors first,
    // then the streams; another asked for while one is open follows it.
    pulseOperation request_;
    bool askAgain_ = false;
    bool answered_ = false;
    std::map<std::uint32_t, std::string> monitors_;
    std::vector<pulsePlayingStream> found_;
    pa_time_event* tick_ = nullptr;
    programMix mix_;
    std::vector<std::int16_t> frames_;
    pulseBufferQueue buffers_;
    std::shared_ptr<pulsePeakHold> recordedPeaks_ = std::make_shared<pulsePeakHold>();
    pulseHeldRing held_;
    hearing sendTo_;  // a call's, when it records the program
    std::uint64_t startedAt_ = 0;  // microseconds of pa_rtclock_now
    bool started_ = false;
    bool lost_ = false;
    std::uint64_t lostBytes_ = 0;
};
