/*
 * Polls two peak streams in one call and folds each one's pair of peaks into a single bar.
 */
#include "platform/pulse/pulseCallPeakStream.h"

#include <algorithm>
#include <utility>

pulseCallPeakStream::pulseCallPeakStream(std::unique_ptr<IPulsePeakStream> microphone,
                                         std::unique_ptr<IPulsePeakStream> speakers)
    : microphone_(std::move(microphone)), speakers_(std::move(speakers)) {}

bool pulseCallPeakStream::TakePeaks(std::array<std::int32_t, 2>& peaks) {
    std::array<std::int32_t, 2> microphone{};
    std::array<std::int32_t, 2> speakers{};
    // Both streams are asked before the results are joined: && between the calls themselves would
    // leave the speakers unread once the microphone's ended.
    const bool microphoneGoes = microphone_->TakePeaks(microphone);
    const bool speakersGo = speakers_->TakePeaks(speakers);
    peaks = {std::max(microphone[0], microphone[1]), std::max(speakers[0], speakers[1])};
    return microphoneGoes && speakersGo;
}
