#include "platform/pulse/pulseCapture.h"

#include <pulse/introspect.h>
#include <pulse/rtclock.h>
#include <pulse/timeval.h>
#include <pulse/stream.h>
#include <pulse/volume.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/captureFormat.h"
#include "platform/process.h"
#include "platform/pulse/pulseOperation.h"
#include "platform/pulse/pulseServer.h"

namespace {
constexpr std::uint32_t bytesPerSecond = captureFormat::bytesPerSecond;
// Fragments of 100 ms are asked for: few wake-ups, and at most a fragment
// still on its way when a recording stops. (A sink's monitor delivers in the
// sink's own blocks, which may be shorter.)
constexpr std::uint32_t fragmentBytes = bytesPerSecond / 10;
// How long a reset waits for the sound the server still holds: a few
// fragments, and never long enough to make a stop feel slow.
constexpr std::chrono::milliseconds drainTimeout{500};
// The stream's room past what is held back. The client library throws away,
// unseen and uncounted, what arrives at a full stream; sound arrives a
// fragment at a time and the oldest is let go past the hold, so the stream
// never fills.
constexpr std::uint32_t holdMarginBytes = bytesPerSecond;
constexpr std::uint32_t streamBytes = pulseCapture::holdSeconds * bytesPerSecond + holdMarginBytes;
// A first sound that began less than this after the start is on time: its
// arrival wobbles by a few milliseconds with the scheduling of the server
// and of this program, which a fill would turn into silence the source
// never missed.
constexpr pa_usec_t leastLateStart = 15 * PA_USEC_PER_MSEC;

// A delivery that waits this much past its usual wait is a stall: longer
// than any server's scheduling holds a stream up, short enough to be told
// while it lasts.
constexpr std::int64_t stallMargin = 500 * PA_USEC_PER_MSEC;
// How long the sound after a stall is held back before the stalled time is
// counted: a server that delivers that time after all does so at once.
constexpr pa_usec_t settleTime = 300 * PA_USEC_PER_MSEC;

std::size_t BytesOfTime(pa_usec_t time) {
    return std::size_t(time * captureFormat::samplesPerSecond / PA_USEC_PER_SEC) * captureFormat::blockAlign;
}

pa_usec_t SoundTime(std::size_t byteCount) {
    return pa_usec_t{byteCount} * PA_USEC_PER_SEC / bytesPerSecond;
}

// The loudest sample of each channel in whole frames of the capture format;
// -32768 counts as full scale. Runs over every byte recorded, so it is
// kept to a loop the compiler can vectorise.
std::array<std::int32_t, 2> PeaksOf(const std::uint8_t* sound, std::size_t byteCount) {
    static_assert(captureFormat::channels == 2 && captureFormat::bitsPerSample == 16);
    std::int32_t left = 0;
    std::int32_t right = 0;
    const std::size_t frames = byteCount / captureFormat::blockAlign;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        std::int16_t samples[2];
        std::memcpy(samples, sound + frame * captureFormat::blockAlign, sizeof samples);
        left = std::max(left, std::abs(std::int32_t{samples[0]}));
        right = std::max(right, std::abs(std::int32_t{samples[1]}));
    }
    return {std::min(left, 32767), std::min(right, 32767)};
}

// Requests whose answer is only waited for: the answer wakes the waiter.
void OnContextAnswer(pa_context*, int, void* userdata) {
    static_cast<pulseServer*>(userdata)->Signal();
}
void OnStreamAnswer(pa_stream*, int, void* userdata) {
    static_cast<pulseServer*>(userdata)->Signal();
}
}  // namespace

pulseCapture::pulseCapture(pulseServer& server, HWAVEIN handle, DWORD threadId)
    : server_(server),
      handle_(handle),
      threadId_(threadId),
      buffers_([this](WAVEHDR* header) {
          Notify(MM_WIM_DATA, reinterpret_cast<LPARAM>(header));
      }) {}

pulseCapture::~pulseCapture() { Disconnect(); }

void pulseCapture::Disconnect() {
    OfferPeaks(false);
    stream_.reset();
    started_ = false;
}

