#include "app/dialog/inputMonitor.h"

#include "app/dialog/CLevelMeterCtrl.h"
#include "app/session/engineText.h"
#include "app/session/takeText.h"
#include "capture/waveInDevice.h"
#include "capture/waveInDeviceList.h"
#include "platform/call/callDevice.h"
#include "platform/engineError.h"
#include "platform/utf16Text.h"
#include "platform/waveIn.h"

inputMonitor::inputMonitor(waveInDeviceList& devices, CLevelMeterCtrl& levelControl, clock now,
                           QObject* parent)
    : QObject(parent), devices(devices), levelControl(levelControl), now(std::move(now)) {
    meterTimer.setInterval(meterIntervalMs);
    levelControl.SetReadInterval(meterIntervalMs);
    connect(&meterTimer, &QTimer::timeout, this, &inputMonitor::OnMeterTick);
}

void inputMonitor::Start(const QString& deviceName) {
    Stop();
    UINT deviceId = 0;
    try {
        deviceId = devices.FindDevice(EngineName(deviceName))->deviceId;
    } catch (const engineError&) {
        return;
    }
    meter = std::make_unique<levelMeter>(deviceId);
    if (meter->Open() != levelMeter::status::running) {
        meter.reset();
        return;
    }
    meterSource = SourceOf(deviceId);
    meterIsCall = meterSource == callDevice::key;
    if (meterIsCall)
        levelControl.SetChannelNames(QStringLiteral("Microphone"), QStringLiteral("speakers"));
    else
        levelControl.SetChannelNames(QStringLiteral("Left"), QStringLiteral("right"));
    // The first read covers only what the meter heard since it opened.
    watch.Reset();
    callWatch.Reset();
    meterTimer.start();
}

void inputMonitor::Stop() {
    meterTimer.stop();
    meter.reset();
    meterSource.clear();
    levelControl.Clear();
}

void inputMonitor::WatchTake(const QString& deviceName, const QString& lineName) {
    try {
        takeSource = SourceOf(devices.FindDevice(EngineName(deviceName))->deviceId);
    } catch (const engineError&) {
        takeSource.clear();
    }
    takeLine = lineName;
    watch.Reset();
    callWatch.Reset();
    watching = true;
}

void inputMonitor::EndWatch() { watching = false; }

void inputMonitor::ClearWarning() { ShowWarning(levelWatch::warning::none); }

void inputMonitor::OnMeterTick() {
    if (!meter)
        return;
    const peakLevels levels = meter->Read();
    levelControl.ShowLevels(levels);
    if (!WatchApplies())
        return;
    if (meterIsCall)
        ShowText(CallWarningText(callWatch.Feed(levels, now())));
    else
        ShowWarning(watch.Feed(levels, now()));
}

// Warnings are about the take: the device it records, while it records.
bool inputMonitor::WatchApplies() const {
    return watching && meter && !takeSource.empty() && meterSource == takeSource;
}

// The device's lasting key; its name where the backend gives none.
std::string inputMonitor::SourceOf(UINT deviceId) const {
    std::string key;
    if (waveInGetDeviceKey(deviceId, &key) == MMSYSERR_NOERROR && !key.empty())
        return key;
    for (waveInDevice* device : devices.GetDevices())
        if (device->deviceId == deviceId)
            return utf16Text::ToUtf8(std::u16string_view(device->caps.szPname)).value_or("");
    return {};
}

void inputMonitor::ShowWarning(levelWatch::warning warning) {
    ShowText(::WarningText(warning, takeLine));
}

void inputMonitor::ShowText(const QString& text) {
    if (text == warningText)
        return;
    warningText = text;
    emit warningChanged();
}
