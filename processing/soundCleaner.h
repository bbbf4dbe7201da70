#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "processing/soundCleaning.h"

namespace webrtc {
class AudioProcessing;
}

// The audio-processing library's echo canceller and noise suppressor over
// one microphone and one reference (what the speakers played), a frame of
// 10 ms at a time at the library's own rate. Floats in [-1, 1], a frame per
// channel; the reference is mono. Each of a microphone's channels is
// cleaned on its own, so a stereo source stays stereo.
//
// The library is made in the constructor and told the cleaning on Choose;
// Process never allocates.
class soundCleaner {
public:
    static constexpr std::uint32_t sampleRate = 48000;
    static constexpr std::uint32_t frameSamples = sampleRate / 100;

    explicit soundCleaner(std::uint32_t channels = 1);
    ~soundCleaner();
    soundCleaner(const soundCleaner&) = delete;
    soundCleaner& operator=(const soundCleaner&) = delete;

    // Forgets what was learnt of the room; false when the library refuses.
    bool Choose(soundCleaning cleaning);
    // How many samples later the cleaned sound comes out than it went in:
    // the library's own framing, fixed for each cleaning.
    std::uint32_t DelaySamples() const;
    static constexpr std::uint32_t longestDelaySamples = 672;
    // microphone: one frame, cleaned in place; speakers: the same moments
    // of the reference (read only when echo is cancelled).
    void Process(float* microphone, const float* speakers);
    // microphone: a frame for each channel, cleaned in place.
    void Process(float* const* microphone, const float* speakers);

private:
    std::uint32_t channels_;
    std::unique_ptr<webrtc::AudioProcessing> processing_;
    soundCleaning cleaning_;
    // What the library makes of the reference, which nobody hears.
    std::array<float, frameSamples> reference_{};
};
