#include "platform/pulse/pulseProgramCapture.h"

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/rtclock.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>
#include <pulse/volume.h>

#include <algorithm>
#include <cstring>

#include "platform/process.h"
#include "platform/pulse/pulsePrograms.h"
#include "platform/pulse/pulseServer.h"

namespace {
constexpr std::uint32_t frameBytes = captureFormat::blockAlign;
constexpr std::uint32_t fragmentBytes = frameBytes * pulseProgramCapture::blockFrames;
// A tick lets out the take; its blocks come ten times a second.
constexpr pa_usec_t tickInterval = 100 * PA_USEC_PER_MSEC;
// The frames read or let out at a time.
constexpr std::uint32_t partFrames = 4096;
// A stream's blocks arrive a few milliseconds early or late; one that strays
// further has stalled or runs on another clock, and is placed anew.
constexpr std::uint32_t straySlack = captureFormat::samplesPerSecond / 20;
// A fragment, with its arrival's wobble.
constexpr std::int64_t fragmentFrames = pulseProgramCapture::blockFrames + straySlack;
// A sink renders a stream asking for a long latency up to two seconds ahead
// at once, and the monitor hands it on as it is rendered.
constexpr std::uint32_t burstFrames = captureFormat::samplesPerSecond * 5 / 2;
}  // namespace

pulseProgramCapture::pulseProgramCapture(pulseServer& server, HWAVEIN handle, DWORD threadId,
                                         pulseProgram program, std::string peaksKey)
    : server_(server),
      handle_(handle),
      threadId_(threadId),
      program_(std::move(program)),
      peaksKey_(std::move(peaksKey)),
      mix_(std::uint32_t{holdSeconds} * captureFormat::samplesPerSecond / 4, straySlack, burstFrames),
      frames_(std::size_t{partFrames} * programMix::channels),
      buffers_([this](WAVEHDR* header) { Notify(MM_WIM_DATA, reinterpret_cast<LPARAM>(header)); }),
      held_(std::size_t{holdSeconds} * captureFormat::bytesPerSecond) {}

pulseProgramCapture::~pulseProgramCapture() { Disconnect(); }

bool pulseProgramCapture::Connect() {
    context_ = pa_context_ref(server_.Context());
    if (pa_context_get_state(context_) != PA_CONTEXT_READY) return false;
    server_.WatchPlayback(this, OnPlaybackChanged);
    tick_ = pa_context_rttime_new(context_, pa_rtclock_now() + tickInterval, OnTick, this);
    AskStreams();
    return server_.WaitUntil([this] { return answered_; }, pulseServer::requestTimeout);
}

void pulseProgramCapture::Disconnect() {
    EndFollowing();
    server_.EndRecording(recordedPeaks_.get());
    streams_.clear();
    if (context_) pa_context_unref(context_);
    context_ = nullptr;
    started_ = false;
}

void pulseProgramCapture::EndFollowing() {
    server_.EndPlaybackWatch(this);
    if (request_) pa_operation_cancel(request_.get());
    request_.reset();
    if (tick_) pa_threaded_mainloop_get_api(server_.Mainloop())->time_free(tick_);
    tick_ = nullptr;
}

MMRESULT pulseProgramCapture::Add(WAVEHDR* header) {
    if (lost_) return MMSYSERR_NODRIVER;
    buffers_.Add(header);
    held_.FillBuffers(buffers_);
    return MMSYSERR_NOERROR;
}

// What the streams hold from before is no part of the take, and each of
// them is placed afresh where its sound arrives.
MMRESULT pulseProgramCapture::Start() {
    if (lost_) return MMSYSERR_NODRIVER;
    if (started_) return MMSYSERR_NOERROR;
    for (playing& which : streams_) ReadAvailable(which);
    startedAt_ = pa_rtclock_now();
    mix_.Restart();
    for (playing& which : streams_) {
        which.voice = {};
        which.readAt = 0;
    }
    held_.Drop();
    started_ = true;
    if (!sendTo_) server_.AddRecording(peaksKey_, recordedPeaks_);
    return MMSYSERR_NOERROR;
}

// The take ends now: what has arrived goes in where it was heard, and the
// last moments not yet delivered are silence.
void pulseProgramCapture::Reset() {
    server_.EndRecording(recordedPeaks_.get());
    if (started_) {
        for (playing& which : streams_) ReadAvailable(which);
        LetOut(FrameNow());
        lostBytes_ += held_.Drop();
    }
    started_ = false;
    held_.Drop();
    buffers_.ReturnAll();
}

bool pulseProgramCapture::Notify(UINT message, LPARAM parameter) const {
    if (threadId_ == 0) return true;
    return PostThreadMessageW(threadId_, message, reinterpret_cast<WPARAM>(handle_), parameter);
}

// The connection failed: the device stopped delivering. What the take
// holds up to now goes into the buffers first.
void pulseProgramCapture::Lose() {
    server_.EndRecording(recordedPeaks_.get());
    EndFollowing();
    if (started_) LetOut(FrameNow());
    const std::size_t held = held_.Drop();
    if (started_) lostBytes_ += held;
    lost_ = true;
    started_ = false;
    streams_.clear();
    buffers_.ReturnAll();
}

