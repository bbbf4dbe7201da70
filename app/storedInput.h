#pragma once
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

// The device and line kept for the next run, and the one rule by which the
// dialog and a command-line take choose them from the devices there are now.
// Between runs sources come and go, and a list position then names another
// device; the device's key (waveInGetDeviceKey) does not move, so a stored
// key wins wherever its device stands now, and a key that is gone chooses
// nothing rather than whatever took its place. Settings written before keys
// were kept hold the position alone, which never lands on the call device:
// that one also records what the speakers play, and nobody chose it.
class storedInput {
    Q_DECLARE_TR_FUNCTIONS(storedInput)

public:
    // The device to choose, or none; reason says why none when the person
    // should be told (empty else).
    struct deviceChoice {
        std::optional<int> position;
        QString reason;
    };

    // keys: entry i is the key of the device at position i now.
    deviceChoice ChooseDevice(const std::vector<std::string>& keys) const;
    // The chosen device's line among lines, in their order now: by its
    // stored name, else by its stored position; -1 when neither names one.
    int ChooseLine(const QStringList& lines) const;
    // The stored device as a message names it: its whole name, else what
    // older files kept of it.
    QString ShownName() const;

    // As stored: a position that is not in the list chooses nothing.
    int devicePosition = 0;
    int linePosition = 0;
    // Empty when not stored (older settings, or a backend that could not
    // say); the position decides then.
    std::string deviceKey;
    // The device's record name when it was stored (DEVICE_NAME), which
    // older runs read; cut at 31 units.
    QString deviceName;
    // Its whole name as the lists showed it (DEVICE_WHOLE_NAME), to tell
    // that it is gone; empty in files written before it was kept.
    QString deviceWholeName;
    std::optional<QString> lineName;
};
