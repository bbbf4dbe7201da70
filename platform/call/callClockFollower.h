#pragma once
#include <cstdint>
#include <vector>

#include "platform/call/callDeliveryClock.h"

struct SpeexResamplerState_;

// Puts the sound of one clock (the following side: what the speakers play)
// on another (the leading side: the microphone), so that two sides recorded
// by different cards stay together for hours. The following side's frames
// wait in a ring; each Pull takes as many of them as the leading side just
// delivered, through an adaptive resampler whose ratio is steered so that
// the ring holds about targetFrames: a ring that fills means the following
// clock runs fast, and it is read a little faster.
//
// The steering is a proportional-integral loop on how long the following
// side's sound waits: the frames in the ring plus the time from the
// following side's last frame to the leading side's. Each side's time is a
// delay-locked loop's over its frames against their arrival
// (callDeliveryClock), not the arrival itself: blocks come in bursts, in
// sizes a server changes, a few milliseconds or a block late, and a server
// changing a source's latency (another stream of it opening or closing)
// moves when they arrive, not what was heard. Such a step of a side's time
// line leaves the wait as it was. The wait is smoothed over two seconds
// so that what jitter is left does not make the pitch wobble. Ratio changes
// are a few hundred
// parts per million at most and the resampler keeps its phase across them,
// so the correction is inaudible: no click, no dropped or repeated frame.
//
// Two sides on one clock (a headset's microphone and earphones, a laptop's
// own card) need no correction at all: while the wait stays within
// passBand of where it began and no rate has been learnt, the frames are
// passed through as they are, and the resampler does no work. The loop takes
// over when the wait drifts out of the band, and hands back once it has
// brought the wait home and learnt a rate of less than a step. Both changes
// are exact to a small fraction of a frame: the resampler is started on the
// frames that went before, and left when its phase is at a whole frame.
//
// Both calls run on one thread (the thread that hears both sides) and never
// allocate: the ring and the resampler's tables are made by the constructor.
// Frames are 16-bit stereo, interleaved.
class callClockFollower {
public:
    static constexpr std::uint32_t channels = 2;
    // The most the ratio is moved from one: clocks of sound cards differ by
    // far less.
    static constexpr double maxCorrection = 0.002;
    // Seconds the wait may move from where it began before the resampler
    // takes over from passing the frames through.
    static constexpr double passBand = 0.005;

    callClockFollower(std::uint32_t sampleRate, std::uint32_t capacityFrames,
                      std::uint32_t targetFrames);
    ~callClockFollower();
    callClockFollower(const callClockFollower&) = delete;
    callClockFollower& operator=(const callClockFollower&) = delete;

    // What the following side delivered. A ring that overflows (the leading
    // side stopped delivering) lets the oldest frames go.
    // seconds: when the block arrived, on any clock that Pull shares.
    void Push(const std::int16_t* frames, std::uint32_t frameCount, double seconds);
    // frameCount frames of the following side, on the leading side's clock.
    // Until the ring first reaches the target, and whenever it runs dry (the
    // following side stopped delivering), the missing frames are silence.
    // seconds: when the last of the leading side's frameCount frames these
    // go beside was heard.
    void Pull(std::int16_t* out, std::uint32_t frameCount, double seconds);
    // How much later than the leading side's the following side's sound
    // reaches the program, beyond what the blocks' arrival shows (a source's
    // own latency): taken into account when the following side starts to be
    // heard, so that the two start as they were heard. From then on the
    // loop holds the wait it began with, steered by arrival alone, which a
    // server's latency reports (jumping by a block, then creeping back)
    // would otherwise pull about.
    void SetHeardLater(double seconds) { heardLater_ = seconds; }
    // The following side starts over (a fresh stream): what is held is let
    // go, and the ring fills to the target again before it is read, by the
    // lag told then. The learnt rate is kept: the card is most likely the
    // same.
    void Restart();
    // Whether both sides are known to run on one clock (the server drives
    // them from one card or one timer). Then they deliver exactly as many
    // frames as each other, and whatever their arrival shows (a monitor
    // delivering later and later for half a minute, a block's worth of
    // latency gone when another stream closes) is how the server schedules
    // them, not drift: the frames pass through, the ratio exactly one, for
    // as long as it holds. Not known: the loop judges by arrival.
    void SetOneClock(bool oneClock) { oneClock_ = oneClock; }
    bool OneClock() const { return oneClock_; }
    // Whether each side's source runs on the clock the arrival times are
    // read on (the server's own timer drives a null device and its
    // monitor): such a side keeps exactly its nominal rate, and its frames
    // place it, not its blocks' arrival, which may creep for many seconds
    // and catch up at once. Only the other side's rate is then learnt.
    void SetRatesKnown(bool microphone, bool speakers) {
        microphoneClock_.SetRateKnown(microphone);
        speakersClock_.SetRateKnown(speakers);
    }
    // A side's stream moved to another source (of another latency, perhaps
    // of another clock): both sides' estimates and the rate learnt start
    // over, and once the following side has delivered again the two are put
    // in step afresh, as at the start, without letting go of the following
    // side's sound: too long a wait skips its oldest frames, too short a one
    // is made up by silence before them.
    void Realign();
    // As Realign, for the leading side come back or changed, at the lag the
    // following side last started with, kept until the next Restart through
    // the dry spells that follow: a microphone that is a filter over a
    // sink's monitor (a remap, an echo canceller) tells for seconds after it
    // came as its own latency what that sink rendered ahead (up to the two
    // seconds a player asked for), not when its sound was heard.
    void RealignAtKeptLag();

