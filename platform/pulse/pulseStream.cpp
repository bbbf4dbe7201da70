#include "platform/pulse/pulseStream.h"

#include <pulse/stream.h>

namespace {
// The state callback of a stream let go of while being made: it holds the
// reference pulseStream gave up until the stream has ended.
void DisconnectOnceMade(pa_stream* stream, void*) {
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        pa_stream_disconnect(stream);
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        pa_stream_unref(stream);
        break;
    default:
        break;
    }
}
}  // namespace

void pulseStreamRelease::operator()(pa_stream* stream) const {
    pa_stream_set_read_callback(stream, nullptr, nullptr);
    if (pa_stream_get_state(stream) == PA_STREAM_CREATING) {
        pa_stream_set_state_callback(stream, DisconnectOnceMade, nullptr);
        return;
    }
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_disconnect(stream);
    pa_stream_unref(stream);
}
