#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/call/callClockFollower.h"
#include "processing/cleanedCall.h"
#include "processing/soundCleaning.h"

// How a call's two sides go into the take's two channels.
enum class callLine {
    mixed,  // both sides in every channel
    split,  // the microphone left, the speakers right
};

// The sound of a call: the microphone (the leading side, whose clock the
// take keeps) and what the speakers play (put on the microphone's clock by a
// callClockFollower), made into the take's stereo frames.
//
// The speakers wait in the follower's ring for about targetFrames; the
// microphone is held back by as much in a delay line of its own, so that
// sound heard by both at once lands at the same place in the take. The take
// holds every frame of the microphone, first to last, and no other: its
// first frames come out once the delay line has filled, and Flush lets out
// what the line still holds when the take ends.
//
// With a cleaning chosen, the microphone is cleaned (the speakers' side its
// echo's reference) before the two are combined; the cleaning's own delay
// is taken out of the take's first frames and let out by Flush, so the
// take's time line and length stay as they are without it.
//
// Runs on the one thread that hears both sides; never allocates after the
// constructor but in a Restart with a cleaning chosen, which sets the
// cleaner's library up before the streams run. Frames are 16-bit stereo, interleaved.
class callMix {
public:
    static constexpr std::uint32_t channels = 2;

    callMix(std::uint32_t sampleRate, std::uint32_t targetFrames);

    void SetLine(callLine line) { line_ = line; }
    // Takes effect at the next Restart. Needs the capture format's rate.
    void SetCleaning(soundCleaning cleaning) { cleaning_ = cleaning; }
    // Whether the take since the last Restart is cleaned as chosen.
    bool Cleaned() const { return cleaned_; }
    // A fresh take: nothing of the last one is heard in it.
    void Restart();
    // seconds: when the last frame of each block was heard, on one clock for
    // both sides.
    void PushSpeakers(const std::int16_t* frames, std::uint32_t frameCount, double seconds);
    // The take's frames for frameCount frames the microphone delivered, into
    // out (room for frameCount frames); returns how many were made: fewer
    // while the delay line fills at the start of a take.
    std::uint32_t Mix(const std::int16_t* microphone, std::uint32_t frameCount, double seconds,
                      std::int16_t* out);
    // The take ends (seconds: now): up to frameCount of the microphone's
    // frames still held back, with the speakers' sound of their moments
    // (silence where it has not arrived), into out; returns how many. Called
    // until it returns 0; the next Mix starts a fresh delay.
    std::uint32_t Flush(std::uint32_t frameCount, double seconds, std::int16_t* out);
    // The loudest sample of each side (0: the microphone, 1: the speakers)
    // mixed since the previous call, 0..32767.
    std::array<std::int32_t, 2> TakePeaks();

    callClockFollower& Speakers() { return speakers_; }
    const callClockFollower& Speakers() const { return speakers_; }

private:
    static constexpr std::uint32_t chunkFrames = 1024;

    std::uint32_t MixChunk(const std::int16_t* microphone, std::uint32_t frameCount,
                           double seconds, std::int16_t* out);
    std::uint32_t Delay(const std::int16_t* microphone, std::uint32_t frameCount);
    void TakeHeld(std::uint32_t frameCount);
    std::uint32_t Finish(std::uint32_t skip, std::uint32_t frameCount, double seconds,
                         std::int16_t* out);
    std::uint32_t Clean(std::uint32_t skip, std::uint32_t frameCount);
    std::uint32_t DrainCleaner(std::uint32_t frameCount, double seconds, std::int16_t* out);
    void Combine(std::uint32_t skip, std::uint32_t frameCount, std::int16_t* out) const;
    void HearPeaks(std::uint32_t skip, std::uint32_t frameCount);

    std::uint32_t sampleRate_;
    callLine line_ = callLine::mixed;
    callClockFollower speakers_;
    // A ring of delayFrames_ frames, oldest first from delayAt_; the newest
    // delayed_ of them are the microphone's, the rest the silence before
    // the take began.
    const std::uint32_t delayFrames_;
    std::vector<std::int16_t> delayLine_;
    std::uint32_t delayAt_ = 0;
    std::uint32_t delayed_ = 0;
    std::array<std::int16_t, chunkFrames * channels> microphone_{};
    std::array<std::int16_t, chunkFrames * channels> speakerChunk_{};
    std::array<std::int32_t, 2> peaks_{};
    soundCleaning cleaning_;
    bool cleaned_ = false;
    cleanedCall cleaner_;
    // Of the frames the cleaner holds back: how many at the front come from
    // before the take began, and how many are the microphone's.
    std::uint32_t cleanerSilence_ = 0;
    std::uint32_t cleanerHeld_ = 0;
};