// Following the program --------------------------------------------------------

void pulseProgramCapture::OnPlaybackChanged(void* owner) {
    static_cast<pulseProgramCapture*>(owner)->AskStreams();
}

void pulseProgramCapture::AskStreams() {
    if (request_) {
        askAgain_ = true;
        return;
    }
    monitors_.clear();
    request_.reset(pa_context_get_sink_info_list(context_, OnSinkInfo, this));
}

void pulseProgramCapture::OnSinkInfo(pa_context*, const pa_sink_info* info, int endOfList,
                                     void* userdata) {
    auto* capture = static_cast<pulseProgramCapture*>(userdata);
    if (endOfList == 0) {
        if (info && info->monitor_source_name)
            capture->monitors_[info->index] = info->monitor_source_name;
        return;
    }
    capture->found_.clear();
    capture->request_.reset(
        pa_context_get_sink_input_info_list(capture->context_, OnSinkInputInfo, capture));
}

void pulseProgramCapture::OnSinkInputInfo(pa_context*, const pa_sink_input_info* info,
                                          int endOfList, void* userdata) {
    auto* capture = static_cast<pulseProgramCapture*>(userdata);
    if (endOfList == 0) {
        const auto program = info ? pulsePrograms::Of(info->proplist) : std::nullopt;
        if (program && *program == capture->program_)
            capture->found_.push_back({info->index, info->sink, *program, {}});
        return;
    }
    capture->request_.reset();
    if (endOfList > 0) capture->Follow(capture->found_);
    capture->answered_ = true;
    capture->server_.Signal();
    if (std::exchange(capture->askAgain_, false)) capture->AskStreams();
}

// A stream recorded on another sink than the one it plays on now has moved:
// it is recorded again there.
void pulseProgramCapture::Follow(const std::vector<pulsePlayingStream>& streams) {
    const auto same = [](const playing& which, const pulsePlayingStream& stream) {
        return which.input == stream.index && which.sink == stream.sink;
    };
    for (playing& which : streams_)
        if (std::none_of(streams.begin(), streams.end(),
                         [&](const pulsePlayingStream& stream) { return same(which, stream); }))
            which.ended = true;
    Sweep();
    for (const pulsePlayingStream& stream : streams) {
        if (std::any_of(streams_.begin(), streams_.end(),
                        [&](const playing& which) { return same(which, stream); }))
            continue;
        if (const auto monitor = monitors_.find(stream.sink); monitor != monitors_.end())
            Record(stream, monitor->second);
    }
}

// The record stream hears that one stream of the sink's monitor; not
// corked, so its first sound is in the take as soon as it plays.
void pulseProgramCapture::Record(const pulsePlayingStream& stream, const std::string& monitor) {
    const pa_sample_spec format{PA_SAMPLE_S16LE, captureFormat::samplesPerSecond,
                                captureFormat::channels};
    const std::string name = "Recording " + program_.name;
    pulseStream recording(pa_stream_new(context_, name.c_str(), &format, nullptr));
    if (!recording || pa_stream_set_monitor_stream(recording.get(), stream.index) < 0) return;
    playing& which = streams_.emplace_back(playing{this, stream.index, stream.sink, nullptr, {}});
    which.readAt = FrameNow();
    which.stream = std::move(recording);
    pa_stream_set_state_callback(which.stream.get(), OnStateChanged, &which);
    pa_stream_set_read_callback(which.stream.get(), OnReadable, &which);
    pa_buffer_attr buffering{};
    buffering.maxlength = static_cast<std::uint32_t>(-1);
    buffering.tlength = static_cast<std::uint32_t>(-1);
    buffering.prebuf = static_cast<std::uint32_t>(-1);
    buffering.minreq = static_cast<std::uint32_t>(-1);
    buffering.fragsize = fragmentBytes;
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY |
                                                      PA_STREAM_START_UNMUTED |
                                                      PA_STREAM_DONT_MOVE);
    if (pa_stream_connect_record(which.stream.get(), monitor.c_str(), &buffering, flags) < 0)
        which.ended = true;
}

// The program is recorded as it plays: our stream adds no gain of its own,
// whatever a desktop mixer once set for this program's streams.
void pulseProgramCapture::SetFullVolume(const playing& which) {
    const std::uint32_t index = pa_stream_get_index(which.stream.get());
    pa_cvolume full;
    pa_cvolume_set(&full, captureFormat::channels, PA_VOLUME_NORM);
    pulseOperation(pa_context_set_source_output_volume(context_, index, &full, nullptr, nullptr));
    pulseOperation(pa_context_set_source_output_mute(context_, index, 0, nullptr, nullptr));
}

// An ended stream is let go of outside its own callbacks.
void pulseProgramCapture::Sweep() {
    streams_.remove_if([](const playing& which) { return which.ended; });
}

