#pragma once
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>
#include <string>
#include <vector>

#include "app/storedInput.h"
#include "platform/mmTypes.h"

class QComboBox;
class waveInDevice;
class waveInDeviceList;

// The Device and Line lists and the names behind them. Choosing a device
// lists its lines and selects the one it records from now; once a second
// the lists follow the sound server: a device set that changed is listed
// again without a restart, and a server that stops or starts answering is
// told. The selection follows the device's key (waveInGetDeviceKey), never
// its shown name, which twins share but for a number that moves when one of
// them goes: a selected device that has gone leaves both lists blank, as a
// missing device does at start, with a notice that it was removed, and is
// selected again with its line when it comes back. The stored device is
// chosen by storedInput's rule, and one that is not connected at start is
// awaited the same way.
class deviceLineLists : public QObject {
    Q_OBJECT

public:
    static constexpr int pollIntervalMs = 1000;

    deviceLineLists(waveInDeviceList& devices, QComboBox& deviceList, QComboBox& lineList,
                    QObject* parent = nullptr);

    // Lists the devices, none selected, and begins following the server.
    void Fill();
    // The positions a first run stores: the device the server records from
    // when nobody chooses, and the line it records from now; "0" for what
    // cannot be found (no server, no default).
    QString FirstRunDevicePosition();
    QString FirstRunLinePosition();
    // What was stored beside the positions, applied before them: the
    // device's key, record name and whole name, and its line's name.
    void ApplyDeviceKey(const QString& text) { stored.deviceKey = text.toStdString(); }
    void ApplyDeviceName(const QString& text) { stored.deviceName = text; }
    void ApplyDeviceWholeName(const QString& text) { stored.deviceWholeName = text; }
    void ApplyLineName(const QString& text) { stored.lineName = text; }
    // The stored positions, which choose by storedInput's rule with what was
    // applied before them: a position with no entry selects nothing, and a
    // stored key that is gone selects nothing and is told. The line is
    // applied after its device, whose lines it lists.
    void ApplyDevicePosition(const QString& text);
    void ApplyLinePosition(const QString& text);
    std::optional<QString> DevicePosition() const;
    std::optional<QString> LinePosition() const;
    // What a save keeps beside the positions, for the selection as it stands;
    // nothing when that list has none.
    std::optional<QString> DeviceKey() const;
    std::optional<QString> DeviceName() const;
    std::optional<QString> DeviceWholeName() const;
    std::optional<QString> LineName() const;

    // Brings the lists up to the device set the engine enumerates now,
    // before their selection is handed to it: after a device change not yet
    // polled, or after the engine released its devices and enumerates
    // afresh, a shown name may stand for another device than the one chosen.
    void CatchUp();

    // The device selected in the Device list now, if any.
    std::optional<QString> ChosenDevice() const;
    bool AnyBlank() const;
    const QString& SelectedDevice() const { return selectedDevice; }
    const QString& SelectedLine() const { return selectedLine; }
    // The chosen device's lasting key; empty where the backend gives none.
    const std::string& SelectedKey() const { return selectedKey; }
    const std::vector<QString>& DeviceNames() const { return deviceNames; }
    const std::vector<QString>& LineNames() const { return lineNames; }
    bool ServerAnswering() const { return serverAnswering; }
    // "UsbMic was removed" while the selected device is away, "UsbMic is
    // not connected" while the stored one has not come; empty else.
    const QString& Notice() const { return notice; }

signals:
    // The device the meter reads may be another: the user chose one, or the
    // set changed and identifiers may have moved with it.
    void deviceChanged();
    // The user chose another line of the chosen device.
    void lineChanged();
    void serverAnsweringChanged();
    void noticeChanged();

private:
    struct deviceSet {
        std::vector<QString> names;
        std::vector<std::string> keys;
        std::vector<QString> shown;
        bool operator==(const deviceSet&) const = default;
    };

    void OnDeviceSelected();
    void OnLineSelected();
    void ListLinesOfSelectedDevice();
    std::optional<QString> RecordingLine(waveInDevice& device);
    int RecordingLinePosition(waveInDevice& device);
    void SelectLine(int position);
    void CheckDeviceSet();
    deviceSet ReadDeviceSet();
    void ListDevices(deviceSet set);
    bool RefillDeviceList();
    void FollowSelectedKey(bool wasSelected);
    void RestoreLineSelection();
    void SetNotice(const QString& text);

    waveInDeviceList& devices;
    QComboBox& deviceList;
    QComboBox& lineList;
    QTimer poll;

    // The engine's names of the devices listed, by which it finds them.
    std::vector<QString> deviceNames;
    // Entry i is the key of the device at position i.
    std::vector<std::string> deviceKeys;
    // What the list shows of each: its whole description.
    std::vector<QString> deviceShown;
    // The input line names of the device last listed.
    std::vector<QString> lineNames;
    // The chosen device's record name and whole name as now listed, and its
    // key, which outlives the names.
    QString selectedDevice;
    QString selectedWholeName;
    std::string selectedKey;
    QString selectedLine;
    // The choice the settings stored; awaited while its device has not come
    // since the load, which then lists its line by the same rule.
    storedInput stored;
    bool storedAwaited = false;
    // The key of the device whose lines the Line list holds, and the line
    // that device recorded from when they were listed.
    std::string linesListedFor;
    std::optional<QString> recordingLine;
    DWORD knownDeviceChanges = 0;
    bool serverAnswering = true;
    QString notice;
};
