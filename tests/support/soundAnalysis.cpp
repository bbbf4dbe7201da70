/*
 * Measures PCM in two ways. DominantFrequency searches a whole spectrum: it picks a power-of-two
 * length, windows the middle of the mix, transforms it in place and converts the strongest bin to
 * hertz. ToneLevel and TonePpm instead compare one channel with a frequency the caller already
 * knows, the first by strength and the second by drift of phase. Nothing is kept between calls.
 */
#include "tests/support/soundAnalysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace {

// At 44100 Hz this length puts the bins 0.67 Hz apart.
constexpr std::size_t largestWindow = 65536;
constexpr std::size_t smallestWindow = 64;

// The largest power of two that fits, as Transform needs: 44100 frames give 32768. No frames at
// all give 0, which the caller refuses as too short.
std::size_t WindowLength(std::size_t frames) {
    std::size_t length = largestWindow;
    while (length > frames) length /= 2;
    return length;
}

// The middle of the sound, channels mixed, Hann-windowed.
std::vector<std::complex<double>> WindowedMix(std::span<const std::int16_t> interleaved,
                                              int channels, std::size_t length) {
    const std::size_t frames = interleaved.size() / channels;
    // Length must not exceed frames, or this unsigned difference would wrap. For 44100 frames and
    // a length of 32768 it skips 5666 frames.
    const std::size_t first = (frames - length) / 2;
    std::vector<std::complex<double>> mix(length);
    for (std::size_t i = 0; i < length; ++i) {
        // The sum is not divided by the channel count, since only the relative strength of the
        // bins matters to PeakBin.
        double sum = 0;
        for (int c = 0; c < channels; ++c) sum += interleaved[(first + i) * channels + c];
        // Fades both ends towards zero, so a tone that does not fit the window in whole cycles
        // spills less into distant bins.
        const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(length));
        mix[i] = sum * hann;
    }
    return mix;
}

// In-place iterative radix-2 FFT; the length is a power of two.
void Transform(std::vector<std::complex<double>>& data) {
    const std::size_t n = data.size();
    // Puts the data in bit-reversed order, which the in-place passes below need. j counts upwards
    // with its bits mirrored: for n = 8, i = 1 pairs with j = 4 and i = 3 with j = 6. Swapping
    // only when i < j keeps a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(data[i], data[j]);
    }
    // Each pass joins neighbouring transforms of half the span into one of the full span, until a
    // single one covers all the data.
    for (std::size_t span = 2; span <= n; span <<= 1) {
        const auto step = std::polar(1.0, -2 * std::numbers::pi / double(span));
        for (std::size_t start = 0; start < n; start += span) {
            std::complex<double> twiddle = 1;
            for (std::size_t k = 0; k < span / 2; ++k) {
                const auto even = data[start + k];
                const auto odd = data[start + k + span / 2] * twiddle;
                data[start + k] = even + odd;
                data[start + k + span / 2] = even - odd;
                twiddle *= step;
            }
        }
    }
}

// The strongest bin above DC, refined between its neighbours on a log scale.
double PeakBin(const std::vector<std::complex<double>>& spectrum) {
    // Starting above 0 and stopping below half the size means that both neighbours of the peak
    // exist.
    std::size_t peak = 1;
    for (std::size_t k = 2; k < spectrum.size() / 2; ++k)
        if (std::abs(spectrum[k]) > std::abs(spectrum[peak])) peak = k;
    // Silence has no peak, and its logarithm below would be infinite.
    if (std::abs(spectrum[peak]) == 0) return 0;
    // The tiny addend keeps the logarithm finite for a neighbour that is exactly zero.
    const double left = std::log(std::abs(spectrum[peak - 1]) + 1e-12);
    const double centre = std::log(std::abs(spectrum[peak]));
    const double right = std::log(std::abs(spectrum[peak + 1]) + 1e-12);
    const double curvature = left - 2 * centre + right;
    // The top of the parabola through the three points. With left -1, centre 0 and right -3 the
    // curvature is -4 and the offset -0.25, towards the stronger neighbour.
    const double offset = curvature == 0 ? 0 : 0.5 * (left - right) / curvature;
    return double(peak) + offset;
}

}  // namespace

double soundAnalysis::DominantFrequency(std::span<const std::int16_t> interleaved, int channels,
                                        long sampleRate) {
    if (channels <= 0 || sampleRate <= 0) return 0;
    const std::size_t length = WindowLength(interleaved.size() / channels);
    if (length < smallestWindow) return 0;
    auto spectrum = WindowedMix(interleaved, channels, length);
    Transform(spectrum);
    // Bin k stands for k * sampleRate / length: bin 743 of 32768 at 44100 Hz is about 999.9 Hz.
    return PeakBin(spectrum) * double(sampleRate) / double(length);
}

double soundAnalysis::RmsLevel(std::span<const std::int16_t> samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (std::int16_t sample : samples) sum += double(sample) * double(sample);
    return std::sqrt(sum / double(samples.size())) / 32768.0;
}

