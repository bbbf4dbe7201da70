// Reads a split call take (the microphone left, the speakers right) through
// libmpg123 and tells, for each second, how far the right channel lies
// behind the left (cross-correlation over +-250 ms, to a tenth of a frame),
// and from the lag's slope how fast the speakers' sound runs against the
// microphone's (parts per million: 0 when both are heard at the pitch they
// were played). Both sides must hear the same broadband sound (pink noise).
//
//   callLagMeter take.mp3 [from-seconds] [most-lag-ms]
//
// Prints one line a second, then: the lag's range and movement from
// from-seconds (default 3) on, and the worst pitch over 5 s windows. The lag
// is sought within 25 ms of the last second's, else within most-lag-ms
// (default 250) either way.
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "splitTake.h"

namespace {
constexpr double trackLagMs = 25;

using take = splitTake;

double Correlation(const take& sound, long from, long count, long lag) {
    double sum = 0;
    for (long i = from; i < from + count; ++i) sum += double(sound.left[i]) * sound.right[i + lag];
    return sum;
}

// The right channel's lag behind the left over one window, in frames,
// sought within most frames of around, or NAN when the window holds no
// common sound.
double Lag(const take& sound, long from, long count, long around, long most) {
    if (from + around - most < 0 || from + count + around + most + 1 >= long(sound.left.size()))
        return NAN;
    long best = 0;
    double bestValue = -1e30;
    std::vector<double> values(2 * most + 1);
    for (long offset = -most; offset <= most; ++offset) {
        values[offset + most] = Correlation(sound, from, count, around + offset);
        if (values[offset + most] > bestValue) { bestValue = values[offset + most]; best = offset; }
    }
    double energy = 0, energyRight = 0;
    for (long i = from; i < from + count; ++i) {
        energy += double(sound.left[i]) * sound.left[i];
        energyRight += double(sound.right[i + best]) * sound.right[i + best];
    }
    if (energy <= 0 || energyRight <= 0 || bestValue / std::sqrt(energy * energyRight) < 0.5)
        return NAN;
    // Parabola through the peak and its neighbours: a fraction of a frame.
    if (best == -most || best == most) return double(around + best);
    const double a = values[best + most - 1], b = values[best + most], c = values[best + most + 1];
    const double denominator = a - 2 * b + c;
    return around + best + (denominator != 0 ? 0.5 * (a - c) / denominator : 0);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: callLagMeter take.mp3 [from-seconds]\n");
        return 2;
    }
    const double fromSeconds = argc > 2 ? std::atof(argv[2]) : 3.0;
    take sound;
    if (!sound.Decode(argv[1])) {
        std::fprintf(stderr, "callLagMeter: cannot decode %s\n", argv[1]);
        return 1;
    }
    const long window = sound.rate / 4;
    const long seconds = long(sound.left.size()) / sound.rate;
    std::vector<double> lags;  // ms, one a second
    const long most = long(sound.rate * (argc > 3 ? std::atof(argv[3]) : 250.0) / 1000);
    const long track = long(sound.rate * trackLagMs / 1000);
    double last = NAN;
    for (long second = 0; second < seconds; ++second) {
        const long from = second * sound.rate + sound.rate / 2 - window / 2;
        double lag = std::isnan(last) ? NAN : Lag(sound, from, window, std::lround(last), track);
        if (std::isnan(lag)) lag = Lag(sound, from, window, 0, most);
        if (!std::isnan(lag)) last = lag;
        lags.push_back(lag * 1000.0 / sound.rate);
        std::printf("%4ld s  lag %8.2f ms\n", second, lags.back());
    }
    double low = 1e9, high = -1e9, worstPpm = 0;
    long heard = 0;
    for (long second = long(fromSeconds); second < long(lags.size()); ++second) {
        if (std::isnan(lags[second])) continue;
        low = std::min(low, lags[second]);
        high = std::max(high, lags[second]);
        ++heard;
        if (second >= long(fromSeconds) + 5 && !std::isnan(lags[second - 5]))
            worstPpm = std::max(worstPpm, std::abs(lags[second] - lags[second - 5]) / 5000.0 * 1e6);
    }
    std::printf("length %.3f s; from %g s: %ld seconds heard, lag %.2f .. %.2f ms (moves %.2f ms), "
                "worst pitch over 5 s %.0f ppm\n",
                double(sound.left.size()) / sound.rate, fromSeconds, heard, low, high, high - low,
                worstPpm);
    return 0;
}
