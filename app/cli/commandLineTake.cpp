#include "app/cli/commandLineTake.h"

#include <QFileInfo>
#include <QStringBuilder>
#include <cmath>
#include <cstdio>
#include <unistd.h>

#include "app/session/engineText.h"
#include "app/quitSignals.h"
#include "app/storedChoices.h"
#include "app/session/takeText.h"
#include "capture/waveInDevice.h"
#include "capture/waveInDeviceList.h"
#include "platform/call/callDevice.h"
#include "platform/engineError.h"
#include "platform/waveIn.h"

namespace {

const QString noServerText = QStringLiteral("No sound server is running");

QString Indented(const QStringList& names) {
    QString text;
    for (const QString& name : names)
        text += QStringLiteral("\n  ") + name;
    return text;
}

// The names there are, for a name that chose none.
QString Choices(const QString& what, const QStringList& names) {
    if (names.isEmpty())
        return QStringLiteral("\nThere are no %1.").arg(what);
    return QStringLiteral("\nThe %1 are:").arg(what) + Indented(names);
}

QString LevelText(std::optional<double> loudest) {
    if (!loudest)
        return QString();
    const double dbfs = *loudest > 0 ? 20 * std::log10(*loudest) : -INFINITY;
    if (dbfs < peakLevels::silenceDbfs)
        return QStringLiteral(" \u00b7 input silent");
    return QStringLiteral(" \u00b7 input %1 dB").arg(std::lround(dbfs));
}

}  // namespace

commandLineTake::commandLineTake(const commandLine& options, waveInDeviceList& devices)
    : options(options), devices(devices), catalog(devices), control(devices),
      terminal(::isatty(STDERR_FILENO) == 1) {
    second.setInterval(1000);
    second.setTimerType(Qt::PreciseTimer);
    connect(&second, &QTimer::timeout, this, &commandLineTake::OnSecond);
    meterTimer.setInterval(meterIntervalMs);
    connect(&meterTimer, &QTimer::timeout, this, &commandLineTake::OnMeterTick);
}

commandLineTake::~commandLineTake() = default;

int commandLineTake::Run() {
    QString why;
    const std::optional<recordingRequest> request = Request(why);
    if (!request) {
        Say(why);
        return failedStatus;
    }
    // Installed before the start, so a signal that comes during it ends the
    // take as soon as it runs.
    quitSignals termination;
    connect(&termination, &quitSignals::received, this, &commandLineTake::End);
    try {
        control.Start(*request);
    } catch (const engineError& error) {
        Say(QString::fromUtf8(error.what()));
        return failedStatus;
    }
    inhibitor.Hold(QFileInfo(options.file).absoluteFilePath());
    lineName = QString::fromStdU16String(request->line);
    deviceName = QString::fromStdU16String(request->device);
    OpenMeter(*request);
    second.start();
    if (options.duration)
        QTimer::singleShot(*options.duration, Qt::PreciseTimer, this, &commandLineTake::End);
    statusLive = true;
    ShowStatus();
    loop.exec();

    meterTimer.stop();
    meter.reset();
    second.stop();
    control.Stop();
    inhibitor.Release();
    ShowStatus();  // the take's final figures
    statusLive = false;
    ClearStatus();
    if (const std::optional<std::string> fault = control.TakeFault()) {
        Say(QString::fromLocal8Bit(*fault));
        return failedStatus;
    }
    return 0;
}

std::optional<recordingRequest> commandLineTake::Request(QString& why) const {
    if (!waveInServerAnswering()) {
        why = noServerText;
        return std::nullopt;
    }
    const storedChoices stored = storedChoices::Read();
    const std::optional<QString> device = ChooseDevice(stored.input, why);
    if (!device)
        return std::nullopt;
    const std::optional<QString> line = ChooseLine(*device, stored.input, why);
    if (!line)
        return std::nullopt;
    const int volume = options.volume.value_or(stored.volume);
    if (volume < 0 || volume > 100) {
        why = QStringLiteral("Volume must be a whole number from 0 to 100.");
        return std::nullopt;
    }
    const std::int32_t bitRate = options.bitRate.value_or(stored.bitRate);
    const std::int32_t sampleRate = options.sampleRate.value_or(stored.sampleRate);
    if (bitRate == 0 || sampleRate == 0) {
        why = QStringLiteral("Options still blank!\nGive --bitrate and --sample-rate.");
        return std::nullopt;
    }
    if (!MayWriteFile(why))
        return std::nullopt;
    recordingRequest request;
    request.device = device->toStdU16String();
    request.line = line->toStdU16String();
    request.volume = std::uint32_t(volume);
    request.bitRate = std::uint32_t(bitRate);
    request.sampleRate = std::uint32_t(sampleRate);
    request.path = options.file.toStdU16String();
    return request;
}

