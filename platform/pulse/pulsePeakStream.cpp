#include "platform/pulse/pulsePeakStream.h"

#include <pulse/introspect.h>
#include <pulse/proplist.h>
#include <pulse/stream.h>
#include <pulse/volume.h>

#include <algorithm>
#include <cmath>

#include "platform/pulse/pulseLock.h"
#include "platform/pulse/pulseOperation.h"

namespace {
constexpr std::int32_t fullScale = 32767;
constexpr const char* meterApplicationId = "com.halvick.Sonavel.InputLevel";

// A sample of 16-bit sound s arrives as s / 32768, so this gives s back and
// -32768 reads as full scale.
std::int32_t Magnitude(float sample) {
    const float magnitude = std::fabs(sample);
    if (!(magnitude < 1.0f)) return std::isnan(magnitude) ? 0 : fullScale;
    return std::min(fullScale, static_cast<std::int32_t>(std::lround(magnitude * 32768.0f)));
}
}  // namespace

std::unique_ptr<pulsePeakStream> pulsePeakStream::Start(pa_threaded_mainloop* mainloop,
                                                        pa_context* context,
                                                        const std::string& sourceName,
                                                        std::uint8_t channels,
                                                        std::uint32_t monitorStream) {
    channels = std::clamp<std::uint8_t>(channels, 1, 2);
    const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, framesPerSecond, channels};
    // A sound server remembers a stream's mute and volume under an identity
    // it forms from the stream's properties: the application's name, the
    // same for the recording's stream, unless an id of its own is given. A
    // mute meant for the one then never silences the other.
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, meterApplicationId);
    pa_stream* stream =
        pa_stream_new_with_proplist(context, "Input level", &format, nullptr, properties);
    pa_proplist_free(properties);
    if (!stream) return nullptr;
    if (monitorStream != PA_INVALID_INDEX && pa_stream_set_monitor_stream(stream, monitorStream) < 0) {
        pa_stream_unref(stream);
        return nullptr;
    }
    // One frame a fragment: each peak arrives as soon as the server has it.
    pa_buffer_attr buffering{};
    buffering.maxlength = static_cast<std::uint32_t>(-1);
    buffering.tlength = static_cast<std::uint32_t>(-1);
    buffering.prebuf = static_cast<std::uint32_t>(-1);
    buffering.minreq = static_cast<std::uint32_t>(-1);
    buffering.fragsize = static_cast<std::uint32_t>(pa_frame_size(&format));
    // DONT_MOVE: a meter hears its own source or nothing. It may keep the
    // source from suspending: a suspended source would read as silence.
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_PEAK_DETECT |
                                                      PA_STREAM_ADJUST_LATENCY |
                                                      PA_STREAM_DONT_MOVE |
                                                      PA_STREAM_START_UNMUTED);
    if (pa_stream_connect_record(stream, sourceName.c_str(), &buffering, flags) < 0) {
        pa_stream_unref(stream);
        return nullptr;
    }
    // No callback runs before the lock is released, so none is missed.
    return std::unique_ptr<pulsePeakStream>(new pulsePeakStream(mainloop, stream, channels));
}

pulsePeakStream::pulsePeakStream(pa_threaded_mainloop* mainloop, pa_stream* stream,
                                 std::uint8_t channels)
    : mainloop_(mainloop), stream_(stream), channels_(channels) {
    pa_stream_set_state_callback(stream_.get(), OnStateChanged, this);
    pa_stream_set_read_callback(stream_.get(), OnReadable, this);
}

pulsePeakStream::~pulsePeakStream() {
    pulseLock lock(mainloop_);
    stream_.reset();
}

bool pulsePeakStream::TakePeaks(std::array<std::int32_t, 2>& peaks) {
    peaks = peaks_.Take();
    return !ended_.load(std::memory_order_relaxed);
}

void pulsePeakStream::OnStateChanged(pa_stream* stream, void* userdata) {
    auto* meter = static_cast<pulsePeakStream*>(userdata);
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (!PA_STREAM_IS_GOOD(state)) meter->ended_.store(true, std::memory_order_relaxed);
    // A stream volume or mute a session manager restored for this program
    // would scale or silence what the meter shows (some restore a mute
    // whatever the stream asked for); not waited for, as nothing here waits.
    if (state == PA_STREAM_READY) {
        pa_context* context = pa_stream_get_context(stream);
        const std::uint32_t index = pa_stream_get_index(stream);
        pa_cvolume full;
        pa_cvolume_set(&full, meter->channels_, PA_VOLUME_NORM);
        pulseOperation(
            pa_context_set_source_output_volume(context, index, &full, nullptr, nullptr));
        pulseOperation(pa_context_set_source_output_mute(context, index, 0, nullptr, nullptr));
    }
}

// A hole (a length without data) is sound the server lost: nothing heard.
void pulsePeakStream::OnReadable(pa_stream* stream, std::size_t, void* userdata) {
    auto* meter = static_cast<pulsePeakStream*>(userdata);
    for (;;) {
        const void* data = nullptr;
        std::size_t byteCount = 0;
        if (pa_stream_peek(stream, &data, &byteCount) < 0 || byteCount == 0) return;
        if (data) meter->Hear(static_cast<const float*>(data), byteCount / sizeof(float));
        pa_stream_drop(stream);
    }
}

// Record fragments hold whole frames, so sample i is of channel i % channels.
// A one-channel stream's peak is given in both entries.
void pulsePeakStream::Hear(const float* samples, std::size_t count) {
    std::array<std::int32_t, 2> loudest{};
    for (std::size_t i = 0; i < count; ++i) {
        std::int32_t& channel = loudest[i % channels_];
        channel = std::max(channel, Magnitude(samples[i]));
    }
    if (channels_ == 1) loudest[1] = loudest[0];
    peaks_.Hear(loudest);
}
