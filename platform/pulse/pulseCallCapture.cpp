#include "platform/pulse/pulseCallCapture.h"

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/rtclock.h>
#include <pulse/stream.h>
#include <pulse/timeval.h>
#include <pulse/thread-mainloop.h>
#include <pulse/volume.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/process.h"
#include "platform/pulse/pulseServer.h"

namespace {
constexpr std::uint32_t frameBytes = captureFormat::blockAlign;
// Blocks of 100 ms, as a single source takes: each block of either stream is
// a wake-up of the program. The sides meet by the moments their sources
// heard them, so the block size does not part them.
constexpr std::uint32_t fragmentBytes = captureFormat::blockAlign * pulseCallCapture::blockFrames;
// As for a single source: a stop never feels slow.
constexpr std::chrono::milliseconds drainTimeout{500};
constexpr pa_usec_t followInterval = PA_USEC_PER_SEC;
// The part of a microphone block mixed at a time.
constexpr std::uint32_t partFrames = 4096;
// A move's pause shorter than this is not filled: a block's arrival wobbles
// by a few milliseconds with the scheduling of the server and of this
// program, which a fill would turn into frames the microphone never missed;
// and sound this much early is within what keeps the two sides together.
constexpr double leastMovePause = 0.015;
// A move's pause is filled up to this much. A move itself costs a few
// milliseconds; a new source that must wake first (a card the server let
// sleep, a headset changing its profile) a second or two. A longer pause was
// not the move's but a source that had stopped delivering before it went,
// and the take does not grow by all the time it was silent. Within it the
// speakers' sound of the pause still waits in the mix (which holds four
// seconds of it) to go beside it.
constexpr double mostMovePause = 3.0;
// A new source may hand over, in the moments after a move, more than the
// time since allows: a source that renders ahead gives the whole of its
// latency at once (a null source, two seconds). The most it can have heard
// since is the time that passed and the old source's latency (what it heard
// last reached the program that much later), up to this; sound further
// ahead was not heard yet, and the take would grow by it: it is let go.
constexpr double mostAheadMove = 0.25;
// For this long after a move.
constexpr double aheadWatch = 2.0;
// After a move the microphone's frames wait this long in the stream before
// they are read: a source's first delivery may reach the program in several
// parts (no larger than a fragment each) sent back to back, and the pause
// ends where all of it begins. Once a move, the take's frames wait as much
// longer, which nobody hears.
constexpr pa_usec_t settleTime = 20 * PA_USEC_PER_MSEC;

void OnContextAnswer(pa_context*, int, void* userdata) {
    static_cast<pulseServer*>(userdata)->Signal();
}
void OnStreamAnswer(pa_stream*, int, void* userdata) {
    static_cast<pulseServer*>(userdata)->Signal();
}

double Seconds(pa_usec_t time) { return static_cast<double>(time) / PA_USEC_PER_SEC; }
double Now() { return Seconds(pa_rtclock_now()); }
double SoundSeconds(std::size_t byteCount) {
    return static_cast<double>(byteCount) / captureFormat::bytesPerSecond;
}
}  // namespace

pulseCallCapture::pulseCallCapture(pulseServer& server, HWAVEIN handle, DWORD threadId,
                                   std::string peaksKey,
                                   std::unique_ptr<IPulseCallSpeakers> played)
    : server_(server),
      handle_(handle),
      threadId_(threadId),
      peaksKey_(std::move(peaksKey)),
      buffers_([this](WAVEHDR* header) { Notify(MM_WIM_DATA, reinterpret_cast<LPARAM>(header)); }),
      played_(std::move(played)),
      mix_(captureFormat::samplesPerSecond, waitFrames + (played_ ? played_->LagFrames() : 0)),
      held_(std::size_t{holdSeconds} * captureFormat::bytesPerSecond),
      mixed_(std::size_t{partFrames} * callMix::channels),
      silence_(std::size_t{partFrames} * callMix::channels) {
    if (played_)
        played_->SendTo([this](const std::int16_t* frames, std::uint32_t frameCount, double heard) {
            mix_.PushSpeakers(frames, frameCount, heard);
        });
}

