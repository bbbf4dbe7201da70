#include "platform/pulse/pulseMixer.h"

pulseMixer::pulseMixer(IPulseSources& sources, pulseDeviceList& devices)
    : sources_(sources), devices_(devices) {}

MMRESULT pulseMixer::Open(HMIXER* handle, UINT mixerId, DWORD_PTR, DWORD_PTR, DWORD flags) {
    if (!handle) return MMSYSERR_INVALPARAM;
    if (flags != MIXER_OBJECTF_WAVEIN && flags != 0) return MMSYSERR_INVALFLAG;
    const auto listed = devices_.At(mixerId);
    if (!listed) return MMSYSERR_BADDEVICEID;
    // The ports as they are now, not as they were at enumeration.
    const auto source = sources_.FindSource(listed->name);
    if (!source) return MMSYSERR_NODRIVER;
    std::lock_guard guard(mutex_);
    auto opened = reinterpret_cast<HMIXER>(nextHandle_++);
    open_.emplace(opened, std::make_unique<pulseSourceMixer>(mixerId, *source, sources_));
    *handle = opened;
    return MMSYSERR_NOERROR;
}

pulseSourceMixer* pulseMixer::Find(HMIXER handle) {
    const auto found = open_.find(handle);
    return found == open_.end() ? nullptr : found->second.get();
}

MMRESULT pulseMixer::GetLineInfo(HMIXER handle, MIXERLINEW* line, DWORD flags) {
    std::lock_guard guard(mutex_);
    pulseSourceMixer* mixer = Find(handle);
    if (!mixer) return MMSYSERR_INVALHANDLE;
    if (!line || line->cbStruct != MIXERLINEW_SIZE) return MMSYSERR_INVALPARAM;
    return mixer->GetLineInfo(*line, flags);
}

MMRESULT pulseMixer::GetLineControls(HMIXER handle, MIXERLINECONTROLSW* request, DWORD flags) {
    std::lock_guard guard(mutex_);
    pulseSourceMixer* mixer = Find(handle);
    if (!mixer) return MMSYSERR_INVALHANDLE;
    if (!request || request->cbStruct != MIXERLINECONTROLSW_SIZE) return MMSYSERR_INVALPARAM;
    return mixer->GetLineControls(*request, flags);
}

MMRESULT pulseMixer::GetControlDetails(HMIXER handle, MIXERCONTROLDETAILS* details,
                                       DWORD flags) {
    std::lock_guard guard(mutex_);
    pulseSourceMixer* mixer = Find(handle);
    if (!mixer) return MMSYSERR_INVALHANDLE;
    if (!details || details->cbStruct != MIXERCONTROLDETAILS_SIZE) return MMSYSERR_INVALPARAM;
    return mixer->GetControlDetails(*details, flags);
}

MMRESULT pulseMixer::SetControlDetails(HMIXER handle, MIXERCONTROLDETAILS* details,
                                       DWORD flags) {
    std::lock_guard guard(mutex_);
    pulseSourceMixer* mixer = Find(handle);
    if (!mixer) return MMSYSERR_INVALHANDLE;
    if (!details || details->cbStruct != MIXERCONTROLDETAILS_SIZE) return MMSYSERR_INVALPARAM;
    return mixer->SetControlDetails(*details, flags);
}

MMRESULT pulseMixer::Close(HMIXER handle) {
    std::lock_guard guard(mutex_);
    return open_.erase(handle) == 1 ? MMSYSERR_NOERROR : MMSYSERR_INVALHANDLE;
}
