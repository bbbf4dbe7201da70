#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/mixer.h"
#include "platform/sim/simMixerControl.h"

// One line of a simulated mixer: the wave-in destination or one of its
// sources. Scripting calls return the line, so a test can chain them:
//   mixer.AddSource(u"Microphone", MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, 2)
//       .MuteControl().VolumeControl(0, 65535);
// Controls are reported in the order they were added.
class simMixerLine {
public:
    simMixerLine(DWORD lineId, DWORD source, std::u16string name, DWORD componentType,
                 DWORD channels, DWORD& nextControlId);

    // A mute switch; it starts muted on every channel.
    simMixerLine& MuteControl(bool uniform = false);
    // A volume fader from minimum to maximum; it starts at initial, or at
    // minimum when no initial value is given.
    simMixerLine& VolumeControl(DWORD minimum, DWORD maximum, bool uniform = false,
                                std::optional<DWORD> initial = {});
    // A list control of the given type (single select, mux, multiple select,
    // mixer) with these item texts; the items in selected start set on every
    // channel.
    simMixerLine& ListControl(DWORD type, bool uniform, std::vector<std::u16string> items,
                              const std::vector<DWORD>& selected = {});
    // A peak meter of the line's channels (platform/mixer.h). It reads what
    // the microphone of simMixer::HearFrom heard, or, without one, the
    // values a test set on it (SetValues, signed values as DWORD), alike at
    // every read.
    simMixerLine& PeakMeterControl();
    // Reading this source's record fails.
    simMixerLine& Unreadable() { readable_ = false; return *this; }
    simMixerLine& LineFlags(DWORD flags) { flags_ = flags; return *this; }
    // Counts reported in the line's record in place of the real ones; the
    // line keeps its real channels and controls, and requests sized from
    // the reported counts are refused.
    simMixerLine& ClaimChannelCount(DWORD count) { claimedChannels_ = count; return *this; }
    simMixerLine& ClaimControlCount(DWORD count) { claimedControls_ = count; return *this; }

    // The nth control of the given type. Throws std::out_of_range if absent.
    simMixerControl& Control(DWORD type, std::size_t nth = 0);
    const simMixerControl& Control(DWORD type, std::size_t nth = 0) const;
    // Per channel held by the mute control (one entry when it is uniform).
    std::vector<bool> Muted() const;
    // Per channel held by the volume control (one entry when it is uniform).
    std::vector<DWORD> Volume() const;
    // Every control's values, in the order the controls were added.
    std::vector<std::vector<DWORD>> HeldValues() const;
    const std::u16string& Name() const { return name_; }

    // The service side.
    DWORD Id() const { return id_; }
    bool Readable() const { return readable_; }
    void Describe(MIXERLINEW& record, DWORD destination, DWORD connections) const;
    MMRESULT ReadControlOfType(DWORD type, MIXERCONTROLW* control) const;
    MMRESULT ReadAllControls(DWORD count, MIXERCONTROLW* controls) const;
    simMixerControl* FindControl(DWORD controlId);

private:
    simMixerControl& AddControl(DWORD type, bool uniform, DWORD minimum, DWORD maximum,
                                std::vector<std::u16string> items = {});

    DWORD id_;
    DWORD source_;
    std::u16string name_;
    DWORD componentType_;
    DWORD channels_;
    DWORD& nextControlId_;
    DWORD flags_;
    bool readable_ = true;
    std::optional<DWORD> claimedChannels_;
    std::optional<DWORD> claimedControls_;
    std::vector<std::unique_ptr<simMixerControl>> controls_;
};
