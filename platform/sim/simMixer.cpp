/*
 * Answers mixer calls from simulated devices and logs each one with its result. A handle leads
 * through openHandles_ to a mixer id and from there to the device, which finds the line or control
 * that does the work. The public calls write the log entry, and the private Read and Write helpers
 * hold the lookups and the armed faults. Where a fault is checked decides which calls count
 * towards it: a call refused earlier leaves the count alone.
 */
#include "platform/sim/simMixer.h"

#include <sstream>
#include <stdexcept>

namespace {
std::string Hex(std::uint64_t value) {
    std::ostringstream text;
    text << "0x" << std::hex << value;
    return text.str();
}

// Handles are plain numbers used as keys of openHandles_ and are not dereferenced here.
HMIXER HandleOf(std::uintptr_t value) { return reinterpret_cast<HMIXER>(value); }
std::uintptr_t ValueOf(HMIXER handle) { return reinterpret_cast<std::uintptr_t>(handle); }

// The values of a details request that control has just accepted, so its
// array is known to hold them.
std::string ValuesOf(const simMixerControl& control, const MIXERCONTROLDETAILS& details) {
    // Covers just the channels the request names: two channels of a three-item list give six
    // values, and two channels of a volume give two.
    const auto* values = static_cast<const DWORD*>(details.paDetails);
    const std::size_t count = static_cast<std::size_t>(details.cChannels) *
                              (control.IsList() ? details.cMultipleItems : 1);
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += (i ? "," : "") + std::to_string(values[i]);
    return text;
}

// Names the mixer if the handle is open, otherwise the raw handle value, since no mixer can be
// told from it.
std::string Subject(const char* call, simMixerDevice* device, HMIXER handle) {
    std::ostringstream text;
    text << call;
    if (device)
        text << " mixer=" << device->Id();
    else
        text << " handle=" << Hex(reinterpret_cast<std::uintptr_t>(handle));
    return text.str();
}

std::string DetailsEntry(std::string subject, const MIXERCONTROLDETAILS& details) {
    return subject + " cbStruct=" + std::to_string(details.cbStruct) +
           " control=" + std::to_string(details.dwControlID) +
           " channels=" + std::to_string(details.cChannels) +
           " items=" + std::to_string(details.cMultipleItems) +
           " cbDetails=" + std::to_string(details.cbDetails);
}
}  // namespace

simMixer::simMixer() : log_(ownLog_) {}

simMixer::simMixer(simCallLog& log) : log_(log) {}

simMixerDevice& simMixer::AddMixer(UINT mixerId, DWORD destinationChannels) {
    // The map owns each device through a pointer and nothing removes one, so the returned
    // reference stays good for as long as this simMixer lives.
    auto [slot, added] =
        mixers_.try_emplace(mixerId, std::make_unique<simMixerDevice>(mixerId, destinationChannels));
    if (!added) throw std::invalid_argument("simMixer::AddMixer: that mixer exists already");
    return *slot->second;
}

simMixerDevice& simMixer::Mixer(UINT mixerId) { return *mixers_.at(mixerId); }

// With nth 3 and times 2, two calls pass, the third and fourth fail, and the fifth passes again.
void simMixer::FailCall(simMixerCall call, unsigned nth, unsigned times, MMRESULT result) {
    faults_.FailCall(call, nth, times, result);
}

void simMixer::ClearFaults() { faults_.ClearFaults(); }

// The lookup by id cannot throw: openHandles_ only receives ids that were found in mixers_, and
// mixers_ never loses an entry.
simMixerDevice* simMixer::DeviceOf(HMIXER handle) {
    const auto open = openHandles_.find(ValueOf(handle));
    return open == openHandles_.end() ? nullptr : mixers_.at(open->second).get();
}

// Hands the result back so that a caller can log and return in one statement. The entry goes in
// once the call's work is done.
MMRESULT simMixer::Logged(std::string entry, MMRESULT result) {
    log_.Add(std::move(entry) + " -> " + std::to_string(result));
    return result;
}

MMRESULT simMixer::Open(HMIXER* handle, UINT mixerId) {
    return Logged("mixerOpen id=" + std::to_string(mixerId), OpenDevice(handle, mixerId));
}

