#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include "capture/waveInDevice.h"

// The usable capture devices (those that report WAVE_FORMAT_4S16), enumerated
// on first use and kept until ReleaseAll. Pointers it hands out stay valid
// until the next ReleaseAll; Refresh ends those of idle devices only.
class waveInDeviceList {
public:
    // The process-wide list the application uses.
    static waveInDeviceList& Shared();

    waveInDeviceList() = default;
    ~waveInDeviceList();
    waveInDeviceList(const waveInDeviceList&) = delete;
    waveInDeviceList& operator=(const waveInDeviceList&) = delete;

    // The devices as they stand now: a copy, so the caller reads it without
    // the list's lock.
    std::vector<waveInDevice*> GetDevices();
    // name may be null. Raises engineError(deviceNotFound).
    waveInDevice* FindDevice(const WCHAR* name);
    void ReleaseAll();
    // Enumerates afresh, for a device set that has changed. Idle devices are
    // destroyed with the old list; a device that is capturing (it has a
    // receiver or an open handle) leaves the list but lives on, so whoever
    // started it can still stop it, until ReleaseAll. A device that is still
    // there is listed anew, as a new object.
    void Refresh();

private:
    void Enumerate();

    std::vector<std::unique_ptr<waveInDevice>> devices;
    // Devices that left the list while capturing.
    std::vector<std::unique_ptr<waveInDevice>> retired;
    std::recursive_mutex lock;
    bool enumerated = false;
};
