#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>

#include "encoding/IReceiver.h"

// Counts how much of what reaches the file clipped: the frames in which a
// channel stays at full scale from the frame before, on the same side, the
// flat top of a wave the input was too loud for. A single sample that
// touches full scale (a sine whose peak just reaches it) is no clipping.
// Passes everything on unchanged. Receive runs on the capture thread (one
// at a time); Clipped may be asked from any thread.
class clipCount final : public IReceiver {
public:
    explicit clipCount(IReceiver& next) : next(next) {}
    clipCount(const clipCount&) = delete;
    clipCount& operator=(const clipCount&) = delete;

    void Receive(const std::uint8_t* data, std::uint32_t byteCount) override;

    std::uint64_t ClippedFrames() const { return clippedFrames.load(std::memory_order_relaxed); }
    std::chrono::milliseconds Clipped() const;

private:
    // Full scale on the positive side, the negative side, or neither.
    enum class side : std::int8_t { none, top, bottom };

    std::uint64_t ClippedFramesIn(const std::uint8_t* sound, std::uint32_t byteCount);

    IReceiver& next;
    std::atomic<std::uint64_t> clippedFrames{0};
    // Each channel's last sample, carried from one piece to the next.
    side lastLeft = side::none;
    side lastRight = side::none;
};
