#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// PCM in the capture format: interleaved stereo (left, right), signed 16-bit
// little-endian, 44100 frames per second, 4 bytes per frame.
class pcmSignal {
public:
    static constexpr long sampleRate = 44100;
    static constexpr int channels = 2;
    static constexpr std::size_t bytesPerFrame = 4;

    // frameCount frames of a sine of frequency Hz at level (1.0 = full
    // scale), the same on both channels, starting at phase 0.
    static std::vector<std::int16_t> Tone(double frequency, double level, std::size_t frameCount);

    // The test pattern, in which every frame is distinct: frame i holds the
    // low 16 bits of i on the left and the high 16 bits on the right. Fills
    // the frames that follow firstFrame; see testPatternChecker.
    static std::vector<std::int16_t> Pattern(std::uint32_t firstFrame, std::size_t frameCount);
    static void FillPattern(std::uint32_t firstFrame, std::span<std::int16_t> interleaved);

    // The bytes of samples, as a capture buffer holds them.
    static std::span<const std::uint8_t> Bytes(std::span<const std::int16_t> samples);
};
