/*
 * Queues 16-bit samples at the sound server, blocking while there is no room; Finish waits until
 * what is queued has played, Discard throws it away.
 */
#include "platform/pulse/pulsePlaybackStream.h"

#include <pulse/error.h>

pulsePlaybackStream::~pulsePlaybackStream() { pa_simple_free(connection); }

bool pulsePlaybackStream::Write(const std::int16_t* samples, std::size_t frames, std::string& why) {
    int error = 0;
    // The length is in bytes, not frames: 100 stereo frames are 100 * 2 * 2 = 400.
    if (pa_simple_write(connection, samples, frames * std::size_t(channels) * sizeof(std::int16_t), &error) == 0)
        return true;
    why = pa_strerror(error);
    return false;
}

void pulsePlaybackStream::Discard() { pa_simple_flush(connection, nullptr); }

void pulsePlaybackStream::Finish() { pa_simple_drain(connection, nullptr); }
