#include "platform/call/callMix.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {
// The speakers are let go past this much waiting: a microphone that stopped
// delivering is not waited for longer.
constexpr std::uint32_t ringSeconds = 4;

std::int16_t Saturated(std::int32_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, -32768, 32767));
}

std::int32_t Magnitude(std::int16_t sample) {
    return std::min<std::int32_t>(std::abs(std::int32_t{sample}), 32767);
}
}  // namespace

callMix::callMix(std::uint32_t sampleRate, std::uint32_t targetFrames)
    : sampleRate_(sampleRate),
      speakers_(sampleRate, ringSeconds * sampleRate, targetFrames),
      delayFrames_(std::max<std::uint32_t>(targetFrames, 1)),
      delayLine_(std::size_t{delayFrames_} * channels) {}

void callMix::Restart() {
    cleaned_ = cleaning_.Any() && sampleRate_ == cleanedCall::sampleRate &&
               cleaner_.Restart(cleaning_);
    cleanerSilence_ = cleaned_ ? cleaner_.DelayFrames() : 0;
    cleanerHeld_ = 0;
    delayAt_ = 0;
    delayed_ = 0;
    peaks_ = {};
    speakers_.Restart();
}

void callMix::PushSpeakers(const std::int16_t* frames, std::uint32_t frameCount,
                           double seconds) {
    speakers_.Push(frames, frameCount, seconds);
}

std::uint32_t callMix::Mix(const std::int16_t* microphone, std::uint32_t frameCount,
                           double seconds, std::int16_t* out) {
    std::uint32_t made = 0;
    while (frameCount > 0) {
        const std::uint32_t part = std::min(frameCount, chunkFrames);
        // When the last frame of this part was heard.
        const double partEnd = seconds - static_cast<double>(frameCount - part) / sampleRate_;
        made += MixChunk(microphone, part, partEnd, out + std::size_t{made} * channels);
        microphone += std::size_t{part} * channels;
        frameCount -= part;
    }
    return made;
}

std::uint32_t callMix::MixChunk(const std::int16_t* microphone, std::uint32_t frameCount,
                                double seconds, std::int16_t* out) {
    const std::uint32_t skip = Delay(microphone, frameCount);
    return Finish(skip, frameCount, seconds, out);
}

// The frames still held back go out as though the microphone went on
// hearing: beside the speakers' sound of the moments they were heard.
// In a take shorter than the cleaner's delay, what comes out first is the
// silence from before it, which the take does not hold.
std::uint32_t callMix::Flush(std::uint32_t frameCount, double seconds, std::int16_t* out) {
    while (true) {
        const std::uint32_t part = std::min({frameCount, delayed_, chunkFrames});
        if (part == 0) return DrainCleaner(frameCount, seconds, out);
        const double partEnd = seconds + static_cast<double>(delayFrames_ - delayed_ + part) / sampleRate_;
        TakeHeld(part);
        if (const std::uint32_t made = Finish(0, part, partEnd, out)) return made;
    }
}

// The microphone comes out of the delay line as the speakers come out of
// their ring: as long after it was heard. Returns how many of the frames
// that come out are the silence from before the take began.
std::uint32_t callMix::Delay(const std::int16_t* microphone, std::uint32_t frameCount) {
    const std::uint32_t skip = std::min(frameCount, delayFrames_ - delayed_);
    delayed_ = std::min(delayFrames_, delayed_ + frameCount);
    std::int16_t* out = microphone_.data();
    while (frameCount > 0) {
        const std::uint32_t part = std::min(frameCount, delayFrames_ - delayAt_);
        const std::size_t samples = std::size_t{part} * channels;
        std::int16_t* held = &delayLine_[std::size_t{delayAt_} * channels];
        std::copy_n(held, samples, out);
        std::copy_n(microphone, samples, held);
        out += samples;
        microphone += samples;
        frameCount -= part;
        delayAt_ = (delayAt_ + part) % delayFrames_;
    }
    return skip;
}

// The oldest frameCount of the microphone's frames in the delay line, into
// microphone_; they are held no more.
void callMix::TakeHeld(std::uint32_t frameCount) {
    std::uint32_t from = (delayAt_ + delayFrames_ - delayed_) % delayFrames_;
    delayed_ -= frameCount;
    std::int16_t* out = microphone_.data();
    while (frameCount > 0) {
        const std::uint32_t part = std::min(frameCount, delayFrames_ - from);
        const std::size_t samples = std::size_t{part} * channels;
        std::copy_n(&delayLine_[std::size_t{from} * channels], samples, out);
        out += samples;
        frameCount -= part;
        from = (from + part) % delayFrames_;
    }
}

