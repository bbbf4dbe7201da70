/*
 * Refuses every mixer request without reading its arguments: Open fails as a bad device, and the
 * calls that need a handle fail as an invalid one, since Open gives none out.
 */
#pragma once
#include "platform/IMixerService.h"

// The mixer backend in force when no sound server answers: nothing opens.
class noMixerService : public IMixerService {
public:
    // Leaves *handle unwritten, so only the result tells the caller.
    MMRESULT Open(HMIXER*, UINT) override { return MMSYSERR_BADDEVICEID; }
    MMRESULT GetLineInfo(HMIXER, MIXERLINEW&, DWORD) override { return MMSYSERR_INVALHANDLE; }
    MMRESULT GetLineControls(HMIXER, MIXERLINECONTROLSW&, DWORD) override {
        return MMSYSERR_INVALHANDLE;
    }
    MMRESULT GetControlDetails(HMIXER, const MIXERCONTROLDETAILS&, DWORD) override {
        return MMSYSERR_INVALHANDLE;
    }
    MMRESULT SetControlDetails(HMIXER, const MIXERCONTROLDETAILS&, DWORD) override {
        return MMSYSERR_INVALHANDLE;
    }
    MMRESULT Close(HMIXER) override { return MMSYSERR_INVALHANDLE; }
};
