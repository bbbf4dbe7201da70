#include "processing/cleanedMicrophone.h"

#include <algorithm>
#include <cmath>

#include <speex/speex_resampler.h>

namespace {
// As for a call: the whole sound passes through the resamplers, so they
// keep the band flat where a voice and a room are heard.
constexpr int quality = 4;

std::int16_t ToSample(float value) {
    return static_cast<std::int16_t>(std::clamp(std::lround(value * 32768.0F), -32768L, 32767L));
}

double AtCaptureRate(std::uint32_t cleanerSamples) {
    return static_cast<double>(cleanerSamples) * cleanedMicrophone::sampleRate / soundCleaner::sampleRate;
}
}  // namespace

cleanedMicrophone::cleanedMicrophone() {
    int error = 0;
    down_ = speex_resampler_init(channels, sampleRate, soundCleaner::sampleRate, quality, &error);
    up_ = speex_resampler_init(channels, soundCleaner::sampleRate, sampleRate, quality, &error);
    resamplersDelay_ = speex_resampler_get_input_latency(down_) +
                       AtCaptureRate(speex_resampler_get_input_latency(up_));
}

cleanedMicrophone::~cleanedMicrophone() {
    speex_resampler_destroy(up_);
    speex_resampler_destroy(down_);
}

// A block's frames leave one block after they came; the resamplers hold
// back half a filter each and the cleaner its own framing on top.
bool cleanedMicrophone::Restart(soundCleaning cleaning) {
    speex_resampler_reset_mem(down_);
    speex_resampler_reset_mem(up_);
    gatheredFrames_ = 0;
    cleaned_.fill(0);
    const bool chosen = cleaner_.Choose({.echoCancel = false, .noiseReduction = cleaning.noiseReduction});
    delayFrames_ = blockFrames + static_cast<std::uint32_t>(std::lround(
                                     resamplersDelay_ + AtCaptureRate(chosen ? cleaner_.DelaySamples() : 0)));
    silenceAhead_ = delayFrames_;
    held_ = 0;
    return chosen;
}

// Read before written: the frame out is never ahead of the frame in, so
// the frames can be cleaned where they lie.
std::uint32_t cleanedMicrophone::Clean(std::int16_t* frames, std::uint32_t frameCount) {
    std::int16_t* out = frames;
    for (std::uint32_t frame = 0; frame < frameCount; ++frame) {
        Take(frames + std::size_t{frame} * channels);
        ++held_;
        if (Give(out)) out += channels;
    }
    return static_cast<std::uint32_t>((out - frames) / channels);
}

// Silence pushes the held frames out; what it leaves inside is dropped with
// the next stream's start.
std::uint32_t cleanedMicrophone::Flush(std::int16_t* out, std::uint32_t room) {
    constexpr std::array<std::int16_t, channels> silence{};
    std::uint32_t made = 0;
    while (held_ > 0 && made < room) {
        Take(silence.data());
        if (Give(out + std::size_t{made} * channels)) ++made;
    }
    if (held_ == 0) silenceAhead_ = delayFrames_;
    return made;
}

void cleanedMicrophone::Take(const std::int16_t* frame) {
    float* at = &gathered_[std::size_t{gatheredFrames_} * channels];
    for (std::uint32_t channel = 0; channel < channels; ++channel)
        at[channel] = static_cast<float>(frame[channel]) / 32768.0F;
    ++gatheredFrames_;
}

// The frame of the cleaned block beside the one just taken; false while it
// is one from before the stream.
bool cleanedMicrophone::Give(std::int16_t* out) {
    std::array<float, channels> frame{};
    std::copy_n(&cleaned_[std::size_t{gatheredFrames_ - 1} * channels], channels, frame.begin());
    if (gatheredFrames_ == blockFrames) CleanBlock();
    if (silenceAhead_ > 0) {
        --silenceAhead_;
        return false;
    }
    for (std::uint32_t channel = 0; channel < channels; ++channel) out[channel] = ToSample(frame[channel]);
    --held_;
    return true;
}

// 441 frames at the capture rate are exactly 480 at the cleaner's, so each
// block makes one frame for the cleaner and comes back whole.
void cleanedMicrophone::CleanBlock() {
    gatheredFrames_ = 0;
    spx_uint32_t in = blockFrames;
    spx_uint32_t out = soundCleaner::frameSamples;
    speex_resampler_process_interleaved_float(down_, gathered_.data(), &in, atCleaner_.data(), &out);
    std::array<float*, channels> split{};
    for (std::uint32_t channel = 0; channel < channels; ++channel) {
        split[channel] = channel_[channel].data();
        for (std::uint32_t i = 0; i < soundCleaner::frameSamples; ++i)
            channel_[channel][i] = atCleaner_[std::size_t{i} * channels + channel];
    }
    cleaner_.Process(split.data(), nullptr);
    for (std::uint32_t channel = 0; channel < channels; ++channel)
        for (std::uint32_t i = 0; i < soundCleaner::frameSamples; ++i)
            atCleaner_[std::size_t{i} * channels + channel] = channel_[channel][i];
    in = soundCleaner::frameSamples;
    out = blockFrames;
    speex_resampler_process_interleaved_float(up_, atCleaner_.data(), &in, cleaned_.data(), &out);
}
