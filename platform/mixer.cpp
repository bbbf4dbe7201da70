#include "platform/mixer.h"

#include "platform/platformServices.h"

MMRESULT mixerOpen(HMIXER* handle, UINT mixerId, DWORD_PTR callback, DWORD_PTR instance,
                   DWORD flags) {
    return platformServices::Mixer().Open(handle, mixerId, callback, instance, flags);
}

MMRESULT mixerGetLineInfoW(HMIXER handle, MIXERLINEW* line, DWORD flags) {
    return platformServices::Mixer().GetLineInfo(handle, line, flags);
}

MMRESULT mixerGetLineControlsW(HMIXER handle, MIXERLINECONTROLSW* request, DWORD flags) {
    return platformServices::Mixer().GetLineControls(handle, request, flags);
}

MMRESULT mixerGetControlDetailsW(HMIXER handle, MIXERCONTROLDETAILS* details, DWORD flags) {
    return platformServices::Mixer().GetControlDetails(handle, details, flags);
}

MMRESULT mixerSetControlDetails(HMIXER handle, MIXERCONTROLDETAILS* details, DWORD flags) {
    return platformServices::Mixer().SetControlDetails(handle, details, flags);
}

MMRESULT mixerClose(HMIXER handle) { return platformServices::Mixer().Close(handle); }
