/*
 * Passes sound on to the capture buffers and keeps what they cannot take in a circular store.
 * Waiting bytes start at from_ and number bytes_, wrapping past the end; new sound skips the store
 * only when nothing waits, which keeps the order.
 */
#include "platform/pulse/pulseHeldRing.h"

#include <algorithm>
#include <cstring>
#include <utility>

pulseHeldRing::pulseHeldRing(std::size_t capacityBytes) : ring_(capacityBytes) {}

// Nothing waiting, the buffers take the sound straight away: one copy, not
// two, for nearly every block of a take.
std::size_t pulseHeldRing::Hold(const std::uint8_t* bytes, std::size_t byteCount,
                                pulseBufferQueue& buffers) {
    if (bytes_ == 0) {
        const std::size_t taken = buffers.Write(bytes, byteCount);
        bytes += taken;
        byteCount -= taken;
    }
    const std::size_t over = Keep(bytes, byteCount);
    FillBuffers(buffers);
    return over;
}

// The oldest let go past the ring's capacity.
std::size_t pulseHeldRing::Keep(const std::uint8_t* bytes, std::size_t byteCount) {
    const std::size_t capacity = ring_.size();
    std::size_t over = 0;
    if (bytes_ + byteCount > capacity) {
        // With a capacity of 100, 90 waiting and 30 new, over is 20: the start moves on 20, 70
        // stay, and the new block fills the ring.
        over = bytes_ + byteCount - capacity;
        from_ = (from_ + over) % capacity;
        bytes_ -= over;
    }
    std::size_t writeAt = (from_ + bytes_) % capacity;
    bytes_ += byteCount;
    while (byteCount > 0) {
        // A block reaching the end is split: 30 bytes at position 80 of 100 go as 20 there and 10
        // at the start.
        const std::size_t part = std::min(byteCount, capacity - writeAt);
        std::memcpy(&ring_[writeAt], bytes, part);
        bytes += part;
        byteCount -= part;
        writeAt = (writeAt + part) % capacity;
    }
    return over;
}

void pulseHeldRing::FillBuffers(pulseBufferQueue& buffers) {
    const std::size_t capacity = ring_.size();
    while (bytes_ > 0 && !buffers.Empty()) {
        const std::size_t part = std::min(bytes_, capacity - from_);
        const std::size_t taken = buffers.Write(&ring_[from_], part);
        from_ = (from_ + taken) % capacity;
        bytes_ -= taken;
        // A short write means the buffers are full. A whole part may just have reached the ring's
        // end, so the loop goes round for the rest.
        if (taken < part) return;
    }
}

std::size_t pulseHeldRing::Drop() { return std::exchange(bytes_, 0); }
