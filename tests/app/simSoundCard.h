#pragma once
#include <QString>
#include <QStringList>

#include "platform/sim/simCallLog.h"
#include "platform/sim/simMixer.h"
#include "platform/sim/simProcess.h"
#include "platform/sim/simWaveIn.h"

// The sim's wave-in devices, their mixers and the process services, serving
// the process for the life of one test, with one call log. Every device added
// here has a mixer whose lines each have a mute switch and a 0..65535 volume
// fader, and whose wave-in destination selects one line at a time (the
// first, to begin with), and a peak meter when meters is set.
class simSoundCard {
public:
    simSoundCard();
    // Releases the engine's devices while the sim still serves them.
    ~simSoundCard();
    simSoundCard(const simSoundCard&) = delete;
    simSoundCard& operator=(const simSoundCard&) = delete;

    // key: the device's lasting identity, when twins share its name.
    UINT AddDevice(const QString& name, const QStringList& lines, const std::string& key = {});
    // The call device, with its two lines ("Microphone and speakers" and
    // "Microphone left, speakers right"), the line its destination selects
    // being the one a take records; the speakers' clock runs at
    // speakersRate. Its meter follows the meters setting.
    UINT AddCallDevice(const simSource& microphone, const simSource& speakers,
                       double speakersRate = 44100);
    // The call device with the two lines of one playing program after the
    // speakers' ("Microphone and Lecture", "Microphone left, Lecture
    // right"): selected, they record and meter that program in place of the
    // speakers.
    UINT AddCallDevice(const simSource& microphone, const simSource& speakers, const playingProgram& program);
    // Devices added from now on have a peak meter on their wave-in
    // destination, hearing what the device's source plays.
    bool meters = false;

    static constexpr DWORD volumeMaximum = 65535;
    simMixerLine& Line(UINT deviceId, const QString& line);
    // The line the device's wave-in destination has selected; empty if none.
    QString SelectedLine(UINT deviceId);
    // Makes the destination select the line at position alone, or none
    // (-1), as a mixer program would.
    void SelectLine(UINT deviceId, int position);

    simCallLog log;
    simWaveIn waveIn{log};
    simMixer mixer{log};
    simProcess process{log};

private:
    QString SelectedCallLine();
    void AddMixer(UINT deviceId, const QStringList& lines);
};
