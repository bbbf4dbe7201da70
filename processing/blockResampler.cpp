#include "processing/blockResampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace {
// As long and as steep as a quality-4 general resampler's filter, which a
// call's echo canceller needs (a shorter one lets a loopback's echo
// through): 64 taps at the lower rate, cut at 94 % of its Nyquist going up
// and 92.1 % coming down, where what lies above must not fold back.
constexpr double upCutoff = 0.94;
constexpr double downCutoff = 0.921;
constexpr double lowerRateTaps = 64;
constexpr double kaiserBeta = 8.0;

double BesselI0(double x) {
    double term = 1, sum = 1;
    for (int k = 1; term > sum * 1e-12; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
    }
    return sum;
}

double Sinc(double x) { return x == 0 ? 1 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x); }

// Eight sums side by side, each its own variable so the compiler keeps
// them in two vector registers: one sum would be left one addition at a
// time, since float additions may not be reordered.
float Dot(const float* filter, const float* input, std::uint32_t taps) {
    float s0 = 0, s1 = 0, s2 = 0, s3 = 0, s4 = 0, s5 = 0, s6 = 0, s7 = 0;
    for (std::uint32_t k = 0; k < taps; k += 8, filter += 8, input += 8) {
        s0 += filter[0] * input[0];
        s1 += filter[1] * input[1];
        s2 += filter[2] * input[2];
        s3 += filter[3] * input[3];
        s4 += filter[4] * input[4];
        s5 += filter[5] * input[5];
        s6 += filter[6] * input[6];
        s7 += filter[7] * input[7];
    }
    return ((s0 + s4) + (s1 + s5)) + ((s2 + s6) + (s3 + s7));
}
}  // namespace

blockResampler::blockResampler(std::uint32_t inRate, std::uint32_t outRate)
    : inFrames_(inRate / 100), outFrames_(outRate / 100) {
    const double narrowing = std::min(1.0, static_cast<double>(outRate) / inRate);
    taps_ = static_cast<std::uint32_t>(std::ceil(lowerRateTaps / narrowing / 8)) * 8;
    const std::uint32_t common = std::gcd(inRate, outRate);
    const std::uint32_t step = inRate / common, phases = outRate / common;
    firstInput_.resize(outFrames_);
    for (std::uint32_t n = 0; n < outFrames_; ++n) firstInput_[n] = n * step / phases + 1;
    filter_.resize(std::size_t{outFrames_} * taps_);
    MakeFilter(narrowing < 1 ? downCutoff * narrowing : upCutoff);
    history_.assign(taps_ + inFrames_, 0);
}

// Output n lies at input time n * step / phases, taps_ / 2 inputs late; its
// taps reach from taps_ / 2 - 1 inputs before that time to taps_ / 2 after.
// Each output's taps are scaled to a sum of one, so no phase adds a ripple
// at low frequencies.
void blockResampler::MakeFilter(double scaledCutoff) {
    const double half = taps_ / 2.0;
    for (std::uint32_t n = 0; n < outFrames_; ++n) {
        const double time = static_cast<double>(n) * inFrames_ / outFrames_;
        const double fraction = time - std::floor(time);
        float* taps = &filter_[std::size_t{n} * taps_];
        double sum = 0;
        for (std::uint32_t k = 0; k < taps_; ++k) {
            const double offset = fraction + half - 1 - k;
            const double edge = offset / half;
            const double window = std::abs(edge) >= 1 ? 0 : BesselI0(kaiserBeta * std::sqrt(1 - edge * edge)) / BesselI0(kaiserBeta);
            const double tap = scaledCutoff * Sinc(scaledCutoff * offset) * window;
            taps[k] = static_cast<float>(tap);
            sum += tap;
        }
        for (std::uint32_t k = 0; k < taps_; ++k) taps[k] = static_cast<float>(taps[k] / sum);
    }
}

void blockResampler::Reset() { std::fill(history_.begin(), history_.end(), 0.0F); }

void blockResampler::Process(const float* in, float* out) {
    std::copy_n(in, inFrames_, history_.begin() + taps_);
    for (std::uint32_t n = 0; n < outFrames_; ++n)
        out[n] = Dot(&filter_[std::size_t{n} * taps_], &history_[firstInput_[n]], taps_);
    std::copy(history_.end() - taps_, history_.end(), history_.begin());
}
