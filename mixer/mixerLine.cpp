#include "mixer/mixerLine.h"

mixerLine::mixerLine(const MIXERLINEW& info, HMIXER handle) : info(info), handle(handle) {}

// Unmute, SetVolume and Select: to be written with the simulated mixer.
void mixerLine::Unmute() {}
void mixerLine::SetVolume(std::uint32_t) {}
void mixerLine::Select() {}
