/*
 * Words the engine's names, faults and failures for the user. A fault kind is turned into fixed
 * English text, which doubles as the key of its translation; StartFailureReason adds the
 * particulars of device, line or path. For a file that could not be created, the reason is found
 * afterwards by asking the file system, without creating anything.
 */
#include "app/session/engineText.h"

#include <QCoreApplication>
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

// The system's full description is preferred; a failed query or an empty answer falls back to the
// name in the device's caps.
QString WholeName(const waveInDevice& device) {
    std::string description;
    if (waveInGetDeviceDescription(device.deviceId, &description) != MMSYSERR_NOERROR || description.empty())
        return FixedName(device.caps.szPname);
    return QString::fromStdString(description);
}

// The pointer borrows the string's buffer, so name must stay alive and unchanged while it is used.
const WCHAR* EngineName(const QString& name) {
    return reinterpret_cast<const WCHAR*>(name.utf16());
}

void PrintReport(const char* text) {
    std::printf("%s\n", text);
    // Output into a pipe is buffered in blocks; the flush lets a reader see each line as it is
    // printed.
    std::fflush(stdout);
}

// A path that cannot be converted gives an empty array, on which stat then fails with ENOENT.
QByteArray FileNameBytes(const QString& path) {
    const std::optional<std::string> bytes = utf16Text::ToFileName(path.toStdU16String());
    return bytes ? QByteArray::fromStdString(*bytes) : QByteArray();
}

namespace {

// The engine's fixed texts, as the translations know them; FaultText gives
// the same bytes at run time.
[[maybe_unused]] constexpr const char* faultTexts[] = {
    QT_TRANSLATE_NOOP("engineFault", "Device not found."),
    QT_TRANSLATE_NOOP("engineFault", "Can't open WaveIN Device."),
    QT_TRANSLATE_NOOP("engineFault", "Can't create WAVE recording thread."),
    QT_TRANSLATE_NOOP("engineFault", "Can't allocate memory for WAVE buffer."),
    QT_TRANSLATE_NOOP("engineFault", "Error preparing WAVEHDR 1."),
    QT_TRANSLATE_NOOP("engineFault", "Error preparing WAVEHDR 2."),
    QT_TRANSLATE_NOOP("engineFault", "Error queueing WAVEHDR 1."),
    QT_TRANSLATE_NOOP("engineFault", "Error queueing WAVEHDR 2."),
    QT_TRANSLATE_NOOP("engineFault", "Error starting record."),
    QT_TRANSLATE_NOOP("engineFault", "Can't open Mixer Device."),
    QT_TRANSLATE_NOOP("engineFault", "Mixer's line not found."),
    QT_TRANSLATE_NOOP("engineFault", "Error loading lame_enc.DLL"),
    QT_TRANSLATE_NOOP("engineFault", "Unable to get LAME interfaces"),
    QT_TRANSLATE_NOOP("engineFault", "ERRORR in beInitStream."),
    QT_TRANSLATE_NOOP("engineFault", "Can't create MP3 file."),
    QT_TRANSLATE_NOOP("engineFault", "The file is being recorded by another take."),
    QT_TRANSLATE_NOOP("engineFault", "Recording stopped: "),
    QT_TRANSLATE_NOOP("engineFault", "Recording stopped: the MP3 encoder failed."),
    QT_TRANSLATE_NOOP("engineFault", "Recording stopped: the disk is full"),
    QT_TRANSLATE_NOOP("engineFault", "The device stopped delivering sound."),
    QT_TRANSLATE_NOOP("engineFault", "Recording stopped: the file has reached the size limit"),
    QT_TRANSLATE_NOOP("engineFault", "Not enough memory."),
    QT_TRANSLATE_NOOP("engineFault", "Too many open files."),
};

// strerror answers in the locale's encoding, hence fromLocal8Bit. EACCES on /music/a.mp3 reads
// "/music/a.mp3: Permission denied" in English.
QString SystemText(const QString& path, int error) {
    return path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
}

// The error of stat on path, or 0; a found path also tells whether it is a
// folder.
int StatError(const QByteArray& path, bool& folder) {
    // folder is written only on success; after an error it keeps the caller's value.
    struct stat status {};
    if (::stat(path.constData(), &status) != 0)
        return errno;
    folder = S_ISDIR(status.st_mode);
    return 0;
}

}  // namespace

