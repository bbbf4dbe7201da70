#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/pulse/pulseBufferQueue.h"

// A take's frames that no capture buffer has taken yet, waiting for one
// queued late. Made whole with the capture, so the streams' callbacks that
// fill it never allocate. Full, it lets the oldest go and says how much, so
// the take's loss is counted where it happened. Not locked: its owner
// serialises every call, as for the buffer queue it fills.
class pulseHeldRing {
public:
    explicit pulseHeldRing(std::size_t capacityBytes);

    // Into the buffers, in order after what already waits; what they do not
    // take waits here. Returns the bytes let go to make room.
    std::size_t Hold(const std::uint8_t* bytes, std::size_t byteCount, pulseBufferQueue& buffers);
    // What waits, into the buffers as far as they take it.
    void FillBuffers(pulseBufferQueue& buffers);
    // Lets go of what waits; returns how many bytes that was.
    std::size_t Drop();

private:
    std::size_t Keep(const std::uint8_t* bytes, std::size_t byteCount);

    std::vector<std::uint8_t> ring_;
    std::size_t from_ = 0;
    std::size_t bytes_ = 0;
};
