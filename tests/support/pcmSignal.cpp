/*
 * Makes PCM for the tests: sine tones, and a pattern of numbered frames that FillPattern writes
 * into a buffer of the caller's or one that Pattern allocates.
 */
#include "tests/support/pcmSignal.h"

#include <cmath>
#include <numbers>

std::vector<std::int16_t> pcmSignal::Tone(double frequency, double level, std::size_t frameCount) {
    std::vector<std::int16_t> samples(frameCount * channels);
    const double amplitude = level * 32767.0;
    for (std::size_t i = 0; i < frameCount; ++i) {
        const double phase = 2 * std::numbers::pi * frequency * double(i) / double(sampleRate);
        const auto value = static_cast<std::int16_t>(std::lround(amplitude * std::sin(phase)));
        samples[i * channels] = value;
        samples[i * channels + 1] = value;
    }
    return samples;
}

std::vector<std::int16_t> pcmSignal::Pattern(std::uint32_t firstFrame, std::size_t frameCount) {
    std::vector<std::int16_t> samples(frameCount * channels);
    FillPattern(firstFrame, samples);
    return samples;
}

void pcmSignal::FillPattern(std::uint32_t firstFrame, std::span<std::int16_t> interleaved) {
    std::uint32_t frame = firstFrame;
    // Stops when fewer than two samples are left, so an odd last one stays as it was. Frame 70000,
    // 0x11170, becomes left 0x1170 and right 1.
    for (std::size_t i = 0; i + 1 < interleaved.size(); i += channels, ++frame) {
        interleaved[i] = static_cast<std::int16_t>(frame & 0xFFFF);
        interleaved[i + 1] = static_cast<std::int16_t>(frame >> 16);
    }
}

// A view, not a copy: samples must outlive it, and the byte order is the host's.
std::span<const std::uint8_t> pcmSignal::Bytes(std::span<const std::int16_t> samples) {
    return {reinterpret_cast<const std::uint8_t*>(samples.data()), samples.size_bytes()};
}
