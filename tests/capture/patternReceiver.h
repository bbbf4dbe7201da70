#pragma once
#include <algorithm>
#include <atomic>
#include <cstdint>

#include "encoding/IReceiver.h"
#include "platform/sim/simSource.h"

// Receives the sim's test pattern and checks it as it comes: every frame must
// be the one after the last, from frame 0 of the run on. Counters are read by
// the test thread after Stop (or, for bytes, while capturing).
class patternReceiver : public IReceiver {
public:
    void Receive(const std::uint8_t* data, std::uint32_t byteCount) override {
        ++calls;
        largestCall = std::max(largestCall, byteCount);
        if (byteCount % 4 != 0) ++partialFrames;
        for (std::uint32_t at = 0; at + 4 <= byteCount; at += 4) {
            const std::uint32_t frame = simSource::PatternFrameIndex(data + at);
            if (frame != nextFrame && breaks++ == 0) firstBreakAt = nextFrame;
            nextFrame = frame + 1;
        }
        bytes += byteCount;
    }

    std::atomic<std::uint64_t> bytes{0};
    std::uint64_t calls = 0;
    std::uint32_t largestCall = 0;
    std::uint64_t partialFrames = 0;
    std::uint64_t breaks = 0;  // frames that did not follow the one before
    std::uint32_t firstBreakAt = 0;
    std::uint32_t nextFrame = 0;
};
