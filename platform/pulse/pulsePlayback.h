#pragma once
#include "platform/IPlaybackService.h"

// Playback to the server's default sink through the client library's
// blocking interface: a take is played by one thread of its own, which the
// blocking write paces, so nothing here shares the capture's mainloop.
class pulsePlayback : public IPlaybackService {
public:
    std::unique_ptr<IPlaybackStream> Open(int sampleRate, int channels, std::string& why) override;
};
