#pragma once
#include <cstdint>
#include <memory>

#include "processing/soundCleaning.h"

namespace webrtc {
class AudioProcessing;
}

// The audio-processing library's echo canceller and noise suppressor over
// one microphone and one reference (what the speakers played), a frame of
// 10 ms at a time. Floats in [-1, 1], a frame per channel; the reference is
// mono, at the capture rate. Each of a microphone's channels is cleaned on
// its own, so a stereo source stays stereo.
//
// The microphone comes at the capture rate or at 48 kHz, the library's own.
// At the capture rate the library resamples in and out itself, with filters
// cheaper than ours; its delay then includes theirs. Their band is narrower
// and its echo canceller holds the near side back more while both speak, so
// a call's microphone comes at 48 kHz, resampled by its caller.
//
// The library is made in the constructor and told the cleaning on Choose;
// Process never allocates.
class soundCleaner {
public:
    static constexpr std::uint32_t captureRate = 44100;
    static constexpr std::uint32_t ownRate = 48000;
    static constexpr std::uint32_t referenceSamples = captureRate / 100;

    // sampleRate: captureRate or ownRate.
    soundCleaner(std::uint32_t sampleRate, std::uint32_t channels);
    ~soundCleaner();
    soundCleaner(const soundCleaner&) = delete;
    soundCleaner& operator=(const soundCleaner&) = delete;

    // Forgets what was learnt of the room; false when the library refuses.
    bool Choose(soundCleaning cleaning);
    // How many samples later the cleaned sound comes out than it went in:
    // the library's own framing, fixed for each cleaning.
    std::uint32_t DelaySamples() const;
    static constexpr std::uint32_t longestDelaySamples = 672;
    std::uint32_t FrameSamples() const { return sampleRate_ / 100; }
    // microphone: one frame, cleaned in place; speakers: the same 10 ms of
    // the reference (read only when echo is cancelled).
    void Process(float* microphone, const float* speakers);
    // microphone: a frame for each channel, cleaned in place.
    void Process(float* const* microphone, const float* speakers);

private:
    std::uint32_t sampleRate_;
    std::uint32_t channels_;
    std::unique_ptr<webrtc::AudioProcessing> processing_;
    soundCleaning cleaning_;
};
