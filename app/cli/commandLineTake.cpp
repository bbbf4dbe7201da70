#include "app/cli/commandLineTake.h"

#include <QCoreApplication>
#include <QStringBuilder>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <unistd.h>

#include "app/cli/commandLineChoices.h"
#include "app/cli/terminalKeys.h"
#include "app/quitSignals.h"
#include "app/session/takeText.h"
#include "app/takes/takeLog.h"

namespace {

QString LevelText(std::optional<double> loudest) {
    if (!loudest)
        return QString();
    const double dbfs = *loudest > 0 ? 20 * std::log10(*loudest) : -INFINITY;
    if (dbfs < peakLevels::silenceDbfs)
        return QStringLiteral(" \u00b7 ") + QCoreApplication::translate("commandLineTake", "input silent");
    return QStringLiteral(" \u00b7 ") + QCoreApplication::translate("commandLineTake", "input %1 dB").arg(std::lround(dbfs));
}

}  // namespace

commandLineTake::commandLineTake(const commandLine& options, waveInDeviceList& devices)
    : options(options), devices(devices), session(devices), terminal(::isatty(STDERR_FILENO) == 1) {
    new takeLog(session, takeIndex(), this);
}

int commandLineTake::Run() {
    QString why;
    const std::optional<takeChoices> choices = commandLineChoices(options, devices).Choices(why);
    if (!choices) {
        Say(why);
        return failedStatus;
    }
    // Installed before the start, so a signal that comes during it ends the
    // take as soon as it runs.
    quitSignals termination;
    connect(&termination, &quitSignals::received, this, &commandLineTake::End);
    Watch();
    if (const std::optional<takeProblem> problem = session.Start(*choices)) {
        // As the dialog shows it: the fixed message, and why under it.
        Say(problem->reason.isEmpty() ? problem->text : problem->text % u'\n' % problem->reason);
        return failedStatus;
    }
    // A name filled from the clock, or the next free one, is told: nobody
    // typed it.
    if (choices->path != options.file)
        Say(tr("Recording to %1").arg(choices->path));
    if (options.duration)
        QTimer::singleShot(*options.duration, Qt::PreciseTimer, this, &commandLineTake::End);
    // Lives while the take runs, so the terminal is as it was once it ends.
    terminalKeys keys;
    connect(&keys, &terminalKeys::pressed, this, &commandLineTake::OnKey);
    loop.exec();
    ClearStatus();
    if (fault) {
        Say(*fault);
        return failedStatus;
    }
    return 0;
}

void commandLineTake::Watch() {
    session.WatchLevels(meterIntervalMs);
    connect(&session, &takeSession::stateChanged, this, &commandLineTake::OnStateChanged);
    connect(&session, &takeSession::figuresChanged, this, &commandLineTake::OnFigures);
    connect(&session, &takeSession::levelsRead, this, [this](const peakLevels& levels) {
        if (levels.Channels() > 0)
            loudest = std::max(loudest.value_or(0.0), levels.Loudest());
    });
    connect(&session, &takeSession::warningChanged, this, [this](const QString& text) {
        if (!text.isEmpty())
            Say(text);
    });
    connect(&session, &takeSession::failed, this, [this](const takeProblem& problem) { fault = problem.text; });
}

void commandLineTake::End() { session.Stop(); }

// m marks the take's time; the status line counts the marks.
void commandLineTake::OnKey(char key) {
    if (key != 'm' && key != 'M')
        return;
    session.Mark();
}

// The take is whole once the session is idle again.
void commandLineTake::OnStateChanged(takeSession::state now) {
    if (now == takeSession::state::idle)
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
}

void commandLineTake::OnFigures() {
    const std::optional<recordingControl::takeProgress> progress = session.Progress();
    if (!progress || session.State() == takeSession::state::starting)
        return;
    TellNotices(*progress);
    ShowStatus(*progress);
}

// Each on a line of its own, as it comes; the dialog shows the same in its
// status strip.
void commandLineTake::TellNotices(const recordingControl::takeProgress& progress) {
    const QString input = InputText(progress, session.DeviceName());
    if (input != inputNotice && !input.isEmpty())
        Say(input);
    inputNotice = input;
    const QString disk = DiskWarningText(progress);
    // Said once as the room falls short; the status line counts it down.
    if (diskNotice.isEmpty() && !disk.isEmpty())
        Say(disk);
    diskNotice = disk;
    TellLoss(progress);
}

// Whether or not standard error is a terminal: a script learns of them too.
void commandLineTake::TellLoss(const recordingControl::takeProgress& progress) {
    const QString lost = LostSoundText(progress.lost);
    if (!lost.isEmpty() && lost != lostNotice && (progress.lost == lastLost || progress.ended)) {
        Say(lost);
        lostNotice = lost;
    }
    lastLost = progress.lost;
    if (progress.fileWrittenAgain > fileWrittenAgain)
        Say(FileAgainText(progress));
    fileWrittenAgain = progress.fileWrittenAgain;
}

void commandLineTake::ShowStatus(const recordingControl::takeProgress& progress) {
    if (!terminal)
        return;
    statusText = TakeFiguresText(progress) % LevelText(loudest);
    loudest.reset();
    DrawStatus();
}

void commandLineTake::DrawStatus() {
    std::fputs(("\r" + statusText.toLocal8Bit() + "\x1b[K").constData(), stderr);
    std::fflush(stderr);
    statusShown = true;
}

// The status line is left as it stands, and what follows begins a line of
// its own.
void commandLineTake::ClearStatus() {
    if (!statusShown)
        return;
    std::fputs("\n", stderr);
    std::fflush(stderr);
    statusShown = false;
}

void commandLineTake::Say(const QString& text) {
    const bool redraw = statusShown;
    ClearStatus();
    std::fputs((text.toLocal8Bit() + '\n').constData(), stderr);
    std::fflush(stderr);
    if (terminal && redraw)
        DrawStatus();
}
