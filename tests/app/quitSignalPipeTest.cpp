// The quit-signal pipe's write end outlives every handler still writing to
// it. The test holds a handler inside its write (this executable is linked
// with the C library's write wrapped, and the wrapper can be told to wait),
// ends the quitSignals object meanwhile, opens a pipe of its own, and lets
// the handler go on: its byte must not land in the new pipe, whose ends take
// the lowest free numbers, those of a pipe closed too early.
#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <atomic>
#include <csignal>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include "app/quitSignals.h"

namespace {

std::atomic<bool> holdWrites{false};
std::atomic<int> heldDescriptor{-1};
std::atomic<bool> releaseWrite{false};

}  // namespace

extern "C" ssize_t __real_write(int descriptor, const void* data, size_t size);

// Lock-free atomics and a spin only: this runs inside a signal handler.
extern "C" ssize_t __wrap_write(int descriptor, const void* data, size_t size) {
    if (holdWrites.exchange(false)) {
        heldDescriptor = descriptor;
        while (!releaseWrite.load())
            std::this_thread::yield();
    }
    return __real_write(descriptor, data, size);
}

class quitSignalPipeTest : public QObject {
    Q_OBJECT

private slots:
    void aHandlerStillWritingKeepsItsPipeFromReuse();
};

void quitSignalPipeTest::aHandlerStillWritingKeepsItsPipeFromReuse() {
    auto quit = std::make_unique<quitSignals>();

    // A thread of its own takes the signal, so the handler can be held while
    // this one goes on.
    std::atomic<bool> done{false};
    std::thread target([&done] {
        while (!done.load())
            QThread::msleep(1);
    });
    holdWrites = true;
    QCOMPARE(pthread_kill(target.native_handle(), SIGTERM), 0);
    QTRY_VERIFY_WITH_TIMEOUT(heldDescriptor.load() >= 0, 10000);

    // Half a second on, a pipe of this test's own is opened and the handler
    // let go. An end that waits for the handler is still waiting then; one
    // that does not has closed the handler's pipe long before.
    int ends[2] = {-1, -1};
    std::thread opener([&ends] {
        QThread::msleep(500);
        if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
            ends[0] = ends[1] = -1;
        releaseWrite = true;
    });
    quit.reset();
    opener.join();
    QVERIFY(ends[0] >= 0);

    unsigned char byte = 0;
    const ssize_t stray = ::read(ends[0], &byte, 1);
    ::close(ends[0]);
    ::close(ends[1]);
    done = true;
    target.join();
    QCOMPARE(stray, ssize_t(-1));
}

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    quitSignalPipeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "quitSignalPipeTest.moc"
