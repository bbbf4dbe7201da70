#pragma once
#include <array>
#include <cstdint>

#include "processing/soundCleaner.h"
#include "processing/soundCleaning.h"

// A microphone's own sound cleaned of steady background noise, at the
// capture rate (16-bit stereo, interleaved), any number of frames at a time.
// Each channel is cleaned on its own: a stereo source stays stereo, and a
// mono one (both channels alike) stays alike.
//
// The cleaner works on 10 ms at a time, so frames are gathered into blocks
// of 10 ms, which with the cleaner's own framing delays the sound by a
// fixed DelayFrames(). That delay is taken out here: what comes out first
// is the first frame that went in, and Flush lets out the frames still held
// at the end, so the cleaned stream is exactly as long as what came in and
// every sound keeps its place in it.
//
// Allocates only in the constructor and in Restart; Clean and Flush run on
// the capture thread.
class cleanedMicrophone {
public:
    static constexpr std::uint32_t sampleRate = soundCleaner::captureRate;
    static constexpr std::uint32_t channels = 2;
    static constexpr std::uint32_t blockFrames = sampleRate / 100;

    cleanedMicrophone() = default;
    cleanedMicrophone(const cleanedMicrophone&) = delete;
    cleanedMicrophone& operator=(const cleanedMicrophone&) = delete;

    // A fresh stream with this cleaning (an echo has no reference here and
    // is left as it is): nothing learnt or held of the last one. False when
    // the cleaner refuses it.
    bool Restart(soundCleaning cleaning);
    std::uint32_t DelayFrames() const { return delayFrames_; }
    // Cleans frameCount frames in place; returns how many cleaned frames
    // now stand at the start of frames (fewer while the delay fills).
    std::uint32_t Clean(std::int16_t* frames, std::uint32_t frameCount);
    // The end of the stream: up to room of the frames still held, into out;
    // returns how many, 0 once all are out. The next Clean starts afresh.
    std::uint32_t Flush(std::int16_t* out, std::uint32_t room);

private:
    void Take(const std::int16_t* frame);
    bool Give(std::int16_t* out);
    void CleanBlock();

    soundCleaner cleaner_{sampleRate, channels};
    std::uint32_t delayFrames_ = 0;
    // Frames still to come out that went in before the stream began, and
    // the stream's own frames held inside.
    std::uint32_t silenceAhead_ = 0;
    std::uint32_t held_ = 0;
    // The block being gathered, a row per channel, and the last one cleaned
    // going out while it is.
    using block = std::array<std::array<float, blockFrames>, channels>;
    block gathered_{};
    block cleaned_{};
    std::uint32_t gatheredFrames_ = 0;
};
