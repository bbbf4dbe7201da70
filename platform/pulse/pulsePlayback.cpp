#include "platform/pulse/pulsePlayback.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include "platform/pulse/pulsePlaybackStream.h"

namespace {

// Half a second queued at the server, refilled by halves: the writer wakes
// four times a second, a busy machine is ridden out, and a pause or a seek
// is still heard at once, since both throw away what the server holds.
constexpr int queuedMs = 500;

}  // namespace

std::unique_ptr<IPlaybackStream> pulsePlayback::Open(int sampleRate, int channels, std::string& why) {
    const pa_sample_spec format{PA_SAMPLE_S16LE, std::uint32_t(sampleRate), std::uint8_t(channels)};
    const std::uint32_t bytesPerSecond = std::uint32_t(sampleRate) * std::uint32_t(channels) * 2;
    const std::uint32_t queued = bytesPerSecond * queuedMs / 1000;
    const pa_buffer_attr buffering{queued, queued, std::uint32_t(-1), queued / 2, std::uint32_t(-1)};
    int error = 0;
    pa_simple* connection = pa_simple_new(nullptr, "Sonavel", PA_STREAM_PLAYBACK, nullptr, "Take", &format,
                                          nullptr, &buffering, &error);
    if (!connection) {
        why = pa_strerror(error);
        return nullptr;
    }
    return std::make_unique<pulsePlaybackStream>(connection, channels);
}
