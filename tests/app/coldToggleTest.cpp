// The real program started by a toggle when no dialog runs, against the
// private sound server, as a desktop's shortcut starts it after an earlier
// take: the take's file is there, so the dialog asks whether to replace it.
// A termination signal while it asks ends the program as the dialog's own
// No does: whole, with the earlier take left as it was.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/types.h>

#include "settingsFolder.h"
#include "tests/support/mp3valReport.h"

namespace {
constexpr int boundMs = 30000;
const QByteArray earlierTake = "an earlier take";
}  // namespace

class coldToggleTest : public QObject {
    Q_OBJECT

private slots:
    // A cold toggle over an earlier take keeps both, asking nothing; a
    // signal during its take ends the program with the earlier take as it
    // was.
    void aSignalDuringTheColdTogglesTakeEndsTheProgramAndKeepsTheFile() {
        settingsFolder folder;
        QFile take(folder.DefaultOutput());
        QVERIFY(take.open(QIODevice::WriteOnly) && take.write(earlierTake) == earlierTake.size());
        take.close();
        QTemporaryDir runtime;
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", runtime.path());
        // No session bus: the program runs alone, as it does without one.
        environment.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(SONAVEL_PROGRAM, {"--toggle"});
        QVERIFY(program.waitForStarted(boundMs));

        // The dialog writes its first settings as it initialises; the take
        // follows once it is on screen.
        QVERIFY(QTest::qWaitFor([&folder] { return QFileInfo::exists(folder.File()); }, boundMs));
        QTest::qWait(2000);
        QCOMPARE(program.state(), QProcess::Running);
        ::kill(pid_t(program.processId()), SIGTERM);

        QVERIFY(program.waitForFinished(boundMs));
        QVERIFY2(program.exitStatus() == QProcess::NormalExit, program.readAllStandardError().constData());
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(take.open(QIODevice::ReadOnly));
        QCOMPARE(take.readAll(), earlierTake);
        const QString kept = folder.Home() + "/stream 2.mp3";
        const mp3valReport report = mp3valReport::Check(kept.toStdString());
        QVERIFY2(report.Clean(), report.output.c_str());
    }
};

QTEST_GUILESS_MAIN(coldToggleTest)
#include "coldToggleTest.moc"
