#include "platform/call/callClockFollower.h"

#include <speex/speex_resampler.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <new>

namespace {
// Seconds. The level is smoothed over smoothing; the loop answers an error
// within proportionalTime and takes up a steady offset within integralTime,
// four times longer, which damps it critically.
constexpr double smoothing = 2.0;
constexpr double proportionalTime = 10.0;
constexpr double integralTime = 4 * proportionalTime;
// The ratio is told to the resampler as (ratioScale + steps) / ratioScale,
// steps of 15 parts per million; the loop moves between neighbouring steps
// to hold a level between them. The resampler rescales its phase by the
// old and new denominators in 32 bits, and refuses a change (keeping the
// old ratio) when their product does not fit: so the denominator is below
// 2^16. It is prime, so the fraction never reduces and the denominator
// never changes.
constexpr std::uint32_t ratioScale = 65'521;
// The ratio stays within a few parts in a thousand of one, so nothing folds
// over: quality here is only where the passband ends. At this quality the
// speakers are flat within 0.1 dB to 14 kHz, 0.9 dB down at 16 kHz and 2 dB
// at 17 kHz, where the take's encoder cuts at 128 kbit/s; a call's far side
// comes through codecs of 16 kHz at most. The next quality up, flat to
// 17 kHz, costs two thirds more, and the resampler is most of what a call
// costs beside one source.
constexpr int quality = 1;
// The resampler holds back half its filter: 8 frames at this quality.
constexpr std::uint32_t maxLatency = 32;
// The frames pass through again once the wait is back within this (seconds)
// of where it began and the rate learnt is below half a step.
constexpr double homeBand = 0.001;
constexpr double halfStep = 0.5 / ratioScale;
}  // namespace

callClockFollower::callClockFollower(std::uint32_t sampleRate, std::uint32_t capacityFrames,
                                     std::uint32_t targetFrames)
    : sampleRate_(sampleRate),
      capacity_(std::max<std::uint32_t>(capacityFrames, 1)),
      target_(std::min(targetFrames, capacity_ / 2)),
      ring_(std::size_t{capacity_} * channels),
      speakersClock_(sampleRate),
      microphoneClock_(sampleRate) {
    // Made at a ratio just off one, so the tables are those of every ratio
    // the loop uses later: moving the ratio then never allocates.
    int error = 0;
    resampler_ = speex_resampler_init_frac(channels, ratioScale + 1, ratioScale, sampleRate,
                                           sampleRate, quality, &error);
    if (!resampler_) throw std::bad_alloc();
    appliedSteps_ = 1;
    latency_ = static_cast<std::uint32_t>(speex_resampler_get_input_latency(resampler_));
    if (latency_ == 0 || latency_ > maxLatency) throw std::bad_alloc();
}

callClockFollower::~callClockFollower() { speex_resampler_destroy(resampler_); }

void callClockFollower::Push(const std::int16_t* frames, std::uint32_t frameCount,
                             double seconds) {
    speakersClock_.Hear(frameCount, seconds);
    if (frameCount > capacity_) {
        overflow_ += frameCount - capacity_;
        frames += std::size_t{frameCount - capacity_} * channels;
        frameCount = capacity_;
    }
    if (held_ + frameCount > capacity_) Drop(held_ + frameCount - capacity_);
    std::uint32_t writeAt = (readAt_ + held_) % capacity_;
    std::uint32_t left = frameCount;
    while (left > 0) {
        const std::uint32_t part = std::min(left, capacity_ - writeAt);
        std::memcpy(&ring_[std::size_t{writeAt} * channels], frames,
                    std::size_t{part} * channels * sizeof(std::int16_t));
        frames += std::size_t{part} * channels;
        left -= part;
        writeAt = (writeAt + part) % capacity_;
    }
    held_ += frameCount;
    behind_ = std::min(behind_, capacity_ - held_);
}

void callClockFollower::Drop(std::uint32_t frameCount) {
    overflow_ += Skip(frameCount);
}

