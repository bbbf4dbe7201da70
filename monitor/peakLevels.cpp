/*
 * Scales raw peaks to fractions of full scale once, at construction; decibels, silence and
 * clipping are all worked out from those fractions.
 */
#include "monitor/peakLevels.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double fullScale = 32767.0;
}  // namespace

peakLevels::peakLevels(const LONG* values, std::size_t channels)
    : channels_(std::min(channels, maxChannels)) {
    for (std::size_t channel = 0; channel < channels_; ++channel)
        linear_[channel] = std::clamp(static_cast<double>(values[channel]), 0.0, fullScale) / fullScale;
}

double peakLevels::Dbfs(std::size_t channel) const {
    const double linear = Linear(channel);
    return linear > 0 ? 20 * std::log10(linear) : -std::numeric_limits<double>::infinity();
}

double peakLevels::Loudest() const {
    double loudest = 0;
    for (std::size_t channel = 0; channel < channels_; ++channel)
        loudest = std::max(loudest, linear_[channel]);
    return loudest;
}

bool peakLevels::Silent() const {
    // With no channels Loudest gives 0, which would pass for silence. Otherwise the limit is
    // 10^(-60/20) = 0.001: a raw peak of 32 is silent, 33 is not.
    if (channels_ == 0) return false;
    // Compared as a fraction, so a silent 0 needs no logarithm.
    return Loudest() < std::pow(10.0, silenceDbfs / 20);
}

// 0.999 of 32767 is about 32734.2, so raw peaks from 32735 up count.
bool peakLevels::Clipping() const { return Loudest() >= clippingLinear; }