void pulseCapture::OfferPeaks(bool offered) {
    if (offered)
        server_.AddRecording(sourceName_, recordedPeaks_);
    else
        server_.EndRecording(recordedPeaks_.get());
}

bool pulseCapture::Connect(const std::string& sourceName) {
    sourceName_ = sourceName;
    const pa_sample_spec format{PA_SAMPLE_S16LE, captureFormat::samplesPerSecond,
                                captureFormat::channels};
    stream_.reset(pa_stream_new(server_.Context(), "Recording", &format, nullptr));
    if (!stream_) return false;
    pa_stream_set_state_callback(stream_.get(), OnStateChanged, this);
    pa_stream_set_read_callback(stream_.get(), OnReadable, this);
    pa_buffer_attr buffering{};
    buffering.maxlength = streamBytes;
    buffering.tlength = static_cast<std::uint32_t>(-1);
    buffering.prebuf = static_cast<std::uint32_t>(-1);
    buffering.minreq = static_cast<std::uint32_t>(-1);
    buffering.fragsize = fragmentBytes;
    // DONT_MOVE: when the source goes, the recording ends rather than
    // silently going on from another one. Corked until Start, so that no
    // sound from before it is kept by the server on the way. Unmuted,
    // whatever a desktop mixer once set for this program's streams and the
    // session manager restores.
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_DONT_MOVE |
                                                      PA_STREAM_ADJUST_LATENCY |
                                                      PA_STREAM_START_CORKED |
                                                      PA_STREAM_START_UNMUTED);
    if (pa_stream_connect_record(stream_.get(), sourceName.c_str(), &buffering, flags) < 0)
        return false;
    server_.WaitUntil(
        [this] { return pa_stream_get_state(stream_.get()) != PA_STREAM_CREATING; },
        pulseServer::requestTimeout);
    if (!Ready()) return false;
    // A server may grant less than was asked for. Whole frames are let go
    // past the hold, so the sound after a loss keeps its channels in place.
    const pa_buffer_attr* granted = pa_stream_get_buffer_attr(stream_.get());
    if (granted && granted->maxlength > holdMarginBytes) {
        holdLimit_ = granted->maxlength - holdMarginBytes;
        holdLimit_ -= holdLimit_ % captureFormat::blockAlign;
    }
    return SetFullVolume();
}

// The line's volume is the only gain of a recording: a stream volume or mute
// restored from an earlier session would otherwise scale or silence it.
bool pulseCapture::SetFullVolume() {
    // The stream's own connection: the server's may have been replaced
    // meanwhile, and an index means nothing on another one.
    pa_context* context = pa_stream_get_context(stream_.get());
    const std::uint32_t index = pa_stream_get_index(stream_.get());
    pa_cvolume full;
    pa_cvolume_set(&full, captureFormat::channels, PA_VOLUME_NORM);
    const bool volumeSet = server_.WaitFor(pa_context_set_source_output_volume(
        context, index, &full, OnContextAnswer, &server_));
    const bool unmuted = server_.WaitFor(pa_context_set_source_output_mute(
        context, index, 0, OnContextAnswer, &server_));
    return volumeSet && unmuted && Ready();
}

bool pulseCapture::Ready() const {
    return stream_ && pa_stream_get_state(stream_.get()) == PA_STREAM_READY;
}

MMRESULT pulseCapture::Add(WAVEHDR* header) {
    if (lost_) return MMSYSERR_NODRIVER;
    buffers_.Add(header);
    if (started_) ReadAvailable();
    return MMSYSERR_NOERROR;
}

MMRESULT pulseCapture::Start() {
    if (lost_ || !Ready()) return MMSYSERR_NODRIVER;
    if (started_) return MMSYSERR_NOERROR;
    LetGo(Held());  // anything still held from before a Reset is no part of this run
    Cork(false);
    started_ = true;
    startedAt_ = pa_rtclock_now();
    awaitingSound_ = true;
    owedSilence_ = 0;
    taken_ = 0;
    silenceOwedTotal_ = 0;
    arrivedSeen_ = 0;
    settling_ = false;
    OfferPeaks(true);
    return MMSYSERR_NOERROR;
}

