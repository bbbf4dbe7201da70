#pragma once
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <string>

#include "app/session/lineKind.h"
#include "monitor/levelMeter.h"
#include "monitor/peakLevels.h"

class waveInDeviceList;

// Reads one capture device's peak meter on a timer and hands each read on.
// The device is named by its lasting key where the backend gives one, so a
// meter follows its device when the set changes and the device is listed
// again under another identifier or name; Follow reopens it there.
class meterReader : public QObject {
    Q_OBJECT

public:
    meterReader(waveInDeviceList& devices, QObject* parent = nullptr);
    ~meterReader() override;

    // Opens the meter of the device shown as deviceName and reads it every
    // intervalMs; a device not listed, or without a meter, reads nothing.
    // On the call device chosenLine (if any) is selected first, so the
    // meter hears and names that line.
    void Open(const QString& deviceName, int intervalMs, const QString& chosenLine = QString());
    void Close();
    bool Running() const { return meter != nullptr; }
    // The device set changed: the meter is opened again on the device that
    // bears its key now, if it still reads.
    void Follow();
    // What the device records, which its bars are named after.
    const lineKind& Kind() const { return kind; }

signals:
    void levelsRead(const peakLevels& levels);

private:
    void OpenMeterAt(UINT id);
    void OnTick();

    waveInDeviceList& devices;
    QTimer timer;
    std::unique_ptr<levelMeter> meter;
    std::string source;
    // The device last opened, with a meter or without.
    static constexpr UINT noDevice = ~0u;
    UINT deviceId = noDevice;
    lineKind kind;
};
