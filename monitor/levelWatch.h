#pragma once
#include <chrono>
#include <optional>

#include "monitor/peakLevels.h"

// Which warning holds while a recording runs, from the meter's reads: the
// input silent (every channel below peakLevels::silenceDbfs) for
// silenceAfter or longer, or clipping (peakLevels::Clipping) for longer than
// clippingAfter. A warning holds until a read says otherwise.
//
// It keeps no clock: the caller passes the time of each read, so the same
// reads give the same answers. A stretch starts at the first read that shows
// it; a read with no channels (no meter) breaks every stretch. Reset when a
// recording starts, and when reads resume after a pause (the meter's first
// read after a pause does not cover all of it).
class levelWatch {
public:
    using clock = std::chrono::steady_clock;

    enum class warning { none, silence, clipping };

    static constexpr std::chrono::milliseconds silenceAfter{5000};
    static constexpr std::chrono::milliseconds clippingAfter{1000};

    // The warning that holds after this read.
    warning Feed(const peakLevels& levels, clock::time_point at);
    warning Current() const { return current_; }
    void Reset();

private:
    static void Follow(std::optional<clock::time_point>& since, bool holds, clock::time_point at);

    std::optional<clock::time_point> silentSince_;
    std::optional<clock::time_point> clippingSince_;
    warning current_ = warning::none;
};