pulseCallCapture::~pulseCallCapture() { Disconnect(); }

void pulseCallCapture::Disconnect() {
    server_.EndPlaybackWatch(this);
    EndFollowing();
    EndSettling();
    if (settleTimer_) pa_threaded_mainloop_get_api(server_.Mainloop())->time_free(settleTimer_);
    settleTimer_ = nullptr;
    server_.EndRecording(recordedPeaks_.get());
    // A stream let go of while being made lives on a moment: no move of it
    // reaches this capture.
    for (side* which : {&microphone_, &speakers_}) {
        if (which->timingRequest) pa_operation_cancel(which->timingRequest.get());
        which->timingRequest.reset();
        which->timingTold = false;
        if (which->stream) pa_stream_set_moved_callback(which->stream.get(), nullptr, nullptr);
        which->stream.reset();
    }
    clocks_.Cancel();
    if (played_) played_->Disconnect();
    if (context_) pa_context_unref(context_);
    context_ = nullptr;
    started_ = false;
}

bool pulseCallCapture::Connect(const std::string& microphone, const std::string& speakersMonitor) {
    context_ = pa_context_ref(server_.Context());
    if (!ConnectSide(microphone_, microphone) ||
        (!played_ && !ConnectSide(speakers_, speakersMonitor)))
        return false;
    const auto made = [](const side& which) {
        return pa_stream_get_state(which.stream.get()) != PA_STREAM_CREATING;
    };
    server_.WaitUntil([&] { return made(microphone_) && (played_ || made(speakers_)); },
                      pulseServer::requestTimeout);
    if (!Ready(microphone_) || !SpeakersReady()) return false;
    if (!SetFullVolume(microphone_) || (!played_ && !SetFullVolume(speakers_))) return false;
    if (played_ && !played_->Connect()) return false;
    JudgeClocks();
    server_.WaitUntil([&] { return clocks_.Answered(); }, pulseServer::requestTimeout);
    settleTimer_ = pa_context_rttime_new(context_, PA_USEC_INVALID, OnSettleTime, this);
    ScheduleFollow();
    // A program's stream moved, come or gone: the server's default sink may
    // have changed, its players moved along, and the sink the speakers'
    // side hears fallen silent. Not a second of that waits for the timer.
    server_.WatchPlayback(this, [](void* owner) {
        static_cast<pulseCallCapture*>(owner)->AskDefaults();
    });
    return true;
}

// Not DONT_MOVE, unlike a single source: the stream is to follow the
// server's default, and the server moves it elsewhere rather than ending it
// when its source goes.
bool pulseCallCapture::ConnectSide(side& which, const std::string& sourceName) {
    const pa_sample_spec format{PA_SAMPLE_S16LE, captureFormat::samplesPerSecond,
                                captureFormat::channels};
    const char* name = which.kind == sideKind::microphone ? "Recording the microphone"
                                                          : "Recording the speakers";
    which.stream.reset(pa_stream_new(context_, name, &format, nullptr));
    if (!which.stream) return false;
    pa_stream_set_state_callback(which.stream.get(), OnStateChanged, &which);
    pa_stream_set_read_callback(which.stream.get(), OnReadable, &which);
    pa_stream_set_moved_callback(which.stream.get(), OnMoved, &which);
    pa_buffer_attr buffering{};
    buffering.maxlength = static_cast<std::uint32_t>(-1);
    buffering.tlength = static_cast<std::uint32_t>(-1);
    buffering.prebuf = static_cast<std::uint32_t>(-1);
    buffering.minreq = static_cast<std::uint32_t>(-1);
    buffering.fragsize = fragmentBytes;
    // Timing kept up to date, for each side's latency (NoteLatency).
    const auto flags = static_cast<pa_stream_flags_t>(
        PA_STREAM_ADJUST_LATENCY | PA_STREAM_START_CORKED | PA_STREAM_START_UNMUTED |
        PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE);
    return pa_stream_connect_record(which.stream.get(), sourceName.c_str(), &buffering, flags) >= 0;
}

