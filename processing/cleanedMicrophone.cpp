#include "processing/cleanedMicrophone.h"

#include <algorithm>
#include <cmath>

namespace {
std::int16_t ToSample(float value) {
    return static_cast<std::int16_t>(std::clamp(std::lround(value * 32768.0F), -32768L, 32767L));
}
}  // namespace

// A block's frames leave one block after they came, and the cleaner holds
// back its own framing on top.
bool cleanedMicrophone::Restart(soundCleaning cleaning) {
    gatheredFrames_ = 0;
    cleaned_ = {};
    const bool chosen = cleaner_.Choose({.echoCancel = false, .noiseReduction = cleaning.noiseReduction});
    delayFrames_ = blockFrames + (chosen ? cleaner_.DelaySamples() : 0);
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
    for (std::uint32_t channel = 0; channel < channels; ++channel)
        gathered_[channel][gatheredFrames_] = static_cast<float>(frame[channel]) / 32768.0F;
    ++gatheredFrames_;
}

// The frame of the cleaned block beside the one just taken; false while it
// is one from before the stream.
bool cleanedMicrophone::Give(std::int16_t* out) {
    std::array<float, channels> frame{};
    for (std::uint32_t channel = 0; channel < channels; ++channel) frame[channel] = cleaned_[channel][gatheredFrames_ - 1];
    if (gatheredFrames_ == blockFrames) CleanBlock();
    if (silenceAhead_ > 0) {
        --silenceAhead_;
        return false;
    }
    for (std::uint32_t channel = 0; channel < channels; ++channel) out[channel] = ToSample(frame[channel]);
    --held_;
    return true;
}

void cleanedMicrophone::CleanBlock() {
    gatheredFrames_ = 0;
    std::array<float*, channels> rows{};
    for (std::uint32_t channel = 0; channel < channels; ++channel) rows[channel] = gathered_[channel].data();
    cleaner_.Process(rows.data(), nullptr);
    cleaned_ = gathered_;
}
