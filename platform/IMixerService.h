#pragma once
#include "platform/mixer.h"

// A mixer backend: what the functions of platform/mixer.h ask of it once
// their front (platform/mixer.cpp) has checked the caller's arguments.
//
// Every operation assumes a handle that is not null (Open: storage for one)
// and checks whether it is one it opened and has not closed
// (MMSYSERR_INVALHANDLE). Beyond that a backend checks only what the front
// cannot know: whether a mixer, line or control exists, and whether a count
// the caller gives fits what it holds. It never reads or writes past the
// entries a request declares. The engine calls the mixer from one thread.
class IMixerService {
public:
    virtual ~IMixerService() = default;

    // Assumes: *handle is null. Checks: mixerId (MMSYSERR_BADDEVICEID); a
    // mixer that cannot be opened (MMSYSERR_NODRIVER). Sets *handle only on
    // success.
    virtual MMRESULT Open(HMIXER* handle, UINT mixerId) = 0;

    // Assumes: line is a whole MIXERLINEW with cbStruct MIXERLINEW_SIZE;
    // flags is one of the MIXER_GETLINEINFOF_ queries. Checks: a query it
    // does not serve (MMSYSERR_INVALFLAG); no such line (MIXERR_INVALLINE).
    virtual MMRESULT GetLineInfo(HMIXER handle, MIXERLINEW& line, DWORD flags) = 0;

    // Assumes: request has cbStruct MIXERLINECONTROLSW_SIZE, cbmxctrl
    // MIXERCONTROLW_SIZE and pamxctrl pointing to cControls records; flags is
    // one of the MIXER_GETLINECONTROLSF_ queries, and a query for one control
    // asks for exactly 1. Checks: no such line (MIXERR_INVALLINE) or control
    // (MIXERR_INVALCONTROL); an ALL query whose cControls is not the line's
    // count (MMSYSERR_INVALPARAM).
    virtual MMRESULT GetLineControls(HMIXER handle, MIXERLINECONTROLSW& request, DWORD flags) = 0;

    // Assumes: details has cbStruct MIXERCONTROLDETAILS_SIZE, cChannels >= 1,
    // paDetails not null, and cbDetails the entry size of the query (136 for
    // MIXER_GETCONTROLDETAILSF_LISTTEXT, 4 for MIXER_GETCONTROLDETAILSF_VALUE,
    // the only two flags it is given). Checks: no such control
    // (MIXERR_INVALCONTROL, also for the texts of a control that is not a
    // list); more channels than the control holds, or cMultipleItems other
    // than its item count (MMSYSERR_INVALPARAM).
    //
    // A peak meter (MIXERCONTROL_CONTROLTYPE_PEAKMETER, platform/mixer.h says
    // what it reads) is read here as any value: cbDetails 4, the entries
    // MIXERCONTROLDETAILS_SIGNED. It is read a few times a second by the
    // user-interface thread, so it answers from what the backend already
    // holds, without a round trip to a server.
    virtual MMRESULT GetControlDetails(HMIXER handle, const MIXERCONTROLDETAILS& details,
                                       DWORD flags) = 0;
    // Assumes as GetControlDetails, with flags MIXER_SETCONTROLDETAILSF_VALUE
    // and cbDetails 4; checks the same, and refuses a meter
    // (MIXERR_INVALCONTROL).
    virtual MMRESULT SetControlDetails(HMIXER handle, const MIXERCONTROLDETAILS& details,
                                       DWORD flags) = 0;

    virtual MMRESULT Close(HMIXER handle) = 0;
};