std::uint32_t callClockFollower::Skip(std::uint32_t frameCount) {
    frameCount = std::min(frameCount, held_);
    Advance(frameCount);
    return frameCount;
}

void callClockFollower::Advance(std::uint32_t frameCount) {
    readAt_ = (readAt_ + frameCount) % capacity_;
    held_ -= frameCount;
    behind_ = std::min(behind_ + frameCount, capacity_ - held_);
}

// Frames already taken are the ring's again: they are still there, behind_
// says, as the resampler's changes need.
void callClockFollower::Rewind(std::uint32_t frameCount) {
    readAt_ = (readAt_ + capacity_ - frameCount) % capacity_;
    held_ += frameCount;
    behind_ -= frameCount;
}

// Once the following side's sound has waited the target, it is heard; what
// waited longer (the rest of the block that made it reach the target) is
// let go, so that both sides start in step, as they were heard. The loop
// then holds the level by arrival that this start gave; never less than
// half the target, which a following side of a much longer latency would
// otherwise starve.
void callClockFollower::Begin(std::uint32_t frameCount) {
    const double later = Later();
    const double level = ArrivalLevel(frameCount) + later;
    if (held_ == 0 || level < target_) return;
    Skip(static_cast<std::uint32_t>(level - target_));
    StartSteering(later);
}

// In frames: the lag told, or after the leading side moved the one the
// following side last started with.
double callClockFollower::Later() const {
    return (laterKept_ ? keptLater_ : heardLater_) * sampleRate_;
}

void callClockFollower::StartSteering(double later) {
    keptLater_ = later / sampleRate_;
    speakersClock_.Reanchor();
    microphoneClock_.Reanchor();
    running_ = true;
    resampling_ = false;
    leaving_ = false;
    correction_ = 0;
    steerTarget_ = std::max(target_ - later, target_ / 2.0) + StepFrames();
    smoothedLevel_ = steerTarget_;
}

void callClockFollower::Realign() {
    speakersClock_.Restart();
    microphoneClock_.Restart();
    integral_ = 0;
    realigning_ = true;
    laterKept_ = false;
}

void callClockFollower::RealignAtKeptLag() {
    const bool keep = running_ || laterKept_;
    Realign();
    laterKept_ = keep;
}

// As Begin, on the sound already waiting. The resampler's few frames are
// let go with it: the frames pass through from here, and the loop takes
// over again only once the new wait drifts.
void callClockFollower::Splice(std::uint32_t frameCount) {
    if (!speakersClock_.Started()) return;  // not delivered since the move
    realigning_ = false;
    if (!running_) return;  // Begin starts it, in step
    resampling_ = false;
    const double later = Later();
    const double level = ArrivalLevel(frameCount) + later;
    if (level >= target_)
        Skip(static_cast<std::uint32_t>(level - target_));
    else
        owed_ = static_cast<std::uint32_t>(target_ - level);
    StartSteering(later);
}

std::uint32_t callClockFollower::Owed(std::int16_t* out, std::uint32_t frameCount) {
    const std::uint32_t silent = std::min(owed_, frameCount);
    std::memset(out, 0, std::size_t{silent} * channels * sizeof(std::int16_t));
    owed_ -= silent;
    return silent;
}

// How long the following side's frames wait before they are heard: the
// oldest frame in the ring was heard held_ frames before the last block
// ended, that is held_ plus the time from then to the leading side's last
// frame (less, when that block ended after it); and it is put beside the
// first of the frameCount frames the leading side heard up to then. While
// the resampler works, the latency_ frames it holds back wait too. Each
// side's time is its loop's, through the jitter of the blocks' arrival.
double callClockFollower::ArrivalLevel(std::uint32_t frameCount) const {
    const double sinceLastBlock =
        (microphoneClock_.LastArrival() - speakersClock_.LastArrival()) * sampleRate_;
    const double inResampler = resampling_ ? latency_ : 0;
    return held_ + owed_ + inResampler + sinceLastBlock - frameCount;
}