// The Volume box sets the microphone's own level and the speakers are
// recorded as they play: neither stream adds a gain of its own, whatever a
// desktop mixer once set for this program's streams.
bool pulseCallCapture::SetFullVolume(side& which) {
    const std::uint32_t index = pa_stream_get_index(which.stream.get());
    pa_cvolume full;
    pa_cvolume_set(&full, captureFormat::channels, PA_VOLUME_NORM);
    const bool volumeSet = server_.WaitFor(
        pa_context_set_source_output_volume(context_, index, &full, OnContextAnswer, &server_));
    const bool unmuted = server_.WaitFor(
        pa_context_set_source_output_mute(context_, index, 0, OnContextAnswer, &server_));
    return volumeSet && unmuted && Ready(which);
}

bool pulseCallCapture::Ready(const side& which) const {
    return which.stream && pa_stream_get_state(which.stream.get()) == PA_STREAM_READY;
}

MMRESULT pulseCallCapture::Add(WAVEHDR* header) {
    if (lost_) return MMSYSERR_NODRIVER;
    buffers_.Add(header);
    held_.FillBuffers(buffers_);
    return MMSYSERR_NOERROR;
}

MMRESULT pulseCallCapture::Start() {
    if (lost_ || !Ready(microphone_) || !SpeakersReady()) return MMSYSERR_NODRIVER;
    if (started_) return MMSYSERR_NOERROR;
    // What the streams still hold from before is no part of this run.
    ReadAvailable(microphone_, Now());
    if (!played_) ReadAvailable(speakers_, Now());
    mix_.Restart();
    held_.Drop();
    microphoneArrived_ = 0;
    microphoneMoved_ = false;
    watchingAhead_ = false;
    if (played_) played_->Start();
    else Cork(speakers_, false);
    Cork(microphone_, false);
    started_ = true;
    server_.AddRecording(peaksKey_, recordedPeaks_);
    return MMSYSERR_NOERROR;
}

// The microphone's stream is corked and waited for, so everything it heard
// up to this moment is in the take; the speakers' sound of that time is
// already waiting for it.
void pulseCallCapture::Reset() {
    server_.EndRecording(recordedPeaks_.get());
    if (started_ && Ready(microphone_)) {
        server_.WaitFor(pa_stream_cork(microphone_.stream.get(), 1, OnStreamAnswer, &server_),
                        drainTimeout);
        Settle();
        FlushMix();
        held_.FillBuffers(buffers_);
        lostBytes_ += held_.Drop();
    }
    started_ = false;
    held_.Drop();
    for (side* which : {&microphone_, &speakers_}) {
        if (!Ready(*which)) continue;
        Cork(*which, true);
        pulseOperation(pa_stream_flush(which->stream.get(), nullptr, nullptr));
    }
    buffers_.ReturnAll();
}

void pulseCallCapture::Cork(side& which, bool corked) {
    pulseOperation(pa_stream_cork(which.stream.get(), corked ? 1 : 0, nullptr, nullptr));
}

bool pulseCallCapture::Notify(UINT message, LPARAM parameter) const {
    if (threadId_ == 0) return true;
    return PostThreadMessageW(threadId_, message, reinterpret_cast<WPARAM>(handle_), parameter);
}

void pulseCallCapture::OnStateChanged(pa_stream* stream, void* userdata) {
    auto* which = static_cast<side*>(userdata);
    if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream))) which->owner->Lose();
    which->owner->server_.Signal();
}

