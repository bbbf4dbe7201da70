#include "app/bus/remoteControl.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <chrono>
#include <utility>

#include "app/dialog/CSonavelDlg.h"
#include "app/session/takeSession.h"

const QString remoteControl::serviceName = QStringLiteral("com.halvick.Sonavel");
const QString remoteControl::objectPath = QStringLiteral("/com/halvick/Sonavel");
const QString remoteControl::interfaceName = QStringLiteral("com.halvick.Sonavel");

namespace {
const QString notRecordingError = QStringLiteral("com.halvick.Sonavel.Error.NotRecording");
const QString busyError = QStringLiteral("com.halvick.Sonavel.Error.Busy");
const QString notStartedError = QStringLiteral("com.halvick.Sonavel.Error.NotStarted");
const QString askingError = QStringLiteral("com.halvick.Sonavel.Error.Asking");
}  // namespace

remoteControl::remoteControl(takeSession& session, CSonavelDlg& dialog)
    : QObject(&dialog), session(session), dialog(dialog) {
    connect(&session, &takeSession::stateChanged, this, &remoteControl::OnStateChanged);
}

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

QString remoteControl::Toggle() { return session.Running() ? Stop() : Start(); }

QString remoteControl::Start() {
    if (Busy() || session.Running())
        return State();
    switch (dialog.StartTake()) {
    case dialogTake::outcome::started:
        break;
    case dialogTake::outcome::refused:
        Refuse(notStartedError, QStringLiteral("The take did not start; the Sonavel window says why."));
        break;
    case dialogTake::outcome::asking:
        Refuse(askingError, tr("The take waits for an answer in the Sonavel window."));
        break;
    }
    return State();
}

QString remoteControl::Stop() {
    if (Busy() || !session.Running())
        return State();
    session.Stop();
    AnswerWhenIdle();
    return State();
}

// The caller hears of the stop once the file is whole, and the event loop
// runs on meanwhile.
void remoteControl::AnswerWhenIdle() {
    if (!calledFromDBus() || session.State() == takeSession::state::idle)
        return;
    setDelayedReply(true);
    stopsAnswered.emplace_back(connection(), message());
}

void remoteControl::OnStateChanged() {
    if (session.State() != takeSession::state::idle)
        return;
    for (auto& [bus, call] : std::exchange(stopsAnswered, {}))
        bus.send(call.createReply(State()));
}

QString remoteControl::Pause() { return LeavePaused(true); }

QString remoteControl::Resume() { return LeavePaused(false); }

// A take already as asked is left as it is.
QString remoteControl::LeavePaused(bool paused) {
    if (Busy())
        return State();
    if (!session.Running())
        Refuse(notRecordingError, QStringLiteral("No take is running."));
    else if (paused)
        session.Pause();
    else
        session.Resume();
    return State();
}

QString remoteControl::Mark() {
    if (Busy())
        return State();
    if (!session.Running())
        Refuse(notRecordingError, QStringLiteral("No take is running."));
    else
        session.Mark();
    return State();
}

QVariantMap remoteControl::Status() {
    QVariantMap status{{QStringLiteral("state"), State()}};
    const auto progress = session.Progress();
    if (!session.Running() || !progress)
        return status;
    status[QStringLiteral("file")] = session.Path();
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
    if (session.State() != takeSession::state::stopping && (!modal || modal == &dialog))
        return false;
    return Refuse(busyError, QStringLiteral("Sonavel is busy: a take is stopping or its window waits for an answer."));
}

bool remoteControl::Refuse(const QString& name, const QString& why) {
    if (calledFromDBus())
        sendErrorReply(name, why);
    return true;
}

QString remoteControl::State() const {
    switch (session.State()) {
    case takeSession::state::recording: return QStringLiteral("recording");
    case takeSession::state::paused: return QStringLiteral("paused");
    case takeSession::state::stopping: return QStringLiteral("stopping");
    case takeSession::state::idle:
    case takeSession::state::starting: break;
    }
    return QStringLiteral("idle");
}
