#include "app/bus/remoteControl.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <chrono>

#include "app/dialog/CSonavelDlg.h"

const QString remoteControl::serviceName = QStringLiteral("com.halvick.Sonavel");
const QString remoteControl::objectPath = QStringLiteral("/com/halvick/Sonavel");
const QString remoteControl::interfaceName = QStringLiteral("com.halvick.Sonavel");

namespace {
const QString notRecordingError = QStringLiteral("com.halvick.Sonavel.Error.NotRecording");
const QString busyError = QStringLiteral("com.halvick.Sonavel.Error.Busy");
const QString notStartedError = QStringLiteral("com.halvick.Sonavel.Error.NotStarted");
}  // namespace

remoteControl::remoteControl(CSonavelDlg& dialog) : QObject(&dialog), dialog(dialog) {}

remoteControl::~remoteControl() {
    if (!published)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(serviceName);
    bus.unregisterObject(objectPath);
}

bool remoteControl::Publish() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    if (!bus.registerObject(objectPath, this, QDBusConnection::ExportScriptableSlots))
        return false;
    // Never queued behind the owner: a second program gives way at once.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> claimed = bus.interface()->registerService(
        serviceName, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    published = claimed.isValid() && claimed.value() == QDBusConnectionInterface::ServiceRegistered;
    if (published)
        return true;
    bus.unregisterObject(objectPath);
    return false;
}

QString remoteControl::Toggle() { return dialog.IsRecording() ? Stop() : Start(); }

QString remoteControl::Start() {
    if (Busy() || dialog.IsRecording())
        return State();
    dialog.OnStartStop();
    if (!dialog.IsRecording())
        Refuse(notStartedError, QStringLiteral("The take did not start; the Sonavel window says why."));
    return State();
}

QString remoteControl::Stop() {
    if (!Busy() && dialog.IsRecording())
        dialog.OnStartStop();
    return State();
}

QString remoteControl::Pause() { return LeavePaused(true); }

QString remoteControl::Resume() { return LeavePaused(false); }

// A take already as asked is left as it is.
QString remoteControl::LeavePaused(bool paused) {
    if (Busy())
        return State();
    if (!dialog.IsRecording())
        Refuse(notRecordingError, QStringLiteral("No take is running."));
    else if (dialog.IsPaused() != paused)
        dialog.OnPauseResume();
    return State();
}

QVariantMap remoteControl::Status() {
    QVariantMap status{{QStringLiteral("state"), State()}};
    const auto progress = dialog.TakeProgress();
    if (!dialog.IsRecording() || !progress)
        return status;
    status[QStringLiteral("file")] = dialog.OutputPath();
    status[QStringLiteral("seconds")] =
        qlonglong(std::chrono::duration_cast<std::chrono::seconds>(progress->elapsed).count());
    status[QStringLiteral("bytes")] = qulonglong(progress->bytes);
    return status;
}

void remoteControl::Raise() {
    dialog.setWindowState((dialog.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

// A command that came while the dialog is in the middle of something (its
// stop, or a box waiting for the user) would start or stop a take inside
// another; it is refused instead.
bool remoteControl::Busy() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!dialog.IsBusy() && (!modal || modal == &dialog))
        return false;
    return Refuse(busyError, QStringLiteral("Sonavel is busy: a take is stopping or its window waits for an answer."));
}

bool remoteControl::Refuse(const QString& name, const QString& why) {
    if (calledFromDBus())
        sendErrorReply(name, why);
    return true;
}

QString remoteControl::State() const {
    if (!dialog.IsRecording())
        return QStringLiteral("idle");
    return dialog.IsPaused() ? QStringLiteral("paused") : QStringLiteral("recording");
}
