#pragma once
#include "platform/mixer.h"

// The two questions every user of a device's mixer asks first: which line is
// the wave-in destination, and which control of a line has a given type.
class mixerQuery {
public:
    // Fills destination with the wave-in destination's record; false when
    // the mixer has none or the query fails.
    static bool ReadWaveInDestination(HMIXER handle, MIXERLINEW& destination);
    // The control of the given type on the line; false when the line has
    // none or the query fails.
    static bool FindControl(HMIXER handle, DWORD lineId, DWORD type, MIXERCONTROLW& control);
};
