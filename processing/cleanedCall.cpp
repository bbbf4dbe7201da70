#include "processing/cleanedCall.h"

#include <algorithm>
#include <cmath>

namespace {
std::int16_t ToSample(float value) {
    return static_cast<std::int16_t>(std::clamp(std::lround(value * 32768.0F), -32768L, 32767L));
}
}  // namespace

cleanedCall::cleanedCall() {
    resamplersDelay_ = toCleaner_.DelayInFrames() + AtTakeRate(back_.DelayInFrames());
    speakerLine_.assign(std::size_t{Delay(soundCleaner::longestDelaySamples)} * channels, 0);
}

double cleanedCall::AtTakeRate(std::uint32_t cleanerSamples) {
    return static_cast<double>(cleanerSamples) * sampleRate / soundCleaner::ownRate;
}

// A block's frames leave one block after they came; the resamplers hold
// back half a filter each and the cleaner its own framing on top, which
// the speakers wait out too.
std::uint32_t cleanedCall::Delay(std::uint32_t cleanerSamples) const {
    return blockFrames + static_cast<std::uint32_t>(std::lround(resamplersDelay_ + AtTakeRate(cleanerSamples)));
}

bool cleanedCall::Restart(soundCleaning cleaning) {
    toCleaner_.Reset();
    back_.Reset();
    gatheredFrames_ = 0;
    cleaned_.fill(0);
    std::fill(speakerLine_.begin(), speakerLine_.end(), 0);
    speakerAt_ = 0;
    cleaning_ = cleaner_.Choose(cleaning);
    delayFrames_ = Delay(cleaning_ ? cleaner_.DelaySamples() : 0);
    return cleaning_;
}

void cleanedCall::Clean(std::int16_t* microphone, std::int16_t* speakers,
                        std::uint32_t frameCount) {
    for (std::uint32_t frame = 0; frame < frameCount; ++frame) {
        Take(microphone, speakers);
        const std::int16_t out = ToSample(cleaned_[gatheredFrames_ - 1]);
        microphone[0] = out;
        microphone[1] = out;
        DelaySpeakers(speakers);
        if (gatheredFrames_ == blockFrames) CleanBlock();
        microphone += channels;
        speakers += channels;
    }
}

void cleanedCall::Take(const std::int16_t* microphone, const std::int16_t* speakers) {
    microphone_[gatheredFrames_] = (static_cast<float>(microphone[0]) + microphone[1]) / 65536.0F;
    speakers_[gatheredFrames_] = (static_cast<float>(speakers[0]) + speakers[1]) / 65536.0F;
    ++gatheredFrames_;
}

void cleanedCall::DelaySpeakers(std::int16_t* speakers) {
    std::int16_t* held = &speakerLine_[std::size_t{speakerAt_} * channels];
    std::swap(held[0], speakers[0]);
    std::swap(held[1], speakers[1]);
    speakerAt_ = (speakerAt_ + 1) % delayFrames_;
}

// 441 frames at the take's rate are exactly 480 at the cleaner's, so each
// block makes one frame for the cleaner and comes back whole.
void cleanedCall::CleanBlock() {
    gatheredFrames_ = 0;
    toCleaner_.Process(microphone_.data(), atCleaner_.data());
    if (cleaning_) cleaner_.Process(atCleaner_.data(), speakers_.data());
    back_.Process(atCleaner_.data(), cleaned_.data());
}
