#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "processing/blockResampler.h"
#include "processing/soundCleaner.h"
#include "processing/soundCleaning.h"

// A call's microphone cleaned beside its speakers, at the take's rate
// (16-bit stereo, interleaved), any number of frames at a time.
//
// The cleaner works on 10 ms at a time, so the take's frames are gathered
// into blocks of 10 ms, and the microphone is resampled to the cleaner's
// own rate and back (the speakers, only analysed, are taken as they are).
// That costs a fixed delay, DelayFrames(): both sides
// come out exactly that many frames after they went in (the speakers
// through a delay line of their own), so they stay on one time line, and
// the caller takes the delay out of the take's edges. The microphone comes
// out mono, in both channels.
//
// Allocates only in the constructor; Clean runs on the thread that mixes.
class cleanedCall {
public:
    static constexpr std::uint32_t sampleRate = soundCleaner::captureRate;
    static constexpr std::uint32_t channels = 2;
    static constexpr std::uint32_t blockFrames = sampleRate / 100;

    cleanedCall();
    cleanedCall(const cleanedCall&) = delete;
    cleanedCall& operator=(const cleanedCall&) = delete;

    // A fresh take with this cleaning: nothing learnt or held of the last
    // one. False when the cleaner refuses it (the sound then passes as it
    // is, still delayed).
    bool Restart(soundCleaning cleaning);
    std::uint32_t DelayFrames() const { return delayFrames_; }
    // Cleans microphone and delays speakers in place.
    void Clean(std::int16_t* microphone, std::int16_t* speakers, std::uint32_t frameCount);

private:
    static double AtTakeRate(std::uint32_t cleanerSamples);
    std::uint32_t Delay(std::uint32_t cleanerSamples) const;
    void Take(const std::int16_t* microphone, const std::int16_t* speakers);
    void CleanBlock();
    void DelaySpeakers(std::int16_t* speakers);

    soundCleaner cleaner_{soundCleaner::ownRate, 1};
    bool cleaning_ = false;
    blockResampler toCleaner_{sampleRate, soundCleaner::ownRate};  // the microphone
    blockResampler back_{soundCleaner::ownRate, sampleRate};
    double resamplersDelay_ = 0;            // frames at the take's rate
    std::uint32_t delayFrames_ = 0;
    // The block being gathered, each side mono.
    std::array<float, blockFrames> microphone_{};
    std::array<float, blockFrames> speakers_{};
    std::uint32_t gatheredFrames_ = 0;
    std::array<float, soundCleaner::ownRate / 100> atCleaner_{};
    // The cleaned block going out while the next is gathered.
    std::array<float, blockFrames> cleaned_{};
    std::vector<std::int16_t> speakerLine_;
    std::uint32_t speakerAt_ = 0;
};