void pulseProgramCapture::OnStateChanged(pa_stream* stream, void* userdata) {
    auto* which = static_cast<playing*>(userdata);
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        which->owner->SetFullVolume(*which);
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        which->ended = true;
        break;
    default:
        break;
    }
    which->owner->server_.Signal();
}

// The sound -------------------------------------------------------------------

// The server's blocks wake the thread anyway: the tick's work is done with
// them, and the timer wakes it only while no stream delivers.
void pulseProgramCapture::OnReadable(pa_stream*, std::size_t, void* userdata) {
    auto* which = static_cast<playing*>(userdata);
    which->owner->ReadAvailable(*which);
    which->owner->TickWithRead();
}

// Fragments read together arrived one after another, the last of them now.
// The server hands on what it records a fragment at a time, so up to one
// fragment more than the time since the stream was last read empty came in
// real time; more than that is a burst rendered ahead: it arrived at once,
// just now, and its frames go on from here. A hole (no data, but a length)
// is silence.
void pulseProgramCapture::ReadAvailable(playing& which) {
    if (which.ended) return;
    const std::int64_t now = FrameNow();
    const std::int64_t readSince = std::exchange(which.readAt, now);
    std::size_t readable = pa_stream_readable_size(which.stream.get());
    if (readable == static_cast<std::size_t>(-1)) return;
    const std::int64_t flowed = now - static_cast<std::int64_t>(readable / frameBytes);
    std::int64_t arrived = flowed >= readSince - fragmentFrames ? flowed : now;
    for (;;) {
        const void* data = nullptr;
        std::size_t byteCount = 0;
        if (pa_stream_peek(which.stream.get(), &data, &byteCount) < 0 || byteCount == 0) return;
        const auto* sound = static_cast<const std::uint8_t*>(data);
        std::size_t frames = byteCount / frameBytes;
        while (started_ && frames > 0) {
            const auto part = static_cast<std::uint32_t>(std::min<std::size_t>(frames, partFrames));
            arrived += part;
            mix_.Hear(which.voice, arrived, Samples(sound, part), part);
            if (sound) sound += std::size_t{part} * frameBytes;
            frames -= part;
        }
        pa_stream_drop(which.stream.get());
    }
}

// The fragment is the server's, read in place where its samples are
// aligned (as the server's blocks are); else a copy aligns them. A hole is
// silence.
const std::int16_t* pulseProgramCapture::Samples(const std::uint8_t* sound,
                                                 std::uint32_t frameCount) {
    if (sound && reinterpret_cast<std::uintptr_t>(sound) % alignof(std::int16_t) == 0)
        return reinterpret_cast<const std::int16_t*>(sound);
    if (sound) std::memcpy(frames_.data(), sound, std::size_t{frameCount} * frameBytes);
    else std::fill_n(frames_.data(), std::size_t{frameCount} * programMix::channels, 0);
    return frames_.data();
}

void pulseProgramCapture::OnTick(pa_mainloop_api*, pa_time_event*, const struct timeval*,
                                 void* userdata) {
    static_cast<pulseProgramCapture*>(userdata)->Tick();
}

void pulseProgramCapture::Tick() {
    if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context_))) {
        Lose();
        return;
    }
    Sweep();
    LetOutNow();
}

// Inside a stream's callback nothing is let go of: an ended stream waits
// for the timer's tick, which is then not put off.
void pulseProgramCapture::TickWithRead() {
    if (!tick_ || std::any_of(streams_.begin(), streams_.end(),
                              [](const playing& which) { return which.ended; }))
        return;
    LetOutNow();
}

// The next tick a whole interval after this one, so a frame still waits no
// more than a block past waitFrames.
void pulseProgramCapture::LetOutNow() {
    pa_context_rttime_restart(context_, tick_, pa_rtclock_now() + tickInterval);
    for (playing& which : streams_) ReadAvailable(which);
    if (started_) LetOut(FrameNow() - waitFrames);
}

// A call hears each part with when its last frame was heard: the time line's
// frames are the take's since startedAt_.
void pulseProgramCapture::LetOut(std::int64_t until) {
    while (const std::uint32_t made = mix_.Take(until, frames_.data(), partFrames)) {
        if (!sendTo_) {
            Hold(frames_.data(), made);
            continue;
        }
        const double heard = static_cast<double>(startedAt_) / PA_USEC_PER_SEC +
                             static_cast<double>(mix_.Taken()) / captureFormat::samplesPerSecond;
        sendTo_(frames_.data(), made, heard);
    }
    recordedPeaks_->Hear(mix_.TakePeaks());
}

std::int64_t pulseProgramCapture::FrameNow() const {
    const auto elapsed = static_cast<std::int64_t>(pa_rtclock_now() - startedAt_);
    return elapsed * captureFormat::samplesPerSecond / static_cast<std::int64_t>(PA_USEC_PER_SEC);
}

// Into the buffers, or the ring while none is queued.
void pulseProgramCapture::Hold(const std::int16_t* frames, std::uint32_t frameCount) {
    lostBytes_ += held_.Hold(reinterpret_cast<const std::uint8_t*>(frames),
                             std::size_t{frameCount} * frameBytes, buffers_);
}
