#pragma once
#include <QObject>
#include <QString>

#include "app/session/meterReader.h"

class CLevelMeterCtrl;
class takeSession;
class waveInDeviceList;

// The input level in the level control while the dialog is on screen: the
// chosen device's while no take runs, the take's own reads while one does,
// so what the meter shows is what is recorded. Off the screen (hidden,
// minimised) nothing is read, and the take's warnings rest with its reads.
class inputMonitor : public QObject {
    Q_OBJECT

public:
    inputMonitor(waveInDeviceList& devices, CLevelMeterCtrl& levelControl, takeSession& session,
                 QObject* parent = nullptr);

    // How often the input level is read. Each read is a wake-up of the whole
    // program and a repaint; ten a second still follow speech to the eye, and
    // are what a take's own level arrives at (the capture's 100 ms
    // fragments).
    static constexpr int meterIntervalMs = 100;

    // What is read now: nothing off the screen; on it, the take while one
    // runs, else chosenDevice on chosenLine (no device: nothing).
    void Follow(bool onScreen, const QString& chosenDevice, const QString& chosenLine = QString());
    bool Running() const;

private:
    void ShowIdle(const QString& device, const QString& line);
    void ShowTake();
    void NameChannels(const lineKind& line);
    void Stop();

    CLevelMeterCtrl& levelControl;
    takeSession& session;
    // The chosen device's meter, open while no take runs.
    meterReader idle;
    bool showingTake = false;
};
