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
waveInDeviceList::~waveInDeviceList() {
    for (auto& device : devices) (void)device.release();
    for (auto& device : retired) (void)device.release();
}

std::vector<waveInDevice*> waveInDeviceList::GetDevices() {
    std::lock_guard guard(lock);
    if (!enumerated) Enumerate();
    std::vector<waveInDevice*> listed;
    listed.reserve(devices.size());
    for (const auto& device : devices) listed.push_back(device.get());
    return listed;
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
    devices = std::move(usable);
    enumerated = true;
}

waveInDevice* waveInDeviceList::FindDevice(const WCHAR* name) {
    GetDevices();
    if (!name) throw engineError(engineFault::deviceNotFound);
    std::lock_guard guard(lock);
    for (const auto& device : devices)
        if (lstrcmpW(device->caps.szPname, name) == 0) return device.get();
    throw engineError(engineFault::deviceNotFound);
}

// Each device stops under its own lock as it is destroyed, so a receiver
// still capturing gets its last buffers before this returns.
void waveInDeviceList::ReleaseAll() {
    std::lock_guard guard(lock);
    devices.clear();
    retired.clear();
    enumerated = false;
}

// Room for the retired devices is made before anything is destroyed, so
// running out of memory leaves the list as it was. A device's Capturing
// waits for a start or stop in progress, so its answer holds.
void waveInDeviceList::Refresh() {
    std::lock_guard guard(lock);
    retired.reserve(retired.size() + devices.size());
    for (auto& device : devices)
        if (device->Capturing()) retired.push_back(std::move(device));
    devices.clear();
    enumerated = false;
    Enumerate();
}
