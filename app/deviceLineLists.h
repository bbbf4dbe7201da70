#pragma once
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>
#include <vector>

#include "platform/mmTypes.h"

class QComboBox;
class waveInDeviceList;

// The Device and Line lists and the names behind them. Choosing a device
// lists its lines; once a second the lists follow the sound server: a
// device set that changed is listed again without a restart, and a server
// that stops or starts answering is told. The selection is kept by name: a
// selected device that has gone leaves both lists blank, as a missing
// device does at start, and is selected again with its line when it comes
// back.
class deviceLineLists : public QObject {
    Q_OBJECT

public:
    static constexpr int pollIntervalMs = 1000;

    deviceLineLists(waveInDeviceList& devices, QComboBox& deviceList, QComboBox& lineList,
                    QObject* parent = nullptr);

    // Lists the devices, none selected, and begins following the server.
    void Fill();
    // The stored positions: a position with no entry selects nothing. The
    // line is applied after its device, whose lines it lists.
    void ApplyDevicePosition(const QString& text);
    void ApplyLinePosition(const QString& text);
    std::optional<QString> DevicePosition() const;
    std::optional<QString> LinePosition() const;

    // The device selected in the Device list now, if any.
    std::optional<QString> ChosenDevice() const;
    bool AnyBlank() const;
    const QString& SelectedDevice() const { return selectedDevice; }
    const QString& SelectedLine() const { return selectedLine; }
    const std::vector<QString>& DeviceNames() const { return deviceNames; }
    const std::vector<QString>& LineNames() const { return lineNames; }
    bool ServerAnswering() const { return serverAnswering; }

    // While held (a stop under way) the lists do not follow the server; the
    // next poll after the hold catches up.
    void HoldPoll(bool held) { pollHeld = held; }

signals:
    // The device the meter reads may be another: the user chose one, or the
    // set changed and identifiers may have moved with it.
    void deviceChanged();
    void serverAnsweringChanged();

private:
    void OnDeviceSelected();
    void OnLineSelected();
    void ListLinesOfSelectedDevice();
    void CheckDeviceSet();
    void RefillDeviceList();
    void RestoreLineSelection();

    waveInDeviceList& devices;
    QComboBox& deviceList;
    QComboBox& lineList;
    QTimer poll;
    bool pollHeld = false;

    std::vector<QString> deviceNames;
    // The input line names of the device last listed.
    std::vector<QString> lineNames;
    QString selectedDevice;
    QString selectedLine;
    // The device whose lines the Line list holds.
    QString linesListedFor;
    DWORD knownDeviceChanges = 0;
    bool serverAnswering = true;
};
