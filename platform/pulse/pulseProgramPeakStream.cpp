/*
 * Merges several peak streams into one two-bar reading, which ends once one of them ends or the
 * change counter has moved on since construction.
 */
#include "platform/pulse/pulseProgramPeakStream.h"

#include <algorithm>

pulseProgramPeakStream::pulseProgramPeakStream(
    std::vector<std::unique_ptr<IPulsePeakStream>> heard, const std::atomic<std::uint32_t>& changes)
    : heard_(std::move(heard)), changes_(changes), startedAt_(changes.load(std::memory_order_relaxed)) {}

bool pulseProgramPeakStream::TakePeaks(std::array<std::int32_t, 2>& peaks) {
    peaks = {};
    bool going = changes_.load(std::memory_order_relaxed) == startedAt_;
    for (const auto& one : heard_) {
        std::array<std::int32_t, 2> heard{};
        // TakePeaks stands before going because && would otherwise skip the remaining streams once
        // going is false.
        going = one->TakePeaks(heard) && going;
        for (std::size_t bar = 0; bar < peaks.size(); ++bar) peaks[bar] = std::max(peaks[bar], heard[bar]);
    }
    return going;
}
