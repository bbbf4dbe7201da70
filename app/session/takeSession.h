#pragma once
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "app/session/meterReader.h"
#include "app/session/sleepInhibitor.h"
#include "app/session/takeChoices.h"
#include "app/session/takeProblem.h"
#include "app/session/takeWarnings.h"
#include "recording/recordingControl.h"

class waveInDeviceList;

// One take at a time, started, watched, paused and ended for whichever
// front asks: the dialog, the command line, the session bus. It owns the
// recording control and what lives as long as a take: the sleep inhibitor,
// the once-a-second check of the take, the level reads and their warnings.
// Nothing here blocks the event loop: the stop's pause between the device's
// stop and the writer's end is the stopping state, on a timer.
//
//   idle -> starting -> recording <-> paused
//                           |            |
//                           +-> stopping <+ -> idle
class takeSession : public QObject {
    Q_OBJECT

public:
    enum class state { idle, starting, recording, paused, stopping };
    using clockFunction = recordingControl::clockFunction;

    explicit takeSession(waveInDeviceList& devices, QObject* parent = nullptr);
    // A take still running is stopped at once, with a whole file.
    ~takeSession() override;

    // Nothing when the take started; else why not, and nothing runs. A
    // start out of the idle state does nothing.
    std::optional<takeProblem> Start(const takeChoices& choices);
    void Pause();
    void Resume();
    // Marks the take's time now (pauses left out), while it runs; the stop
    // writes the marks as the file's chapters and its label file.
    void Mark();
    // The take's marks (running, or the last one's), as its chapters have them.
    const std::vector<std::chrono::milliseconds>& Marks() const { return control.Marks(); }
    // The device stops now; the writer ends after the stop pause, and the
    // state then turns idle with the file whole.
    void Stop();
    // The stop to its end before this returns, pause included, for a
    // program on its way out. From any state.
    void StopNow();

    state State() const { return current; }
    // Recording or paused: a take that Stop would end.
    bool Running() const { return current == state::recording || current == state::paused; }
    // While a take runs and through its stop, its figures; afterwards the
    // ended take's, until the next start.
    std::optional<recordingControl::takeProgress> Progress() const { return control.TakeProgress(); }
    // The rate the take records at, where it differs from the one chosen.
    std::optional<std::int32_t> RecordedBitRate() const { return recordedBitRate; }
    // What the take (running, or the last one) records: the device by its
    // whole name as the lists showed it at the start, and its file.
    const QString& DeviceName() const { return deviceName; }
    const QString& Path() const { return path; }
    const QString& LineName() const { return lineName; }
    // What the take records, as it began: its meter's bars and warnings
    // are named after it.
    const lineKind& TakeLine() const { return takeLine; }

    // The take's level is read every intervalMs while somebody shows it;
    // the warnings come from those reads. Asked for before a start, the
    // reads begin with the take.
    void WatchLevels(int intervalMs);
    void StopWatchingLevels();

    // For tests: the control, the stop pause and the clock of the take and
    // of its warnings.
    recordingControl& Control() { return control; }
    void SetStopPause(std::chrono::milliseconds pause) { stopPause = pause; }
    void SetClock(clockFunction clock);

signals:
    void stateChanged(takeSession::state now);
    // Once a second, and whenever the state changes.
    void figuresChanged();
    void warningChanged(const QString& text);
    void levelsRead(const peakLevels& levels);
    // The take could not go on, or its end failed; told once it has
    // stopped.
    void failed(const takeProblem& problem);

private:
    static takeTags TagsFor(const takeChoices& choices, const QString& device);
    QString ShownName(const QString& device) const;
    lineKind KindOf(const QString& device) const;
    void SetState(state now);
    void OpenMeter();
    void OnLevels(const peakLevels& levels);
    void SetWarning(const QString& text);
    void OnSecond();
    void OnAwayWatch();
    void FinishStop();

    waveInDeviceList& devices;
    recordingControl control;
    sleepInhibitor inhibitor;
    meterReader meter;
    takeWarnings warnings;
    clockFunction now;
    QTimer second;
    // While the take's source is away: takes it back soon after the server
    // lists it again, not at the next second.
    QTimer awayWatch;
    QTimer stopTimer;
    std::chrono::milliseconds stopPause = recordingControl::stopPause;
    std::chrono::steady_clock::time_point stopDue{};
    state current = state::idle;
    int levelIntervalMs = 0;
    // The record's name, by which the engine finds the device.
    QString engineDevice;
    QString deviceName;
    QString lineName;
    QString path;
    std::optional<std::int32_t> recordedBitRate;
    lineKind takeLine;
    QString warning;
};
