#pragma once
#include <array>

#include "monitor/levelWatch.h"
#include "monitor/peakLevels.h"

// The warnings of a call's take, whose meter reads one side a channel (0:
// the microphone, 1: the speakers, or the program recorded in their place,
// which the words of a warning name): each side is watched on its own, as
// levelWatch watches a whole input, so one silent or clipping side is told
// apart while the other sounds. Silence on either side comes before
// clipping on either, the microphone before the speakers.
class callLevelWatch {
public:
    using clock = levelWatch::clock;
    enum class side { microphone, speakers };
    struct finding {
        levelWatch::warning warning = levelWatch::warning::none;
        side which = side::microphone;
        bool operator==(const finding&) const = default;
    };

    finding Feed(const peakLevels& levels, clock::time_point at);
    void Reset();

private:
    std::array<levelWatch, 2> sides_;
};
