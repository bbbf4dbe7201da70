// Reads a split call take (the microphone left, the speakers right) through
// libmpg123 when each side heard a tone of its own with a gap at every
// whole second of its player, short and long in turn (callServerBench.sh's
// move modes play them): the microphone 500 Hz, the speakers 1000 Hz. Tells for each second the
// speakers' pitch (from the tone's phase: parts per million off what was
// played), where each side's gap landed against the other's (their lag),
// and every hole (a stretch of 50 ms or more without the side's tone).
//
//   callToneMeter take.mp3 [move-seconds]
//
// With a move's moment (seconds into the take) it adds when the speakers
// were last more than 20 ppm off, or more than 2 ms from their lag before
// the move, and their worst pitch from 2 s after the move on.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <vector>

#include "splitTake.h"

namespace {
constexpr double microphoneTone = 500;
constexpr double speakersTone = 1000;
constexpr long blockFrames = 88;  // about 2 ms: whole cycles of both tones
constexpr double holeSeconds = 0.05;

// One side's tone, a block at a time: its strength and phase.
struct toneTrack {
    double blockSeconds = 0;
    std::vector<std::complex<double>> blocks;
    double median = 0;

    toneTrack(const std::vector<float>& samples, long rate, double frequency)
        : blockSeconds(double(blockFrames) / rate) {
        const double step = 2 * std::numbers::pi * frequency / rate;
        for (long at = 0; at + blockFrames <= long(samples.size()); at += blockFrames) {
            std::complex<double> sum;
            for (long i = at; i < at + blockFrames; ++i)
                sum += double(samples[i]) * std::polar(1.0, -step * double(i));
            blocks.push_back(sum * (2.0 / blockFrames));
        }
        std::vector<double> levels;
        for (const auto& block : blocks) levels.push_back(std::abs(block));
        if (levels.empty()) return;
        std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
        median = levels[levels.size() / 2];
    }
    bool Heard(std::size_t block) const { return std::abs(blocks[block]) > 0.3 * median; }
    std::size_t PerSecond() const { return std::size_t(std::lround(1.0 / blockSeconds)); }

    // Parts per million off the tone over one second, from the slope of
    // its phase; nullopt when too little of it was heard.
    std::optional<double> Ppm(long second, double frequency) const {
        const std::size_t from = second * PerSecond(), to = std::min(blocks.size(), from + PerSecond());
        if (from >= to) return std::nullopt;
        // Against this second's own level: a side may be louder on one sink.
        std::vector<double> levels;
        for (std::size_t block = from; block < to; ++block) levels.push_back(std::abs(blocks[block]));
        std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
        const double usual = levels[levels.size() / 2];
        double phase = 0, previous = 0;
        bool have = false;
        double n = 0, st = 0, sp = 0, stt = 0, stp = 0;
        for (std::size_t block = from; block < to; ++block) {
            if (std::abs(blocks[block]) < 0.7 * usual || usual < 0.3 * median) continue;
            const double angle = std::arg(blocks[block]);
            if (have) {
                double change = angle - previous;
                change -= 2 * std::numbers::pi * std::round(change / (2 * std::numbers::pi));
                phase += change;
            }
            previous = angle;
            have = true;
            const double t = double(block) * blockSeconds;
            n += 1; st += t; sp += phase; stt += t * t; stp += t * phase;
        }
        if (n < PerSecond() / 2) return std::nullopt;
        const double slope = (n * stp - st * sp) / (n * stt - st * st);
        return slope / (2 * std::numbers::pi) / frequency * 1e6;
    }

    // This second's gap (10 to 40 ms without the tone): its middle, in
    // seconds into the take, and whether it is a long one (36 ms, not 12).
    struct gap {
        double middle;
        bool longOne;
    };
    std::optional<gap> Gap(long second) const {
        const std::size_t from = second * PerSecond(), to = std::min(blocks.size(), from + PerSecond());
        for (std::size_t block = from; block < to; ++block) {
            if (Heard(block)) continue;
            std::size_t end = block;
            while (end < blocks.size() && !Heard(end)) ++end;
            const double length = double(end - block) * blockSeconds;
            if (length >= 0.01 && length <= 0.04)
                return gap{(double(block + end) / 2) * blockSeconds, length > 0.024};
            block = end;
        }
        return std::nullopt;
    }

