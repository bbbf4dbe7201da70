#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>

#include "encoding/IReceiver.h"

// Counts how much of what reaches the file clipped: the frames in which a
// channel stands at full scale, where the input was louder than it could
// take. Passes everything on unchanged. Receive runs on the capture thread;
// Clipped may be asked from any thread.
class clipCount final : public IReceiver {
public:
    explicit clipCount(IReceiver& next) : next(next) {}
    clipCount(const clipCount&) = delete;
    clipCount& operator=(const clipCount&) = delete;

    void Receive(const std::uint8_t* data, std::uint32_t byteCount) override;

    std::uint64_t ClippedFrames() const { return clippedFrames.load(std::memory_order_relaxed); }
    std::chrono::milliseconds Clipped() const;

private:
    IReceiver& next;
    std::atomic<std::uint64_t> clippedFrames{0};
};
