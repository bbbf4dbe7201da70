/*
 * Asks the platform mixer for a line by component type and for a control by line and type, turning
 * each result code into a bool.
 */
#include "mixer/mixerQuery.h"

bool mixerQuery::ReadWaveInDestination(HMIXER handle, MIXERLINEW& destination) {
    destination.cbStruct = MIXERLINEW_SIZE;
    destination.dwComponentType = MIXERLINE_COMPONENTTYPE_DST_WAVEIN;
    return mixerGetLineInfoW(handle, &destination, MIXER_GETLINEINFOF_COMPONENTTYPE) ==
           MMSYSERR_NOERROR;
}

bool mixerQuery::FindControl(HMIXER handle, DWORD lineId, DWORD type, MIXERCONTROLW& control) {
    MIXERLINECONTROLSW request{};
    request.cbStruct = MIXERLINECONTROLSW_SIZE;
    request.dwLineID = lineId;
    request.dwControlType = type;
    // The by-type query is for exactly one control, so control itself serves as the whole record
    // array.
    request.cControls = 1;
    request.cbmxctrl = MIXERCONTROLW_SIZE;
    request.pamxctrl = &control;
    return mixerGetLineControlsW(handle, &request, MIXER_GETLINECONTROLSF_ONEBYTYPE) ==
           MMSYSERR_NOERROR;
}
