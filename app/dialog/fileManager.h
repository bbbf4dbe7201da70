#pragma once
#include <QString>
#include <QUrl>
#include <functional>

class QObject;

// The desktop's file manager, asked over the session bus to show a file
// selected in its folder. Where no file manager answers there (none
// installed, no session bus), the folder itself is opened as the desktop
// opens any folder.
class fileManager {
public:
    using urlOpener = std::function<void(const QUrl& url)>;

    // Never waits for the file manager: the answer, or its absence, comes
    // back through the event loop, and only then is the folder opened;
    // unless the asker has gone by then.
    static void ShowItem(const QString& path, QObject& asker, urlOpener openFolder);
};
