#include "platform/program/programMix.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

programMix::programMix(std::uint32_t aheadFrames, std::uint32_t straySlack)
    : straySlack_(straySlack), ring_(std::size_t{aheadFrames} * channels), ringFrames_(aheadFrames) {}

void programMix::Restart() {
    std::fill(ring_.begin(), ring_.end(), 0);
    taken_ = 0;
    peaks_ = {};
}

void programMix::Hear(voice& which, std::int64_t arrived, const std::int16_t* frames,
                      std::uint32_t frameCount) {
    const std::int64_t begun = arrived - frameCount;
    if (!which.placed || std::llabs(which.next - begun) > straySlack_) {
        which.next = begun;
        which.placed = true;
    }
    Add(which.next, frames, frameCount);
    which.next += frameCount;
}

// Only the part between what was let out and the ring's end is kept.
void programMix::Add(std::int64_t at, const std::int16_t* frames, std::uint32_t frameCount) {
    const std::int64_t from = std::max(at, taken_);
    const std::int64_t to = std::min<std::int64_t>(at + frameCount, taken_ + ringFrames_);
    for (std::int64_t frame = from; frame < to; ++frame) {
        const std::size_t slot = static_cast<std::size_t>(frame % ringFrames_) * channels;
        const std::size_t source = static_cast<std::size_t>(frame - at) * channels;
        for (std::uint32_t channel = 0; channel < channels; ++channel)
            ring_[slot + channel] += frames[source + channel];
    }
}

std::uint32_t programMix::Take(std::int64_t until, std::int16_t* out, std::uint32_t frameCount) {
    const auto count = static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(until - taken_, 0, frameCount));
    for (std::uint32_t i = 0; i < count; ++i, ++taken_) {
        const std::size_t slot = static_cast<std::size_t>(taken_ % ringFrames_) * channels;
        for (std::uint32_t channel = 0; channel < channels; ++channel) {
            const std::int32_t sum = std::clamp<std::int32_t>(
                ring_[slot + channel], std::numeric_limits<std::int16_t>::min(),
                std::numeric_limits<std::int16_t>::max());
            ring_[slot + channel] = 0;
            out[std::size_t{i} * channels + channel] = static_cast<std::int16_t>(sum);
            peaks_[channel] = std::max(peaks_[channel], std::min(std::abs(sum), 32767));
        }
    }
    return count;
}

std::array<std::int32_t, 2> programMix::TakePeaks() {
    const auto peaks = peaks_;
    peaks_ = {};
    return peaks;
}