    // How far the ratio is moved now (0.001: the following side is read 1000
    // parts per million fast); 0 while the frames pass through.
    double Correction() const { return correction_; }
    // Whether the resampler is at work (false: the frames pass through).
    bool Resampling() const { return resampling_; }
    std::uint32_t Held() const { return held_; }
    // Frames made up as silence because the ring was dry while running.
    std::uint64_t StarvedFrames() const { return starved_; }
    // Frames let go because the ring was full.
    std::uint64_t OverflowFrames() const { return overflow_; }

private:
    void Steer(std::uint32_t frameCount);
    void SteerResampler(double error, double seconds);
    bool MayPass(double error) const;
    bool RateLearnt() const;
    bool CanStartResampling() const;
    void ApplyCorrection();
    std::uint32_t Take(std::int16_t* out, std::uint32_t frameCount);
    std::uint32_t Pass(std::int16_t* out, std::uint32_t frameCount);
    std::uint32_t Resample(std::int16_t* out, std::uint32_t frameCount);
    std::uint32_t Run(std::int16_t* out, std::uint32_t frameCount);
    bool PhaseIsWhole() const;
    std::uint32_t FramesToWholePhase() const;
    void StartResampling();
    void StopResampling();
    void Advance(std::uint32_t frameCount);
    void Rewind(std::uint32_t frameCount);
    void Begin(std::uint32_t frameCount);
    void Splice(std::uint32_t frameCount);
    void StartSteering(double later);
    double Later() const;
    std::uint32_t Owed(std::int16_t* out, std::uint32_t frameCount);
    double ArrivalLevel(std::uint32_t frameCount) const;
    double Level(std::uint32_t frameCount) const;
    double StepFrames() const;
    void Drop(std::uint32_t frameCount);
    std::uint32_t Skip(std::uint32_t frameCount);

    std::uint32_t sampleRate_;
    std::uint32_t capacity_;
    std::uint32_t target_;
    std::vector<std::int16_t> ring_;
    std::uint32_t readAt_ = 0;  // in frames
    std::uint32_t held_ = 0;
    bool running_ = false;  // the ring reached the target since the last start
    bool realigning_ = false;  // a side moved: put in step again (Splice)
    std::uint32_t owed_ = 0;  // silence to come before the ring's frames
    SpeexResamplerState_* resampler_ = nullptr;
    // How many frames the resampler holds back: the frame its next output
    // is centred on lies that far behind the ring's first.
    std::uint32_t latency_ = 0;
    bool resampling_ = false;
    bool leaving_ = false;  // the loop is done: pass through at a whole phase
    // Where between two frames the resampler's next output lies, in
    // 1/ratioScale of a frame; exact, as the resampler's own.
    std::uint32_t phase_ = 0;
    // Whether the resampler's last call stopped with input to spare: its
    // next output is then centred exactly latency_ frames before the ring's
    // first, and phase_ on.
    bool outputBound_ = false;
    // How many frames before the ring's first are this side's sound, intact
    // (a fresh start has none; the ring's writing overtakes them).
    std::uint32_t behind_ = 0;
    // Each side's own clock, through the uneven arrival of its blocks.
    callDeliveryClock speakersClock_;
    callDeliveryClock microphoneClock_;
    double heardLater_ = 0;
    // The lag the following side last started with; after
    // RealignAtKeptLag, kept until a Restart.
    bool laterKept_ = false;
    double keptLater_ = 0;
    bool oneClock_ = false;
    double steerTarget_ = 0;  // the level held since the side began
    double smoothedLevel_ = 0;
    double integral_ = 0;
    double correction_ = 0;
    std::int32_t appliedSteps_ = 0;  // what the resampler was last told
    std::uint64_t starved_ = 0;
    std::uint64_t overflow_ = 0;
};
