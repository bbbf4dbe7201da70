#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/mmTypes.h"
#include "platform/pulse/IPulseSources.h"

// The sources as the last enumeration found them. A device identifier (and
// the mixer identifier, which is the same number) is a position in this
// list, so it keeps naming the same source until the next enumeration even
// when sources come and go on the server meanwhile.
class pulseDeviceList {
public:
    explicit pulseDeviceList(IPulseSources& sources);

    // Asks the server afresh; returns the number of devices.
    UINT Refresh();
    // The source behind deviceId; an enumeration is made first if none was.
    std::optional<pulseSource> At(UINT deviceId);
    // The device's name: its description, made to fit a device record and
    // to differ from every other device's name in the enumeration.
    std::optional<std::u16string> NameAt(UINT deviceId);

private:
    void EnsureEnumerated();

    IPulseSources& sources_;
    std::mutex mutex_;
    std::vector<pulseSource> listed_;
    std::vector<std::u16string> names_;
    bool enumerated_ = false;
};
