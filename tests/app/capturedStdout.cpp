/*
 * Points the process's standard output at a temporary file while the object lives, reads the file
 * back on request, then restores the old descriptor and replays the text there.
 */
#include "capturedStdout.h"

#include <cstdio>
#include <unistd.h>

namespace {
void ToStandardError(QtMsgType, const QMessageLogContext&, const QString& message) {
    std::fprintf(stderr, "%s\n", qPrintable(message));
}
}  // namespace

capturedStdout::capturedStdout() {
    savedHandler = qInstallMessageHandler(ToStandardError);
    file.open();
    // Text buffered before this point belongs to the real output, so it leaves before the
    // descriptor changes.
    std::fflush(stdout);
    savedStdout = dup(STDOUT_FILENO);
    dup2(file.handle(), STDOUT_FILENO);
}

capturedStdout::~capturedStdout() {
    const QByteArray captured = Text().toUtf8();
    dup2(savedStdout, STDOUT_FILENO);
    close(savedStdout);
    std::fwrite(captured.constData(), 1, captured.size(), stdout);
    std::fflush(stdout);
    qInstallMessageHandler(savedHandler);
}

QString capturedStdout::Text() {
    std::fflush(stdout);
    QFile reader(file.fileName());
    reader.open(QIODevice::ReadOnly);
    return QString::fromUtf8(reader.readAll());
}
