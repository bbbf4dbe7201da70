#include "app/session/engineText.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "app/session/printableName.h"
#include "capture/waveInDevice.h"
#include "platform/systemShortage.h"
#include "platform/utf16Text.h"
#include "platform/waveIn.h"

QString WholeName(const waveInDevice& device) {
    std::string description;
    if (waveInGetDeviceDescription(device.deviceId, &description) != MMSYSERR_NOERROR || description.empty())
        return FixedName(device.caps.szPname);
    return QString::fromStdString(description);
}

const WCHAR* EngineName(const QString& name) {
    return reinterpret_cast<const WCHAR*>(name.utf16());
}

void PrintReport(const char* text) {
    std::printf("%s\n", text);
    std::fflush(stdout);
}

QByteArray FileNameBytes(const QString& path) {
    const std::optional<std::string> bytes = utf16Text::ToFileName(path.toStdU16String());
    return bytes ? QByteArray::fromStdString(*bytes) : QByteArray();
}

namespace {

QString SystemText(const QString& path, int error) {
    return path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
}

// The error of stat on path, or 0; a found path also tells whether it is a
// folder.
int StatError(const QByteArray& path, bool& folder) {
    struct stat status {};
    if (::stat(path.constData(), &status) != 0)
        return errno;
    folder = S_ISDIR(status.st_mode);
    return 0;
}

}  // namespace

QString FileCreationReason(const QString& path) {
    if (path.isEmpty())
        return SystemText(path, ENOENT);
    bool folder = false;
    const QByteArray file = FileNameBytes(path);
    if (StatError(file, folder) == 0) {
        if (folder)
            return SystemText(path, EISDIR);
        return ::access(file.constData(), W_OK) == 0 ? QString() : SystemText(path, errno);
    }
    const QByteArray parent = FileNameBytes(QFileInfo(path).absolutePath());
    if (const int error = StatError(parent, folder))
        return SystemText(path, error);
    if (!folder)
        return SystemText(path, ENOTDIR);
    if (::access(parent.constData(), W_OK | X_OK) != 0)
        return SystemText(path, errno);
    return QString();
}

namespace {

QString KindReason(engineFault error, const QString& deviceName, const QString& lineName, const QString& path) {
    const QString device = PrintableName(deviceName);
    const QString line = PrintableName(lineName);
    switch (error) {
    case engineFault::fileNotCreated:
        return FileCreationReason(path);
    case engineFault::fileInUse:
        return path;
    case engineFault::deviceNotFound:
        return QStringLiteral("%1 is no longer there.").arg(device);
    case engineFault::deviceNotOpened:
        return QStringLiteral("%1 could not be opened: it may have gone or be busy.").arg(device);
    case engineFault::mixerNotOpened:
        return QStringLiteral("The settings of %1 could not be reached.").arg(device);
    case engineFault::lineNotFound:
        return QStringLiteral("%1 has no line %2 any more.").arg(device, line);
    case engineFault::encoderNotLoaded:
        return QStringLiteral(
            "The MP3 encoder (liblame_enc.so) was not found beside the program or in the "
            "system's library folders.");
    case engineFault::encoderEntryMissing:
        return QStringLiteral("The MP3 encoder found (liblame_enc.so) lacks what is asked of it.");
    default:
        return QString();
    }
}

}  // namespace

QString StartFailureReason(engineFault error, const QString& device, const QString& line,
                           const QString& path, const QString& detail) {
    const QString reason = KindReason(error, device, line, path);
    if (detail.isEmpty())
        return reason;
    return reason.isEmpty() ? detail : detail + u'\n' + reason;
}

QString ServerUnreachedText() {
    if (const std::optional<systemShortage> shortage = systemShortage::Now())
        return QString::fromUtf8(FaultText(shortage->kind)) + u'\n' +
               QString::fromLocal8Bit(std::strerror(shortage->error));
    return QStringLiteral("No sound server is running");
}
