#pragma once
#include <QEventLoop>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>

#include "app/cli/commandLine.h"
#include "app/cli/inputCatalog.h"
#include "app/session/sleepInhibitor.h"
#include "monitor/callLevelWatch.h"
#include "monitor/levelMeter.h"
#include "monitor/levelWatch.h"
#include "recording/recordingControl.h"

class storedInput;
class waveInDeviceList;

// One take made from the command line, on the engine the dialog uses and
// with its promise: whatever ends the take (its duration, Ctrl-C, SIGTERM,
// SIGHUP, a failed write) ends it with a whole file, through the dialog's
// stop. Every message goes to standard error: the dialog's texts for what
// fails, and its warnings on their own lines; on a terminal, a status line
// with the time, size and input level is rewritten once a second. Needs a
// running QCoreApplication and no display.
class commandLineTake : public QObject {
    Q_OBJECT

public:
    static constexpr int failedStatus = 1;
    // How often the input level is read for the warnings; the status line
    // shows the loudest read of each second.
    static constexpr int meterIntervalMs = 250;

    commandLineTake(const commandLine& options, waveInDeviceList& devices);
    ~commandLineTake() override;

    // Records the take and returns the exit status: 0 when it was saved.
    int Run();

    // The take the options ask for, with the stored settings for what they
    // leave out; nothing, and why in why (one or more lines), when there is
    // no such take to make.
    std::optional<recordingRequest> Request(QString& why) const;

private:
    std::optional<QString> ChooseDevice(const storedInput& stored, QString& why) const;
    std::optional<QString> ChooseLine(const QString& device, const storedInput& stored, QString& why) const;
    bool MayWriteFile(QString& why) const;
    void OpenMeter(const recordingRequest& request);
    void End();
    void OnSecond();
    void OnMeterTick();
    void ShowStatus();
    void TellNotices();
    void DrawStatus();
    void ClearStatus();
    void Say(const QString& text);

    const commandLine& options;
    waveInDeviceList& devices;
    inputCatalog catalog;
    recordingControl control;
    sleepInhibitor inhibitor;
    QEventLoop loop;
    QTimer second;
    QTimer meterTimer;
    std::unique_ptr<levelMeter> meter;
    levelWatch watch;
    // A call's meter reads its two sides, watched each on its own.
    bool meterIsCall = false;
    callLevelWatch callWatch;
    callLevelWatch::finding callFinding;
    QString lineName;
    QString deviceName;
    // What was last said of the take's input and disk, so each is said once.
    QString inputNotice;
    QString diskNotice;
    // The loudest level read since the status line was last shown, as a
    // fraction of full scale; nothing when no read had channels.
    std::optional<double> loudest;
    bool terminal = false;
    // The status line is kept from the start to the end of the take, and
    // stands on the terminal's last line while statusShown.
    bool statusLive = false;
    bool statusShown = false;
    QString statusText;
    bool ending = false;
};
