// How closely a call's two sides stay together for two hours when the
// speakers' card runs fast or slow by a known offset, on the sim's fast
// clock: a click every second in both sides, heard at the same moments of
// real time, and how far apart the two channels of a split take place
// them, the first second to the last; and how much of the time the
// resampler works (sides on one clock pass through). Run by hand:
// bin/callDriftBench [hours].
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "platform/call/callMix.h"
#include "platform/sim/simCallClocks.h"

namespace {
constexpr std::uint32_t rate = 44100;
constexpr std::uint32_t waitFrames = rate / 5;  // as the sound-server backend waits

// Pairs each click of the left channel with the right channel's nearest.
class clickPairs {
public:
    void Hear(const std::int16_t* frames, std::uint32_t frameCount) {
        for (std::uint32_t i = 0; i < frameCount; ++i, ++frame_) {
            Onset(frames[i * 2], left_, leftLoud_);
            Onset(frames[i * 2 + 1], right_, rightLoud_);
        }
        while (!left_.empty() && !right_.empty()) {
            const double a = static_cast<double>(left_.front());
            const double b = static_cast<double>(right_.front());
            if (b < a - rate / 2.0) { right_.pop_front(); continue; }
            if (a < b - rate / 2.0) { left_.pop_front(); continue; }
            lastMs = (b - a) * 1000 / rate;
            worstMs = std::max(worstMs, std::abs(lastMs));
            ++pairs;
            left_.pop_front();
            right_.pop_front();
        }
    }
    double worstMs = 0;
    double lastMs = 0;
    std::uint64_t pairs = 0;

private:
    void Onset(std::int16_t sample, std::deque<std::uint64_t>& onsets, bool& loud) {
        const bool now = std::abs(sample) > 10000;
        if (now && !loud) onsets.push_back(frame_);
        loud = now;
    }
    std::uint64_t frame_ = 0;
    std::deque<std::uint64_t> left_, right_;
    bool leftLoud_ = false, rightLoud_ = false;
};

struct run {
    double ppm;
    std::uint32_t microphoneBlock;
    std::uint32_t speakerBlock;
};

void Measure(const run& setting, double hours) {
    const double speakerRate = rate * (1 + setting.ppm * 1e-6);
    callMix mix(rate, waitFrames);
    mix.SetLine(callLine::split);
    simCallClocks call(mix, {simSource::Clicks(rate), rate, setting.microphoneBlock},
                       {simSource::Clicks(speakerRate), speakerRate, setting.speakerBlock});
    clickPairs clicks;
    const auto started = std::chrono::steady_clock::now();
    double worstCorrectionStepPpm = 0;
    double lastCorrection = 0;
    std::uint64_t resamplingSeconds = 0;
    const auto seconds = static_cast<std::uint64_t>(hours * 3600);
    for (std::uint64_t second = 0; second < seconds; ++second) {
        call.Run(rate, [&](const std::int16_t* frames, std::uint32_t count) { clicks.Hear(frames, count); });
        const double correction = mix.Speakers().Correction();
        if (second > 0)
            worstCorrectionStepPpm = std::max(worstCorrectionStepPpm, std::abs(correction - lastCorrection) * 1e6);
        lastCorrection = correction;
        resamplingSeconds += mix.Speakers().Resampling();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%+7.0f ppm  blocks %4u/%4u  clicks %6llu  worst %5.2f ms  last %+5.2f ms  "
                "correction %+7.1f ppm (largest change in a second %5.1f ppm)  "
                "resampling %5.1f %% of seconds  starved %llu  let go %llu frames  %.1f s\n",
                setting.ppm, setting.microphoneBlock, setting.speakerBlock,
                static_cast<unsigned long long>(clicks.pairs), clicks.worstMs, clicks.lastMs,
                mix.Speakers().Correction() * 1e6, worstCorrectionStepPpm,
                100.0 * static_cast<double>(resamplingSeconds) / static_cast<double>(std::max<std::uint64_t>(seconds, 1)),
                static_cast<unsigned long long>(mix.Speakers().StarvedFrames()),
                static_cast<unsigned long long>(mix.Speakers().OverflowFrames()), wall);
}
}  // namespace

int main(int argc, char** argv) {
    const double hours = argc > 1 ? std::atof(argv[1]) : 2.0;
    std::printf("%.1f hours of a call per run, the speakers' clock off by:\n", hours);
    for (const run setting : {run{0, 441, 1024}, run{5, 441, 1024}, run{100, 551, 551},
                              run{-100, 441, 1024}, run{1000, 551, 882}, run{-1000, 4410, 1024}})
        Measure(setting, hours);
}
