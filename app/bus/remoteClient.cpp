#include "app/bus/remoteClient.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QVariantMap>
#include <cstdio>

#include "app/bus/remoteControl.h"
#include "app/session/takeText.h"

namespace {

// A stop answers after its two-second pause, and a start may wait
// for the sound server; neither comes near this.
constexpr int callTimeoutMs = 60000;

QString MethodOf(commandLine::action what) {
    switch (what) {
    case commandLine::action::toggle: return QStringLiteral("Toggle");
    case commandLine::action::start: return QStringLiteral("Start");
    case commandLine::action::stop: return QStringLiteral("Stop");
    case commandLine::action::pause: return QStringLiteral("Pause");
    case commandLine::action::resume: return QStringLiteral("Resume");
    case commandLine::action::mark: return QStringLiteral("Mark");
    default: return QStringLiteral("Status");
    }
}

// A connection of the client's own, closed before the program ends: the
// shared one stays open into the process's exit, where a late message from
// the bus meets the toolkit already half gone.
class clientConnection {
public:
    clientConnection() : bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name)) {}
    ~clientConnection() { QDBusConnection::disconnectFromBus(name); }
    clientConnection(const clientConnection&) = delete;
    clientConnection& operator=(const clientConnection&) = delete;

    bool DialogRunning() const {
        return bus.isConnected() && bus.interface()->isServiceRegistered(remoteControl::serviceName).value();
    }

    // An error answer wakes the caller before the connection's own thread
    // has done with it, and that thread may still be handling it when the
    // program ends; one more round trip to the bus follows it through
    // that thread, so it is done before the answer is used.
    QDBusMessage Call(const QString& method) {
        const QDBusMessage call = QDBusMessage::createMethodCall(
            remoteControl::serviceName, remoteControl::objectPath, remoteControl::interfaceName, method);
        const QDBusMessage reply = bus.call(call, QDBus::Block, callTimeoutMs);
        if (reply.type() == QDBusMessage::ErrorMessage)
            DialogRunning();
        return reply;
    }

private:
    static inline const QString name = QStringLiteral("sonavel remote client");
    QDBusConnection bus;
};

void Print(std::FILE* stream, const QString& text) {
    std::fputs((text + u'\n').toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// "time: 00:00:05" and "size: 80 kB" of a take's figures, on two lines.
QString FiguresLines(const QVariantMap& take) {
    recordingControl::takeProgress progress;
    progress.elapsed = std::chrono::seconds(take.value(QStringLiteral("seconds")).toLongLong());
    progress.bytes = take.value(QStringLiteral("bytes")).toULongLong();
    const QString figures = TakeFiguresText(progress);  // "00:00:05 · 80 kB"
    const QString separator = QStringLiteral(" \u00b7 ");
    return QStringLiteral("\ntime: ") + figures.section(separator, 0, 0) + QStringLiteral("\nsize: ") +
           figures.section(separator, 1, 1);
}

QString StatusText(const QVariantMap& status) {
    const QString text = status.value(QStringLiteral("state")).toString();
    if (status.contains(QStringLiteral("file")))
        return text + QStringLiteral("\nfile: ") + status.value(QStringLiteral("file")).toString() +
               FiguresLines(status);
    if (!status.contains(QStringLiteral("lastTake")))
        return text;
    const auto last = qdbus_cast<QVariantMap>(status.value(QStringLiteral("lastTake")));
    return text + QStringLiteral("\nlast take: ") + last.value(QStringLiteral("file")).toString() +
           FiguresLines(last);
}

}  // namespace

bool remoteClient::DialogRunning() { return clientConnection().DialogRunning(); }

int remoteClient::Send(commandLine::action what) {
    clientConnection connection;
    if (!connection.DialogRunning()) {
        Print(stderr, QCoreApplication::translate("remoteClient", "Sonavel is not running."));
        return failedStatus;
    }
    const QDBusMessage reply = connection.Call(MethodOf(what));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        // The dialog's refusals come in its one language, the bus's.
        Print(stderr, reply.errorMessage().isEmpty()
                          ? QCoreApplication::translate("remoteClient", "Sonavel did not answer.")
                          : QCoreApplication::translate("remoteControl", reply.errorMessage().toUtf8().constData()));
        return failedStatus;
    }
    const QVariant answer = reply.arguments().front();
    if (what == commandLine::action::status)
        Print(stdout, StatusText(qdbus_cast<QVariantMap>(answer)));
    else
        Print(stdout, answer.toString());
    return 0;
}

bool remoteClient::Raise() {
    clientConnection connection;
    return connection.DialogRunning() && connection.Call(QStringLiteral("Raise")).type() == QDBusMessage::ReplyMessage;
}

bool remoteClient::ShowTakes() {
    clientConnection connection;
    return connection.DialogRunning() &&
           connection.Call(QStringLiteral("ShowTakes")).type() == QDBusMessage::ReplyMessage;
}
