#include "platform/program/programMix.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

programMix::programMix(std::uint32_t aheadFrames, std::uint32_t straySlack,
                       std::uint32_t burstFrames)
    : straySlack_(straySlack),
      burstFrames_(std::max(straySlack, burstFrames)),
      ring_(std::size_t{aheadFrames} * channels), ringFrames_(aheadFrames) {}

void programMix::Restart() {
    std::fill(ring_.begin(), ring_.end(), 0);
    taken_ = 0;
    peaks_ = {};
}

void programMix::Hear(voice& which, std::int64_t arrived, const std::int16_t* frames,
                      std::uint32_t frameCount) {
    const std::int64_t begun = arrived - frameCount;
    if (!GoesOn(which, begun)) which = {begun, true, 0, 0};
    Add(which.next, frames, frameCount);
    which.next += frameCount;
}

// A jump ahead in one batch is a burst, kept; what creeps ahead past the
// bursts' share is a clock of its own. The bursts' share shrinks as the
// arrival falls back, so it is always the least the voice has run ahead
// since its last burst.
bool programMix::GoesOn(voice& which, std::int64_t begun) const {
    if (!which.placed) return false;
    const std::int64_t ahead = which.next - begun;
    if (-ahead > straySlack_ || ahead > burstFrames_) return false;
    if (ahead - which.ahead > straySlack_) which.burstAhead += ahead - which.ahead;
    which.burstAhead = std::clamp<std::int64_t>(which.burstAhead, 0, std::max<std::int64_t>(ahead, 0));
    which.ahead = ahead;
    return ahead - which.burstAhead <= straySlack_;
}

// Only the part between what was let out and the ring's end is kept.
void programMix::Add(std::int64_t at, const std::int16_t* frames, std::uint32_t frameCount) {
    const std::int64_t from = std::max(at, taken_);
    const std::int64_t to = std::min<std::int64_t>(at + frameCount, taken_ + ringFrames_);
    if (from >= to) return;
    const std::int16_t* source = frames + static_cast<std::size_t>(from - at) * channels;
    std::size_t slot = static_cast<std::size_t>(from % ringFrames_) * channels;
    std::size_t left = static_cast<std::size_t>(to - from) * channels;
    while (left > 0) {
        const std::size_t part = std::min(left, ring_.size() - slot);
        for (std::size_t i = 0; i < part; ++i) ring_[slot + i] += source[i];
        source += part;
        left -= part;
        slot = 0;
    }
}

// A span of the ring at a time, so the loop over its samples runs without
// a test for the ring's end or a modulo per sample.
std::uint32_t programMix::Take(std::int64_t until, std::int16_t* out, std::uint32_t frameCount) {
    const auto count = static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(until - taken_, 0, frameCount));
    std::size_t slot = static_cast<std::size_t>(taken_ % ringFrames_) * channels;
    std::size_t left = std::size_t{count} * channels;
    while (left > 0) {
        const std::size_t part = std::min(left, ring_.size() - slot);
        TakeSpan(&ring_[slot], out, part / channels);
        out += part;
        left -= part;
        slot = 0;
    }
    taken_ += count;
    return count;
}

void programMix::TakeSpan(std::int32_t* sums, std::int16_t* out, std::size_t frameCount) {
    static_assert(channels == 2);
    constexpr std::int32_t lowest = std::numeric_limits<std::int16_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int16_t>::max();
    std::int32_t left = peaks_[0];
    std::int32_t right = peaks_[1];
    for (std::size_t i = 0; i < frameCount * channels; i += channels) {
        const std::int32_t l = std::clamp(sums[i], lowest, highest);
        const std::int32_t r = std::clamp(sums[i + 1], lowest, highest);
        sums[i] = 0;
        sums[i + 1] = 0;
        out[i] = static_cast<std::int16_t>(l);
        out[i + 1] = static_cast<std::int16_t>(r);
        left = std::max(left, std::min(std::abs(l), highest));
        right = std::max(right, std::min(std::abs(r), highest));
    }
    peaks_ = {left, right};
}

std::array<std::int32_t, 2> programMix::TakePeaks() {
    const auto peaks = peaks_;
    peaks_ = {};
    return peaks;
}