// The wait the loop steers: the wait by arrival, less the steps either
// side's time line took since it began (a server changing a source's
// latency moves when its blocks arrive, not when they were heard).
double callClockFollower::Level(std::uint32_t frameCount) const {
    const double sinceLastBlock =
        (microphoneClock_.LastHeard() - speakersClock_.LastHeard()) * sampleRate_;
    const double inResampler = resampling_ ? latency_ : 0;
    return held_ + owed_ + inResampler + sinceLastBlock - frameCount + StepFrames();
}

double callClockFollower::StepFrames() const {
    return (speakersClock_.Shift() - microphoneClock_.Shift()) * sampleRate_;
}

void callClockFollower::Restart() {
    speakersClock_.Restart();
    readAt_ = 0;
    held_ = 0;
    behind_ = 0;
    running_ = false;
    realigning_ = false;
    laterKept_ = false;
    owed_ = 0;
    resampling_ = false;
    leaving_ = false;
    correction_ = 0;
}

void callClockFollower::Pull(std::int16_t* out, std::uint32_t frameCount, double seconds) {
    microphoneClock_.Hear(frameCount, seconds);
    if (realigning_) Splice(frameCount);
    if (!running_) Begin(frameCount);
    std::uint32_t made = 0;
    if (running_) {
        // (While a side moves, its time line is not yet to be trusted.)
        if (!realigning_) Steer(frameCount);
        made = Owed(out, frameCount);
        made += Take(out + std::size_t{made} * channels, frameCount - made);
        if (made < frameCount) {
            // Dry: the side stopped delivering. It fills to the target
            // again before it is heard, so it comes back in step.
            starved_ += frameCount - made;
            running_ = false;
        }
    }
    std::memset(out + std::size_t{made} * channels, 0,
                std::size_t{frameCount - made} * channels * sizeof(std::int16_t));
}

// One step of the loop, over the time frameCount frames of the leading side
// take.
void callClockFollower::Steer(std::uint32_t frameCount) {
    const double seconds = static_cast<double>(frameCount) / sampleRate_;
    smoothedLevel_ += (Level(frameCount) - smoothedLevel_) * std::min(1.0, seconds / smoothing);
    const double error = (smoothedLevel_ - steerTarget_) / sampleRate_;
    if (oneClock_) {
        // Hand back at the next whole phase, as the loop does when done.
        leaving_ = resampling_;
        return;
    }
    if (!resampling_ && (std::abs(error) > passBand || RateLearnt()) && CanStartResampling())
        StartResampling();
    if (!resampling_) return;
    SteerResampler(error, seconds);
    leaving_ = MayPass(error);
}

void callClockFollower::SteerResampler(double error, double seconds) {
    // The integral never asks for more than the largest correction, so it
    // does not wind up while the ring is far off (a side starting late).
    const double integralLimit = maxCorrection * proportionalTime * integralTime;
    integral_ = std::clamp(integral_ + error * seconds, -integralLimit, integralLimit);
    correction_ = std::clamp(error / proportionalTime + integral_ / (proportionalTime * integralTime),
                             -maxCorrection, maxCorrection);
    ApplyCorrection();
}

// The rate the loop has learnt (its integral's share of the correction) is
// a step or more: the two clocks differ.
bool callClockFollower::RateLearnt() const {
    return std::abs(integral_ / (proportionalTime * integralTime)) >= halfStep;
}

bool callClockFollower::MayPass(double error) const {
    return !RateLearnt() && std::abs(error) < homeBand;
}

// The resampler starts on frames that went before, and needs a few of its
// own to come.
bool callClockFollower::CanStartResampling() const {
    return behind_ >= latency_ && held_ >= 4 * latency_;
}

void callClockFollower::ApplyCorrection() {
    auto steps = static_cast<std::int32_t>(std::lround(correction_ * ratioScale));
    // At one exactly the fraction would reduce; a step off is as good.
    if (steps == 0) steps = 1;
    if (steps == appliedSteps_) return;
    appliedSteps_ = steps;
    speex_resampler_set_rate_frac(resampler_, static_cast<std::uint32_t>(ratioScale + steps),
                                  ratioScale, sampleRate_, sampleRate_);
}

