#include "app/quitSignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int handledSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The write end of the pipe, for the handler, which can reach nothing else;
// one per process, as the handlers are.
volatile std::sig_atomic_t handlerWriteEnd = -1;

void SetHandler(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // The pipe is read by the event loop; system calls that the signal
    // interrupts go on rather than fail with EINTR in code not ready for it.
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : handledSignals)
        sigaction(signalNumber, &action, nullptr);
}

}  // namespace

quitSignals::quitSignals(QObject* parent) : QObject(parent) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;  // the signals keep ending the process as they always did
    readEnd = ends[0];
    handlerWriteEnd = ends[1];
    notifier = new QSocketNotifier(readEnd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &quitSignals::OnReadable);
    SetHandler(&quitSignals::Handler);
}

quitSignals::~quitSignals() {
    if (readEnd < 0)
        return;
    SetHandler(SIG_DFL);
    ::close(handlerWriteEnd);
    handlerWriteEnd = -1;
    ::close(readEnd);
}

// Only async-signal-safe calls here. A full pipe already holds a signal
// that will be read, so a lost byte loses nothing.
void quitSignals::Handler(int signalNumber) {
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(handlerWriteEnd, &byte, 1);
    errno = savedErrno;
}

void quitSignals::OnReadable() {
    unsigned char bytes[16];
    const ssize_t count = ::read(readEnd, bytes, sizeof bytes);
    for (ssize_t at = 0; at < count; ++at)
        emit received(bytes[at]);
}
