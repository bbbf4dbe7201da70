#include "app/quitSignals.h"

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

constexpr int handledSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The handler's state, one per process as the handlers are: the pipe's write
// end, how many handlers are using it at this moment (its close waits for
// none to be), and whether a quit signal has come already.
std::atomic<int> handlerWriteEnd{-1};
std::atomic<int> handlersWriting{0};
std::atomic<bool> quitUnderWay{false};
std::atomic<void (*)() noexcept> lastWords{nullptr};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "a signal handler may only use lock-free atomics");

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

// The signal's own action, at once: the process ends as if nothing had
// handled it. The signal is blocked while its handler runs, so it is
// unblocked for the raise to take effect here.
void EndByDefault(int signalNumber) {
    if (void (*said)() noexcept = lastWords.load())
        said();
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
    sigset_t just;
    sigemptyset(&just);
    sigaddset(&just, signalNumber);
    pthread_sigmask(SIG_UNBLOCK, &just, nullptr);
    raise(signalNumber);
}

}  // namespace

quitSignals::quitSignals(QObject* parent) : QObject(parent) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;  // the signals keep ending the process as they always did
    readEnd = ends[0];
    quitUnderWay = false;
    handlerWriteEnd = ends[1];
    notifier = new QSocketNotifier(readEnd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &quitSignals::OnReadable);
    SetHandler(&quitSignals::Handler);
}

void quitSignals::SetLastWords(void (*words)() noexcept) { lastWords = words; }

// A handler that took the write end before it was withdrawn may still be
// writing to it; closed under it, the number could name a file opened
// meanwhile, and the byte land there.
quitSignals::~quitSignals() {
    if (readEnd < 0)
        return;
    SetHandler(SIG_DFL);
    const int writeEnd = handlerWriteEnd.exchange(-1);
    while (handlersWriting.load() != 0)
        std::this_thread::yield();
    ::close(writeEnd);
    ::close(readEnd);
}

// Only async-signal-safe calls here. A full pipe already holds a signal
// that will be read, so a lost byte loses nothing. A second signal while the
// first is still being handled means the program did not end when asked (a
// stop held up by a stuck disk, say): that one ends it by its own action.
void quitSignals::Handler(int signalNumber) {
    if (quitUnderWay.exchange(true))
        EndByDefault(signalNumber);
    const int savedErrno = errno;
    handlersWriting.fetch_add(1);
    const int writeEnd = handlerWriteEnd.load();
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    if (writeEnd >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    }
    handlersWriting.fetch_sub(1);
    errno = savedErrno;
}

void quitSignals::OnReadable() {
    unsigned char bytes[16];
    const ssize_t count = ::read(readEnd, bytes, sizeof bytes);
    for (ssize_t at = 0; at < count; ++at)
        emit received(bytes[at]);
}
