/*
 * Synthesises repeatable test sounds sample by sample. Each function seeds its own generator, so
 * the same arguments give the same sound within one build, and no state is shared between calls.
 */
#include "tests/support/roomSound.h"

#include <cmath>
#include <numbers>
#include <random>

namespace roomSound {
std::vector<float> Voice(unsigned seed, double seconds, double from, double to) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> pitch(90.0, 220.0);
    std::normal_distribution<float> breath(0.0F, 0.02F);
    std::vector<float> voice(static_cast<std::size_t>(seconds * rate));
    double phase = 0;
    double f0 = pitch(random);
    for (std::size_t i = 0; i < voice.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double syllable = std::fmod(t, 0.25) / 0.25;
        // A new pitch every 11025 samples, which is where each quarter-second syllable starts and
        // the envelope is zero.
        if (i % (rate / 4) == 0) f0 = pitch(random);
        phase += 2 * std::numbers::pi * f0 * (1 + 0.2 * syllable) / rate;
        double buzz = 0;
        for (int harmonic = 1; harmonic <= 25; ++harmonic) buzz += std::sin(harmonic * phase) / harmonic;
        const double envelope = syllable < 0.8 ? std::sin(std::numbers::pi * syllable / 0.8) : 0;
        const float sample = static_cast<float>(0.12 * envelope * buzz) + breath(random) * static_cast<float>(envelope);
        // The noise was drawn for silent samples too, so moving from or to leaves the samples
        // inside the range unchanged.
        voice[i] = (t >= from && t < to) ? sample : 0.0F;
    }
    return voice;
}

std::vector<float> Fan(unsigned seed, std::size_t frames) {
    std::mt19937 random(seed);
    std::normal_distribution<float> noise(0.0F, 1.0F);
    std::vector<float> fan(frames);
    float low = 0;
    for (float& sample : fan) {
        // Moves a twentieth of the way to each new noise value, which damps fast changes.
        low += 0.05F * (noise(random) - low);
        sample = 0.111F * low;  // the filter leaves a sixth of the noise
    }
    return fan;
}
}  // namespace roomSound
