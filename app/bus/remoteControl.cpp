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

// What the bus says stays in one language for every caller; the client
// that prints it to a person shows it in theirs.
QString BusText(const char* text) { return QString::fromUtf8(text); }
}  // namespace

remoteControl::remoteControl(takeSession& session, CSonavelDlg& dialog)
    : QObject(&dialog), session(session), dialog(dialog) {
    connect(&session, &takeSession::stateChanged, this, &remoteControl::OnStateChanged);
    connect(&session, &takeSession::figuresChanged, this, &remoteControl::AnnounceChanges);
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
    if (!bus.registerObject(objectPath, this,
                            QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableProperties))
        return false;
    // Never queued behind the owner: a second program gives way at once.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> claimed = bus.interface()->registerService(
        serviceName, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    published = claimed.isValid() && claimed.value() == QDBusConnectionInterface::ServiceRegistered;
    if (published) {
        announced = Properties();
        return true;
    }
    bus.unregisterObject(objectPath);
    return false;
}

void remoteControl::Toggle(QString& state) { state = session.Running() ? StopTake() : StartTake(); }

void remoteControl::Start(QString& state) { state = StartTake(); }

void remoteControl::Stop(QString& state) { state = StopTake(); }

void remoteControl::Pause(QString& state) { state = LeavePaused(true); }

void remoteControl::Resume(QString& state) { state = LeavePaused(false); }

QString remoteControl::StartTake() {
    if (Busy() || session.Running())
        return State();
    switch (dialog.StartTake(dialogTake::earlierTake::keepBoth)) {
    case dialogTake::outcome::started:
        break;
    case dialogTake::outcome::refused:
        Refuse(notStartedError, BusText(QT_TRANSLATE_NOOP("remoteControl", "The take did not start; the Sonavel window says why.")));
        break;
    case dialogTake::outcome::asking:
        Refuse(askingError, BusText(QT_TRANSLATE_NOOP("remoteControl", "The take waits for an answer in the Sonavel window.")));
        break;
    }
    return State();
}

QString remoteControl::StopTake() {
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
    const bool ended = session.State() == takeSession::state::idle;
    if (ended)
        KeepLastTake();
    AnnounceChanges();
    if (!ended)
        return;
    for (auto& [bus, call] : std::exchange(stopsAnswered, {}))
        bus.send(call.createReply(State()));
}

// Only what moved since the last announcement goes out, so a listener
// hears the state once per change and the figures once a second.
void remoteControl::AnnounceChanges() {
    if (!published)
        return;
    const QVariantMap now = Properties();
    QVariantMap changed;
    for (auto property = now.cbegin(); property != now.cend(); ++property)
        if (announced.value(property.key()) != property.value())
            changed.insert(property.key(), property.value());
    if (changed.isEmpty())
        return;
    announced = now;
    QDBusMessage signal = QDBusMessage::createSignal(objectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    signal << interfaceName << changed << QStringList();
    QDBusConnection::sessionBus().send(signal);
}

QVariantMap remoteControl::Properties() const {
    return {{QStringLiteral("State"), State()},
            {QStringLiteral("File"), File()},
            {QStringLiteral("Seconds"), Seconds()},
            {QStringLiteral("Bytes"), Bytes()},
            {QStringLiteral("LastTake"), LastTake()}};
}

// A take already as asked is left as it is.
QString remoteControl::LeavePaused(bool paused) {
    if (Busy())
        return State();
    if (!session.Running())
        Refuse(notRecordingError, BusText(QT_TRANSLATE_NOOP("remoteControl", "No take is running.")));
    else if (paused)
        session.Pause();
    else
        session.Resume();
    return State();
}

void remoteControl::Mark(QString& state) {
    state = State();
    if (Busy())
        return;
    if (!session.Running())
        Refuse(notRecordingError, BusText(QT_TRANSLATE_NOOP("remoteControl", "No take is running.")));
    else
        session.Mark();
}

void remoteControl::Status(QVariantMap& status) {
    status = {{QStringLiteral("state"), State()}};
    if (session.Running() && session.Progress()) {
        status[QStringLiteral("file")] = File();
        status[QStringLiteral("seconds")] = Seconds();
        status[QStringLiteral("bytes")] = Bytes();
    } else if (!lastTake.isEmpty()) {
        status[QStringLiteral("lastTake")] = lastTake;
    }
}

void remoteControl::Raise() {
    dialog.setWindowState((dialog.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

void remoteControl::ShowTakes() {
    Raise();
    dialog.OnTakes();
}

// A command that came while the dialog is in the middle of something (its
// stop, or a box waiting for the user) would start or stop a take inside
// another; it is refused instead.
bool remoteControl::Busy() {
    QWidget* modal = QApplication::activeModalWidget();
    if (session.State() != takeSession::state::stopping && (!modal || modal == &dialog))
        return false;
    return Refuse(busyError, BusText(QT_TRANSLATE_NOOP("remoteControl", "Sonavel is busy: a take is stopping or its window waits for an answer.")));
}

bool remoteControl::Refuse(const QString& name, const QString& why) {
    if (calledFromDBus())
        sendErrorReply(name, why);
    return true;
}

QString remoteControl::File() const { return session.Running() ? session.Path() : QString(); }

qlonglong remoteControl::Seconds() const {
    const auto progress = session.Progress();
    if (!session.Running() || !progress)
        return 0;
    return std::chrono::duration_cast<std::chrono::seconds>(progress->elapsed).count();
}

qulonglong remoteControl::Bytes() const {
    const auto progress = session.Progress();
    return session.Running() && progress ? progress->bytes : 0;
}

QVariantMap remoteControl::LastTake() const { return lastTake; }

// The session keeps an ended take's figures only until the next start;
// the bus keeps them through it.
void remoteControl::KeepLastTake() {
    const auto progress = session.Progress();
    if (!progress || session.Path().isEmpty())
        return;
    lastTake = {{QStringLiteral("file"), session.Path()},
                {QStringLiteral("seconds"),
                 qlonglong(std::chrono::duration_cast<std::chrono::seconds>(progress->elapsed).count())},
                {QStringLiteral("bytes"), qulonglong(progress->bytes)}};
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
