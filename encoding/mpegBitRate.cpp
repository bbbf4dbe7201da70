/*
 * Picks one of three ascending rate tables by sample rate and scans it for the entry closest to
 * the request, so the result is a table entry even for a request outside the table's range.
 */
#include "encoding/mpegBitRate.h"

#include <cstdlib>

namespace {
// The bit rates of an MP3 frame header, by the family of the sample rate.
constexpr std::int32_t mpeg1Rates[] = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
constexpr std::int32_t mpeg2Rates[] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
constexpr std::int32_t mpeg25Rates[] = {8, 16, 24, 32, 40, 48, 56, 64};

template <std::size_t size>
std::int32_t Nearest(const std::int32_t (&rates)[size], std::int32_t wanted) {
    std::int32_t nearest = rates[0];
    // The strict comparison keeps the earlier, lower rate on a tie: 144 at 44100 Hz is 16 away
    // from both 128 and 160 and gives 128.
    for (const std::int32_t rate : rates)
        if (std::abs(rate - wanted) < std::abs(nearest - wanted))
            nearest = rate;
    return nearest;
}
}  // namespace

std::int32_t RecordedBitRate(std::int32_t listed, std::int32_t sampleRate) {
    if (sampleRate >= 32000)
        return Nearest(mpeg1Rates, listed);
    if (sampleRate >= 16000)
        return Nearest(mpeg2Rates, listed);
    return Nearest(mpeg25Rates, listed);
}
