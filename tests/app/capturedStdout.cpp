#include "capturedStdout.h"

#include <cstdio>
#include <unistd.h>

capturedStdout::capturedStdout() {
    file.open();
    std::fflush(stdout);
    savedStdout = dup(STDOUT_FILENO);
    dup2(file.handle(), STDOUT_FILENO);
}

capturedStdout::~capturedStdout() {
    std::fflush(stdout);
    dup2(savedStdout, STDOUT_FILENO);
    close(savedStdout);
}

QString capturedStdout::Text() {
    std::fflush(stdout);
    QFile reader(file.fileName());
    reader.open(QIODevice::ReadOnly);
    return QString::fromUtf8(reader.readAll());
}
