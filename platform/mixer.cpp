#include "platform/mixer.h"

#include "platform/platformServices.h"

// The front of the mixer services: every argument the caller alone answers
// for is checked here, once, before a backend sees the call. What is left to
// a backend is written above each operation in IMixerService.h.

namespace {
MMRESULT CheckLineControls(const MIXERLINECONTROLSW* request, DWORD flags) {
    if (!request || request->cbStruct != MIXERLINECONTROLSW_SIZE) return MMSYSERR_INVALPARAM;
    if (request->cbmxctrl != MIXERCONTROLW_SIZE || !request->pamxctrl) return MMSYSERR_INVALPARAM;
    if (flags > MIXER_GETLINECONTROLSF_ONEBYTYPE) return MMSYSERR_INVALFLAG;
    if (flags != MIXER_GETLINECONTROLSF_ALL && request->cControls != 1) return MMSYSERR_INVALPARAM;
    return MMSYSERR_NOERROR;
}

// A value read or written is one 4-byte entry whatever the control's class:
// a switch's BOOLEAN, a fader's UNSIGNED, a meter's SIGNED. So one size check
// serves every value query, the meter's included.
static_assert(sizeof(MIXERCONTROLDETAILS_BOOLEAN) == sizeof(MIXERCONTROLDETAILS_UNSIGNED) &&
              sizeof(MIXERCONTROLDETAILS_SIGNED) == sizeof(MIXERCONTROLDETAILS_UNSIGNED));

// entrySize: what one entry of paDetails must hold for the query.
MMRESULT CheckDetails(const MIXERCONTROLDETAILS* details, DWORD entrySize) {
    if (!details || details->cbStruct != MIXERCONTROLDETAILS_SIZE) return MMSYSERR_INVALPARAM;
    if (!details->paDetails || details->cChannels == 0) return MMSYSERR_INVALPARAM;
    if (details->cbDetails != entrySize) return MMSYSERR_INVALPARAM;
    return MMSYSERR_NOERROR;
}

DWORD EntrySize(DWORD flags) {
    return flags == MIXER_GETCONTROLDETAILSF_LISTTEXT ? sizeof(MIXERCONTROLDETAILS_LISTTEXTW)
                                                       : sizeof(MIXERCONTROLDETAILS_UNSIGNED);
}
}  // namespace

MMRESULT mixerOpen(HMIXER* handle, UINT mixerId, DWORD_PTR, DWORD_PTR, DWORD flags) {
    if (!handle) return MMSYSERR_INVALPARAM;
    *handle = nullptr;
    // A mixer is named by its wave-in device's identifier; the two numberings
    // are the same, so no flag means the same.
    if (flags != MIXER_OBJECTF_WAVEIN && flags != 0) return MMSYSERR_INVALFLAG;
    return platformServices::Mixer().Open(handle, mixerId);
}

MMRESULT mixerGetLineInfoW(HMIXER handle, MIXERLINEW* line, DWORD flags) {
    if (!handle) return MMSYSERR_INVALHANDLE;
    if (!line || line->cbStruct != MIXERLINEW_SIZE) return MMSYSERR_INVALPARAM;
    if (flags > MIXER_GETLINEINFOF_COMPONENTTYPE) return MMSYSERR_INVALFLAG;
    return platformServices::Mixer().GetLineInfo(handle, *line, flags);
}

MMRESULT mixerGetLineControlsW(HMIXER handle, MIXERLINECONTROLSW* request, DWORD flags) {
    if (!handle) return MMSYSERR_INVALHANDLE;
    if (MMRESULT checked = CheckLineControls(request, flags)) return checked;
    return platformServices::Mixer().GetLineControls(handle, *request, flags);
}

MMRESULT mixerGetControlDetailsW(HMIXER handle, MIXERCONTROLDETAILS* details, DWORD flags) {
    if (!handle) return MMSYSERR_INVALHANDLE;
    if (flags != MIXER_GETCONTROLDETAILSF_VALUE && flags != MIXER_GETCONTROLDETAILSF_LISTTEXT)
        return MMSYSERR_INVALFLAG;
    if (MMRESULT checked = CheckDetails(details, EntrySize(flags))) return checked;
    return platformServices::Mixer().GetControlDetails(handle, *details, flags);
}

MMRESULT mixerSetControlDetails(HMIXER handle, MIXERCONTROLDETAILS* details, DWORD flags) {
    if (!handle) return MMSYSERR_INVALHANDLE;
    if (flags != MIXER_SETCONTROLDETAILSF_VALUE) return MMSYSERR_INVALFLAG;
    if (MMRESULT checked = CheckDetails(details, sizeof(MIXERCONTROLDETAILS_UNSIGNED)))
        return checked;
    return platformServices::Mixer().SetControlDetails(handle, *details, flags);
}

MMRESULT mixerClose(HMIXER handle) {
    return handle ? platformServices::Mixer().Close(handle) : MMSYSERR_INVALHANDLE;
}
