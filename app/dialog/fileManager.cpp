/*
 * Asks the file manager over D-Bus to select a file, and opens the containing folder through the
 * caller's function when that fails. Without a bus this happens before ShowItem returns; otherwise
 * the reply handler decides later.
 */
#include "app/dialog/fileManager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>

namespace {
const QString service = QStringLiteral("org.freedesktop.FileManager1");
const QString path = QStringLiteral("/org/freedesktop/FileManager1");
// A file manager started by the bus for this call may take a few seconds.
constexpr int answerMs = 10000;
}  // namespace

void fileManager::ShowItem(const QString& file, QObject& asker, urlOpener openFolder) {
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(file).absolutePath());
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openFolder(folder);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, service, QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded)}
         << QString();
    // As the asker's child the watcher dies with it, so no folder opens for an asker that is gone.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, answerMs), &asker);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [folder, openFolder = std::move(openFolder)](QDBusPendingCallWatcher* answered) {
                         // No answer within answerMs counts as an error too.
                         if (answered->isError())
                             openFolder(folder);
                         // Deleted later, since this runs inside the watcher's own signal.
                         answered->deleteLater();
                     });
}
