#pragma once
#include "platform/mixer.h"

// A mixer backend. Each operation has the meaning and checks documented with
// its free function in platform/mixer.h; the free functions forward here
// unchanged.
class IMixerService {
public:
    virtual ~IMixerService() = default;
    virtual MMRESULT Open(HMIXER* handle, UINT mixerId, DWORD_PTR callback, DWORD_PTR instance,
                          DWORD flags) = 0;
    virtual MMRESULT GetLineInfo(HMIXER handle, MIXERLINEW* line, DWORD flags) = 0;
    virtual MMRESULT GetLineControls(HMIXER handle, MIXERLINECONTROLSW* request, DWORD flags) = 0;
    virtual MMRESULT GetControlDetails(HMIXER handle, MIXERCONTROLDETAILS* details,
                                       DWORD flags) = 0;
    virtual MMRESULT SetControlDetails(HMIXER handle, MIXERCONTROLDETAILS* details,
                                       DWORD flags) = 0;
    virtual MMRESULT Close(HMIXER handle) = 0;
};
