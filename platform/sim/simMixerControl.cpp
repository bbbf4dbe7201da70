/*
 * Holds one control's values in a flat array and copies them to and from the arrays of details
 * requests. The constructor fixes the array's size from channels and items, and SetValues keeps
 * it. The reads and writes that touch a caller's array pass CheckShape first, and their copy
 * lengths depend on that.
 */
#include "platform/sim/simMixerControl.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/sim/simMixerName.h"

namespace {
// Goes by the control's class alone, so every switch is named Mute, whatever its exact type.
const char16_t* NameOfType(DWORD type) {
    switch (type & MIXERCONTROL_CT_CLASS_MASK) {
    case MIXERCONTROL_CT_CLASS_SWITCH: return u"Mute";
    case MIXERCONTROL_CT_CLASS_FADER: return u"Volume";
    case MIXERCONTROL_CT_CLASS_LIST: return u"Recording Source";
    case MIXERCONTROL_CT_CLASS_METER: return u"Peak Meter";
    default: return u"Control";
    }
}
}  // namespace

// reportedItems_ is computed from items_, so items_ has to stay declared before it. A uniform list
// of three items holds three values; a fader that is not uniform, on a two-channel line, holds
// two.
simMixerControl::simMixerControl(DWORD controlId, DWORD controlType, bool uniform,
                                 DWORD lineChannels, DWORD minimum, DWORD maximum,
                                 std::vector<std::u16string> items)
    : id_(controlId),
      type_(controlType),
      uniform_(uniform),
      channels_(uniform ? 1 : lineChannels),
      minimum_(minimum),
      maximum_(maximum),
      items_(std::move(items)),
      reportedItems_(ItemCount()) {
    values_.assign(static_cast<std::size_t>(channels_) * Stride(), 0);
}

bool simMixerControl::IsList() const {
    return (type_ & MIXERCONTROL_CT_CLASS_MASK) == MIXERCONTROL_CT_CLASS_LIST;
}

simMixerControl& simMixerControl::ClaimItemCount(DWORD count) {
    reportedItems_ = count;
    return *this;
}

simMixerControl& simMixerControl::SetValues(std::vector<DWORD> values) {
    // The size must not change, since the copies in ReadValues and WriteValues take their length
    // from channels and stride, not from this vector.
    if (values.size() != values_.size())
        throw std::invalid_argument("simMixerControl::SetValues: wrong number of values");
    values_ = std::move(values);
    return *this;
}

DWORD simMixerControl::Value(DWORD channel, DWORD item) const {
    return values_.at(static_cast<std::size_t>(channel) * Stride() + item);
}

std::vector<std::u16string> simMixerControl::SelectedItems(DWORD channel) const {
    std::vector<std::u16string> selected;
    for (DWORD item = 0; item < ItemCount(); ++item)
        if (Value(channel, item) != 0) selected.push_back(items_[item]);
    return selected;
}

void simMixerControl::Describe(MIXERCONTROLW& control) const {
    control = MIXERCONTROLW{};
    control.cbStruct = MIXERCONTROLW_SIZE;
    control.dwControlID = id_;
    control.dwControlType = type_;
    control.fdwControl = (uniform_ ? MIXERCONTROL_CONTROLF_UNIFORM : 0) |
                         (IsList() ? MIXERCONTROL_CONTROLF_MULTIPLE : 0);
    // The claimed count is reported only here. CheckShape compares with the real one: a list of
    // two items claiming five refuses a request for five and accepts one for two.
    control.cMultipleItems = IsList() ? reportedItems_ : 0;
    CopySimMixerName(control.szShortName, NameOfType(type_));
    CopySimMixerName(control.szName, NameOfType(type_));
    control.Bounds.dwMinimum = minimum_;
    control.Bounds.dwMaximum = maximum_;
}

// The request must name exactly this control's items and no more channels
// than it holds, so nothing is read or written past the caller's array.
// Fewer channels address the first channels only.
MMRESULT simMixerControl::CheckShape(const MIXERCONTROLDETAILS& details) const {
    if (details.cChannels > channels_) return MMSYSERR_INVALPARAM;
    if (details.cMultipleItems != (IsList() ? ItemCount() : 0)) return MMSYSERR_INVALPARAM;
    return MMSYSERR_NOERROR;
}

MMRESULT simMixerControl::ReadTexts(const MIXERCONTROLDETAILS& details) const {
    if (!IsList()) return MIXERR_INVALCONTROL;
    if (const MMRESULT shape = CheckShape(details))
        return shape;
    auto* texts = static_cast<MIXERCONTROLDETAILS_LISTTEXTW*>(details.paDetails);
    for (DWORD channel = 0; channel < details.cChannels; ++channel) {
        for (DWORD item = 0; item < ItemCount(); ++item) {
            // Same layout as values_: with three items, item 1 of channel 1 is entry 4.
            MIXERCONTROLDETAILS_LISTTEXTW& text = texts[channel * Stride() + item];
            text.dwParam1 = item;
            text.dwParam2 = 0;
            CopySimMixerName(text.szName, items_[item]);
        }
    }
    return MMSYSERR_NOERROR;
}

MMRESULT simMixerControl::ReadValues(const MIXERCONTROLDETAILS& details) const {
    if (const MMRESULT shape = CheckShape(details)) return shape;
    // Channels lie one after another, so a shorter copy takes the first ones whole: one channel of
    // a three-item list is 3 DWORDs.
    std::memcpy(details.paDetails, values_.data(),
                static_cast<std::size_t>(details.cChannels) * Stride() * sizeof(DWORD));
    return MMSYSERR_NOERROR;
}

MMRESULT simMixerControl::ReadHeard(const MIXERCONTROLDETAILS& details,
                                    const std::array<LONG, 2>& peaks) const {
    if (const MMRESULT shape = CheckShape(details)) return shape;
    auto* values = static_cast<MIXERCONTROLDETAILS_SIGNED*>(details.paDetails);
    // The meter's own channel count decides, not the request's. For peaks 100 and 300 a
    // one-channel meter reads 300, while a two-channel meter asked for one channel reads 100.
    // Channels past the second repeat the right peak.
    for (DWORD channel = 0; channel < details.cChannels; ++channel)
        values[channel].lValue =
            channels_ == 1 ? std::max(peaks[0], peaks[1]) : peaks[std::min<DWORD>(channel, 1)];
    return MMSYSERR_NOERROR;
}

MMRESULT simMixerControl::WriteValues(const MIXERCONTROLDETAILS& details) {
    // Comes before the shape check, so a meter gives this answer however the request is shaped.
    if (IsMeter()) return MIXERR_INVALCONTROL;
    if (const MMRESULT shape = CheckShape(details)) return shape;
    // Channels the request leaves out keep their values: writing 5 to one channel of a volume
    // holding 10 and 20 leaves 5 and 20.
    std::memcpy(values_.data(), details.paDetails,
                static_cast<std::size_t>(details.cChannels) * Stride() * sizeof(DWORD));
    return MMSYSERR_NOERROR;
}