MMRESULT simMixer::OpenDevice(HMIXER* handle, UINT mixerId) {
    const auto found = mixers_.find(mixerId);
    // An unknown id is refused before the fault is consulted and does not count as one of the nth
    // calls, whereas a device that will not open does.
    if (found == mixers_.end()) return MMSYSERR_BADDEVICEID;
    MMRESULT result;
    if (faults_.TakeFault(simMixerCall::Open, &result)) return result;
    if (!found->second->Opens()) return MMSYSERR_NODRIVER;
    // Values rise by 0x10 and are not given out again after a close, so 0x1000 is followed by
    // 0x1010 and a stale handle stays unknown instead of reaching a newer opening.
    const std::uintptr_t value = nextHandle_;
    nextHandle_ += 0x10;
    openHandles_[value] = mixerId;
    // Paired with NoteClosed in Close. Both run only for a handle that really was opened or
    // closed, so refused calls leave the device's record alone.
    found->second->NoteOpened();
    *handle = HandleOf(value);
    return MMSYSERR_NOERROR;
}

MMRESULT simMixer::GetLineInfo(HMIXER handle, MIXERLINEW& line, DWORD flags) {
    simMixerDevice* device = DeviceOf(handle);
    std::string entry = Subject("mixerGetLineInfoW", device, handle) + " flags=" + Hex(flags);
    if (!device) return Logged(entry, MMSYSERR_INVALHANDLE);
    // The request's fields are written down before ReadLineInfo runs, because line is also where
    // the answer goes.
    entry += " cbStruct=" + std::to_string(line.cbStruct);
    if (flags == MIXER_GETLINEINFOF_COMPONENTTYPE)
        entry += " componentType=" + Hex(line.dwComponentType);
    else if (flags == MIXER_GETLINEINFOF_SOURCE)
        entry += " destination=" + std::to_string(line.dwDestination) +
                 " source=" + std::to_string(line.dwSource);
    return Logged(entry, ReadLineInfo(*device, line, flags));
}

// Only the wave-in destination is found by component type.
MMRESULT simMixer::ReadLineInfo(simMixerDevice& device, MIXERLINEW& line, DWORD flags) {
    MMRESULT result;
    switch (flags) {
    case MIXER_GETLINEINFOF_COMPONENTTYPE:
        // The fault comes before the component type check, so a query for a type that is not found
        // here still counts towards it.
        if (faults_.TakeFault(simMixerCall::DestinationInfo, &result)) return result;
        if (line.dwComponentType != MIXERLINE_COMPONENTTYPE_DST_WAVEIN) return MIXERR_INVALLINE;
        return device.ReadWaveInDestination(line);
    case MIXER_GETLINEINFOF_SOURCE:
        if (faults_.TakeFault(simMixerCall::SourceInfo, &result)) return result;
        return device.ReadSource(line);
    default:
        return MMSYSERR_INVALFLAG;
    }
}

MMRESULT simMixer::GetLineControls(HMIXER handle, MIXERLINECONTROLSW& request, DWORD flags) {
    simMixerDevice* device = DeviceOf(handle);
    std::string entry = Subject("mixerGetLineControlsW", device, handle) + " flags=" + Hex(flags);
    if (!device) return Logged(entry, MMSYSERR_INVALHANDLE);
    entry += " cbStruct=" + std::to_string(request.cbStruct) + " line=" + Hex(request.dwLineID);
    if (flags == MIXER_GETLINECONTROLSF_ONEBYTYPE)
        entry += " type=" + Hex(request.dwControlType);
    entry += " controls=" + std::to_string(request.cControls) +
             " cbmxctrl=" + std::to_string(request.cbmxctrl);
    return Logged(entry, ReadLineControls(*device, request, flags));
}

MMRESULT simMixer::ReadLineControls(simMixerDevice& device, const MIXERLINECONTROLSW& request,
                                    DWORD flags) {
    // The line is looked up before the flags and faults, so a wrong line id gives MIXERR_INVALLINE
    // whatever the flags are and uses up no fault.
    const simMixerLine* line = device.FindLine(request.dwLineID);
    if (!line) return MIXERR_INVALLINE;
    MMRESULT result;
    switch (flags) {
    case MIXER_GETLINECONTROLSF_ONEBYTYPE:
        if (faults_.TakeFault(simMixerCall::OneControl, &result)) return result;
        return line->ReadControlOfType(request.dwControlType, request.pamxctrl);
    case MIXER_GETLINECONTROLSF_ALL:
        if (faults_.TakeFault(simMixerCall::AllControls, &result)) return result;
        return line->ReadAllControls(request.cControls, request.pamxctrl);
    default:
        return MMSYSERR_INVALFLAG;
    }
}

