#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

class waveInDeviceList;

// The capture devices and their input lines by the names the dialog shows,
// read afresh from the device list, and the choice of one of them by a name
// as a person types it.
class inputCatalog {
public:
    // A name chosen from a list: the one meant, or none (nothing begins so,
    // or more than one name does: candidates holds those).
    struct choice {
        std::optional<QString> name;
        QStringList candidates;
    };

    explicit inputCatalog(waveInDeviceList& devices) : devices(devices) {}

    // The record names, by which the engine finds each device.
    QStringList DeviceNames() const;
    // Entry i is the whole name of the device named at i, as the lists show it.
    QStringList WholeNames() const;
    // The whole name of the device with that record name; the record name
    // where none has it.
    QString WholeNameOf(const QString& device) const;
    // Entry i is the key (waveInGetDeviceKey) of the device named at i; empty
    // when the backend cannot say.
    std::vector<std::string> DeviceKeys() const;
    // Raises engineError ("Device not found.", "Can't open Mixer Device.").
    QStringList LineNames(const QString& device) const;

    // Every device, each followed by its lines indented by two spaces, one
    // name a line, its control characters shown as \xNN. A device whose
    // lines cannot be read is listed alone, and why goes to problems, one
    // text a line.
    QString Listing(QString& problems) const;

    // An exact name wins; else the one name that begins with typed, case
    // aside.
    static choice Choose(const QStringList& names, const QString& typed);
    // A device by its whole name, or by its record name as scripts written
    // against older listings give it; the name chosen is the record's, the
    // candidates are whole names.
    choice ChooseDevice(const QString& typed) const;

private:
    waveInDeviceList& devices;
};
