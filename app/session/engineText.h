#pragma once
#include <QString>
#include <cstddef>

#include "platform/engineFault.h"
#include "platform/mmTypes.h"

// Text as it crosses between the dialog and the engine: names in the
// engine's fixed arrays and terminated UTF-16, and the reports the program
// prints for whoever started it.

// A name as the platform reports it, in a fixed array, read up to its
// terminating zero and never past the array.
template <std::size_t size>
QString FixedName(const WCHAR (&name)[size]) {
    qsizetype length = 0;
    while (length < qsizetype(size) && name[length] != 0)
        ++length;
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(name), length);
}

class waveInDevice;

// The device's whole name as the server describes it, where the record's
// name is cut to its fixed array; the record's name where the backend gives
// no description.
QString WholeName(const waveInDevice& device);

// A name as the engine takes it: terminated UTF-16, valid while name is.
const WCHAR* EngineName(const QString& name);

// Standard output is read by whoever started the program; each report is a
// line of its own, there at once.
void PrintReport(const char* text);

// The bytes path names in the file system, as the engine writes it: the
// bytes a name given as bytes held are kept (utf16Text::ToFileName); empty
// for a path that names no file.
QByteArray FileNameBytes(const QString& path);

// Why the file at path cannot be made, as the file system would say it:
// "/home/u/missing/take.mp3: No such file or directory". Empty when nothing
// stands in the way that can be seen without making the file.
QString FileCreationReason(const QString& path);

// What the user can do about an error of the engine at the start of a take
// on device's line into path, for under its fixed text; empty when there is
// nothing to add. detail: what the system said of it, told first where
// there is any (the loader's "<path>: <reason>" for the encoder).
QString StartFailureReason(engineFault error, const QString& device, const QString& line,
                           const QString& path, const QString& detail = QString());

// Why no sound server answers, as the program tells it: "No sound server is
// running", or, where the process lacks the means to reach one, the kind's
// text and the system's reason under it ("Not enough memory.\nCannot
// allocate memory").
QString ServerUnreachedText();

// The kind's fixed text in the user's language.
QString ShownFaultText(engineFault kind);

// A text the engine told of a fault of kind, which begins with the kind's
// fixed text (a failed write's goes on with the system's reason): that
// beginning in the user's language, the rest as it came.
QString ShownEngineText(engineFault kind, const QString& text);
