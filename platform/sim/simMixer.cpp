#include "platform/sim/simMixer.h"

#include <sstream>
#include <stdexcept>

namespace {
std::string Hex(std::uint64_t value) {
    std::ostringstream text;
    text << "0x" << std::hex << value;
    return text.str();
}

HMIXER HandleOf(std::uintptr_t value) { return reinterpret_cast<HMIXER>(value); }
std::uintptr_t ValueOf(HMIXER handle) { return reinterpret_cast<std::uintptr_t>(handle); }

// The values of a details request that control has just accepted, so its
// array is known to hold them.
std::string ValuesOf(const simMixerControl& control, const MIXERCONTROLDETAILS& details) {
    const auto* values = static_cast<const DWORD*>(details.paDetails);
    const std::size_t count = static_cast<std::size_t>(details.cChannels) *
                              (control.IsList() ? details.cMultipleItems : 1);
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += (i ? "," : "") + std::to_string(values[i]);
    return text;
}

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
    auto [slot, added] =
        mixers_.try_emplace(mixerId, std::make_unique<simMixerDevice>(mixerId, destinationChannels));
    if (!added) throw std::invalid_argument("simMixer::AddMixer: that mixer exists already");
    return *slot->second;
}

simMixerDevice& simMixer::Mixer(UINT mixerId) { return *mixers_.at(mixerId); }

void simMixer::FailCall(simMixerCall call) { failing_.insert(call); }

void simMixer::ClearFailures() { failing_.clear(); }

simMixerDevice* simMixer::DeviceOf(HMIXER handle) {
    const auto open = openHandles_.find(ValueOf(handle));
    return open == openHandles_.end() ? nullptr : mixers_.at(open->second).get();
}

MMRESULT simMixer::Logged(std::string entry, MMRESULT result) {
    log_.Add(std::move(entry) + " -> " + std::to_string(result));
    return result;
}

MMRESULT simMixer::Open(HMIXER* handle, UINT mixerId, DWORD_PTR callback, DWORD_PTR instance,
                        DWORD flags) {
    std::ostringstream entry;
    entry << "mixerOpen id=" << mixerId << " callback=" << callback << " instance=" << instance
          << " flags=" << Hex(flags);
    return Logged(entry.str(), OpenDevice(handle, mixerId, flags));
}

MMRESULT simMixer::OpenDevice(HMIXER* handle, UINT mixerId, DWORD flags) {
    if (!handle) return MMSYSERR_INVALPARAM;
    *handle = nullptr;
    if (flags != MIXER_OBJECTF_WAVEIN) return MMSYSERR_INVALFLAG;
    const auto found = mixers_.find(mixerId);
    if (found == mixers_.end()) return MMSYSERR_BADDEVICEID;
    if (Fails(simMixerCall::Open)) return MMSYSERR_ERROR;
    if (!found->second->Opens()) return MMSYSERR_NODRIVER;
    const std::uintptr_t value = nextHandle_;
    nextHandle_ += 0x10;
    openHandles_[value] = mixerId;
    found->second->NoteOpened();
    *handle = HandleOf(value);
    return MMSYSERR_NOERROR;
}

MMRESULT simMixer::GetLineInfo(HMIXER handle, MIXERLINEW* line, DWORD flags) {
    simMixerDevice* device = DeviceOf(handle);
    std::string entry = Subject("mixerGetLineInfoW", device, handle) + " flags=" + Hex(flags);
    if (!device) return Logged(entry, MMSYSERR_INVALHANDLE);
    if (!line) return Logged(entry + " line=null", MMSYSERR_INVALPARAM);
    entry += " cbStruct=" + std::to_string(line->cbStruct);
    if (flags == MIXER_GETLINEINFOF_COMPONENTTYPE)
        entry += " componentType=" + Hex(line->dwComponentType);
    else if (flags == MIXER_GETLINEINFOF_SOURCE)
        entry += " destination=" + std::to_string(line->dwDestination) +
                 " source=" + std::to_string(line->dwSource);
    return Logged(entry, ReadLineInfo(*device, *line, flags));
}

// Only the wave-in destination is found by component type.
MMRESULT simMixer::ReadLineInfo(simMixerDevice& device, MIXERLINEW& line, DWORD flags) {
    if (line.cbStruct != MIXERLINEW_SIZE) return MMSYSERR_INVALPARAM;
    switch (flags) {
    case MIXER_GETLINEINFOF_COMPONENTTYPE:
        if (Fails(simMixerCall::DestinationInfo)) return MMSYSERR_ERROR;
        if (line.dwComponentType != MIXERLINE_COMPONENTTYPE_DST_WAVEIN) return MIXERR_INVALLINE;
        return device.ReadWaveInDestination(line);
    case MIXER_GETLINEINFOF_SOURCE:
        if (Fails(simMixerCall::SourceInfo)) return MMSYSERR_ERROR;
        return device.ReadSource(line);
    default:
        return MMSYSERR_INVALFLAG;
    }
}

