#pragma once
#include <mutex>
#include <vector>

#include "capture/waveInDevice.h"

// The usable capture devices (those that report WAVE_FORMAT_4S16), enumerated
// on first use and kept until ReleaseAll. Pointers it hands out stay valid
// until the next ReleaseAll.
class waveInDeviceList {
public:
    // The process-wide list the application uses.
    static waveInDeviceList& Shared();

    waveInDeviceList() = default;
    ~waveInDeviceList();
    waveInDeviceList(const waveInDeviceList&) = delete;
    waveInDeviceList& operator=(const waveInDeviceList&) = delete;

    const std::vector<waveInDevice*>& GetDevices();
    // name may be null. Raises engineError("Device not found.").
    waveInDevice* FindDevice(const WCHAR* name);
    void ReleaseAll();

private:
    void Enumerate();

    std::vector<waveInDevice*> devices;
    std::recursive_mutex lock;
    bool enumerated = false;
};
