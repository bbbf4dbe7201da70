#include "app/session/meterReader.h"

#include "app/session/engineText.h"
#include "capture/waveInDevice.h"
#include "capture/waveInDeviceList.h"
#include "mixer/openMixer.h"
#include "platform/call/callDevice.h"
#include "platform/engineError.h"
#include "platform/utf16Text.h"
#include "platform/waveIn.h"

namespace {

// The device's lasting key; its name where the backend gives none.
std::string KeyOf(const waveInDevice& device) {
    std::string key;
    if (waveInGetDeviceKey(device.deviceId, &key) == MMSYSERR_NOERROR && !key.empty())
        return key;
    return utf16Text::ToUtf8(std::u16string_view(device.caps.szPname)).value_or("");
}

// The call device's lines are the backend's own, not the server's: selecting
// one only sets what the call's streams hear, so the meter can hear the line
// the user chose before any take selects it.
void SelectCallLine(waveInDevice& device, const QString& line) {
    if (line.isEmpty())
        return;
    try {
        const openMixer open(device.mixer);
        device.mixer.FindLine(line.toStdU16String().c_str())->Select();
    } catch (const engineError&) {
        // A line no longer listed: the meter hears the one selected.
    }
}

}  // namespace

meterReader::meterReader(waveInDeviceList& devices, QObject* parent) : QObject(parent), devices(devices) {
    connect(&timer, &QTimer::timeout, this, &meterReader::OnTick);
}

meterReader::~meterReader() = default;

void meterReader::Open(const QString& deviceName, int intervalMs, const QString& chosenLine) {
    Close();
    timer.setInterval(intervalMs);
    try {
        waveInDevice& device = *devices.FindDevice(EngineName(deviceName));
        source = KeyOf(device);
        if (source == callDevice::key)
            SelectCallLine(device, chosenLine);
        kind = lineKind::Of(device);
        OpenMeterAt(device.deviceId);
    } catch (const engineError&) {
        // Not listed (yet): the lists catch up at their next check.
    }
}

// A device without a meter is not asked again until it is listed anew.
void meterReader::OpenMeterAt(UINT id) {
    deviceId = id;
    auto opened = std::make_unique<levelMeter>(id);
    if (opened->Open() != levelMeter::status::running)
        return;
    meter = std::move(opened);
    timer.start();
}

void meterReader::Close() {
    timer.stop();
    meter.reset();
    deviceId = noDevice;
    source.clear();
    kind = {};
}

void meterReader::Follow() {
    if (source.empty())
        return;
    for (const waveInDevice* device : devices.GetDevices()) {
        if (KeyOf(*device) != source)
            continue;
        if (device->deviceId == deviceId)
            return;
        meter.reset();
        OpenMeterAt(device->deviceId);
        return;
    }
    // Gone: nothing to read until it is back.
    meter.reset();
    deviceId = noDevice;
}

void meterReader::OnTick() {
    if (meter)
        emit levelsRead(meter->Read());
}
