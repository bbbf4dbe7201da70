#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// What a cleaner of a microphone's sound is judged on, at 44100 Hz, floats
// in [-1, 1].
namespace roomSound {
constexpr std::uint32_t rate = 44100;

// Voiced speech enough for a canceller and a noise suppressor: a buzz of
// harmonics whose pitch moves within each syllable (a fifth of a second,
// then a short pause), with a breath of noise, loud only within [from, to)
// seconds. Each voice has its own seed, so two voices differ in pitch.
std::vector<float> Voice(unsigned seed, double seconds, double from, double to);

// A fan: steady low-passed noise at about -35 dBFS throughout.
std::vector<float> Fan(unsigned seed, std::size_t frames);
}  // namespace roomSound
