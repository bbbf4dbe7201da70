#pragma once
#include <array>
#include <cstddef>

#include "platform/mmTypes.h"

// The input's peaks over one stretch of time, per channel (left, right; a
// one-channel device has only the first), as a fraction of full scale.
// No channels: nothing was read.
class peakLevels {
public:
    static constexpr std::size_t maxChannels = 2;
    // The level below which an input counts as silent, and the one at which
    // it counts as clipping: a clipped signal peaks at full scale, but a
    // server that converts it may report a hair below.
    static constexpr double silenceDbfs = -60.0;
    static constexpr double clippingLinear = 0.999;

    peakLevels() = default;
    // values: magnitudes 0..32767 as a meter reports them; anything outside
    // is brought into that range.
    peakLevels(const LONG* values, std::size_t channels);

    std::size_t Channels() const { return channels_; }
    // 0 (silence) to 1 (full scale).
    double Linear(std::size_t channel) const { return linear_.at(channel); }
    // 20 log10 of Linear: 0 at full scale, minus infinity for silence.
    double Dbfs(std::size_t channel) const;
    // The loudest channel; 0 with no channels.
    double Loudest() const;
    bool Silent() const;    // every channel below silenceDbfs (false with no channels)
    bool Clipping() const;  // some channel at clippingLinear or above

private:
    std::size_t channels_ = 0;
    std::array<double, maxChannels> linear_{};
};
