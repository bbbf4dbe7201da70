#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "platform/IMixerService.h"
#include "platform/pulse/IPulseSources.h"
#include "platform/pulse/pulseCallSources.h"
#include "platform/pulse/pulseDeviceList.h"
#include "platform/pulse/pulseProgramSources.h"
#include "platform/pulse/pulseSourceMixer.h"

// Mixers over a sound server: the mixer of wave-in device N is that of the
// source behind device N (see pulseSourceMixer for what it holds); the call
// device's is the mixer of the source pulseCallSources makes of it, and a
// program's that of the source pulseProgramSources makes of it. Locks as
// pulseBackend.h sets out: mutex_ guards the table of open mixers only and is
// never held while the server is asked or a mixer ends.
class pulseMixer : public IMixerService {
public:
    pulseMixer(IPulseSources& sources, pulseDeviceList& devices);

    // mixerId is a wave-in device identifier. A source gone since the
    // enumeration has no mixer (MMSYSERR_NODRIVER).
    MMRESULT Open(HMIXER* handle, UINT mixerId) override;
    MMRESULT GetLineInfo(HMIXER handle, MIXERLINEW& line, DWORD flags) override;
    MMRESULT GetLineControls(HMIXER handle, MIXERLINECONTROLSW& request, DWORD flags) override;
    MMRESULT GetControlDetails(HMIXER handle, const MIXERCONTROLDETAILS& details,
                               DWORD flags) override;
    MMRESULT SetControlDetails(HMIXER handle, const MIXERCONTROLDETAILS& details,
                               DWORD flags) override;
    MMRESULT Close(HMIXER handle) override;

private:
    // Null for a handle not handed out or closed. A mixer closed while a
    // request on it runs lives until that request ends.
    std::shared_ptr<pulseSourceMixer> Find(HMIXER handle);

    pulseCallSources callSources_;
    pulseProgramSources sources_;
    pulseDeviceList& devices_;
    std::mutex mutex_;
    std::map<HMIXER, std::shared_ptr<pulseSourceMixer>> open_;
    std::uintptr_t nextHandle_ = 1;  // never reused
};
