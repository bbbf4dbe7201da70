#pragma once
#include <cstdint>
#include <span>

// Measurements of 16-bit PCM, interleaved with any number of channels.
class soundAnalysis {
public:
    // The frequency, in Hz, of the strongest component of the channels'
    // mix: an FFT over a Hann-windowed stretch of up to 65,536 frames from
    // the middle of the sound, with the peak placed between bins by parabolic
    // interpolation (well within 1 Hz for a steady tone). 0 for silence or
    // fewer than 64 frames.
    static double DominantFrequency(std::span<const std::int16_t> interleaved, int channels,
                                    long sampleRate);

    // The strength of a tone near frequency (within 2 Hz, where a clock
    // that is steered moves it) in one channel, as a fraction of full scale:
    // about 0.3 for a sine of peak 0.3. Goertzel at steps of a quarter hertz,
    // the strongest taken.
    static double ToneLevel(std::span<const std::int16_t> interleaved, int channels, int channel,
                            long sampleRate, double frequency);

    // How far a tone near frequency (within a few hertz) in one channel runs
    // off it, in parts per million, from how fast its phase turns against
    // frequency's over the whole stretch, 2 ms at a time: a clock a few
    // parts per million off shows. The tone must be there throughout
    // (blocks weaker than half the usual are passed over). 0 for silence.
    static double TonePpm(std::span<const std::int16_t> interleaved, int channels, int channel,
                          long sampleRate, double frequency);

    // Root mean square of all samples; 1.0 is a full-scale square wave, a
    // full-scale sine gives about 0.707. 0 for no samples.
    static double RmsLevel(std::span<const std::int16_t> samples);
};