// Up to frameCount frames out of the ring, resampled or as they are; returns
// how many were made.
std::uint32_t callClockFollower::Take(std::int16_t* out, std::uint32_t frameCount) {
    std::uint32_t made = 0;
    if (resampling_) made = Resample(out, frameCount);
    if (!resampling_) made += Pass(out + std::size_t{made} * channels, frameCount - made);
    return made;
}

std::uint32_t callClockFollower::Pass(std::int16_t* out, std::uint32_t frameCount) {
    std::uint32_t made = 0;
    while (made < frameCount && held_ > 0) {
        const std::uint32_t part = std::min({frameCount - made, held_, capacity_ - readAt_});
        std::memcpy(out + std::size_t{made} * channels, &ring_[std::size_t{readAt_} * channels],
                    std::size_t{part} * channels * sizeof(std::int16_t));
        Advance(part);
        made += part;
    }
    return made;
}

// Through the resampler; when the loop is done, only up to the first output
// at a whole frame, where the frames pass through again.
std::uint32_t callClockFollower::Resample(std::int16_t* out, std::uint32_t frameCount) {
    const std::uint32_t limit = leaving_ ? std::min(frameCount, FramesToWholePhase()) : frameCount;
    const std::uint32_t made = Run(out, limit);
    if (made < limit) return made;  // dry
    if (leaving_ && PhaseIsWhole() && outputBound_ && behind_ >= latency_) {
        StopResampling();
        return made;
    }
    return made + Run(out + std::size_t{made} * channels, frameCount - made);
}

// Within a step of a whole frame: as near as outputs that each move the
// phase by the ratio's steps come.
bool callClockFollower::PhaseIsWhole() const {
    return phase_ < static_cast<std::uint32_t>(std::abs(appliedSteps_));
}

// How many outputs until the phase is whole.
std::uint32_t callClockFollower::FramesToWholePhase() const {
    if (PhaseIsWhole()) return 0;
    const auto steps = static_cast<std::uint32_t>(std::abs(appliedSteps_));
    if (appliedSteps_ > 0) return (ratioScale - phase_ + steps - 1) / steps;
    return phase_ / steps;
}

std::uint32_t callClockFollower::Run(std::int16_t* out, std::uint32_t frameCount) {
    std::uint32_t made = 0;
    while (made < frameCount && held_ > 0) {
        const spx_uint32_t offered = std::min(held_, capacity_ - readAt_);
        spx_uint32_t taken = offered;
        spx_uint32_t produced = frameCount - made;
        speex_resampler_process_interleaved_int(resampler_, &ring_[std::size_t{readAt_} * channels],
                                                &taken, out + std::size_t{made} * channels,
                                                &produced);
        const std::int64_t phase = (phase_ + std::int64_t{produced} * appliedSteps_) % ratioScale;
        phase_ = static_cast<std::uint32_t>(phase < 0 ? phase + ratioScale : phase);
        outputBound_ = taken < offered;
        Advance(taken);
        made += produced;
        if (taken == 0 && produced == 0) break;
    }
    return made;
}

// Started afresh on the latency_ - 1 frames before the ring's first, whose
// outputs (already passed through) are let go: the first output kept is
// centred on the ring's first frame, and the filter holds only real sound.
void callClockFollower::StartResampling() {
    speex_resampler_reset_mem(resampler_);
    speex_resampler_skip_zeros(resampler_);
    phase_ = 0;
    resampling_ = true;
    leaving_ = false;
    const std::uint32_t lead = latency_ - 1;
    Rewind(lead);
    std::array<std::int16_t, maxLatency * channels> discarded{};
    Run(discarded.data(), lead);
}

// At a whole phase the next output is centred latency_ frames before the
// ring's first: from that frame on, the frames pass through.
void callClockFollower::StopResampling() {
    Rewind(latency_);
    resampling_ = false;
    leaving_ = false;
    correction_ = 0;
}
