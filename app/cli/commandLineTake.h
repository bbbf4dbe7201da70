#pragma once
#include <QEventLoop>
#include <QObject>
#include <QString>
#include <chrono>
#include <optional>

#include "app/cli/commandLine.h"
#include "app/session/takeSession.h"

class waveInDeviceList;

// One take made from the command line: a terminal view of the take
// session, with its promise that whatever ends the take (its duration,
// Ctrl-C, SIGTERM, SIGHUP, a failed write) ends it with a whole file,
// through the session's stop. Every message goes to standard error: the
// dialog's texts for what fails, and its warnings on their own lines; on a
// terminal, a status line with the time, size and input level is rewritten
// once a second. Needs a running QCoreApplication and no display.
class commandLineTake : public QObject {
    Q_OBJECT

public:
    static constexpr int failedStatus = 1;
    // How often the input level is read for the warnings; the status line
    // shows the loudest read of each second.
    static constexpr int meterIntervalMs = 250;

    commandLineTake(const commandLine& options, waveInDeviceList& devices);

    // Records the take and returns the exit status: 0 when it was saved.
    int Run();

private:
    void Watch();
    void End();
    void OnStateChanged(takeSession::state now);
    void OnFigures();
    void TellNotices(const recordingControl::takeProgress& progress);
    void TellLoss(const recordingControl::takeProgress& progress);
    void ShowStatus(const recordingControl::takeProgress& progress);
    void DrawStatus();
    void ClearStatus();
    void Say(const QString& text);
    void OnKey(char key);

    const commandLine& options;
    waveInDeviceList& devices;
    takeSession session;
    QEventLoop loop;
    // What was last said of the take's input and disk, so each is said once.
    QString inputNotice;
    QString diskNotice;
    // Sound lost on the way is said once its figure holds still (or at the
    // end), not every second while it grows.
    QString lostNotice;
    std::chrono::milliseconds lastLost{};
    int fileWrittenAgain = 0;
    // The loudest level read since the status line was last shown, as a
    // fraction of full scale; nothing when no read had channels.
    std::optional<double> loudest;
    std::optional<QString> fault;
    bool terminal = false;
    // The status line stands on the terminal's last line while shown.
    bool statusShown = false;
    QString statusText;
};
