#include "mixer/mixerLine.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <vector>

#include "mixer/mixerQuery.h"
#include "platform/process.h"

namespace {
// What Select believes of the wave-in destination. Real mixers report a few
// dozen controls and one list item per source line; counts far beyond these
// come from a misreporting platform, and trusting them would mean working
// arrays of gigabytes.
constexpr DWORD maxDestinationControls = 1024;
constexpr std::uint64_t maxListEntries = 65536;  // channels x items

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

// Every control of the destination in the platform's order; empty when there
// are none, their count is not believable, or the read fails.
std::vector<MIXERCONTROLW> ReadControls(HMIXER handle, const MIXERLINEW& destination) {
    const DWORD count = destination.cControls;
    if (count == 0 || count > maxDestinationControls) return {};
    std::vector<MIXERCONTROLW> controls(count);
    MIXERLINECONTROLSW request{};
    request.cbStruct = MIXERLINECONTROLSW_SIZE;
    request.dwLineID = destination.dwLineID;
    request.dwControlID = 0;
    request.cControls = count;
    request.cbmxctrl = MIXERCONTROLW_SIZE;
    request.pamxctrl = controls.data();
    if (mixerGetLineControlsW(handle, &request, MIXER_GETLINECONTROLSF_ALL) != MMSYSERR_NOERROR)
        return {};
    return controls;
}

const MIXERCONTROLW* FirstListControl(const std::vector<MIXERCONTROLW>& controls) {
    const auto list = std::find_if(controls.begin(), controls.end(), [](const auto& control) {
        return (control.dwControlType & MIXERCONTROL_CT_CLASS_MASK) == MIXERCONTROL_CT_CLASS_LIST;
    });
    return list == controls.end() ? nullptr : &*list;
}

// The list's entries: entry c x items + k is item k of channel c.
struct listShape {
    bool single;
    DWORD channels;
    DWORD items;
    std::uint64_t Entries() const { return std::uint64_t{channels} * items; }
};

listShape ShapeOf(const MIXERCONTROLW& list, const MIXERLINEW& destination) {
    listShape shape{};
    shape.single = list.dwControlType == MIXERCONTROL_CONTROLTYPE_SINGLESELECT ||
                   list.dwControlType == MIXERCONTROL_CONTROLTYPE_MUX;
    shape.channels =
        (list.fdwControl & MIXERCONTROL_CONTROLF_UNIFORM) ? 1 : destination.cChannels;
    shape.items = (list.fdwControl & MIXERCONTROL_CONTROLF_MULTIPLE) ? list.cMultipleItems : 0;
    return shape;
}

MIXERCONTROLDETAILS DetailsOf(const MIXERCONTROLW& list, const listShape& shape) {
    MIXERCONTROLDETAILS details{};
    details.cbStruct = MIXERCONTROLDETAILS_SIZE;
    details.dwControlID = list.dwControlID;
    details.cChannels = shape.channels;
    details.cMultipleItems = shape.items;
    return details;
}

// Sets item k on every channel when its text is the line's name; on a
// single-select list every other item is cleared, on a multiple-select list
// it keeps its state. Channel 0's texts name the items. A text that fills its
// field without a terminator is cut at its last unit rather than read past.
void MarkSelection(std::vector<MIXERCONTROLDETAILS_LISTTEXTW>& texts,
                   std::vector<MIXERCONTROLDETAILS_BOOLEAN>& values, const listShape& shape,
                   const WCHAR* name) {
    for (DWORD item = 0; item < shape.items; ++item) {
        WCHAR* text = texts[item].szName;
        text[std::size(texts[item].szName) - 1] = 0;
        const bool match = lstrcmpW(text, name) == 0;
        if (!match && !shape.single) continue;
        for (DWORD channel = 0; channel < shape.channels; ++channel)
            values[std::size_t{channel} * shape.items + item].fValue = match ? 1 : 0;
    }
}

// Reads one kind of a control's details, an entry per item and channel.
template <typename entry>
bool ReadDetails(HMIXER handle, MIXERCONTROLDETAILS& details, std::vector<entry>& entries,
                 DWORD kind) {
    details.cbDetails = sizeof(entry);
    details.paDetails = entries.data();
    return mixerGetControlDetailsW(handle, &details, kind) == MMSYSERR_NOERROR;
}

// Nothing is written before the last step, so leaving at any earlier point,
// by return or by a failed allocation, leaves the mixer as it was.
void SelectInDestinationList(HMIXER handle, const MIXERLINEW& info) {
    MIXERLINEW destination{};
    if (!mixerQuery::ReadWaveInDestination(handle, destination) || destination.cChannels == 0) return;
    std::vector<MIXERCONTROLW> controls = ReadControls(handle, destination);
    const MIXERCONTROLW* list = FirstListControl(controls);
    if (!list) return;
    const listShape shape = ShapeOf(*list, destination);
    if (shape.Entries() == 0 || shape.Entries() > maxListEntries) return;

    MIXERCONTROLDETAILS details = DetailsOf(*list, shape);
    std::vector<MIXERCONTROLDETAILS_LISTTEXTW> texts(shape.Entries());
    if (!ReadDetails(handle, details, texts, MIXER_GETCONTROLDETAILSF_LISTTEXT)) return;
    std::vector<MIXERCONTROLDETAILS_BOOLEAN> values(shape.Entries());
    if (!ReadDetails(handle, details, values, MIXER_GETCONTROLDETAILSF_VALUE)) return;
    MarkSelection(texts, values, shape, info.szName);
    mixerSetControlDetails(handle, &details, MIXER_SETCONTROLDETAILSF_VALUE);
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

void mixerLine::Select() {
    try {
        SelectInDestinationList(handle, info);
    } catch (const std::bad_alloc&) {
        // A working array could not be had: the mixer stays as it was.
    }
}
