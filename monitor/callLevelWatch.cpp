#include "monitor/callLevelWatch.h"

#include <cmath>

namespace {
// One channel of a read as a read of its own; no channel (no meter, or a
// meter of one channel) breaks that side's stretches.
peakLevels Channel(const peakLevels& levels, std::size_t channel) {
    if (channel >= levels.Channels()) return peakLevels();
    const LONG value = std::lround(levels.Linear(channel) * 32767);
    return peakLevels(&value, 1);
}
}  // namespace

callLevelWatch::finding callLevelWatch::Feed(const peakLevels& levels, clock::time_point at) {
    std::array<levelWatch::warning, 2> found{};
    for (std::size_t channel = 0; channel < sides_.size(); ++channel)
        found[channel] = sides_[channel].Feed(Channel(levels, channel), at);
    for (const auto warning : {levelWatch::warning::silence, levelWatch::warning::clipping})
        for (std::size_t channel = 0; channel < found.size(); ++channel)
            if (found[channel] == warning) return {warning, static_cast<side>(channel)};
    return {};
}

void callLevelWatch::Reset() {
    for (levelWatch& watch : sides_) watch.Reset();
}
