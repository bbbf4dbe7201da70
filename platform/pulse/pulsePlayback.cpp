#include "platform/pulse/pulsePlayback.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include "platform/pulse/pulsePlaybackStream.h"

namespace {

// A quarter second queued at the server: enough to ride out a busy
// machine, short enough that a pause or a seek is heard at once even
// where the server does not throw away what it holds.
constexpr int queuedMs = 250;

}  // namespace

std::unique_ptr<IPlaybackStream> pulsePlayback::Open(int sampleRate, int channels, std::string& why) {
    const pa_sample_spec format{PA_SAMPLE_S16LE, std::uint32_t(sampleRate), std::uint8_t(channels)};
    const std::uint32_t bytesPerSecond = std::uint32_t(sampleRate) * std::uint32_t(channels) * 2;
    const std::uint32_t queued = bytesPerSecond * queuedMs / 1000;
    // Refilled by halves, so the writer wakes a few times a second only.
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