void pulseCapture::Reset() {
    OfferPeaks(false);
    if (Ready()) {
        // Everything the source captured up to this moment belongs in the
        // buffers: the server answers the cork after sending what it held,
        // and what arrives meanwhile is read as it comes. What the buffers
        // have no room for is lost.
        if (started_) {
            settling_ = false;
            server_.WaitFor(pa_stream_cork(stream_.get(), 1, OnStreamAnswer, &server_),
                            drainTimeout);
            ReadAvailable();
            if (started_) lostBytes_ += LetGo(Held());
        }
        started_ = false;
        Cork(true);
        pulseOperation(pa_stream_flush(stream_.get(), nullptr, nullptr));
    }
    started_ = false;
    held_ = 0;
    awaitingSound_ = false;
    owedSilence_ = 0;
    buffers_.ReturnAll();
}

// Not waited for: sound that arrives while the capture is not started is
// dropped on arrival.
void pulseCapture::Cork(bool corked) {
    pulseOperation(pa_stream_cork(stream_.get(), corked ? 1 : 0, nullptr, nullptr));
}

bool pulseCapture::Notify(UINT message, LPARAM parameter) const {
    if (threadId_ == 0) return true;
    return PostThreadMessageW(threadId_, message, reinterpret_cast<WPARAM>(handle_), parameter);
}

void pulseCapture::OnStateChanged(pa_stream* stream, void* userdata) {
    auto* capture = static_cast<pulseCapture*>(userdata);
    if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream))) capture->Lose();
    capture->server_.Signal();
}

// The source went away (or the server ended the stream): the caller gets
// every buffer back at once and is refused new ones, which is how the engine
// learns the device stopped delivering.
void pulseCapture::Lose() {
    OfferPeaks(false);
    if (started_) lostBytes_ += held_;
    lost_ = true;
    started_ = false;
    held_ = 0;
    buffers_.ReturnAll();
}

void pulseCapture::OnReadable(pa_stream*, std::size_t, void* userdata) {
    static_cast<pulseCapture*>(userdata)->ReadAvailable();
}

// While started, the sound goes into the queued buffers, and what they have
// no room for stays in the stream for the next one queued; otherwise it is
// no part of a recording and is let go.
void pulseCapture::ReadAvailable() {
    if (!started_) {
        LetGo(Held());
        return;
    }
    LetGoPastTheHold();
    if (awaitingSound_)
        PlaceFirstSound();
    else
        FollowArrival();
    if (!settling_) FillBuffers();
    held_ = Held();
}

std::int64_t pulseCapture::Lateness(std::uint64_t now, std::uint64_t delivered) const {
    return std::int64_t(now - startedAt_) - std::int64_t(SoundTime(delivered));
}

// A stream delivers a fragment once it is whole, so each arrival finds the
// sound a little behind, and one that renders ahead finds it ahead: how
// late it was before and after the last arrival is the stream's own rhythm,
// and only a wait well past that is a stall. The rhythm is followed from one
// arrival to the next, so clocks that drift apart insert nothing.
void pulseCapture::FollowArrival() {
    const pa_usec_t now = pa_rtclock_now();
    if (settling_) {
        if (now - resumedAt_ >= settleTime) EndStall(now);
        return;
    }
    const std::uint64_t arrived = taken_ + Held();
    if (arrived == arrivedSeen_) return;
    const std::int64_t before = Lateness(now, arrivedSeen_ + silenceOwedTotal_);
    arrivedSeen_ = arrived;
    if (before > usualBefore_ + stallMargin) {
        settling_ = true;
        resumedAt_ = now;
        return;
    }
    usualBefore_ = before;
    usualAfter_ = Lateness(now, Delivered());
}

