#include "platform/call/callDeliveryClock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Hertz: the loop's bandwidth, at one step a second. Narrower, a card a
// thousandth off is learnt too slowly and the line lags it by more than
// the sides may part; wider, the wander of a second's earliest block (a
// null sink's monitor renders ahead by what it likes) moves the rate.
constexpr double bandwidth = 0.05;
// A block further off the line than this (seconds) is a step of it: a card
// drifting by a thousandth moves it a millisecond a second, and the loop
// follows that within a few milliseconds.
constexpr double stepError = 0.015;
// A block this far off (seconds) starts the loop over.
constexpr double mostError = 0.5;
// The period stays within this fraction of the nominal one: no card is
// further off.
constexpr double mostPeriodOffset = 0.005;
}  // namespace

callDeliveryClock::callDeliveryClock(std::uint32_t nominalRate)
    : nominalPeriod_(1.0 / nominalRate), period_(nominalPeriod_) {}

void callDeliveryClock::Restart() {
    started_ = false;
    shift_ = 0;
}

void callDeliveryClock::SetRateKnown(bool known) {
    if (known == rateKnown_) return;
    // The line goes on from where it is, so the wait it tells does not jump.
    const double heard = LastHeard();
    rateKnown_ = known;
    period_ = nominalPeriod_;
    AnchorAt(heard);
}

void callDeliveryClock::Hear(std::uint32_t frameCount, double seconds) {
    if (frameCount == 0) return;
    frames_ += frameCount;
    lastArrival_ = seconds;
    if (!started_ || std::abs(seconds - LastHeard()) > mostError) {
        Begin(seconds);
        return;
    }
    if (rateKnown_) return;
    TakeEarliest(seconds);
    if (static_cast<double>(frames_ - windowStart_) * period_ >= 1.0) Step();
}

void callDeliveryClock::Reanchor() { AnchorAt(lastArrival_); }

void callDeliveryClock::Begin(double seconds) {
    started_ = true;
    AnchorAt(seconds);
}

// The line starts afresh at the frames heard so far, heard at seconds.
void callDeliveryClock::AnchorAt(double seconds) {
    anchor_ = frames_;
    time_ = seconds;
    stepped_ = false;
    haveEarliest_ = false;
    windowStart_ = frames_;
}

// A block earlier than the line by more than a step can be (it cannot
// arrive before it was heard) has moved the line at once: later blocks are
// the usual, and only a whole second of them moves it later.
void callDeliveryClock::TakeEarliest(double seconds) {
    const double late = seconds - LastHeard();
    if (late < -stepError) {
        shift_ += late;
        anchor_ = frames_;
        time_ = seconds;
        haveEarliest_ = false;
        return;
    }
    if (haveEarliest_ && late >= earliestLate_) return;
    haveEarliest_ = true;
    earliestFrame_ = frames_;
    earliestAt_ = seconds;
    earliestLate_ = late;
}

// The first step only puts the line through the first second's earliest
// block: the blocks of a stream's start may all be late, and a loop steered
// from one of them would take minutes to forget it.
//
// One step of the loop, to the second's earliest block: Adriaensen's loop,
// b = sqrt(2) w and c = w^2 for w = 2 pi B T.
void callDeliveryClock::Step() {
    const std::uint64_t frame = earliestFrame_;
    const double at = earliestAt_;
    const bool have = haveEarliest_;
    haveEarliest_ = false;
    windowStart_ = frames_;
    if (!have || frame <= anchor_) return;
    const double frameCount = static_cast<double>(frame - anchor_);
    const double span = frameCount * period_;
    const double expected = time_ + span;
    const double error = at - expected;
    anchor_ = frame;
    const bool first = !stepped_;
    stepped_ = true;
    if (first || std::abs(error) > stepError) {
        shift_ += error;
        time_ = at;
        return;
    }
    const double omega = std::min(1.0, 2 * std::numbers::pi * bandwidth * span);
    time_ = expected + std::numbers::sqrt2 * omega * error;
    period_ = std::clamp(period_ + omega * omega * error / frameCount,
                         nominalPeriod_ * (1 - mostPeriodOffset),
                         nominalPeriod_ * (1 + mostPeriodOffset));
}
