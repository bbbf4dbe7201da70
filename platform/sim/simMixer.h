#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/IMixerService.h"
#include "platform/sim/simCallLog.h"
#include "platform/sim/simFaults.h"
#include "platform/sim/simMixerDevice.h"
#include "platform/sim/simWaveIn.h"

// The mixer calls a test can make fail; a failing call changes nothing.
enum class simMixerCall {
    Open,             // mixerOpen
    DestinationInfo,  // mixerGetLineInfoW by component type
    SourceInfo,       // mixerGetLineInfoW by source
    OneControl,       // mixerGetLineControlsW, one control by type
    AllControls,      // mixerGetLineControlsW, all controls of a line
    ListText,         // mixerGetControlDetailsW, the item texts of a list
    Value,            // mixerGetControlDetailsW, the current values
    SetValue,         // mixerSetControlDetails
    Close,            // mixerClose (the handle is closed all the same)
    count
};

// A scriptable mixer backend: one simulated mixer per wave-in device id.
//
//   simMixer sim;
//   simMixerDevice& mixer = sim.AddMixer(0);             // wave-in device 0, 2 channels
//   mixer.Destination().ListControl(MIXERCONTROL_CONTROLTYPE_MUX, true,
//                                   {u"Microphone", u"Line In"}, {1});
//   simMixerLine& mic = mixer.AddSource(u"Microphone",
//                                       MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, 2);
//   mic.MuteControl().VolumeControl(0, 65535);
//   platformServices::InstallMixer(&sim);
//   ... the engine prepares the line ...
//   mic.Muted();                                                      // {false, false}
//   mixer.Destination().Control(MIXERCONTROL_CONTROLTYPE_MUX).SelectedItems();
//
// Every value written is kept, so a test reads what the mixer holds
// afterwards; every call is logged, one line each, with its result:
//   "mixerGetLineControlsW mixer=0 flags=0x2 cbStruct=24 line=0x10000
//    type=0x20010002 controls=1 cbmxctrl=228 -> 0".
//
// Beyond what the front of platform/mixer.cpp checks, requests are checked
// against what the mixer holds: an ALL request must ask for exactly the
// controls the line holds; a details request must name the control's exact
// item count and at most its channel count of channels (fewer address the
// first channels only). A request that does not fit is refused with
// MMSYSERR_INVALPARAM before anything is read or written, so a caller that
// trusts an absurd count is refused, never overrun. Calls the front refuses
// never reach the sim and are not logged.
//
// Script and read on the thread that calls the mixer (the engine calls it
// from the user-interface thread only).
class simMixer : public IMixerService {
public:
    simMixer();
    // Logs into log, shared with the other sim parts; log must outlive this.
    explicit simMixer(simCallLog& log);

    // One mixer per wave-in device id; adding an id twice throws.
    simMixerDevice& AddMixer(UINT mixerId, DWORD destinationChannels = 2);
    simMixerDevice& Mixer(UINT mixerId);  // throws std::out_of_range if absent
    // The nth call of that kind from now on fails with result, and so do the
    // (times - 1) after it; by default every call from the next one on, until
    // ClearFaults. A new FailCall for the same call replaces the old one.
    void FailCall(simMixerCall call, unsigned nth = 1, unsigned times = simFault::always,
                  MMRESULT result = MMSYSERR_ERROR);
    void ClearFaults();
    // Peak meters (simMixerLine::PeakMeterControl) of mixer N hear what
    // wave-in device N of microphone plays (simWaveIn::TakePeaks); a meter
    // read fails with MMSYSERR_NODRIVER while that device is not listed.
    // microphone must outlive this, or be unhooked with nullptr.
    void HearFrom(simWaveIn* microphone) { microphone_ = microphone; }
    simCallLog& Log() { return log_; }

    MMRESULT Open(HMIXER* handle, UINT mixerId) override;
    MMRESULT GetLineInfo(HMIXER handle, MIXERLINEW& line, DWORD flags) override;
    MMRESULT GetLineControls(HMIXER handle, MIXERLINECONTROLSW& request, DWORD flags) override;
    MMRESULT GetControlDetails(HMIXER handle, const MIXERCONTROLDETAILS& details,
                               DWORD flags) override;
    MMRESULT SetControlDetails(HMIXER handle, const MIXERCONTROLDETAILS& details,
                               DWORD flags) override;
    MMRESULT Close(HMIXER handle) override;

private:
    simMixerDevice* DeviceOf(HMIXER handle);
    MMRESULT OpenDevice(HMIXER* handle, UINT mixerId);
    MMRESULT ReadLineInfo(simMixerDevice& device, MIXERLINEW& line, DWORD flags);
    MMRESULT ReadLineControls(simMixerDevice& device, const MIXERLINECONTROLSW& request,
                              DWORD flags);
    MMRESULT ReadMeter(const simMixerDevice& device, const simMixerControl& meter,
                       const MIXERCONTROLDETAILS& details);
    MMRESULT ReadControlDetails(simMixerDevice& device, const MIXERCONTROLDETAILS& details,
                                DWORD flags);
    MMRESULT WriteControlDetails(simMixerDevice& device, const MIXERCONTROLDETAILS& details);
    MMRESULT Logged(std::string entry, MMRESULT result);

    simCallLog ownLog_;
    simCallLog& log_;
    std::map<UINT, std::unique_ptr<simMixerDevice>> mixers_;
    std::map<std::uintptr_t, UINT> openHandles_;  // handle value -> mixer id
    std::uintptr_t nextHandle_ = 0x1000;
    simFaults<simMixerCall> faults_;
    simWaveIn* microphone_ = nullptr;
};