// An empty result means no obstacle was found, not that creation will succeed: the file system may
// have changed since the failed attempt, and a full disk is not looked for.
QString FileCreationReason(const QString& path) {
    if (path.isEmpty())
        return SystemText(path, ENOENT);
    bool folder = false;
    const QByteArray file = FileNameBytes(path);
    // Any failure of stat, not just a missing file, leads on to the parent folder, whose own error
    // is then the one told.
    if (StatError(file, folder) == 0) {
        if (folder)
            return SystemText(path, EISDIR);
        return ::access(file.constData(), W_OK) == 0 ? QString() : SystemText(path, errno);
    }
    // A relative name such as a.mp3 is resolved against the working folder, so that folder is the
    // one checked.
    const QByteArray parent = FileNameBytes(QFileInfo(path).absolutePath());
    if (const int error = StatError(parent, folder))
        return SystemText(path, error);
    if (!folder)
        return SystemText(path, ENOTDIR);
    // Adding an entry to a folder takes both write and search permission on it.
    if (::access(parent.constData(), W_OK | X_OK) != 0)
        return SystemText(path, errno);
    return QString();
}

namespace {

// Gives only what the fault's fixed text leaves out: for a file in use that is just the path.
// Kinds without a case here give an empty string, which StartFailureReason leaves out.
QString KindReason(engineFault error, const QString& deviceName, const QString& lineName, const QString& path) {
    const QString device = PrintableName(deviceName);
    const QString line = PrintableName(lineName);
    switch (error) {
    case engineFault::fileNotCreated:
        return FileCreationReason(path);
    case engineFault::fileInUse:
        return path;
    case engineFault::deviceNotFound:
        return QCoreApplication::translate("engineText", "%1 is no longer there.").arg(device);
    case engineFault::deviceNotOpened:
        return QCoreApplication::translate("engineText", "%1 could not be opened: it may have gone or be busy.").arg(device);
    case engineFault::mixerNotOpened:
        return QCoreApplication::translate("engineText", "The settings of %1 could not be reached.").arg(device);
    case engineFault::lineNotFound:
        // Both names go into one arg call, which fills the places in a single pass: a device named
        // "Mic %2" keeps its %2 instead of receiving the line's name.
        return QCoreApplication::translate("engineText", "%1 has no line %2 any more.").arg(device, line);
    case engineFault::encoderNotLoaded:
        return QCoreApplication::translate("engineText", 
            "The MP3 encoder (liblame_enc.so) was not found beside the program or in the "
            "system's library folders.");
    case engineFault::encoderEntryMissing:
        return QCoreApplication::translate("engineText", "The MP3 encoder found (liblame_enc.so) lacks what is asked of it.");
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
    // The detail comes first with the reason on the line below; if either is empty, the other
    // stands alone without a stray line break.
    return reason.isEmpty() ? detail : detail + u'\n' + reason;
}

QString ServerUnreachedText() {
    // A shortage in the system is told in place of the missing server, as the fault's text with
    // the system's error below it.
    if (const std::optional<systemShortage> shortage = systemShortage::Now())
        return ShownFaultText(shortage->kind) + u'\n' +
               QString::fromLocal8Bit(std::strerror(shortage->error));
    return QCoreApplication::translate("engineText", "No sound server is running");
}

// Without a translation, translate returns its key, so the English text is shown.
QString ShownFaultText(engineFault kind) {
    return QCoreApplication::translate("engineFault", FaultText(kind));
}

// Only the fixed opening is translated; what follows it is kept as it is. With the opening
// "Recording stopped: ", the text "Recording stopped: xyz" keeps xyz. A text that opens
// differently is returned whole.
QString ShownEngineText(engineFault kind, const QString& text) {
    const QString fixed = QString::fromUtf8(FaultText(kind));
    // Every string starts with the empty one, so a kind without fixed text has to be tested apart.
    if (fixed.isEmpty() || !text.startsWith(fixed))
        return text;
    return ShownFaultText(kind) + text.mid(fixed.size());
}