// The server ended one of the streams: the device stopped delivering. What
// the take holds goes into the buffers first.
void pulseCallCapture::Lose() {
    server_.EndRecording(recordedPeaks_.get());
    EndSettling();
    if (started_) FlushMix();
    held_.FillBuffers(buffers_);
    const std::size_t held = held_.Drop();
    if (started_) lostBytes_ += held;
    lost_ = true;
    started_ = false;
    buffers_.ReturnAll();
}

void pulseCallCapture::OnReadable(pa_stream*, std::size_t, void* userdata) {
    auto* which = static_cast<side*>(userdata);
    pulseCallCapture* capture = which->owner;
    if (which->kind == sideKind::microphone && capture->microphoneMoved_ && capture->started_)
        capture->HearMoved(Now());
    else
        capture->ReadAvailable(*which, Now());
}

// Every fragment is taken at once: the take waits in the capture's own
// ring, not in the streams. A hole (no data, but a length) is silence.
// Fragments read together were heard one after another, the last of them
// up to arrived.
void pulseCallCapture::ReadAvailable(side& which, double arrived) {
    std::size_t queued = Queued(which);
    for (;;) {
        const void* data = nullptr;
        std::size_t byteCount = 0;
        if (pa_stream_peek(which.stream.get(), &data, &byteCount) < 0 || byteCount == 0) return;
        queued -= std::min(queued, byteCount);
        if (started_)
            Hear(which, static_cast<const std::uint8_t*>(data), byteCount,
                 arrived - SoundSeconds(queued));
        pa_stream_drop(which.stream.get());
    }
}

std::size_t pulseCallCapture::Queued(const side& which) const {
    const std::size_t byteCount = pa_stream_readable_size(which.stream.get());
    return byteCount == static_cast<std::size_t>(-1) ? 0 : byteCount;
}

// How long ago the last frame of the block at the stream's read index was
// heard by its source: a stream reports how long ago its read index was
// heard (the source's own latency and what waits in the stream). The two
// sides reach the program with latencies of their own (a remapped or
// Bluetooth source is later than a sink's monitor); the difference places
// them as they were heard when the speakers' side starts to be heard.
// A microphone cannot deliver what it has not heard yet: one that tells less
// than none renders ahead (a null source, the moment a stream moves onto
// it), and what it delivers ahead of time is let go (Ahead).
void pulseCallCapture::NoteLatency(side& which, std::size_t byteCount) {
    pa_usec_t latency = 0;
    int negative = 0;
    if (pa_stream_get_latency(which.stream.get(), &latency, &negative) < 0) return;
    const double late = negative ? -Seconds(latency) : Seconds(latency);
    which.latency = late - static_cast<double>(byteCount) / captureFormat::bytesPerSecond;
    if (which.kind == sideKind::microphone) which.latency = std::max(which.latency, 0.0);
    mix_.Speakers().SetHeardLater(speakers_.latency - microphone_.latency);
}

// now: when the block's last frame arrived.
void pulseCallCapture::Hear(side& which, const std::uint8_t* sound, std::size_t byteCount,
                            double now) {
    if (which.kind == sideKind::microphone) {
        const std::size_t ahead = Ahead(byteCount, now);
        byteCount -= ahead;
        if (sound) sound += ahead;
        if (byteCount == 0) return;
    }
    NoteLatency(which, byteCount);
    RealignWhenTold(which);
    if (which.kind == sideKind::microphone) microphoneArrived_ = now;
    std::size_t frames = byteCount / frameBytes;
    while (frames > 0) {
        const auto part = static_cast<std::uint32_t>(std::min<std::size_t>(frames, partFrames));
        const std::int16_t* samples = silence_.data();
        if (sound) {
            samples = Samples(sound, part);
            sound += std::size_t{part} * frameBytes;
        }
        // When the last frame of this part arrived: the block's last did now.
        const double partEnd = now - static_cast<double>(frames - part) / captureFormat::samplesPerSecond;
        if (which.kind == sideKind::speakers)
            mix_.PushSpeakers(samples, part, partEnd);
        else
            HearMicrophone(samples, part, partEnd);
        frames -= part;
    }
}

