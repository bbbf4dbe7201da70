/*
 * Asks logind over the system bus for an inhibitor lock and keeps the descriptor it answers with.
 * Hold sends the call and returns; OnAnswer stores the descriptor later, from the event loop, if
 * wanted is still set. Release clears wanted and drops any descriptor in hand.
 */
#include "app/session/sleepInhibitor.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
const QString logindService = QStringLiteral("org.freedesktop.login1");
const QString logindPath = QStringLiteral("/org/freedesktop/login1");
const QString managerInterface = QStringLiteral("org.freedesktop.login1.Manager");
}  // namespace

sleepInhibitor::sleepInhibitor(QObject* parent) : QObject(parent) {}

sleepInhibitor::~sleepInhibitor() { Release(); }

void sleepInhibitor::Hold(const QString& file) {
    // Set before the early return, so a Hold that follows a Release can still use the answer
    // pending from before.
    wanted = true;
    if (Held() || asking)
        return;
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return;
    QDBusMessage inhibit = QDBusMessage::createMethodCall(logindService, logindPath, managerInterface,
                                                          QStringLiteral("Inhibit"));
    inhibit << QStringLiteral("sleep:idle") << QStringLiteral("Sonavel")
            << QCoreApplication::translate("sleepInhibitor", "Recording to %1").arg(file) << QStringLiteral("block");
    // Owned by this object, so no answer is delivered once it is destroyed.
    asking = new QDBusPendingCallWatcher(bus.asyncCall(inhibit), this);
    connect(asking, &QDBusPendingCallWatcher::finished, this, &sleepInhibitor::OnAnswer);
}

void sleepInhibitor::Release() {
    wanted = false;
    // The descriptor closes with its last copy, and logind then ends the lock.
    lock = QDBusUnixFileDescriptor();
}

// An error (no logind, a refusal) leaves the take without the lock, and
// says nothing.
void sleepInhibitor::OnAnswer(QDBusPendingCallWatcher* answer) {
    const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *answer;
    // Deleted later because the watcher is still emitting the signal that led here.
    answer->deleteLater();
    asking = nullptr;
    if (wanted && reply.isValid())
        lock = reply.value();
}