// The speakers beside the microphone's frameCount frames in microphone_,
// made into the take from frame skip on.
std::uint32_t callMix::Finish(std::uint32_t skip, std::uint32_t frameCount, double seconds,
                              std::int16_t* out) {
    speakers_.Pull(speakerChunk_.data(), frameCount, seconds);
    if (cleaned_) skip = Clean(skip, frameCount);
    HearPeaks(skip, frameCount);
    Combine(skip, frameCount, out);
    return frameCount - skip;
}

// The cleaner lets out what it held back and takes in what came; returns
// how many of the frames let out come from before the take began.
std::uint32_t callMix::Clean(std::uint32_t skip, std::uint32_t frameCount) {
    cleaner_.Clean(microphone_.data(), speakerChunk_.data(), frameCount);
    // The frames from before the take are all ahead of the microphone's:
    // what the cleaner held, then what came.
    const std::uint32_t silent = cleanerSilence_ + skip;
    const std::uint32_t silentOut = std::min(frameCount, silent);
    cleanerSilence_ = silent - silentOut;
    cleanerHeld_ = cleanerHeld_ + (frameCount - skip) - (frameCount - silentOut);
    return silentOut;
}

// The end of a take: the microphone's frames the cleaner still holds go out
// as the delay line's did, beside the speakers of their moments, pushed out
// by silence. The cleaner holds DelayFrames() frames throughout: in a take
// shorter than that, silence from before it still stands ahead of them.
std::uint32_t callMix::DrainCleaner(std::uint32_t frameCount, double seconds, std::int16_t* out) {
    while (cleaned_ && cleanerHeld_ > 0) {
        const std::uint32_t part = std::min({frameCount, chunkFrames, cleanerSilence_ + cleanerHeld_});
        const std::uint32_t drop = std::min(part, cleanerSilence_);
        const std::uint32_t pushed = cleaner_.DelayFrames() - cleanerSilence_ - cleanerHeld_;
        const double partEnd =
            seconds + static_cast<double>(delayFrames_ + pushed + part) / sampleRate_;
        std::fill_n(microphone_.begin(), std::size_t{part} * channels, std::int16_t{0});
        speakers_.Pull(speakerChunk_.data(), part, partEnd);
        cleaner_.Clean(microphone_.data(), speakerChunk_.data(), part);
        cleanerSilence_ -= drop;
        cleanerHeld_ -= part - drop;
        if (part > drop) {
            HearPeaks(drop, part);
            Combine(drop, part, out);
            return part - drop;
        }
    }
    cleanerSilence_ = cleaned_ ? cleaner_.DelayFrames() : 0;
    cleanerHeld_ = 0;
    return 0;
}

void callMix::Combine(std::uint32_t skip, std::uint32_t frameCount, std::int16_t* out) const {
    const std::int16_t* mic = microphone_.data() + std::size_t{skip} * channels;
    const std::int16_t* speakers = speakerChunk_.data() + std::size_t{skip} * channels;
    for (std::uint32_t frame = skip; frame < frameCount; ++frame, mic += 2, speakers += 2, out += 2) {
        if (line_ == callLine::mixed) {
            out[0] = Saturated(std::int32_t{mic[0]} + speakers[0]);
            out[1] = Saturated(std::int32_t{mic[1]} + speakers[1]);
        } else {
            out[0] = static_cast<std::int16_t>((std::int32_t{mic[0]} + mic[1]) / 2);
            out[1] = static_cast<std::int16_t>((std::int32_t{speakers[0]} + speakers[1]) / 2);
        }
    }
}

void callMix::HearPeaks(std::uint32_t skip, std::uint32_t frameCount) {
    for (std::uint32_t i = skip * channels; i < frameCount * channels; ++i) {
        peaks_[0] = std::max(peaks_[0], Magnitude(microphone_[i]));
        peaks_[1] = std::max(peaks_[1], Magnitude(speakerChunk_[i]));
    }
}

std::array<std::int32_t, 2> callMix::TakePeaks() { return std::exchange(peaks_, {}); }
