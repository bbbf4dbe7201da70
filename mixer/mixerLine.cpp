#include "mixer/mixerLine.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <optional>

#include "mixer/destinationList.h"
#include "mixer/mixerQuery.h"
#include "platform/process.h"

namespace {
// The value array below has two entries, so a line of more channels is
// written as two; a uniform control takes one value for all.
DWORD ChannelsToWrite(const MIXERLINEW& info, const MIXERCONTROLW& control) {
    if (control.fdwControl & MIXERCONTROL_CONTROLF_UNIFORM) return 1;
    return std::min<DWORD>(info.cChannels, 2);
}

// value is a MIXERCONTROLDETAILS_BOOLEAN or _UNSIGNED, both one 4-byte word.
// A refused write leaves the control as it was; nobody is told.
void WriteToEachChannel(HMIXER handle, const MIXERCONTROLW& control, DWORD channels,
                        DWORD value) {
    DWORD values[2] = {value, value};
    MIXERCONTROLDETAILS details{};
    details.cbStruct = MIXERCONTROLDETAILS_SIZE;
    details.dwControlID = control.dwControlID;
    details.cChannels = channels;
    details.cMultipleItems = 0;
    details.cbDetails = sizeof(DWORD);
    details.paDetails = values;
    mixerSetControlDetails(handle, &details, MIXER_SETCONTROLDETAILSF_VALUE);
}

// min + (max - min) x percent / 100 with percent at most 100. The product is
// formed in 64 bits, so the result is exact for every 32-bit range.
DWORD VolumeAt(const MIXERCONTROLW& control, std::uint32_t percent) {
    const std::uint64_t p = std::min<std::uint32_t>(percent, 100);
    const DWORD minimum = control.Bounds.dwMinimum;
    const std::uint64_t span = static_cast<DWORD>(control.Bounds.dwMaximum - minimum);
    return static_cast<DWORD>(minimum + span * p / 100);
}

}  // namespace

mixerLine::mixerLine(const MIXERLINEW& info, HMIXER handle) : info(info), handle(handle) {}

void mixerLine::Unmute() {
    MIXERCONTROLW mute{};
    if (!mixerQuery::FindControl(handle, info.dwLineID, MIXERCONTROL_CONTROLTYPE_MUTE, mute)) return;
    WriteToEachChannel(handle, mute, ChannelsToWrite(info, mute), 0);
}

void mixerLine::SetVolume(std::uint32_t percent) {
    MIXERCONTROLW volume{};
    if (!mixerQuery::FindControl(handle, info.dwLineID, MIXERCONTROL_CONTROLTYPE_VOLUME, volume)) return;
    WriteToEachChannel(handle, volume, ChannelsToWrite(info, volume), VolumeAt(volume, percent));
}

// Nothing is written before the last step, so leaving at any earlier point,
// by return or by a failed allocation, leaves the mixer as it was.
void mixerLine::Select() {
    try {
        std::optional<destinationList> list = destinationList::Read(handle);
        if (!list) return;
        list->Mark(info.szName);
        list->Write();
    } catch (const std::bad_alloc&) {
        // A working array could not be had: the mixer stays as it was.
    }
}
