#include "capture/waveInDeviceList.h"

#include <memory>

#include "platform/engineError.h"
#include "platform/process.h"

waveInDeviceList& waveInDeviceList::Shared() {
    static waveInDeviceList list;
    return list;
}

// Devices still listed at exit are neither stopped nor destroyed: the
// backends they would call may be gone by then. Only ReleaseAll destroys them.
waveInDeviceList::~waveInDeviceList() = default;

const std::vector<waveInDevice*>& waveInDeviceList::GetDevices() {
    std::lock_guard guard(lock);
    if (!enumerated) Enumerate();
    return devices;
}

// Builds the new devices aside and lists them only once all exist, so that
// running out of memory (std::bad_alloc to the caller) leaves the list
// unenumerated and empty, and the next call never lists a device twice.
void waveInDeviceList::Enumerate() {
    std::vector<std::unique_ptr<waveInDevice>> usable;
    const UINT count = waveInGetNumDevs();
    for (UINT deviceId = 0; deviceId < count; ++deviceId) {
        WAVEINCAPSW caps{};
        if (waveInGetDevCapsW(deviceId, &caps, WAVEINCAPSW_SIZE) != MMSYSERR_NOERROR) continue;
        if (!(caps.dwFormats & WAVE_FORMAT_4S16)) continue;
        usable.push_back(std::make_unique<waveInDevice>(deviceId, caps));
    }
    devices.reserve(usable.size());
    for (auto& device : usable) devices.push_back(device.release());
    enumerated = true;
}

waveInDevice* waveInDeviceList::FindDevice(const WCHAR* name) {
    GetDevices();
    if (!name) throw engineError("Device not found.");
    std::lock_guard guard(lock);
    for (waveInDevice* device : devices)
        if (lstrcmpW(device->caps.szPname, name) == 0) return device;
    throw engineError("Device not found.");
}

// Each device stops under its own lock as it is destroyed, so a receiver
// still capturing gets its last buffers before this returns.
void waveInDeviceList::ReleaseAll() {
    std::lock_guard guard(lock);
    for (waveInDevice* device : devices) delete device;
    devices.clear();
    for (waveInDevice* device : retired) delete device;
    retired.clear();
    enumerated = false;
}

// Room for the retired devices is made before anything is destroyed, so
// running out of memory leaves the list as it was.
void waveInDeviceList::Refresh() {
    std::lock_guard guard(lock);
    retired.reserve(retired.size() + devices.size());
    for (waveInDevice* device : devices) {
        if (Capturing(*device))
            retired.push_back(device);
        else
            delete device;
    }
    devices.clear();
    enumerated = false;
    Enumerate();
}

// Taken under the device's lock, as Start and Stop hold it, so the answer
// cannot change under a start or a stop in progress.
bool waveInDeviceList::Capturing(waveInDevice& device) {
    std::lock_guard guard(device.lock);
    return device.receiver != nullptr || device.handle != nullptr;
}
