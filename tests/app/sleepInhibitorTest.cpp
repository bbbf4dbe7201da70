// No sleep during a take: the logind inhibitor lock is asked for at the
// start, held through a pause and given up at the stop; without logind the
// take records all the same. logind cannot run here, so a private bus
// (dbus-run-session's, standing in as the system bus) carries a small
// stand-in for its manager that records each Inhibit call and hands out one
// end of a pipe as the lock: the lock is given up when the program closes
// that end, which the stand-in sees as the pipe's end.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusUnixFileDescriptor>
#include <QProcess>
#include <QTest>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <unistd.h>

#include "app/cli/commandLine.h"
#include "app/cli/sonavelCommand.h"
#include "capture/waveInDeviceList.h"
#include "recordingFixture.h"

using namespace std::chrono_literals;

namespace {

constexpr double frameSlack = 0.1;
constexpr int boundMs = 60000;
const QString standInConnection = QStringLiteral("logind stand-in");

}  // namespace

// What logind's manager answers to Inhibit, and what it was asked.
class logindStandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    struct call {
        QStringList arguments;  // what, who, why, mode
        int lockEnd = -1;       // the pipe's read end
    };
    std::vector<call> calls;

    ~logindStandIn() override {
        for (const call& each : calls)
            ::close(each.lockEnd);
    }

    // True once the lock handed out by the call is given up everywhere.
    bool Released(const call& made) const {
        pollfd end{made.lockEnd, POLLIN, 0};
        char byte = 0;
        return ::poll(&end, 1, 0) == 1 && ::read(made.lockEnd, &byte, 1) == 0;
    }

public slots:
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why, const QString& mode) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return QDBusUnixFileDescriptor();
        calls.push_back({{what, who, why, mode}, ends[0]});
        const QDBusUnixFileDescriptor lock(ends[1]);  // a copy of its own
        ::close(ends[1]);
        return lock;
    }
};

namespace {

// The command line's take, over the sim, as the program runs it.
int RunChild(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    simSoundCard card;
    card.AddDevice("Desk Mic", recordingFixture::deskLines);
    return sonavelCommand::Answer(commandLine::Parse(QCoreApplication::arguments().mid(2)),
                                  waveInDeviceList::Shared());
}

}  // namespace

class sleepInhibitorTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        bench = std::make_unique<recordingFixture>();
        bench->Open();
        bench->dialog->NoStopPause();
    }
    void cleanup() {
        bench.reset();
        StopStandIn();
    }

    void heldFromTheStartThroughAPauseToTheStop() {
        StartStandIn();
        dialogUnderTest& dialog = *bench->dialog;
        dialog.ClickStartStop();
        QTRY_COMPARE_WITH_TIMEOUT(standIn->calls.size(), std::size_t(1), boundMs);
        const logindStandIn::call& made = standIn->calls.front();
        QCOMPARE(made.arguments,
                 QStringList({"sleep:idle", "Sonavel", "Recording to " + bench->Output(), "block"}));

        dialog.Button(CSonavelDlg::IDC_PAUSE)->click();
        QVERIFY(dialog.IsPaused());
        QTest::qWait(100);  // time for a wrong release to show; a pass does not depend on it
        QVERIFY(!standIn->Released(made));

        dialog.ClickStartStop();
        QTRY_VERIFY_WITH_TIMEOUT(standIn->Released(made), boundMs);
        QCOMPARE(standIn->calls.size(), std::size_t(1));
    }

    // Each take takes its own lock.
    void everyTakeHoldsItsOwn() {
        StartStandIn();
        dialogUnderTest& dialog = *bench->dialog;
        for (int take = 1; take <= 2; ++take) {
            dialog.ClickStartStop();
            QTRY_COMPARE_WITH_TIMEOUT(standIn->calls.size(), std::size_t(take), boundMs);
            dialog.ClickStartStop();
            QTRY_VERIFY_WITH_TIMEOUT(standIn->Released(standIn->calls.back()), boundMs);
        }
    }

    void withoutLogindTheTakeRecordsAllTheSame() {
        dialogUnderTest& dialog = *bench->dialog;
        dialog.ClickStartStop();
        QVERIFY(bench->Hear(2));
        dialog.ClickStartStop();
        QVERIFY(dialog.messages.isEmpty());
        QVERIFY(qAbs(DecodedSeconds(bench->Output()) - 2.0) < frameSlack);
    }

    // Without logind it records and says nothing, as the dialog does.
    void theCommandLinesTakeWithoutLogind() {
        const QString take = bench->folder.Home() + "/cli.mp3";
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--child", "--record", take, "--duration", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(child.state() == QProcess::NotRunning, boundMs);
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(child.readAllStandardError(), QByteArray());
        QVERIFY(DecodedSeconds(take) > 1.0 - frameSlack);
    }

    void theCommandLinesTakeHoldsItToo() {
        StartStandIn();
        const QString take = bench->folder.Home() + "/cli.mp3";
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--child", "--record", take, "--duration", "1"});
        QTRY_COMPARE_WITH_TIMEOUT(standIn->calls.size(), std::size_t(1), boundMs);
        QCOMPARE(standIn->calls.front().arguments,
                 QStringList({"sleep:idle", "Sonavel", "Recording to " + take, "block"}));
        QVERIFY(!standIn->Released(standIn->calls.front()) || child.state() != QProcess::Running);
        QTRY_VERIFY_WITH_TIMEOUT(child.state() == QProcess::NotRunning, boundMs);
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(child.readAllStandardError(), QByteArray());
        QVERIFY(standIn->Released(standIn->calls.front()));
    }

private:
    void StartStandIn() {
        standIn = std::make_unique<logindStandIn>();
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SystemBus, standInConnection);
        QVERIFY(bus.isConnected());
        QVERIFY(bus.registerObject("/org/freedesktop/login1", standIn.get(), QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService("org.freedesktop.login1"));
    }
    void StopStandIn() {
        if (!standIn)
            return;
        QDBusConnection bus(standInConnection);
        bus.unregisterService("org.freedesktop.login1");
        bus.unregisterObject("/org/freedesktop/login1");
        standIn.reset();
    }

    std::unique_ptr<recordingFixture> bench;
    std::unique_ptr<logindStandIn> standIn;
};

int main(int argc, char** argv) {
    // The private bus stands in as the system bus, for this process and its
    // children.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", qgetenv("DBUS_SESSION_BUS_ADDRESS"));
    if (argc >= 2 && std::strcmp(argv[1], "--child") == 0)
        return RunChild(argc, argv);
    QApplication application(argc, argv);
    if (qgetenv("DBUS_SESSION_BUS_ADDRESS").isEmpty()) {
        std::fputs("run under dbus-run-session\n", stderr);
        return 1;
    }
    sleepInhibitorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "sleepInhibitorTest.moc"