// The fragment is the server's, read in place where its samples are
// aligned (as the server's blocks are); else a copy into mixed_ aligns them,
// which the mix reads before it writes there.
const std::int16_t* pulseCallCapture::Samples(const std::uint8_t* sound,
                                              std::uint32_t frameCount) {
    if (reinterpret_cast<std::uintptr_t>(sound) % alignof(std::int16_t) == 0)
        return reinterpret_cast<const std::int16_t*>(sound);
    std::memcpy(mixed_.data(), sound, std::size_t{frameCount} * frameBytes);
    return mixed_.data();
}

// Moving the streams ---------------------------------------------------------

// Whoever moved it (Follow, or the server when its source went), the
// microphone's stream may deliver nothing for a moment: its frames tell for
// how long. Before the take's first block there is no pause to tell. The
// speakers' stream moved by the server is on whatever source it chose.
// Either way the sides are realigned once the new source's latency is told.
void pulseCallCapture::OnMoved(pa_stream*, void* userdata) {
    auto* which = static_cast<side*>(userdata);
    pulseCallCapture* capture = which->owner;
    if (which->kind == sideKind::microphone) {
        capture->microphoneMoved_ = capture->microphoneArrived_ > 0;
        capture->movedBytes_ = 0;
        capture->WatchAhead();
    } else {
        capture->AskDefaults();
    }
    capture->AwaitTiming(*which);
    capture->JudgeClocks();
}

// The sources may be a card's, a filter's over it or a null device's: the
// server's own description of them tells which clock drives each.
void pulseCallCapture::JudgeClocks() {
    clocks_.Ask(context_, this, OnClocksJudged);
}

void pulseCallCapture::OnClocksJudged(void* userdata) {
    auto* capture = static_cast<pulseCallCapture*>(userdata);
    capture->mix_.Speakers().SetOneClock(capture->SidesOnOneClock());
    capture->mix_.Speakers().SetRatesKnown(capture->OnServersTimer(capture->microphone_),
                                           !capture->played_ && capture->OnServersTimer(capture->speakers_));
    capture->server_.Signal();
}

bool pulseCallCapture::OnServersTimer(const side& which) const {
    if (!which.stream) return false;
    const char* source = pa_stream_get_device_name(which.stream.get());
    return source && clocks_.OnServersTimer(source);
}

// A program's side is streams of its own, come and gone: never one clock.
bool pulseCallCapture::SidesOnOneClock() const {
    if (played_ || !microphone_.stream || !speakers_.stream) return false;
    const char* microphone = pa_stream_get_device_name(microphone_.stream.get());
    const char* speakers = pa_stream_get_device_name(speakers_.stream.get());
    return microphone && speakers && clocks_.OneClock(microphone, speakers);
}

// From the microphone's last block before the move.
void pulseCallCapture::WatchAhead() {
    if (!microphoneMoved_) return;
    watchingAhead_ = true;
    movedFrom_ = microphoneArrived_;
    aheadAllowed_ = std::clamp(microphone_.latency, 0.0, mostAheadMove);
    heardSinceMove_ = 0;
}

// How many of byteCount bytes of the microphone, the last of them arrived
// at now, lie beyond what can have been heard since the move: the first of
// them go.
std::size_t pulseCallCapture::Ahead(std::size_t byteCount, double now) {
    if (!watchingAhead_) return 0;
    if (now - movedFrom_ > aheadWatch) {
        watchingAhead_ = false;
        return 0;
    }
    const double mostHeard = now - movedFrom_ + aheadAllowed_;
    const double over = heardSinceMove_ + SoundSeconds(byteCount) - mostHeard;
    std::size_t ahead = 0;
    if (over > 0) {
        const auto frames = static_cast<std::size_t>(std::ceil(over * captureFormat::samplesPerSecond));
        ahead = std::min(byteCount, frames * frameBytes);
    }
    heardSinceMove_ += SoundSeconds(byteCount - ahead);
    return ahead;
}

