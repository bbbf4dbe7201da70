#pragma once
#include <pulse/simple.h>

#include "platform/IPlaybackService.h"

// One blocking playback stream to the default sink; its connection is its
// own and ends with it.
class pulsePlaybackStream : public IPlaybackStream {
public:
    pulsePlaybackStream(pa_simple* connection, int channels) : connection(connection), channels(channels) {}
    ~pulsePlaybackStream() override;
    pulsePlaybackStream(const pulsePlaybackStream&) = delete;
    pulsePlaybackStream& operator=(const pulsePlaybackStream&) = delete;

    bool Write(const std::int16_t* samples, std::size_t frames, std::string& why) override;
    void Discard() override;
    void Finish() override;

private:
    pa_simple* connection;
    int channels;
};
