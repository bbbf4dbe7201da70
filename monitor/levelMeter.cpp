/*
 * Finds the peak meter of a device's wave-in destination and turns its readings into peakLevels.
 * Open keeps the meter's identifier and channel count, so Read needs a single mixer call. status_
 * is running only while handle_ is open on a meter, and Read relies on that.
 */
#include "monitor/levelMeter.h"

#include <algorithm>

#include "mixer/mixerQuery.h"

levelMeter::status levelMeter::Open() {
    if (status_ == status::running) return status_;
    if (mixerOpen(&handle_, deviceId_, 0, 0, MIXER_OBJECTF_WAVEIN) != MMSYSERR_NOERROR) {
        handle_ = nullptr;
        return status_ = status::noMeter;
    }
    if (!FindMeter()) {
        // Close also sets status_ to closed, so noMeter has to be stored after it.
        Close();
        return status_ = status::noMeter;
    }
    return status_ = status::running;
}

// The meter of the wave-in destination, and how many of its channels to
// read: the destination's, at most two; one when the meter is uniform.
bool levelMeter::FindMeter() {
    MIXERLINEW destination{};
    if (!mixerQuery::ReadWaveInDestination(handle_, destination)) return false;
    MIXERCONTROLW meter{};
    if (!mixerQuery::FindControl(handle_, destination.dwLineID, MIXERCONTROL_CONTROLTYPE_PEAKMETER,
                                 meter))
        return false;
    meterId_ = meter.dwControlID;
    channels_ = (meter.fdwControl & MIXERCONTROL_CONTROLF_UNIFORM)
                    ? 1
                    : std::min<DWORD>(destination.cChannels, peakLevels::maxChannels);
    // A destination that reports no channels counts as having no meter, so Read never asks for
    // zero channels.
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
    // The null check lets Close run again, or after a failed Open, as happens when the destructor
    // follows either.
    if (handle_) mixerClose(handle_);
    handle_ = nullptr;
    status_ = status::closed;
}