    // Every stretch of holeSeconds or more without the tone: start, length.
    std::vector<std::pair<double, double>> Holes() const {
        std::vector<std::pair<double, double>> holes;
        for (std::size_t block = 0; block < blocks.size(); ++block) {
            if (Heard(block)) continue;
            std::size_t end = block;
            while (end < blocks.size() && !Heard(end)) ++end;
            const double length = double(end - block) * blockSeconds;
            if (length >= holeSeconds) holes.emplace_back(double(block) * blockSeconds, length);
            block = end;
        }
        return holes;
    }
};

// The speakers' gap's lag behind the microphone's nearest of the same
// length, ms: both players mark even and odd seconds apart.
std::optional<double> Lag(const toneTrack& microphone, const toneTrack& speakers, long second) {
    const auto heard = speakers.Gap(second);
    if (!heard) return std::nullopt;
    std::optional<double> best;
    for (long near = second - 2; near <= second + 2; ++near) {
        if (near < 0) continue;
        const auto mine = microphone.Gap(near);
        if (!mine || mine->longOne != heard->longOne) continue;
        const double lag = (heard->middle - mine->middle) * 1000;
        if (!best || std::abs(lag) < std::abs(*best)) best = lag;
    }
    return best;
}

void PrintHoles(const char* side, const toneTrack& track) {
    for (const auto& [start, length] : track.Holes())
        std::printf("hole in the %s at %.2f s: %.2f s\n", side, start, length);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: callToneMeter take.mp3 [move-seconds]\n");
        return 2;
    }
    splitTake sound;
    if (!sound.Decode(argv[1])) {
        std::fprintf(stderr, "callToneMeter: cannot decode %s\n", argv[1]);
        return 1;
    }
    const std::optional<double> moved = argc > 2 ? std::optional(std::atof(argv[2])) : std::nullopt;
    const toneTrack microphone(sound.left, sound.rate, microphoneTone);
    const toneTrack speakers(sound.right, sound.rate, speakersTone);
    const long seconds = long(sound.left.size()) / sound.rate;
    std::vector<std::optional<double>> ppms, lags;
    for (long second = 0; second < seconds; ++second) {
        ppms.push_back(speakers.Ppm(second, speakersTone));
        lags.push_back(Lag(microphone, speakers, second));
        std::printf("%4ld s  speakers", second);
        if (ppms.back()) std::printf(" %9.3f Hz (%+7.1f ppm)", speakersTone * (1 + *ppms.back() / 1e6), *ppms.back());
        else std::printf(" %27s", "-");
        if (lags.back()) std::printf("  lag %7.1f ms\n", *lags.back());
        else std::printf("  lag       -\n");
    }
    PrintHoles("microphone", microphone);
    PrintHoles("speakers", speakers);
    std::printf("length %.3f s\n", double(sound.left.size()) / sound.rate);
    if (!moved) return 0;
    // The lag before the move: the median of the seconds from the third on.
    std::vector<double> before;
    for (long second = 3; second < long(*moved) && second < seconds; ++second)
        if (lags[second]) before.push_back(*lags[second]);
    std::optional<double> usual;
    if (!before.empty()) {
        std::nth_element(before.begin(), before.begin() + before.size() / 2, before.end());
        usual = before[before.size() / 2];
    }
    long lastOffPitch = -1, lastOffStep = -1;
    double worst = 0;
    for (long second = long(*moved); second < seconds; ++second) {
        if (!ppms[second] || std::abs(*ppms[second]) > 20) lastOffPitch = second;
        // (A second without both gaps, the other sink's player started
        // elsewhere, tells nothing of the step.)
        if (lags[second] && usual && std::abs(*lags[second] - *usual) > 2) lastOffStep = second;
        if (second >= long(*moved) + 3 && ppms[second]) worst = std::max(worst, std::abs(*ppms[second]));
    }
    auto after = [&](long second) { return second < 0 ? 0.0 : double(second + 1) - *moved; };
    std::vector<double> later;
    for (long second = long(*moved) + 3; second < seconds; ++second)
        if (lags[second]) later.push_back(*lags[second]);
    double lagAfter = NAN;
    if (!later.empty()) {
        std::nth_element(later.begin(), later.begin() + later.size() / 2, later.end());
        lagAfter = later[later.size() / 2];
    }
    std::printf("move at %.2f s: lag before %.1f ms, from 2 s after %.1f ms; speakers at pitch "
                "%.1f s after, in step %.1f s after; worst pitch from 2 s after %.1f ppm\n",
                *moved, usual.value_or(NAN), lagAfter, after(lastOffPitch), after(lastOffStep), worst);
    return 0;
}