// Without --device, the dialog's stored device by the dialog's rule: a
// stored device that is gone is never stood in for by another.
std::optional<QString> commandLineTake::ChooseDevice(const storedInput& stored, QString& why) const {
    const QStringList names = catalog.DeviceNames();
    if (!options.device) {
        const storedInput::deviceChoice chosen = stored.ChooseDevice(catalog.DeviceKeys());
        if (chosen.position && *chosen.position < names.size())
            return names[*chosen.position];
        if (!chosen.reason.isEmpty()) {
            why = chosen.reason;
            return std::nullopt;
        }
        why = QStringLiteral("Options still blank!\nNo device is chosen: give --device NAME.") %
              Choices(QStringLiteral("devices"), names);
        return std::nullopt;
    }
    const inputCatalog::choice chosen = inputCatalog::Choose(names, *options.device);
    if (chosen.name)
        return chosen.name;
    why = chosen.candidates.isEmpty()
              ? QStringLiteral("Device not found.") % Choices(QStringLiteral("devices"), names)
              : QStringLiteral("Device \"%1\" could be any of:").arg(*options.device) % Indented(chosen.candidates);
    return std::nullopt;
}

std::optional<QString> commandLineTake::ChooseLine(const QString& device, const storedInput& stored,
                                                   QString& why) const {
    QStringList names;
    try {
        names = catalog.LineNames(device);
    } catch (const engineError& error) {
        why = QString::fromUtf8(error.what());
        return std::nullopt;
    }
    const QString what = QStringLiteral("lines of %1").arg(device);
    if (!options.line) {
        const int position = stored.ChooseLine(names);
        if (position >= 0)
            return names[position];
        why = QStringLiteral("Options still blank!\nNo line is chosen: give --line NAME.") % Choices(what, names);
        return std::nullopt;
    }
    const inputCatalog::choice chosen = inputCatalog::Choose(names, *options.line);
    if (chosen.name)
        return chosen.name;
    why = chosen.candidates.isEmpty()
              ? QStringLiteral("Mixer's line not found.") % Choices(what, names)
              : QStringLiteral("Line \"%1\" could be any of:").arg(*options.line) % Indented(chosen.candidates);
    return std::nullopt;
}

// A take never replaces a file unasked; something that is not a file at all
// is left to the start, which refuses it.
bool commandLineTake::MayWriteFile(QString& why) const {
    const QFileInfo file(options.file);
    if (options.force || !file.isFile())
        return true;
    why = QStringLiteral("%1 already exists; give --force to replace it.").arg(options.file);
    return false;
}

void commandLineTake::OpenMeter(const recordingRequest& request) {
    try {
        const UINT deviceId = devices.FindDevice(reinterpret_cast<const WCHAR*>(request.device.c_str()))->deviceId;
        meter = std::make_unique<levelMeter>(deviceId);
        std::string key;
        meterIsCall = waveInGetDeviceKey(deviceId, &key) == MMSYSERR_NOERROR && key == callDevice::key;
    } catch (const engineError&) {
        return;
    }
    if (meter->Open() != levelMeter::status::running) {
        meter.reset();
        return;
    }
    watch.Reset();
    callWatch.Reset();
    meterTimer.start();
}

void commandLineTake::End() {
    if (ending)
        return;
    ending = true;
    loop.quit();
}

// A take that fails goes on only in name: it ends at once, so the file
// keeps everything before the failure. A source that goes away is waited
// for meanwhile, and said so.
void commandLineTake::OnSecond() {
    control.CheckTake();
    if (control.TakeFault())
        End();
    TellNotices();
    ShowStatus();
}

// Each on a line of its own, as it comes; the dialog shows the same in its
// status strip.
void commandLineTake::TellNotices() {
    const std::optional<recordingControl::takeProgress> progress = control.TakeProgress();
    if (!progress)
        return;
    const QString input = InputText(*progress, deviceName);
    if (input != inputNotice && !input.isEmpty())
        Say(input);
    inputNotice = input;
    const QString disk = DiskWarningText(*progress);
    // Said once as the room falls short; the status line counts it down.
    if (diskNotice.isEmpty() && !disk.isEmpty())
        Say(disk);
    diskNotice = disk;
}

void commandLineTake::OnMeterTick() {
    const peakLevels levels = meter->Read();
    if (levels.Channels() > 0)
        loudest = std::max(loudest.value_or(0.0), levels.Loudest());
    if (meterIsCall) {
        const callLevelWatch::finding before = callFinding;
        callFinding = callWatch.Feed(levels, std::chrono::steady_clock::now());
        if (callFinding != before && callFinding.warning != levelWatch::warning::none)
            Say(CallWarningText(callFinding));
        return;
    }
    const levelWatch::warning before = watch.Current();
    const levelWatch::warning now = watch.Feed(levels, std::chrono::steady_clock::now());
    if (now != before && now != levelWatch::warning::none)
        Say(WarningText(now, lineName));
}

void commandLineTake::ShowStatus() {
    const std::optional<recordingControl::takeProgress> progress = control.TakeProgress();
    if (!terminal || !statusLive || !progress)
        return;
    statusText = TakeFiguresText(*progress) % LevelText(loudest);
    loudest.reset();
    DrawStatus();
}

void commandLineTake::DrawStatus() {
    std::fputs(("\r" + statusText.toLocal8Bit() + "\x1b[K").constData(), stderr);
    std::fflush(stderr);
    statusShown = true;
}

// The status line is left as it stands, and what follows begins a line of
// its own.
void commandLineTake::ClearStatus() {
    if (!statusShown)
        return;
    std::fputs("\n", stderr);
    std::fflush(stderr);
    statusShown = false;
}

void commandLineTake::Say(const QString& text) {
    ClearStatus();
    std::fputs((text.toLocal8Bit() + '\n').constData(), stderr);
    std::fflush(stderr);
    if (terminal && statusLive)
        DrawStatus();
}
