#pragma once
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "monitor/callLevelWatch.h"
#include "monitor/levelMeter.h"
#include "platform/mmTypes.h"
#include "monitor/levelWatch.h"

class CLevelMeterCtrl;
class waveInDeviceList;

// The input level of one device, read into the level control while the
// dialog is on screen, and the take's warnings from the same reads: the
// input silent, or clipping, while a take on that device runs. The time of
// each read comes from the clock it is given, so the warnings follow
// whatever clock the caller keeps.
class inputMonitor : public QObject {
    Q_OBJECT

public:
    using clock = std::function<std::chrono::steady_clock::time_point()>;

    // How often the input level is read. Each read is a wake-up of the whole
    // program and a repaint; ten a second still follow speech to the eye, and
    // are what a take's own level arrives at (the capture's 100 ms
    // fragments).
    static constexpr int meterIntervalMs = 100;

    inputMonitor(waveInDeviceList& devices, CLevelMeterCtrl& levelControl, clock now,
                 QObject* parent = nullptr);

    // Opens a meter on the named device, holding a mixer handle of its own
    // until Stop; a device that is not listed or has no meter shows nothing
    // (the device lists catch up at their next check).
    void Start(const QString& deviceName);
    void Stop();
    bool Running() const { return meter != nullptr; }

    // The reads from now on watch the take recording lineName on
    // deviceName, while the meter reads that device.
    void WatchTake(const QString& deviceName, const QString& lineName);
    // The reads no longer watch a take; the warning stays as it was.
    void EndWatch();
    void ClearWarning();
    // The warning of the take, or empty.
    const QString& WarningText() const { return warningText; }

signals:
    void warningChanged();

private:
    void OnMeterTick();
    bool WatchApplies() const;
    std::string SourceOf(UINT deviceId) const;
    void ShowWarning(levelWatch::warning warning);
    void ShowText(const QString& text);

    waveInDeviceList& devices;
    CLevelMeterCtrl& levelControl;
    clock now;
    QTimer meterTimer;
    // Open on the device of meterSource while the meter runs.
    std::unique_ptr<levelMeter> meter;
    std::string meterSource;

    levelWatch watch;
    // The meter's device records a call: its bars and warnings are its two
    // sides.
    bool meterIsCall = false;
    callLevelWatch callWatch;
    bool watching = false;
    // What the running take was started on: its warnings are about that
    // source, and name that line. Sources are told apart by their lasting
    // keys, as a shown name passes to a twin when the other goes.
    std::string takeSource;
    QString takeLine;
    QString warningText;
};
