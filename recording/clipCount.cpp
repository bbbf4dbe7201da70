/*
 * Counts the clipped frames in sound on its way to the next receiver. Each channel's last side is
 * carried between calls, so pieces must arrive in order, and a flat top split across two still
 * counts.
 */
#include "recording/clipCount.h"

#include <cstdint>
#include <cstring>

#include "platform/captureFormat.h"


// Runs over every byte recorded: one pass, no branch that the data decides
// but the comparisons.
std::uint64_t clipCount::ClippedFramesIn(const std::uint8_t* sound, std::uint32_t byteCount) {
    static_assert(captureFormat::channels == 2 && captureFormat::bitsPerSample == 16);
    const auto sideOf = [](std::int16_t sample) {
        return sample == INT16_MAX ? side::top : sample == INT16_MIN ? side::bottom : side::none;
    };
    std::uint64_t clipped = 0;
    // Bytes past the last whole frame are not examined, though Receive passes them on.
    const std::uint32_t frames = byteCount / captureFormat::blockAlign;
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        std::int16_t samples[2];
        std::memcpy(samples, sound + std::size_t{frame} * captureFormat::blockAlign, sizeof samples);
        const side left = sideOf(samples[0]);
        const side right = sideOf(samples[1]);
        // Three frames at INT16_MAX count as 2, since the first has no match before it. A jump
        // from top to bottom counts nothing, and both channels flat count once.
        const bool flat = (left != side::none && left == lastLeft) || (right != side::none && right == lastRight);
        clipped += flat ? 1 : 0;
        lastLeft = left;
        lastRight = right;
    }
    return clipped;
}

void clipCount::Receive(const std::uint8_t* data, std::uint32_t byteCount) {
    clippedFrames.fetch_add(ClippedFramesIn(data, byteCount), std::memory_order_relaxed);
    next.Receive(data, byteCount);
}

std::chrono::milliseconds clipCount::Clipped() const {
    return std::chrono::milliseconds(ClippedFrames() * 1000 / captureFormat::samplesPerSecond);
}
