#pragma once
#include "platform/IPlaybackService.h"

// The playback backend in force when no sound server is installed.
class noPlaybackService : public IPlaybackService {
public:
    std::unique_ptr<IPlaybackStream> Open(int, int, std::string& why) override {
        why = "No sound server is available.";
        return nullptr;
    }
};
