// A call's microphone taken to the cleaner's rate and back: a tone must come
// out as the same tone, at the delay the resampler tells, block after block;
// and what lies above the lower rate's band must not fold back into it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <ostream>
#include <vector>

#include "processing/blockResampler.h"

namespace {
constexpr int blocks = 40;

struct toneCase {
    std::uint32_t inRate;
    std::uint32_t outRate;
    double frequency;
};

std::ostream& operator<<(std::ostream& out, const toneCase& tone) {
    return out << tone.inRate << " to " << tone.outRate << " Hz, " << tone.frequency << " Hz";
}

double Tone(double frequency, double seconds) { return 0.5 * std::sin(2 * std::numbers::pi * frequency * seconds); }

// The resampler's output for blocks of a tone, one block at a time.
std::vector<float> Resampled(blockResampler& resampler, double frequency, std::uint32_t inRate) {
    std::vector<float> in(resampler.InFrames()), out;
    std::vector<float> block(resampler.OutFrames());
    for (int b = 0; b < blocks; ++b) {
        for (std::uint32_t i = 0; i < in.size(); ++i)
            in[i] = static_cast<float>(Tone(frequency, static_cast<double>(b * in.size() + i) / inRate));
        resampler.Process(in.data(), block.data());
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

class blockResamplerToneTest : public testing::TestWithParam<toneCase> {};

// Against the tone itself at the rate going out, the told delay taken off:
// a wrong phase's taps, a misplaced block edge or a delay told wrong by a
// sample leave far more than this.
TEST_P(blockResamplerToneTest, ToneComesOutWholeAtTheToldDelay) {
    const toneCase tone = GetParam();
    blockResampler resampler(tone.inRate, tone.outRate);
    const std::vector<float> out = Resampled(resampler, tone.frequency, tone.inRate);
    const double delay = static_cast<double>(resampler.DelayInFrames()) / tone.inRate;
    double error = 0, level = 0;
    for (std::size_t n = 2 * resampler.OutFrames(); n < out.size(); ++n) {
        const double expected = Tone(tone.frequency, static_cast<double>(n) / tone.outRate - delay);
        error += (out[n] - expected) * (out[n] - expected);
        level += expected * expected;
    }
    EXPECT_LT(10 * std::log10(error / level), -50.0);
}

INSTANTIATE_TEST_SUITE_P(
    speechBand, blockResamplerToneTest,
    testing::Values(toneCase{44100, 48000, 100}, toneCase{44100, 48000, 1000}, toneCase{44100, 48000, 7000},
                    toneCase{44100, 48000, 16000}, toneCase{48000, 44100, 100}, toneCase{48000, 44100, 1000},
                    toneCase{48000, 44100, 7000}, toneCase{48000, 44100, 16000}));

// 23 kHz at 48 kHz has no place at 44.1 kHz; let through, it would come
// back as 21.1 kHz.
TEST(blockResamplerTest, WhatLiesAboveTheLowerRateIsNotFoldedBack) {
    blockResampler resampler(48000, 44100);
    const std::vector<float> out = Resampled(resampler, 23000, 48000);
    double level = 0;
    for (std::size_t n = 2 * resampler.OutFrames(); n < out.size(); ++n) level += out[n] * out[n];
    level /= static_cast<double>(out.size() - 2 * resampler.OutFrames());
    EXPECT_LT(10 * std::log10(level / 0.125), -50.0);
}

// A fresh take starts from silence, not from the tail of the last.
TEST(blockResamplerTest, ResetForgetsTheSoundBefore) {
    blockResampler resampler(44100, 48000);
    Resampled(resampler, 1000, 44100);
    resampler.Reset();
    const std::vector<float> in(resampler.InFrames(), 0.0F);
    std::vector<float> out(resampler.OutFrames());
    resampler.Process(in.data(), out.data());
    for (const float sample : out) ASSERT_EQ(sample, 0.0F);
}
}  // namespace