MMRESULT simMixer::GetControlDetails(HMIXER handle, const MIXERCONTROLDETAILS& details,
                                     DWORD flags) {
    simMixerDevice* device = DeviceOf(handle);
    std::string entry = Subject("mixerGetControlDetailsW", device, handle) + " flags=" + Hex(flags);
    if (!device) return Logged(entry, MMSYSERR_INVALHANDLE);
    return Logged(DetailsEntry(entry, details), ReadControlDetails(*device, details, flags));
}

MMRESULT simMixer::ReadControlDetails(simMixerDevice& device, const MIXERCONTROLDETAILS& details,
                                      DWORD flags) {
    const simMixerControl* control = device.FindControl(details.dwControlID);
    if (!control) return MIXERR_INVALCONTROL;
    MMRESULT result;
    // List texts have a fault slot of their own; a request with other flags is taken as a read of
    // the values.
    if (flags == MIXER_GETCONTROLDETAILSF_LISTTEXT) {
        if (faults_.TakeFault(simMixerCall::ListText, &result)) return result;
        return control->ReadTexts(details);
    }
    if (faults_.TakeFault(simMixerCall::Value, &result)) return result;
    // Without a hooked microphone a meter is read like other controls, from the values it holds,
    // which a test can script.
    if (control->IsMeter() && microphone_) return ReadMeter(device, *control, details);
    return control->ReadValues(details);
}

// A refused request hears nothing, so the next read still covers the sound.
MMRESULT simMixer::ReadMeter(const simMixerDevice& device, const simMixerControl& meter,
                             const MIXERCONTROLDETAILS& details) {
    // MMSYSERR_NOERROR is zero, so a nonzero shape is a refusal. ReadHeard repeats the check, but
    // that would come too late to keep the peaks from being taken.
    if (const MMRESULT shape = meter.CheckShape(details)) return shape;
    std::array<LONG, 2> peaks{};
    if (!microphone_->TakePeaks(device.Id(), peaks)) return MMSYSERR_NODRIVER;
    return meter.ReadHeard(details, peaks);
}

MMRESULT simMixer::SetControlDetails(HMIXER handle, const MIXERCONTROLDETAILS& details,
                                     DWORD flags) {
    simMixerDevice* device = DeviceOf(handle);
    std::string entry = Subject("mixerSetControlDetails", device, handle) + " flags=" + Hex(flags);
    if (!device) return Logged(entry, MMSYSERR_INVALHANDLE);
    entry = DetailsEntry(entry, details);
    const MMRESULT result = WriteControlDetails(*device, details);
    // The values are logged only after the write was accepted: that proves the control exists and
    // that its item count matches the request, which ValuesOf relies on.
    if (result == MMSYSERR_NOERROR)
        entry += " values=" + ValuesOf(*device->FindControl(details.dwControlID), details);
    return Logged(entry, result);
}

MMRESULT simMixer::WriteControlDetails(simMixerDevice& device, const MIXERCONTROLDETAILS& details) {
    simMixerControl* control = device.FindControl(details.dwControlID);
    if (!control) return MIXERR_INVALCONTROL;
    MMRESULT result;
    // A struck call returns before WriteValues, so the control keeps what it held.
    if (faults_.TakeFault(simMixerCall::SetValue, &result)) return result;
    return control->WriteValues(details);
}

MMRESULT simMixer::Close(HMIXER handle) {
    simMixerDevice* device = DeviceOf(handle);
    const std::string entry = Subject("mixerClose", device, handle);
    if (!device) return Logged(entry, MMSYSERR_INVALHANDLE);
    // The handle goes before the fault is checked, so a failing close still closes it and a second
    // close gets MMSYSERR_INVALHANDLE. The device itself lives on in mixers_, which keeps the
    // pointer usable for NoteClosed.
    openHandles_.erase(ValueOf(handle));
    device->NoteClosed();
    MMRESULT result;
    return Logged(entry, faults_.TakeFault(simMixerCall::Close, &result) ? result : MMSYSERR_NOERROR);
}
