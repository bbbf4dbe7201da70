#pragma once
#include <cstdint>

#include "platform/mixer.h"

// One input line of a device's mixer, valid while that mixer stays open.
// Unmute, SetVolume and Select raise nothing: a missing control or a refused
// call leaves that part of the mixer as it was.
class mixerLine {
public:
    mixerLine(const MIXERLINEW& info, HMIXER handle);

    void Unmute();
    void SetVolume(std::uint32_t percent);
    // Makes this line the recording source in the first list control of the
    // wave-in destination.
    void Select();

    MIXERLINEW info;  // info.szName is the line's name
    HMIXER handle;
};