// The stream's latency as told before the move is the old source's.
void pulseCallCapture::AwaitTiming(side& which) {
    which.timingTold = false;
    if (which.timingRequest) pa_operation_cancel(which.timingRequest.get());
    which.timingRequest.reset(pa_stream_update_timing_info(which.stream.get(), OnTimingTold, &which));
}

void pulseCallCapture::OnTimingTold(pa_stream*, int, void* userdata) {
    auto* which = static_cast<side*>(userdata);
    which->timingRequest.reset();
    which->timingTold = true;
}

// At the moved side's first block with its new latency noted. A
// microphone's latency as told then is not to be trusted (RealignAtKeptLag).
void pulseCallCapture::RealignWhenTold(side& which) {
    if (!which.timingTold) return;
    which.timingTold = false;
    if (which.kind == sideKind::microphone) mix_.Speakers().RealignAtKeptLag();
    else mix_.Speakers().Realign();
}

// The server may send frames its source heard before the move after the
// move's notice: the pause is where the microphone's frames first begin
// later than its last ended. A source delivers about a fragment at a time
// (the stream asks it for that latency): a fragment after the notice
// without a pause, the move cost none.
void pulseCallCapture::HearMoved(double now) {
    const std::size_t queued = Queued(microphone_);
    if (queued == 0) return;
    const double pause = now - SoundSeconds(queued) - microphoneArrived_;
    if (settling_ || pause >= leastMovePause) {
        AwaitMoved(now, queued);
        return;
    }
    movedBytes_ += queued;
    if (movedBytes_ >= fragmentBytes) microphoneMoved_ = false;
    ReadAvailable(microphone_, now);
}

// The microphone's frames after the pause wait in the stream for
// settleTime. The first of them was heard no later than any part of them
// arriving allows (a part that arrives late does not lengthen the pause).
void pulseCallCapture::AwaitMoved(double now, std::size_t queued) {
    const double start = now - SoundSeconds(queued);
    movedStart_ = settling_ ? std::min(movedStart_, start) : start;
    movedArrived_ = now;
    if (settling_) return;
    settling_ = true;
    pa_context_rttime_restart(context_, settleTimer_, pa_rtclock_now() + settleTime);
}

void pulseCallCapture::OnSettleTime(pa_mainloop_api*, pa_time_event*, const struct timeval*,
                                    void* userdata) {
    static_cast<pulseCallCapture*>(userdata)->Settle();
}

void pulseCallCapture::Settle() {
    if (!settling_) return;
    EndSettling();
    microphoneMoved_ = false;
    FillMove(movedStart_);
    ReadAvailable(microphone_, movedArrived_);
}

void pulseCallCapture::EndSettling() {
    settling_ = false;
    if (settleTimer_) pa_context_rttime_restart(context_, settleTimer_, PA_USEC_INVALID);
}

// The microphone's first frame after the pause was heard later than its
// last before it: the stream was still moving. The take keeps the
// microphone's clock, so that time would be missing from it and everything
// after the move would land early. It goes in as the microphone's silence,
// beside the speakers' sound of that moment, ending where the microphone's
// frames begin again. Only after a move: between moves a block that arrives
// late is made up for by the next arriving early.
void pulseCallCapture::FillMove(double resumed) {
    const double pause = resumed - microphoneArrived_;
    if (pause < leastMovePause) return;
    auto missing = static_cast<std::uint32_t>(
        std::lround(std::min(pause, mostMovePause) * captureFormat::samplesPerSecond));
    heardSinceMove_ += static_cast<double>(missing) / captureFormat::samplesPerSecond;
    while (missing > 0) {
        const std::uint32_t part = std::min(missing, partFrames);
        const double partEnd =
            resumed - static_cast<double>(missing - part) / captureFormat::samplesPerSecond;
        HearMicrophone(silence_.data(), part, partEnd);
        missing -= part;
    }
}

