#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "platform/IMixerService.h"
#include "platform/pulse/IPulseSources.h"
#include "platform/pulse/pulseDeviceList.h"
#include "platform/pulse/pulseSourceMixer.h"

// Mixers over a sound server: the mixer of wave-in device N is that of the
// source behind device N (see pulseSourceMixer for what it holds).
class pulseMixer : public IMixerService {
public:
    pulseMixer(IPulseSources& sources, pulseDeviceList& devices);

    // mixerId is a wave-in device identifier (MIXER_OBJECTF_WAVEIN, or no
    // flag: the two numberings are the same). No callbacks.
    MMRESULT Open(HMIXER* handle, UINT mixerId, DWORD_PTR callback, DWORD_PTR instance,
                  DWORD flags) override;
    MMRESULT GetLineInfo(HMIXER handle, MIXERLINEW* line, DWORD flags) override;
    MMRESULT GetLineControls(HMIXER handle, MIXERLINECONTROLSW* request, DWORD flags) override;
    MMRESULT GetControlDetails(HMIXER handle, MIXERCONTROLDETAILS* details,
                               DWORD flags) override;
    MMRESULT SetControlDetails(HMIXER handle, MIXERCONTROLDETAILS* details,
                               DWORD flags) override;
    MMRESULT Close(HMIXER handle) override;

private:
    // The caller holds mutex_. Null for a handle not handed out or closed.
    pulseSourceMixer* Find(HMIXER handle);

    IPulseSources& sources_;
    pulseDeviceList& devices_;
    std::mutex mutex_;
    std::map<HMIXER, std::unique_ptr<pulseSourceMixer>> open_;
    std::uintptr_t nextHandle_ = 1;  // never reused
};
