/*
 * Packs two channel peaks and a fresh flag into one atomic word. Hear merges a frame in by compare
 * and exchange; Take clears only the flag, so the peaks stay for a repeated read.
 */
#include "platform/pulse/pulsePeakHold.h"

#include <algorithm>

namespace {
constexpr std::uint64_t freshBit = std::uint64_t{1} << 63;
constexpr std::uint64_t channelMask = 0xFFFF;

std::uint64_t Pack(const std::array<std::int32_t, 2>& peaks, bool fresh) {
    const auto left = static_cast<std::uint64_t>(std::clamp(peaks[0], 0, 32767));
    const auto right = static_cast<std::uint64_t>(std::clamp(peaks[1], 0, 32767));
    // Left fills bits 0 to 15, right bits 16 to 31: peaks 5 and 2 give 131077 plus the flag.
    return (fresh ? freshBit : 0) | right << 16 | left;
}

std::array<std::int32_t, 2> Unpack(std::uint64_t state) {
    return {static_cast<std::int32_t>(state & channelMask),
            static_cast<std::int32_t>(state >> 16 & channelMask)};
}
}  // namespace

void pulsePeakHold::Hear(const std::array<std::int32_t, 2>& frame) {
    std::uint64_t held = state_.load(std::memory_order_relaxed);
    for (;;) {
        std::array<std::int32_t, 2> raised = frame;
        if (held & freshBit) {
            const auto gathered = Unpack(held);
            raised = {std::max(raised[0], gathered[0]), std::max(raised[1], gathered[1])};
        }
        // A failed exchange reloads held, so the merge starts again from the newest state, even if
        // Take has just cleared the flag.
        if (state_.compare_exchange_weak(held, Pack(raised, true), std::memory_order_relaxed))
            return;
    }
}

std::array<std::int32_t, 2> pulsePeakHold::Take() {
    const std::uint64_t held = state_.fetch_and(~freshBit, std::memory_order_relaxed);
    return Unpack(held);
}