namespace {
// The strength of exactly one frequency in one channel, as a fraction of
// full scale.
double LevelAt(std::span<const std::int16_t> interleaved, int channels, int channel,
               long sampleRate, double frequency) {
    // Goertzel's recursion: the two last values carry all that is needed to find the strength at
    // this frequency, without a full transform.
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * frequency / double(sampleRate));
    double previous = 0, beforePrevious = 0;
    const std::size_t frames = interleaved.size() / channels;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const double current = interleaved[frame * channels + channel] + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    const double power = previous * previous + beforePrevious * beforePrevious -
                         coefficient * previous * beforePrevious;
    // A sine of peak A sums to about A * frames / 2, hence the factor 2 / frames. Rounding can
    // push the power of a missing tone slightly below zero, which the max catches before the root.
    return 2 * std::sqrt(std::max(power, 0.0)) / double(frames) / 32767;
}
}  // namespace

double soundAnalysis::ToneLevel(std::span<const std::int16_t> interleaved, int channels,
                                int channel, long sampleRate, double frequency) {
    // At least one whole frame is needed, as LevelAt divides by the number of frames.
    if (channels <= 0 || interleaved.size() < std::size_t(channels)) return 0;
    double strongest = 0;
    // Over a long stretch a single probe is very narrow: in one second, a tone 1 Hz away from it
    // all but cancels out. Probing 17 frequencies finds a tone that has moved.
    for (double offset = -2; offset <= 2; offset += 0.25)
        strongest = std::max(strongest, LevelAt(interleaved, channels, channel, sampleRate, frequency + offset));
    return strongest;
}

namespace {
// The tone's strength and phase against frequency's, a block of about 2 ms
// (whole cycles of tones of 500 Hz and more) at a time.
std::vector<std::complex<double>> ToneBlocks(std::span<const std::int16_t> interleaved, int channels,
                                             int channel, long sampleRate, double frequency) {
    std::vector<std::complex<double>> blocks;
    if (channels <= 0) return blocks;
    const std::size_t frames = interleaved.size() / std::size_t(channels);
    const std::size_t blockFrames = std::size_t(sampleRate) / 500;
    const double step = 2 * std::numbers::pi * frequency / double(sampleRate);
    // The reference phase below runs on i, not on the place within the block, so a tone exactly at
    // frequency has the same angle in every block. A short remainder at the end is dropped.
    for (std::size_t at = 0; at + blockFrames <= frames; at += blockFrames) {
        std::complex<double> sum;
        for (std::size_t i = at; i < at + blockFrames; ++i)
            sum += double(interleaved[i * std::size_t(channels) + std::size_t(channel)]) *
                   std::polar(1.0, -step * double(i));
        blocks.push_back(sum / double(blockFrames));
    }
    return blocks;
}

double MedianLevel(const std::vector<std::complex<double>>& blocks) {
    std::vector<double> levels;
    for (const auto& block : blocks) levels.push_back(std::abs(block));
    if (levels.empty()) return 0;
    // Only the middle element need be in place, so no full sort; for an even count it is the upper
    // of the two middle ones.
    std::nth_element(levels.begin(), levels.begin() + std::ptrdiff_t(levels.size() / 2), levels.end());
    return levels[levels.size() / 2];
}
}  // namespace

double soundAnalysis::TonePpm(std::span<const std::int16_t> interleaved, int channels, int channel,
                              long sampleRate, double frequency) {
    const auto blocks = ToneBlocks(interleaved, channels, channel, sampleRate, frequency);
    const double usual = MedianLevel(blocks);
    if (usual <= 0) return 0;
    // The same whole-number division as in ToneBlocks: 88 frames at 44100 Hz last 1.995 ms, and
    // assuming 2 ms would skew the slope.
    const double blockSeconds = double(sampleRate / 500) / double(sampleRate);
    // A straight line through the unwrapped phase against time.
    double phase = 0, previous = 0, n = 0, st = 0, sp = 0, stt = 0, stp = 0;
    bool first = true;
    for (std::size_t block = 0; block < blocks.size(); ++block) {
        // A weak block's angle is mostly noise. Time comes from the block's index, so passing over
        // one leaves the later points where they belong.
        if (std::abs(blocks[block]) < usual / 2) continue;
        const double angle = std::arg(blocks[block]);
        // Takes the shorter way round the circle: from 3.0 to -3.0 radians counts as +0.28, not
        // -6. This holds while the tone turns less than half a cycle between the blocks used.
        if (!first) phase += std::remainder(angle - previous, 2 * std::numbers::pi);
        previous = angle;
        first = false;
        const double t = double(block) * blockSeconds;
        n += 1, st += t, sp += phase, stt += t * t, stp += t * phase;
    }
    // A line needs two points; with fewer the division below would be by zero.
    if (n < 2) return 0;
    const double slope = (n * stp - st * sp) / (n * stt - st * st);
    // Radians per second become hertz, then a share of frequency: 0.01 Hz too fast at 1000 Hz is
    // 10 parts per million.
    return slope / (2 * std::numbers::pi) / frequency * 1e6;
}
