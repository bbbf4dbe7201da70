#include "app/session/takeSession.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <thread>

#include "app/session/engineText.h"
#include "app/session/takeRequestBuilder.h"
#include "capture/waveInDeviceList.h"
#include "encoding/mpegBitRate.h"
#include "platform/engineError.h"

namespace {

// The program's part; the writer adds the encoder library's.
std::string EncoderText() {
    return QStringLiteral("Sonavel %1").arg(QCoreApplication::applicationVersion()).trimmed().toStdString();
}

}  // namespace

takeTags takeSession::TagsFor(const takeChoices& choices, const QString& device) {
    takeTags tags;
    tags.title = QFileInfo(choices.path).completeBaseName().toStdString();
    tags.recordedAt = QDateTime::currentDateTime().toString(Qt::ISODate).toStdString();
    // A tag value, read by other programs: the same words in every language.
    tags.comment = QStringLiteral("Recorded from %1, line %2").arg(device, choices.line).toStdString();
    tags.encoder = EncoderText();
    return tags;
}

takeSession::takeSession(waveInDeviceList& devices, QObject* parent)
    : QObject(parent), devices(devices), control(devices), meter(devices),
      now([] { return std::chrono::steady_clock::now(); }) {
    connect(&meter, &meterReader::levelsRead, this, &takeSession::OnLevels);
    second.setInterval(1000);
    // Never early, so each tick shows the next whole second of the take.
    second.setTimerType(Qt::PreciseTimer);
    connect(&second, &QTimer::timeout, this, &takeSession::OnSecond);
    second.start();
    awayWatch.setInterval(100);
    connect(&awayWatch, &QTimer::timeout, this, &takeSession::OnAwayWatch);
    stopTimer.setSingleShot(true);
    stopTimer.setTimerType(Qt::PreciseTimer);
    connect(&stopTimer, &QTimer::timeout, this, &takeSession::FinishStop);
}

takeSession::~takeSession() {
    blockSignals(true);
    StopNow();
}

void takeSession::SetClock(clockFunction clock) {
    now = clock;
    control.SetClock(std::move(clock));
}

std::optional<takeProblem> takeSession::Start(const takeChoices& choices) {
    if (current != state::idle)
        return std::nullopt;
    if (std::optional<takeProblem> refused = takeRequestBuilder::Check(choices))
        return refused;
    SetState(state::starting);
    recordingRequest request = takeRequestBuilder::Build(choices, devices);
    const QString device = QString::fromStdU16String(request.device);
    const QString shown = ShownName(device);
    request.tags = TagsFor(choices, device);
    try {
        control.Start(request);
    } catch (const engineError& error) {
        SetState(state::idle);
        return takeProblem{takeProblem::kind::startFailed, ShownEngineText(error.Kind(), QString::fromUtf8(error.what())),
                           StartFailureReason(error.Kind(), shown, choices.line, choices.path,
                                              QString::fromLocal8Bit(error.Detail())),
                           takeProblem::blankChoice::none, error.Kind()};
    }
    engineDevice = device;
    deviceName = shown;
    lineName = choices.line;
    path = choices.path;
    const std::int32_t recorded = ::RecordedBitRate(choices.bitRate, choices.sampleRate);
    recordedBitRate = recorded == choices.bitRate ? std::nullopt : std::optional(recorded);
    inhibitor.Hold(QFileInfo(path).absoluteFilePath());
    takeLine = KindOf(engineDevice);
    warnings.Begin(lineName, takeLine);
    OpenMeter();
    second.start();  // the figures' seconds count from here
    SetState(state::recording);
    return std::nullopt;
}

// The whole name, where the record's is cut; the record's where the device
// is not listed, as the start then finds.
QString takeSession::ShownName(const QString& device) const {
    try {
        return WholeName(*devices.FindDevice(EngineName(device)));
    } catch (const engineError&) {
        return device;
    }
}

// Asked once the start prepared the line: the call device records the
// program of its chosen line from then on.
lineKind takeSession::KindOf(const QString& device) const {
    try {
        return lineKind::Of(*devices.FindDevice(EngineName(device)));
    } catch (const engineError&) {
        return {};
    }
}

void takeSession::Pause() {
    if (current != state::recording)
        return;
    control.PauseTake();
    SetState(state::paused);
}

void takeSession::Resume() {
    if (current != state::paused)
        return;
    control.ResumeTake();
    SetState(state::recording);
}

void takeSession::Mark() {
    if (!Running())
        return;
    control.Mark();
    emit figuresChanged();
}

void takeSession::Stop() {
    if (!Running())
        return;
    meter.Close();
    control.BeginStop();
    inhibitor.Release();
    stopDue = std::chrono::steady_clock::now() + stopPause;
    stopTimer.start(stopPause);
    SetState(state::stopping);
}

void takeSession::StopNow() {
    if (current == state::idle)
        return;
    Stop();
    stopTimer.stop();
    const auto left = stopDue - std::chrono::steady_clock::now();
    if (left > std::chrono::steady_clock::duration::zero() && left <= stopPause)
        std::this_thread::sleep_for(left);
    FinishStop();
}

void takeSession::FinishStop() {
    control.EndStop();
    SetWarning(QString());
    SetState(state::idle);
    if (const std::optional<recordingControl::takeFault> fault = control.TakeFault())
        emit failed(takeProblem{takeProblem::kind::takeFault,
                                ShownEngineText(fault->kind, QString::fromLocal8Bit(fault->text)), QString(),
                                takeProblem::blankChoice::none, fault->kind});
}

void takeSession::SetState(state next) {
    current = next;
    emit stateChanged(next);
    emit figuresChanged();
}

void takeSession::WatchLevels(int intervalMs) {
    levelIntervalMs = intervalMs;
    if (Running() && !meter.Running())
        OpenMeter();
}

void takeSession::StopWatchingLevels() {
    levelIntervalMs = 0;
    meter.Close();
}

// Reads that begin again do not cover the time they were closed.
void takeSession::OpenMeter() {
    if (levelIntervalMs <= 0)
        return;
    meter.Open(engineDevice, levelIntervalMs);
    warnings.Resume();
}

void takeSession::OnLevels(const peakLevels& levels) {
    emit levelsRead(levels);
    if (current == state::recording || current == state::paused)
        SetWarning(warnings.Feed(levels, now()));
}

void takeSession::SetWarning(const QString& text) {
    if (text == warning)
        return;
    warning = text;
    emit warningChanged(warning);
}

// A take that fails (a full disk, a source away too long) goes on only in
// name: it is stopped at once, so the file keeps everything before the
// failure. A source that goes away is waited for meanwhile.
void takeSession::OnAwayWatch() {
    if (current == state::stopping)
        return;
    control.CheckTake();
    if (control.SourceAway())
        return;
    awayWatch.stop();
    emit figuresChanged();
}

void takeSession::OnSecond() {
    if (current == state::stopping)
        return;
    control.FinishLateTake();
    control.CheckTake();
    if (control.SourceAway())
        awayWatch.start();
    if (Running())
        meter.Follow();
    emit figuresChanged();
    if (Running() && control.TakeFault())
        Stop();
}
