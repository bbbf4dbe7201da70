#include "recording/clipCount.h"

#include <cstring>

#include "platform/captureFormat.h"

namespace {
// 32767 and -32768 both stand at full scale; -32767 is what a symmetric
// limiter gives, so it counts too.
constexpr std::int32_t fullScale = 32767;

// Runs over every byte recorded, so it is kept to a loop the compiler can
// vectorise.
std::uint64_t ClippedFramesIn(const std::uint8_t* sound, std::uint32_t byteCount) {
    static_assert(captureFormat::channels == 2 && captureFormat::bitsPerSample == 16);
    std::uint64_t clipped = 0;
    const std::uint32_t frames = byteCount / captureFormat::blockAlign;
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        std::int16_t samples[2];
        std::memcpy(samples, sound + std::size_t{frame} * captureFormat::blockAlign, sizeof samples);
        const bool left = samples[0] >= fullScale || samples[0] <= -fullScale;
        const bool right = samples[1] >= fullScale || samples[1] <= -fullScale;
        clipped += (left || right) ? 1 : 0;
    }
    return clipped;
}
}  // namespace

void clipCount::Receive(const std::uint8_t* data, std::uint32_t byteCount) {
    clippedFrames.fetch_add(ClippedFramesIn(data, byteCount), std::memory_order_relaxed);
    next.Receive(data, byteCount);
}

std::chrono::milliseconds clipCount::Clipped() const {
    return std::chrono::milliseconds(ClippedFrames() * 1000 / captureFormat::samplesPerSecond);
}
