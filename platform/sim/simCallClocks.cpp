/*
 * Plays a call through the mix on simulated time. Run takes whichever side's block is due first,
 * moves now_ to it and hands the filled block to the mix with its arrival time. Speaker blocks are
 * only pushed, while a microphone block makes the mix produce take frames for the sink. The clocks
 * and now_ carry over from call to call.
 */
#include "platform/sim/simCallClocks.h"

#include <algorithm>
#include <cmath>

simCallClocks::simCallClocks(callMix& mix, side microphone, side speakers)
    : mix_(mix), microphone_{std::move(microphone)}, speakers_{std::move(speakers)} {}

void simCallClocks::Run(std::uint64_t frameCount, const takeSink& take) {
    // Only whole blocks are delivered: with 441-frame blocks, Run(1000) delivers 1323, and the
    // next Run counts from there.
    const std::uint64_t until = microphone_.delivered + frameCount;
    while (microphone_.delivered < until) {
        // On a tie the speakers go first, so the mix has their block before it mixes the
        // microphone's.
        if (speakersPresent_ && speakers_.NextAt() <= microphone_.NextAt()) {
            now_ = std::max(now_, speakers_.NextAt());
            // Taken before Deliver, which advances the count NextAt reckons from.
            const double at = Arrival(speakers_);
            const std::uint32_t frames = speakers_.heard.blockFrames;
            Deliver(speakers_, speakerBlock_);
            mix_.PushSpeakers(speakerBlock_.data(), frames, at);
            continue;
        }
        now_ = std::max(now_, microphone_.NextAt());
        const double at = Arrival(microphone_);
        const std::uint32_t frames = microphone_.heard.blockFrames;
        Deliver(microphone_, micBlock_);
        take_.resize(micBlock_.size());
        const std::uint32_t made = mix_.Mix(micBlock_.data(), frames, at, take_.data());
        take(take_.data(), made);
    }
}

void simCallClocks::Finish(const takeSink& take) {
    take_.resize(std::size_t{flushFrames} * callMix::channels);
    while (const std::uint32_t made = mix_.Flush(flushFrames, now_, take_.data()))
        take(take_.data(), made);
}

double simCallClocks::Arrival(clock& side) {
    // A small generator of its own: the same jitter on every run.
    side.random = side.random * 1'103'515'245u + 12'345u;
    const double spread = static_cast<double>(side.random >> 8) / static_cast<double>(1u << 24);
    // Arrivals never run backwards: a block due at 1.00 s after one that arrived at 1.03 s arrives
    // at 1.03 s too.
    side.arrived = std::max({now_, side.arrived, side.NextAt() + side.jitter * spread});
    return side.arrived;
}

void simCallClocks::Shape(clock& side, const delivery& how) {
    side.heard.blockFrames = how.blockFrames;
    side.late = how.late;
    side.jitter = how.jitter;
    side.creep = how.creep;
    side.creepFrom = side.delivered;
    side.creepFrames = how.creepSeconds * side.heard.framesPerSecond;
    side.catchUp = how.catchUp;
}

void simCallClocks::Deliver(clock& side, std::vector<std::int16_t>& block) {
    block.resize(std::size_t{side.heard.blockFrames} * callMix::channels);
    auto* into = reinterpret_cast<std::uint8_t*>(block.data());
    if (side.heard.plays)
        side.heard.plays(into, side.heard.blockFrames);
    else
        side.heard.source.Fill(side.delivered, into, side.heard.blockFrames);
    side.delivered += side.heard.blockFrames;
}

void simCallClocks::SetSpeakersPresent(bool present) {
    if (present && !speakersPresent_) {
        // The source played on while nobody heard it.
        speakers_.delivered = static_cast<std::uint64_t>(
            std::llround((now_ - speakers_.startedAt) * speakers_.heard.framesPerSecond));
        mix_.Speakers().Restart();
    }
    speakersPresent_ = present;
}

void simCallClocks::SwitchSpeakers(const simSource& source, double framesPerSecond) {
    speakers_.heard.source = source;
    // Deliver prefers a player to the source, so one left set would hide the new source.
    speakers_.heard.plays = nullptr;
    speakers_.heard.framesPerSecond = framesPerSecond;
    speakers_.startedAt = now_;
    speakers_.delivered = 0;
    mix_.Speakers().Realign();
}
