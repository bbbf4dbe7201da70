#include "monitor/levelWatch.h"

levelWatch::warning levelWatch::Feed(const peakLevels& levels, clock::time_point at) {
    Follow(silentSince_, levels.Silent(), at);
    Follow(clippingSince_, levels.Clipping(), at);
    if (silentSince_ && at - *silentSince_ >= silenceAfter)
        current_ = warning::silence;
    else if (clippingSince_ && at - *clippingSince_ > clippingAfter)
        current_ = warning::clipping;
    else
        current_ = warning::none;
    return current_;
}

void levelWatch::Reset() {
    silentSince_.reset();
    clippingSince_.reset();
    current_ = warning::none;
}

// A stretch begins at the first read that shows the condition and ends at
// the first that does not.
void levelWatch::Follow(std::optional<clock::time_point>& since, bool holds, clock::time_point at) {
    if (!holds)
        since.reset();
    else if (!since)
        since = at;
}
