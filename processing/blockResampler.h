#pragma once
#include <cstdint>
#include <vector>

// One fixed ratio of rates (a call's 44.1 kHz and the cleaner's 48 kHz),
// 10 ms at a time, mono floats: each block in makes exactly one block out.
//
// The filter is a Kaiser-windowed sinc, worked out for every phase of the
// ratio once, so a sample out costs one short dot product (a general
// resampler interpolates between phases, several times the work). Its
// cutoff lies just under the lower rate's Nyquist, keeping a voice's and a
// room's band flat for the echo canceller; the delay is half the filter,
// fixed, in samples of the rate going in.
//
// Allocates only in the constructor; Process never does.
class blockResampler {
public:
    blockResampler(std::uint32_t inRate, std::uint32_t outRate);

    std::uint32_t InFrames() const { return inFrames_; }
    std::uint32_t OutFrames() const { return outFrames_; }
    std::uint32_t DelayInFrames() const { return taps_ / 2; }
    // Forgets the sound before: what follows starts from silence.
    void Reset();
    // in: InFrames() samples; out: OutFrames().
    void Process(const float* in, float* out);

private:
    void MakeFilter(double cutoff);

    std::uint32_t inFrames_;
    std::uint32_t outFrames_;
    std::uint32_t taps_;
    // taps_ coefficients for each of outFrames_ outputs of a block (the
    // phases repeat once a block), and the block's first input of each.
    std::vector<float> filter_;
    std::vector<std::uint32_t> firstInput_;
    // The last taps_ inputs of the block before, then this block's.
    std::vector<float> history_;
};
