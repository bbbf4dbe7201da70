/*
 * Holds the controls of one line and fills the caller's records from them. The scripting calls go
 * through AddControl, which takes the next identifier from a counter shared with the mixer's other
 * lines, and then set the starting values. Claimed counts alter only what Describe reports;
 * building and reading controls use the real ones.
 */
#include "platform/sim/simMixerLine.h"

#include <stdexcept>
#include <utility>

#include "platform/sim/simMixerName.h"

// Source component types are numbered from MIXERLINE_COMPONENTTYPE_SRC_UNDEFINED up and
// destination types below it, so one comparison decides the source flag. The counter is held by
// reference and must outlive the line.
simMixerLine::simMixerLine(DWORD lineId, DWORD source, std::u16string name, DWORD componentType,
                           DWORD channels, DWORD& nextControlId)
    : id_(lineId),
      source_(source),
      name_(std::move(name)),
      componentType_(componentType),
      channels_(channels),
      nextControlId_(nextControlId),
      flags_(componentType >= MIXERLINE_COMPONENTTYPE_SRC_UNDEFINED
                 ? MIXERLINE_LINEF_SOURCE | MIXERLINE_LINEF_ACTIVE
                 : MIXERLINE_LINEF_ACTIVE) {}

simMixerControl& simMixerLine::AddControl(DWORD type, bool uniform, DWORD minimum,
                                          DWORD maximum, std::vector<std::u16string> items) {
    controls_.push_back(std::make_unique<simMixerControl>(nextControlId_++, type, uniform,
                                                          channels_, minimum, maximum,
                                                          std::move(items)));
    return *controls_.back();
}

simMixerLine& simMixerLine::MuteControl(bool uniform) {
    simMixerControl& mute = AddControl(MIXERCONTROL_CONTROLTYPE_MUTE, uniform, 0, 1);
    // The count of values comes from the control itself, because a uniform control holds one entry
    // whatever the line's channel count.
    mute.SetValues(std::vector<DWORD>(mute.Values().size(), 1));
    return *this;
}

simMixerLine& simMixerLine::VolumeControl(DWORD minimum, DWORD maximum, bool uniform,
                                          std::optional<DWORD> initial) {
    simMixerControl& volume =
        AddControl(MIXERCONTROL_CONTROLTYPE_VOLUME, uniform, minimum, maximum);
    volume.SetValues(std::vector<DWORD>(volume.Values().size(), initial.value_or(minimum)));
    return *this;
}

simMixerLine& simMixerLine::ListControl(DWORD type, bool uniform,
                                        std::vector<std::u16string> items,
                                        const std::vector<DWORD>& selected) {
    // Taken before the texts are moved into the control, since the loop below still needs it. The
    // maximum is the last item's index; the test for zero keeps an empty list from wrapping to
    // 0xFFFFFFFF.
    const DWORD itemCount = static_cast<DWORD>(items.size());
    simMixerControl& list =
        AddControl(type, uniform, 0, itemCount ? itemCount - 1 : 0, std::move(items));
    std::vector<DWORD> values(list.Values().size(), 0);
    // Values lie channel by channel, one per item. With two channels, three items and item 1
    // selected, entries 1 and 4 are set. A position past the end makes at() throw
    // std::out_of_range, by which time the control is already on the line.
    for (std::size_t channel = 0; channel < list.Channels(); ++channel)
        for (DWORD item : selected) values.at(channel * itemCount + item) = 1;
    list.SetValues(std::move(values));
    return *this;
}

simMixerLine& simMixerLine::PeakMeterControl() {
    AddControl(MIXERCONTROL_CONTROLTYPE_PEAKMETER, false, static_cast<DWORD>(peakMeterMinimum),
               static_cast<DWORD>(peakMeterMaximum));
    return *this;
}

simMixerControl& simMixerLine::Control(DWORD type, std::size_t nth) {
    // as_const picks the const overload, without which this would call itself. Casting the const
    // away is valid because this line is not const.
    return const_cast<simMixerControl&>(std::as_const(*this).Control(type, nth));
}

const simMixerControl& simMixerLine::Control(DWORD type, std::size_t nth) const {
    // nth counts down only on controls of the right type. With nth 1, the first match lowers it to
    // 0 and the second is returned.
    for (const auto& control : controls_)
        if (control->Type() == type && nth-- == 0) return *control;
    throw std::out_of_range("simMixerLine::Control: the line has no such control");
}

std::vector<bool> simMixerLine::Muted() const {
    // Reads the line's first mute control; Control throws if there is none. Any nonzero value
    // becomes true.
    const std::vector<DWORD>& values = Control(MIXERCONTROL_CONTROLTYPE_MUTE).Values();
    return std::vector<bool>(values.begin(), values.end());
}

std::vector<DWORD> simMixerLine::Volume() const {
    return Control(MIXERCONTROL_CONTROLTYPE_VOLUME).Values();
}

std::vector<std::vector<DWORD>> simMixerLine::HeldValues() const {
    std::vector<std::vector<DWORD>> held;
    for (const auto& control : controls_) held.push_back(control->Values());
    return held;
}

void simMixerLine::Describe(MIXERLINEW& record, DWORD destination, DWORD connections) const {
    // cbStruct belongs to the caller, so it is kept while the rest of the record is cleared.
    const DWORD size = record.cbStruct;
    record = MIXERLINEW{};
    record.cbStruct = size;
    record.dwDestination = destination;
    record.dwSource = source_;
    record.dwLineID = id_;
    record.fdwLine = flags_;
    record.dwComponentType = componentType_;
    record.cChannels = claimedChannels_.value_or(channels_);
    record.cConnections = connections;
    record.cControls = claimedControls_.value_or(static_cast<DWORD>(controls_.size()));
    // Cutting the short name to 15 characters leaves room for a terminator in its 16-character
    // field. The full name is passed uncut, so a long one can fill szName without a terminator.
    CopySimMixerName(record.szShortName, name_.substr(0, 15));
    CopySimMixerName(record.szName, name_);
}

MMRESULT simMixerLine::ReadControlOfType(DWORD type, MIXERCONTROLW* control) const {
    for (const auto& candidate : controls_) {
        if (candidate->Type() != type) continue;
        candidate->Describe(*control);
        return MMSYSERR_NOERROR;
    }
    return MIXERR_INVALCONTROL;
}

// count must be the number of controls the line holds, whatever it reports.
MMRESULT simMixerLine::ReadAllControls(DWORD count, MIXERCONTROLW* controls) const {
    // Compared before anything is written, so a mismatch leaves the caller's array untouched. A
    // request sized from a false claim, say three for two real controls, ends here.
    if (count != controls_.size()) return MMSYSERR_INVALPARAM;
    for (std::size_t i = 0; i < controls_.size(); ++i) controls_[i]->Describe(controls[i]);
    return MMSYSERR_NOERROR;
}

simMixerControl* simMixerLine::FindControl(DWORD controlId) {
    for (const auto& control : controls_)
        if (control->Id() == controlId) return control.get();
    return nullptr;
}
