#include "mixer/destinationList.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "mixer/mixerQuery.h"
#include "platform/process.h"

namespace {
// What the list's reader believes of the wave-in destination. Real mixers
// report a few dozen controls and one list item per source line; counts far
// beyond these come from a misreporting platform, and trusting them would
// mean working arrays of gigabytes.
constexpr DWORD maxDestinationControls = 1024;
constexpr std::uint64_t maxListEntries = 65536;  // channels x items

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

// Reads one kind of a control's details, an entry per item and channel.
template <typename entry>
bool ReadDetails(HMIXER handle, MIXERCONTROLDETAILS& details, std::vector<entry>& entries,
                 DWORD kind) {
    details.cbDetails = sizeof(entry);
    details.paDetails = entries.data();
    return mixerGetControlDetailsW(handle, &details, kind) == MMSYSERR_NOERROR;
}
}  // namespace

std::optional<destinationList> destinationList::Read(HMIXER handle) {
    MIXERLINEW destination{};
    if (!mixerQuery::ReadWaveInDestination(handle, destination) || destination.cChannels == 0)
        return std::nullopt;
    const std::vector<MIXERCONTROLW> controls = ReadControls(handle, destination);
    const MIXERCONTROLW* control = FirstListControl(controls);
    if (!control) return std::nullopt;

    destinationList list;
    list.handle = handle;
    list.single = control->dwControlType == MIXERCONTROL_CONTROLTYPE_SINGLESELECT ||
                  control->dwControlType == MIXERCONTROL_CONTROLTYPE_MUX;
    list.channels =
        (control->fdwControl & MIXERCONTROL_CONTROLF_UNIFORM) ? 1 : destination.cChannels;
    list.items = (control->fdwControl & MIXERCONTROL_CONTROLF_MULTIPLE) ? control->cMultipleItems : 0;
    const std::uint64_t entries = std::uint64_t{list.channels} * list.items;
    if (entries == 0 || entries > maxListEntries) return std::nullopt;

    list.details.cbStruct = MIXERCONTROLDETAILS_SIZE;
    list.details.dwControlID = control->dwControlID;
    list.details.cChannels = list.channels;
    list.details.cMultipleItems = list.items;
    list.texts.resize(entries);
    if (!ReadDetails(handle, list.details, list.texts, MIXER_GETCONTROLDETAILSF_LISTTEXT))
        return std::nullopt;
    list.values.resize(entries);
    if (!ReadDetails(handle, list.details, list.values, MIXER_GETCONTROLDETAILSF_VALUE))
        return std::nullopt;
    // A text that fills its field without a terminator is cut at its last
    // unit rather than read past.
    for (auto& text : list.texts) text.szName[std::size(text.szName) - 1] = 0;
    return list;
}

// Channel 0's texts name the items.
void destinationList::Mark(const WCHAR* name) {
    for (DWORD item = 0; item < items; ++item) {
        const bool match = lstrcmpW(texts[item].szName, name) == 0;
        if (!match && !single) continue;
        for (DWORD channel = 0; channel < channels; ++channel)
            values[std::size_t{channel} * items + item].fValue = match ? 1 : 0;
    }
}

void destinationList::Write() {
    details.cbDetails = sizeof(MIXERCONTROLDETAILS_BOOLEAN);
    details.paDetails = values.data();
    mixerSetControlDetails(handle, &details, MIXER_SETCONTROLDETAILSF_VALUE);
}

std::optional<std::u16string> destinationList::FirstSelected() const {
    for (DWORD item = 0; item < items; ++item)
        if (values[item].fValue) return std::u16string(texts[item].szName);
    return std::nullopt;
}
