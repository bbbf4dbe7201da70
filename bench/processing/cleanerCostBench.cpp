// The CPU of cleaning a microphone, each way it is cleaned, over minutes of
// sound on one thread: a call's microphone beside its speakers (the echo a
// copy of them 40 ms later, 10 dB down, with a fan under everything), and a
// microphone alone. Run by hand: bin/cleanerCostBench [seconds [only]],
// only "both" or "microphone" running that one alone (for perf).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "processing/cleanedCall.h"
#include "processing/cleanedMicrophone.h"

namespace {
constexpr std::uint32_t rate = 44100;
constexpr std::uint32_t chunk = 4410;

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// A buzz that changes pitch every quarter second, and a low-passed noise.
std::vector<std::int16_t> Sound(unsigned seed, std::size_t frames, double level) {
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, 1.0);
    std::uniform_real_distribution<double> pitch(90.0, 220.0);
    std::vector<std::int16_t> out(frames * 2);
    double phase = 0, f0 = pitch(random), low = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        if (i % (rate / 4) == 0) f0 = pitch(random);
        phase += 2 * M_PI * f0 / rate;
        double buzz = 0;
        for (int h = 1; h <= 12; ++h) buzz += std::sin(h * phase) / h;
        low += 0.05 * (noise(random) - low);
        const auto sample = static_cast<std::int16_t>(32767 * (level * buzz * 0.5 + 0.1 * low));
        out[i * 2] = out[i * 2 + 1] = sample;
    }
    return out;
}

void Call(const char* name, soundCleaning cleaning, const std::vector<std::int16_t>& near,
          const std::vector<std::int16_t>& far) {
    cleanedCall call;
    call.Restart(cleaning);
    std::vector<std::int16_t> mic(chunk * 2), speakers(chunk * 2);
    const std::size_t frames = near.size() / 2;
    const double start = CpuSeconds();
    for (std::size_t at = 0; at + chunk <= frames; at += chunk) {
        const std::size_t echo = rate * 40 / 1000;
        for (std::size_t i = 0; i < chunk * 2; ++i) {
            const std::size_t heard = at * 2 + i;
            speakers[i] = far[heard];
            mic[i] = static_cast<std::int16_t>(near[heard] + (heard >= echo * 2 ? far[heard - echo * 2] * 0.316 : 0));
        }
        call.Clean(mic.data(), speakers.data(), chunk);
    }
    std::printf("call, %-22s %.3f s\n", name, CpuSeconds() - start);
}

void Microphone(const std::vector<std::int16_t>& near) {
    cleanedMicrophone microphone;
    microphone.Restart({.echoCancel = false, .noiseReduction = true});
    std::vector<std::int16_t> frames(chunk * 2);
    const double start = CpuSeconds();
    for (std::size_t at = 0; at + chunk <= near.size() / 2; at += chunk) {
        std::copy_n(&near[at * 2], chunk * 2, frames.begin());
        microphone.Clean(frames.data(), chunk);
    }
    std::printf("microphone, %-16s %.3f s\n", "noise reduction", CpuSeconds() - start);
}
}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60;
    const auto frames = static_cast<std::size_t>(seconds * rate);
    const std::vector<std::int16_t> near = Sound(1, frames, 0.3), far = Sound(2, frames, 0.5);
    const std::string only = argc > 2 ? argv[2] : "";
    std::printf("%.0f s of sound, CPU of this thread:\n", seconds);
    if (only == "both") return Call("both", {true, true}, near, far), 0;
    if (only == "microphone") return Microphone(near), 0;
    Call("nothing chosen", {}, near, far);
    Call("echo cancellation", {true, false}, near, far);
    Call("noise reduction", {false, true}, near, far);
    Call("both", {true, true}, near, far);
    Microphone(near);
}
