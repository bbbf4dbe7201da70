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
      delayLine_(std::size_t{std::max<std::uint32_t>(targetFrames, 1)} * channels) {}

void callMix::Restart() {
    std::fill(delayLine_.begin(), delayLine_.end(), std::int16_t{0});
    delayAt_ = 0;
    peaks_ = {};
    speakers_.Restart();
}

void callMix::PushSpeakers(const std::int16_t* frames, std::uint32_t frameCount,
                           double seconds) {
    speakers_.Push(frames, frameCount, seconds);
}

void callMix::Mix(const std::int16_t* microphone, std::uint32_t frameCount, double seconds,
                  std::int16_t* out) {
    while (frameCount > 0) {
        const std::uint32_t part = std::min(frameCount, chunkFrames);
        // When the last frame of this part was heard.
        const double partEnd = seconds - static_cast<double>(frameCount - part) / sampleRate_;
        MixChunk(microphone, part, partEnd, out);
        microphone += std::size_t{part} * channels;
        out += std::size_t{part} * channels;
        frameCount -= part;
    }
}

void callMix::MixChunk(const std::int16_t* microphone, std::uint32_t frameCount,
                       double seconds, std::int16_t* out) {
    Delay(microphone, frameCount);
    speakers_.Pull(speakerChunk_.data(), frameCount, seconds);
    HearPeaks(frameCount);
    Combine(frameCount, out);
}

// The microphone comes out of the delay line as the speakers come out of
// their ring: as long after it was heard.
void callMix::Delay(const std::int16_t* microphone, std::uint32_t frameCount) {
    const std::uint32_t delayFrames = static_cast<std::uint32_t>(delayLine_.size() / channels);
    for (std::uint32_t frame = 0; frame < frameCount; ++frame) {
        for (std::uint32_t channel = 0; channel < channels; ++channel) {
            std::int16_t& held = delayLine_[std::size_t{delayAt_} * channels + channel];
            microphone_[std::size_t{frame} * channels + channel] = held;
            held = microphone[std::size_t{frame} * channels + channel];
        }
        delayAt_ = (delayAt_ + 1) % delayFrames;
    }
}

void callMix::Combine(std::uint32_t frameCount, std::int16_t* out) const {
    const std::int16_t* mic = microphone_.data();
    const std::int16_t* speakers = speakerChunk_.data();
    for (std::uint32_t frame = 0; frame < frameCount; ++frame, mic += 2, speakers += 2, out += 2) {
        if (line_ == callLine::mixed) {
            out[0] = Saturated(std::int32_t{mic[0]} + speakers[0]);
            out[1] = Saturated(std::int32_t{mic[1]} + speakers[1]);
        } else {
            out[0] = static_cast<std::int16_t>((std::int32_t{mic[0]} + mic[1]) / 2);
            out[1] = static_cast<std::int16_t>((std::int32_t{speakers[0]} + speakers[1]) / 2);
        }
    }
}

void callMix::HearPeaks(std::uint32_t frameCount) {
    for (std::uint32_t i = 0; i < frameCount * channels; ++i) {
        peaks_[0] = std::max(peaks_[0], Magnitude(microphone_[i]));
        peaks_[1] = std::max(peaks_[1], Magnitude(speakerChunk_[i]));
    }
}

std::array<std::int32_t, 2> callMix::TakePeaks() { return std::exchange(peaks_, {}); }
