#include "processing/cleanedCall.h"

#include <algorithm>
#include <cmath>

#include <speex/speex_resampler.h>

namespace {
// The microphone's whole sound passes through the resamplers, so they keep
// its band flat where a voice and a room are heard: below quality 4 the
// canceller does measurably worse (at 2 it holds the near side back 5 dB
// while both speak instead of 2; at 3 a PipeWire loopback's echo goes down
// 14 to 19 dB instead of 70).
constexpr int quality = 4;

std::int16_t ToSample(float value) {
    return static_cast<std::int16_t>(std::clamp(std::lround(value * 32768.0F), -32768L, 32767L));
}
}  // namespace

cleanedCall::cleanedCall() {
    int error = 0;
    down_ = speex_resampler_init(1, sampleRate, soundCleaner::ownRate, quality, &error);
    up_ = speex_resampler_init(1, soundCleaner::ownRate, sampleRate, quality, &error);
    resamplersDelay_ = speex_resampler_get_input_latency(down_) +
                       AtTakeRate(speex_resampler_get_input_latency(up_));
    speakerLine_.assign(std::size_t{Delay(soundCleaner::longestDelaySamples)} * channels, 0);
}

cleanedCall::~cleanedCall() {
    speex_resampler_destroy(up_);
    speex_resampler_destroy(down_);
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
    speex_resampler_reset_mem(down_);
    speex_resampler_reset_mem(up_);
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
    spx_uint32_t in = blockFrames;
    spx_uint32_t out = atCleaner_.size();
    speex_resampler_process_float(down_, 0, microphone_.data(), &in, atCleaner_.data(), &out);
    if (cleaning_) cleaner_.Process(atCleaner_.data(), speakers_.data());
    in = atCleaner_.size();
    out = blockFrames;
    speex_resampler_process_float(up_, 0, atCleaner_.data(), &in, cleaned_.data(), &out);
}
