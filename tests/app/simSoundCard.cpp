/*
 * Puts simulated sound devices, mixers and process services in the place of the platform's, and
 * builds devices whose mixer and recording side agree. Adding a device registers it with the
 * wave-in sim first, and the id that returns ties its mixer to it. For a call device, callbacks
 * given to the wave-in sim read the mixer's selection when they are called, so a later SelectLine
 * changes what is recorded. The destructor releases the engine's devices before it takes the
 * services away.
 */
#include "simSoundCard.h"

#include "capture/waveInDeviceList.h"
#include "platform/call/callDevice.h"
#include "platform/platformServices.h"

namespace {
std::u16string Utf16(const QString& text) { return text.toStdU16String(); }
}  // namespace

simSoundCard::simSoundCard() {
    platformServices::InstallWaveIn(&waveIn);
    platformServices::InstallMixer(&mixer);
    platformServices::InstallProcess(&process);
    mixer.HearFrom(&waveIn);
}

simSoundCard::~simSoundCard() {
    waveInDeviceList::Shared().ReleaseAll();
    // The services hold plain pointers to members of this object, so they are cleared before those
    // members are destroyed.
    platformServices::InstallWaveIn(nullptr);
    platformServices::InstallMixer(nullptr);
    platformServices::InstallProcess(nullptr);
}

UINT simSoundCard::AddDevice(const QString& name, const QStringList& lines,
                             const std::string& key) {
    const UINT id = waveIn.AddDevice(Utf16(name), WAVE_FORMAT_4S16, key);
    AddMixer(id, lines);
    return id;
}

// The line is the one selected on the call device's mixer when a take opens
// it, wherever the device is listed by then.
UINT simSoundCard::AddCallDevice(const simSource& microphone, const simSource& speakers,
                                 double speakersRate) {
    const auto line = [this] {
        // Anything but the split line, even no selection at all, counts as mixed.
        return SelectedCallLine() == callDevice::splitLine ? callLine::split : callLine::mixed;
    };
    const UINT id = waveIn.AddCallDevice(microphone, speakers, speakersRate, line);
    AddMixer(id, {callDevice::mixedLine, callDevice::splitLine});
    return id;
}

UINT simSoundCard::AddCallDevice(const simSource& microphone, const simSource& speakers,
                                 const playingProgram& program) {
    const QString programMixed = QString::fromStdString(callDevice::ProgramMixedLine(program.name));
    const QString programSplit = QString::fromStdString(callDevice::ProgramSplitLine(program.name));
    // Layout and program are chosen apart: this callback tells split from mixed, the chooser below
    // tells program from speakers. With programSplit selected they give split and the program;
    // with splitLine, split and no program.
    const auto line = [this, programSplit] {
        const QString selected = SelectedCallLine();
        return selected == callDevice::splitLine || selected == programSplit ? callLine::split : callLine::mixed;
    };
    const UINT id = waveIn.AddCallDevice(microphone, speakers, 44100, line);
    // The program is captured by copy, since the callback outlives the caller's reference.
    waveIn.SetCallProgramChooser([this, programMixed, programSplit, program]() -> std::optional<playingProgram> {
        const QString selected = SelectedCallLine();
        if (selected == programMixed || selected == programSplit)
            return program;
        return std::nullopt;
    });
    AddMixer(id, {callDevice::mixedLine, callDevice::splitLine, programMixed, programSplit});
    return id;
}

// Finds the call device by its key, trying ids from 0 until one is refused, because its place in
// the list may have changed since it was added. Empty when it is not listed.
QString simSoundCard::SelectedCallLine() {
    std::string key;
    for (UINT id = 0; waveIn.GetDeviceKey(id, key) == MMSYSERR_NOERROR; ++id)
        if (key == callDevice::key)
            return SelectedLine(id);
    return QString();
}

void simSoundCard::AddMixer(UINT deviceId, const QStringList& lines) {
    simMixerDevice& device = mixer.AddMixer(deviceId);
    std::vector<std::u16string> items;
    for (const QString& line : lines) {
        device.AddSource(Utf16(line), MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, 2)
            .MuteControl()
            .VolumeControl(0, volumeMaximum);
        // Items go in the same order as the sources, so a position given to SelectLine is the
        // line's place in lines.
        items.push_back(Utf16(line));
    }
    if (!items.empty())
        device.Destination().ListControl(MIXERCONTROL_CONTROLTYPE_MUX, true, items, {0});
    if (meters)
        device.Destination().PeakMeterControl();
}

simMixerLine& simSoundCard::Line(UINT deviceId, const QString& line) {
    return mixer.Mixer(deviceId).Source(Utf16(line));
}

QString simSoundCard::SelectedLine(UINT deviceId) {
    const auto selected =
        mixer.Mixer(deviceId).Destination().Control(MIXERCONTROL_CONTROLTYPE_MUX).SelectedItems();
    return selected.empty() ? QString() : QString::fromStdU16String(selected.front());
}

// The list takes one value per item. Position 1 of two lines sends {0, 1}; -1 leaves every value
// 0, which selects none. A position from 0 up must be below the number of items.
void simSoundCard::SelectLine(UINT deviceId, int position) {
    simMixerControl& list = mixer.Mixer(deviceId).Destination().Control(MIXERCONTROL_CONTROLTYPE_MUX);
    std::vector<DWORD> values(list.Values().size(), 0);
    if (position >= 0)
        values[std::size_t(position)] = 1;
    list.SetValues(values);
}
