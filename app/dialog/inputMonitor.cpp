/*
 * Feeds one level display from either of two sources, an idle meter on the chosen device or the
 * running take. Follow picks the source from the current state, and each switch goes through Stop,
 * which ends the old source and clears the bars before the next one starts.
 */
#include "app/dialog/inputMonitor.h"

#include <QCoreApplication>

#include "app/dialog/CLevelMeterCtrl.h"
#include "app/session/takeSession.h"

inputMonitor::inputMonitor(waveInDeviceList& devices, CLevelMeterCtrl& levelControl, takeSession& session,
                           QObject* parent)
    : QObject(parent), levelControl(levelControl), session(session), idle(devices) {
    levelControl.SetReadInterval(meterIntervalMs);
    connect(&idle, &meterReader::levelsRead, &levelControl, &CLevelMeterCtrl::ShowLevels);
    connect(&session, &takeSession::levelsRead, this, [this](const peakLevels& levels) {
        // Levels that arrive after the take's display was stopped are dropped, so they cannot
        // overwrite the idle meter's.
        if (showingTake)
            this->levelControl.ShowLevels(levels);
    });
}

void inputMonitor::Follow(bool onScreen, const QString& chosenDevice, const QString& chosenLine) {
    // Stopping is tested before Running, so a take that is ending shows nothing even if it still
    // counts as running.
    if (!onScreen || session.State() == takeSession::state::stopping)
        Stop();
    else if (session.Running())
        ShowTake();
    else if (!chosenDevice.isEmpty())
        ShowIdle(chosenDevice, chosenLine);
    else
        Stop();
}

bool inputMonitor::Running() const { return showingTake || idle.Running(); }

void inputMonitor::ShowIdle(const QString& device, const QString& line) {
    Stop();
    idle.Open(device, meterIntervalMs, line);
    NameChannels(idle.Kind());
}

void inputMonitor::ShowTake() {
    // A repeated Follow leaves a take already shown alone; Stop would clear its bars.
    if (showingTake)
        return;
    // Stop resets showingTake, so the flag is set only after it.
    Stop();
    showingTake = true;
    NameChannels(session.TakeLine());
    session.WatchLevels(meterIntervalMs);
}

// A program's own device plays in stereo: its bars stay left and right.
void inputMonitor::NameChannels(const lineKind& line) {
    if (line.kind == lineKind::of::callProgram)
        levelControl.SetChannelNames(QCoreApplication::translate("inputMonitor", "Microphone"), line.program);
    else if (line.kind == lineKind::of::callSpeakers)
        levelControl.SetChannelNames(QCoreApplication::translate("inputMonitor", "Microphone"), QCoreApplication::translate("inputMonitor", "speakers"));
    else
        levelControl.SetChannelNames(QCoreApplication::translate("inputMonitor", "Left"), QCoreApplication::translate("inputMonitor", "right"));
}

void inputMonitor::Stop() {
    idle.Close();
    if (showingTake)
        session.StopWatchingLevels();
    showingTake = false;
    levelControl.Clear();
}