// Whatever the stream delivered since the return, what it still leaves
// behind its usual lateness is time the server never delivered: silence.
void pulseCapture::EndStall(std::uint64_t now) {
    settling_ = false;
    const std::int64_t behind = Lateness(now, Delivered()) - usualAfter_;
    if (behind > std::int64_t(leastLateStart)) {
        const std::size_t silence = BytesOfTime(pa_usec_t(behind));
        owedSilence_ += silence;
        silenceOwedTotal_ += silence;
    }
    arrivedSeen_ = taken_ + Held();
}

std::uint64_t pulseCapture::StalledBytes() const {
    if (!started_ || awaitingSound_ || settling_) return 0;
    const std::int64_t behind = Lateness(pa_rtclock_now(), Delivered()) - usualBefore_;
    return behind > stallMargin ? BytesOfTime(pa_usec_t(behind)) : 0;
}

// Everything the stream holds arrived by now, heard one fragment after
// another: the first of it began that long before. Up to there the source
// delivered nothing since the start.
void pulseCapture::PlaceFirstSound() {
    const std::size_t held = Held();
    if (held == 0) return;
    awaitingSound_ = false;
    const pa_usec_t arrivedAfter = pa_rtclock_now() - startedAt_;
    const pa_usec_t heard = SoundTime(held);
    if (arrivedAfter >= heard + leastLateStart) {
        owedSilence_ = BytesOfTime(arrivedAfter - heard);
        silenceOwedTotal_ = owedSilence_;
    }
    const pa_usec_t now = startedAt_ + arrivedAfter;
    arrivedSeen_ = taken_ + held;
    usualAfter_ = Lateness(now, Delivered());
    usualBefore_ = usualAfter_ + std::int64_t(heard);
}

// A hole (no data, but a length) is sound the server lost: it becomes
// silence of the same length, so the recording keeps its duration. The
// silence owed for a late first sound goes before any of it.
void pulseCapture::FillBuffers() {
    if (owedSilence_ > 0) {
        owedSilence_ -= buffers_.Write(nullptr, owedSilence_);
        if (owedSilence_ > 0) return;
    }
    while (!buffers_.Empty()) {
        const void* data = nullptr;
        std::size_t fragmentBytes = 0;
        if (pa_stream_peek(stream_.get(), &data, &fragmentBytes) < 0 || fragmentBytes == 0) return;
        const auto* sound = static_cast<const std::uint8_t*>(data);
        if (sound) sound += peeked_;
        const std::size_t written = buffers_.Write(sound, fragmentBytes - peeked_);
        recordedPeaks_->Hear(sound ? PeaksOf(sound, written) : std::array<std::int32_t, 2>{});
        Consume(written, fragmentBytes);
    }
}

// The oldest sound goes first, so what follows the loss joins on to what
// comes next without a second gap.
void pulseCapture::LetGoPastTheHold() {
    const std::size_t held = Held();
    if (held > holdLimit_) lostBytes_ += LetGo(held - holdLimit_);
}

// Moves on past up to byteCount bytes of the stream unread; returns how many.
std::size_t pulseCapture::LetGo(std::size_t byteCount) {
    std::size_t gone = 0;
    while (gone < byteCount) {
        const void* data = nullptr;
        std::size_t fragmentBytes = 0;
        if (pa_stream_peek(stream_.get(), &data, &fragmentBytes) < 0 || fragmentBytes == 0) break;
        const std::size_t part = std::min(fragmentBytes - peeked_, byteCount - gone);
        Consume(part, fragmentBytes);
        gone += part;
    }
    return gone;
}

// The stream gives up a fragment whole, once all of it has been used.
void pulseCapture::Consume(std::size_t byteCount, std::size_t fragmentBytes) {
    peeked_ += byteCount;
    taken_ += byteCount;
    if (peeked_ < fragmentBytes) return;
    pa_stream_drop(stream_.get());
    peeked_ = 0;
}

// The sound in the stream that no buffer has taken yet.
std::size_t pulseCapture::Held() const {
    const std::size_t readable = pa_stream_readable_size(stream_.get());
    if (readable == static_cast<std::size_t>(-1) || readable < peeked_) return 0;
    return readable - peeked_;
}