// Into mixed_, which may be where the frames are: the mix reads each part
// of the microphone before it writes that part of the take.
void pulseCallCapture::HearMicrophone(const std::int16_t* frames, std::uint32_t frameCount,
                                      double now) {
    const std::uint32_t made = mix_.Mix(frames, frameCount, now, mixed_.data());
    recordedPeaks_->Hear(mix_.TakePeaks());
    Hold(mixed_.data(), made);
}

// The take ends: the microphone's last moments, held back for the speakers'
// sound, go into it too, with as much of the speakers' as has arrived.
void pulseCallCapture::FlushMix() {
    const double now = Now();
    if (played_) played_->Reset();
    else ReadAvailable(speakers_, now);
    while (const std::uint32_t made = mix_.Flush(partFrames, now, mixed_.data()))
        Hold(mixed_.data(), made);
}

// Into the buffers, or the ring while none is queued.
void pulseCallCapture::Hold(const std::int16_t* frames, std::uint32_t frameCount) {
    lostBytes_ += held_.Hold(reinterpret_cast<const std::uint8_t*>(frames),
                             std::size_t{frameCount} * frameBytes, buffers_);
}

// Following the defaults -----------------------------------------------------

void pulseCallCapture::ScheduleFollow() {
    followTimer_ = pa_context_rttime_new(context_, pa_rtclock_now() + followInterval,
                                         OnFollowTime, this);
}

void pulseCallCapture::OnFollowTime(pa_mainloop_api*, pa_time_event*, const struct timeval*,
                                    void* userdata) {
    auto* capture = static_cast<pulseCallCapture*>(userdata);
    pa_context_rttime_restart(capture->context_, capture->followTimer_,
                              pa_rtclock_now() + followInterval);
    capture->AskDefaults();
}

void pulseCallCapture::AskDefaults() {
    if (followRequest_) return;  // the last question is still open
    followRequest_.reset(pa_context_get_server_info(context_, OnServerInfo, this));
}

void pulseCallCapture::OnServerInfo(pa_context*, const pa_server_info* info, void* userdata) {
    auto* capture = static_cast<pulseCallCapture*>(userdata);
    capture->followRequest_.reset();
    if (!info) return;
    capture->Follow(capture->microphone_, info->default_source_name);
    if (info->default_sink_name && !capture->played_)
        capture->followRequest_.reset(pa_context_get_sink_info_by_name(
            capture->context_, info->default_sink_name, OnSinkInfo, capture));
}

void pulseCallCapture::OnSinkInfo(pa_context*, const pa_sink_info* info, int endOfList,
                                  void* userdata) {
    auto* capture = static_cast<pulseCallCapture*>(userdata);
    if (endOfList != 0) {
        capture->followRequest_.reset();
        return;
    }
    if (info) capture->Follow(capture->speakers_, info->monitor_source_name);
}

// Only this program's own stream moves; the server's routing stays as it is.
// Its move's notice realigns the sides (OnMoved).
void pulseCallCapture::Follow(side& which, const char* sourceName) {
    if (!sourceName || !*sourceName || !Ready(which)) return;
    const char* current = pa_stream_get_device_name(which.stream.get());
    if (current && std::strcmp(current, sourceName) == 0) return;
    pulseOperation(pa_context_move_source_output_by_name(
        context_, pa_stream_get_index(which.stream.get()), sourceName, nullptr, nullptr));
}

void pulseCallCapture::EndFollowing() {
    if (followRequest_) pa_operation_cancel(followRequest_.get());
    followRequest_.reset();
    if (followTimer_) pa_threaded_mainloop_get_api(server_.Mainloop())->time_free(followTimer_);
    followTimer_ = nullptr;
}
