#include "monitor/levelMeter.h"

#include <algorithm>

levelMeter::status levelMeter::Open() {
    if (status_ == status::running) return status_;
    if (mixerOpen(&handle_, deviceId_, 0, 0, MIXER_OBJECTF_WAVEIN) != MMSYSERR_NOERROR) {
        handle_ = nullptr;
        return status_ = status::noMeter;
    }
    if (!FindMeter()) {
        Close();
        return status_ = status::noMeter;
    }
    return status_ = status::running;
}

// The meter of the wave-in destination, and how many of its channels to
// read: the destination's, at most two; one when the meter is uniform.
bool levelMeter::FindMeter() {
    MIXERLINEW destination{};
    destination.cbStruct = MIXERLINEW_SIZE;
    destination.dwComponentType = MIXERLINE_COMPONENTTYPE_DST_WAVEIN;
    if (mixerGetLineInfoW(handle_, &destination, MIXER_GETLINEINFOF_COMPONENTTYPE) !=
        MMSYSERR_NOERROR)
        return false;
    MIXERCONTROLW meter{};
    MIXERLINECONTROLSW request{};
    request.cbStruct = MIXERLINECONTROLSW_SIZE;
    request.dwLineID = destination.dwLineID;
    request.dwControlType = MIXERCONTROL_CONTROLTYPE_PEAKMETER;
    request.cControls = 1;
    request.cbmxctrl = MIXERCONTROLW_SIZE;
    request.pamxctrl = &meter;
    if (mixerGetLineControlsW(handle_, &request, MIXER_GETLINECONTROLSF_ONEBYTYPE) !=
        MMSYSERR_NOERROR)
        return false;
    meterId_ = meter.dwControlID;
    channels_ = (meter.fdwControl & MIXERCONTROL_CONTROLF_UNIFORM)
                    ? 1
                    : std::min<DWORD>(destination.cChannels, peakLevels::maxChannels);
    return channels_ > 0;
}

peakLevels levelMeter::Read() {
    if (status_ != status::running) return {};
    MIXERCONTROLDETAILS_SIGNED values[peakLevels::maxChannels]{};
    MIXERCONTROLDETAILS details{};
    details.cbStruct = MIXERCONTROLDETAILS_SIZE;
    details.dwControlID = meterId_;
    details.cChannels = channels_;
    details.cMultipleItems = 0;
    details.cbDetails = sizeof(MIXERCONTROLDETAILS_SIGNED);
    details.paDetails = values;
    if (mixerGetControlDetailsW(handle_, &details, MIXER_GETCONTROLDETAILSF_VALUE) !=
        MMSYSERR_NOERROR)
        return {};
    LONG peaks[peakLevels::maxChannels]{};
    for (DWORD channel = 0; channel < channels_; ++channel) peaks[channel] = values[channel].lValue;
    return peakLevels(peaks, channels_);
}

void levelMeter::Close() {
    if (handle_) mixerClose(handle_);
    handle_ = nullptr;
    status_ = status::closed;
}
