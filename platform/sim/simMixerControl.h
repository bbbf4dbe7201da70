#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/mixer.h"

// One control of a simulated mixer line: what it reports about itself and the
// values the mixer holds for it. Values are kept channel by channel: entry
// c x stride + k is item k of channel c, where stride is the item count of a
// list control and 1 for any other control. A uniform control holds one
// channel whatever its line has.
class simMixerControl {
public:
    simMixerControl(DWORD controlId, DWORD controlType, bool uniform, DWORD lineChannels,
                    DWORD minimum, DWORD maximum, std::vector<std::u16string> items);

    // Scripting.
    // Reports count as cMultipleItems while holding the items it was given;
    // a caller that trusts the report is refused rather than overrun.
    simMixerControl& ClaimItemCount(DWORD count);
    // Replaces every held value; values must have Values().size() entries.
    simMixerControl& SetValues(std::vector<DWORD> values);

    // What the mixer holds.
    const std::vector<DWORD>& Values() const { return values_; }
    DWORD Value(DWORD channel, DWORD item = 0) const;
    // The texts of the items set on the given channel, in item order.
    std::vector<std::u16string> SelectedItems(DWORD channel = 0) const;
    DWORD Id() const { return id_; }
    DWORD Type() const { return type_; }
    DWORD Channels() const { return channels_; }
    bool IsList() const;
    bool IsMeter() const { return type_ == MIXERCONTROL_CONTROLTYPE_PEAKMETER; }

    // The service side, given requests the front has checked. Each
    // Read/Write first checks that the request's channels and items fit this
    // control.
    void Describe(MIXERCONTROLW& control) const;
    MMRESULT ReadTexts(const MIXERCONTROLDETAILS& details) const;
    MMRESULT ReadValues(const MIXERCONTROLDETAILS& details) const;
    // A meter's read of what its microphone heard: the peaks of the left and
    // right channels; a one-channel meter reads the louder.
    MMRESULT ReadHeard(const MIXERCONTROLDETAILS& details, const std::array<LONG, 2>& peaks) const;
    // Refuses a meter.
    MMRESULT WriteValues(const MIXERCONTROLDETAILS& details);
    // Whether the request's channels and items fit this control.
    MMRESULT CheckShape(const MIXERCONTROLDETAILS& details) const;

private:
    DWORD ItemCount() const { return static_cast<DWORD>(items_.size()); }
    DWORD Stride() const { return IsList() ? ItemCount() : 1; }

    DWORD id_;
    DWORD type_;
    bool uniform_;
    DWORD channels_;
    DWORD minimum_;
    DWORD maximum_;
    std::vector<std::u16string> items_;
    DWORD reportedItems_;
    std::vector<DWORD> values_;
};