MMRESULT simMixer::GetLineControls(HMIXER handle, MIXERLINECONTROLSW* request, DWORD flags) {
    simMixerDevice* device = DeviceOf(handle);
    std::string entry = Subject("mixerGetLineControlsW", device, handle) + " flags=" + Hex(flags);
    if (!device) return Logged(entry, MMSYSERR_INVALHANDLE);
    if (!request) return Logged(entry + " request=null", MMSYSERR_INVALPARAM);
    entry += " cbStruct=" + std::to_string(request->cbStruct) + " line=" + Hex(request->dwLineID);
    if (flags == MIXER_GETLINECONTROLSF_ONEBYTYPE)
        entry += " type=" + Hex(request->dwControlType);
    entry += " controls=" + std::to_string(request->cControls) +
             " cbmxctrl=" + std::to_string(request->cbmxctrl);
    return Logged(entry, ReadLineControls(*device, *request, flags));
}

MMRESULT simMixer::ReadLineControls(simMixerDevice& device, const MIXERLINECONTROLSW& request,
                                    DWORD flags) {
    if (request.cbStruct != MIXERLINECONTROLSW_SIZE || request.cbmxctrl != MIXERCONTROLW_SIZE ||
        !request.pamxctrl)
        return MMSYSERR_INVALPARAM;
    const simMixerLine* line = device.FindLine(request.dwLineID);
    if (!line) return MIXERR_INVALLINE;
    switch (flags) {
    case MIXER_GETLINECONTROLSF_ONEBYTYPE:
        if (Fails(simMixerCall::OneControl)) return MMSYSERR_ERROR;
        if (request.cControls != 1) return MMSYSERR_INVALPARAM;
        return line->ReadControlOfType(request.dwControlType, request.pamxctrl);
    case MIXER_GETLINECONTROLSF_ALL:
        if (Fails(simMixerCall::AllControls)) return MMSYSERR_ERROR;
        return line->ReadAllControls(request.cControls, request.pamxctrl);
    default:
        return MMSYSERR_INVALFLAG;
    }
}

MMRESULT simMixer::GetControlDetails(HMIXER handle, MIXERCONTROLDETAILS* details, DWORD flags) {
    simMixerDevice* device = DeviceOf(handle);
    std::string entry = Subject("mixerGetControlDetailsW", device, handle) + " flags=" + Hex(flags);
    if (!device) return Logged(entry, MMSYSERR_INVALHANDLE);
    if (!details) return Logged(entry + " details=null", MMSYSERR_INVALPARAM);
    return Logged(DetailsEntry(entry, *details), ReadControlDetails(*device, *details, flags));
}

MMRESULT simMixer::ReadControlDetails(simMixerDevice& device, const MIXERCONTROLDETAILS& details,
                                      DWORD flags) {
    if (details.cbStruct != MIXERCONTROLDETAILS_SIZE) return MMSYSERR_INVALPARAM;
    const simMixerControl* control = device.FindControl(details.dwControlID);
    if (!control) return MIXERR_INVALCONTROL;
    switch (flags) {
    case MIXER_GETCONTROLDETAILSF_LISTTEXT:
        if (Fails(simMixerCall::ListText)) return MMSYSERR_ERROR;
        return control->ReadTexts(details);
    case MIXER_GETCONTROLDETAILSF_VALUE:
        if (Fails(simMixerCall::Value)) return MMSYSERR_ERROR;
        return control->ReadValues(details);
    default:
        return MMSYSERR_INVALFLAG;
    }
}

MMRESULT simMixer::SetControlDetails(HMIXER handle, MIXERCONTROLDETAILS* details, DWORD flags) {
    simMixerDevice* device = DeviceOf(handle);
    std::string entry = Subject("mixerSetControlDetails", device, handle) + " flags=" + Hex(flags);
    if (!device) return Logged(entry, MMSYSERR_INVALHANDLE);
    if (!details) return Logged(entry + " details=null", MMSYSERR_INVALPARAM);
    entry = DetailsEntry(entry, *details);
    const MMRESULT result = WriteControlDetails(*device, *details, flags);
    if (result == MMSYSERR_NOERROR)
        entry += " values=" + ValuesOf(*device->FindControl(details->dwControlID), *details);
    return Logged(entry, result);
}

MMRESULT simMixer::WriteControlDetails(simMixerDevice& device, const MIXERCONTROLDETAILS& details,
                                       DWORD flags) {
    if (details.cbStruct != MIXERCONTROLDETAILS_SIZE) return MMSYSERR_INVALPARAM;
    if (flags != MIXER_SETCONTROLDETAILSF_VALUE) return MMSYSERR_INVALFLAG;
    simMixerControl* control = device.FindControl(details.dwControlID);
    if (!control) return MIXERR_INVALCONTROL;
    if (Fails(simMixerCall::SetValue)) return MMSYSERR_ERROR;
    return control->WriteValues(details);
}

MMRESULT simMixer::Close(HMIXER handle) {
    simMixerDevice* device = DeviceOf(handle);
    const std::string entry = Subject("mixerClose", device, handle);
    if (!device) return Logged(entry, MMSYSERR_INVALHANDLE);
    openHandles_.erase(ValueOf(handle));
    device->NoteClosed();
    return Logged(entry, Fails(simMixerCall::Close) ? MMSYSERR_ERROR : MMSYSERR_NOERROR);
}
