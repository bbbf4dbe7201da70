#pragma once
#include <cstdint>

// A stream's own clock, seen through the uneven times its blocks arrive: a
// delay-locked loop over the frames it has delivered against the time of
// their arrival. It tells when the last frame delivered was heard and how
// many frames a second the stream runs at, both as smooth as a card's
// clock, while the blocks come in bursts, in sizes that change, a few
// milliseconds or a whole block late.
//
// A block never arrives before its frames were heard, only after: so each
// second the loop takes the block that arrived least late for its place in
// the stream (a burst's last, a block the program was scheduled for at
// once) and none of the others. The loop is of the second order (a time
// and a period, as a phase-locked loop's phase and frequency), critically
// damped, one step a second, of a twentieth of a hertz: jitter hardly moves
// the rate, while a card's drift, which changes over minutes, is followed.
//
// A block much earlier than the line, or a second whose earliest block is
// much later, than a card's drift could take it (the server changed the
// source's latency or its block size) moved the stream's time line, not its
// clock: the loop goes on from there at the rate it knew, and Shift() tells
// how far the line stepped, so that such a step never shows as a change of
// rate or of the wait. A
// block more than half a second off (the stream paused or moved) starts the
// loop over.
//
// A stream whose rate is known (its source runs on the very clock the
// arrival times are read on: the server's own timer) needs none of this: its
// frames place it, at the nominal period from where it began. Its blocks'
// arrival is then left out of the line altogether: a null sink's monitor
// delivers later and later for a quarter of a minute and then catches up at
// once, and a loop over that arrival takes the creep for a slow clock and
// each catch-up for a step of the line, and keeps a rate a thousandth off.
class callDeliveryClock {
public:
    explicit callDeliveryClock(std::uint32_t nominalRate);

    void Restart();
    // frameCount frames delivered; the last of them arrived at seconds.
    void Hear(std::uint32_t frameCount, double seconds);

    // Whether the stream runs at exactly its nominal rate on the clock its
    // arrival is read on. Kept across restarts: it is the source's, not
    // the stream's.
    void SetRateKnown(bool known);
    bool RateKnown() const { return rateKnown_; }

    bool Started() const { return started_; }
    // When the last frame delivered was heard, on the loop's line.
    double LastHeard() const { return time_ + static_cast<double>(frames_ - anchor_) * period_; }
    // How far the time line has stepped since the start (seconds; later
    // positive): LastHeard() - Shift() goes on smoothly across the steps.
    double Shift() const { return shift_; }
    // When the last block arrived, as it did.
    double LastArrival() const { return lastArrival_; }
    // The line goes through the last block as it arrived, from now on (the
    // place where both sides were found in step); the next second's
    // earliest block sets it once more.
    void Reanchor();
    // Seconds one frame takes on the stream's clock.
    double Period() const { return period_; }

private:
    void Begin(double seconds);
    void AnchorAt(double seconds);
    void TakeEarliest(double seconds);
    void Step();

    double nominalPeriod_;
    bool rateKnown_ = false;
    bool started_ = false;
    bool stepped_ = false;  // the loop has taken a second's earliest block
    std::uint64_t frames_ = 0;  // delivered since the start
    // The loop's line: the frame anchor_ was heard at time_.
    std::uint64_t anchor_ = 0;
    double time_ = 0;
    double period_ = 0;
    double shift_ = 0;
    double lastArrival_ = 0;
    // This second's earliest block: its last frame and when it arrived, how
    // late for the loop's line.
    std::uint64_t windowStart_ = 0;
    bool haveEarliest_ = false;
    std::uint64_t earliestFrame_ = 0;
    double earliestAt_ = 0;
    double earliestLate_ = 0;
};
