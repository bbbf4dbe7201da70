/*
 * Hands out mixer handles and passes each call to the mixer behind its handle. Open turns a device
 * number into a name, looks that up on the server and stores a new mixer in a table; the other
 * calls find it there, and Close takes it out. The mutex guards the table and the handle counter,
 * not the work of the mixers, which runs after Find has let it go.
 */
#include "platform/pulse/pulseMixer.h"

#include "platform/pulse/pulsePrograms.h"

// sources_ is built from callSources_, so callSources_ must be declared first in the class:
// members start in declaration order, whatever this list says.
pulseMixer::pulseMixer(IPulseSources& sources, pulseDeviceList& devices)
    : callSources_(sources, devices), sources_(callSources_, sources, devices), devices_(devices) {}

MMRESULT pulseMixer::Open(HMIXER* handle, UINT mixerId) {
    std::string name = pulseDeviceList::callKey;
    if (const auto program = devices_.ProgramAt(mixerId)) {
        name = pulsePrograms::Key(*program);
    } else if (!devices_.IsCall(mixerId)) {
        const auto listed = devices_.At(mixerId);
        if (!listed) return MMSYSERR_BADDEVICEID;
        name = listed->name;
    }
    // The ports as they are now, not as they were at enumeration.
    const auto source = sources_.FindSource(name);
    // The number was valid but its source cannot be found now, so the error differs from the one
    // for a number outside the list.
    if (!source) return MMSYSERR_NODRIVER;
    auto mixer = std::make_shared<pulseSourceMixer>(mixerId, *source, sources_);
    std::lock_guard guard(mutex_);
    // The handle is a number from a counter, not an address, so a closed handle is not passed on
    // to the next mixer opened.
    auto opened = reinterpret_cast<HMIXER>(nextHandle_++);
    open_.emplace(opened, std::move(mixer));
    *handle = opened;
    return MMSYSERR_NOERROR;
}

// Returns a shared copy, so a mixer in use on one thread outlives a Close on another until that
// call ends.
std::shared_ptr<pulseSourceMixer> pulseMixer::Find(HMIXER handle) {
    std::lock_guard guard(mutex_);
    const auto found = open_.find(handle);
    return found == open_.end() ? nullptr : found->second;
}

MMRESULT pulseMixer::GetLineInfo(HMIXER handle, MIXERLINEW& line, DWORD flags) {
    const auto mixer = Find(handle);
    return mixer ? mixer->GetLineInfo(line, flags) : MMSYSERR_INVALHANDLE;
}

MMRESULT pulseMixer::GetLineControls(HMIXER handle, MIXERLINECONTROLSW& request, DWORD flags) {
    const auto mixer = Find(handle);
    return mixer ? mixer->GetLineControls(request, flags) : MMSYSERR_INVALHANDLE;
}

MMRESULT pulseMixer::GetControlDetails(HMIXER handle, const MIXERCONTROLDETAILS& details,
                                       DWORD flags) {
    const auto mixer = Find(handle);
    return mixer ? mixer->GetControlDetails(details, flags) : MMSYSERR_INVALHANDLE;
}

MMRESULT pulseMixer::SetControlDetails(HMIXER handle, const MIXERCONTROLDETAILS& details,
                                       DWORD) {
    const auto mixer = Find(handle);
    return mixer ? mixer->SetControlDetails(details) : MMSYSERR_INVALHANDLE;
}

// The mixer ends outside the table's lock: ending its meter takes the
// mainloop lock, which comes first in the order.
MMRESULT pulseMixer::Close(HMIXER handle) {
    std::shared_ptr<pulseSourceMixer> closed;
    {
        std::lock_guard guard(mutex_);
        const auto found = open_.find(handle);
        if (found == open_.end()) return MMSYSERR_INVALHANDLE;
        // Moved out before the erase, which then destroys only an empty pointer while the lock is
        // held.
        closed = std::move(found->second);
        open_.erase(found);
    }
    return MMSYSERR_NOERROR;
}
