// SIGTERM, SIGINT and SIGHUP end the program as the close box does, a take
// under way first stopped and its file completed. The whole program is run
// as a child process of this test ("--child record" or "--child idle": the
// dialog on the sim's real clock, run as the main window), the signal is sent
// to it, and the file and the saved settings are judged afterwards.
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/quitSignals.h"
#include "recordingFixture.h"
#include "tests/support/mp3valReport.h"

using id = CSonavelDlg::controlId;

namespace {

constexpr double frameSlack = 0.1;
constexpr int boundMs = 30000;  // no wait here may hang the test

// The child: the program as its user runs it, on the sim. It types a volume
// to be saved, starts a take when asked, says "ready" and waits. With
// stopHeldUp, a stop says "stopping" and then never ends, as one held up by
// a stuck disk would.
int RunChild(int argc, char** argv, bool record, bool stopHeldUp = false) {
    QApplication application(argc, argv);
    simSoundCard card;
    card.AddDevice("Desk Mic", {"Microphone"});
    card.waveIn.SetSource(simSource::Tone(1000));
    auto dialog = std::make_unique<dialogUnderTest>();
    if (stopHeldUp) {
        dialog->DuringStopPause([] {
            std::printf("stopping\n");
            std::fflush(stdout);
            for (;;)
                QThread::sleep(3600);
        });
    }
    QTimer::singleShot(0, dialog.get(), [&dialog, record] {
        dialog->Box(id::IDC_VOLUME)->setText("55");
        if (record)
            dialog->ClickStartStop();
        std::printf("%s\n", dialog->IsRecording() ? "recording" : "ready");
        std::fflush(stdout);
    });
    dialog->RunAsMainWindow();
    dialog.reset();
    return 0;
}

// The child as its user meets it with a box or a menu open: the settings
// cannot be read ("box": the start-up box is open) or the context menu is
// open ("menu"). It says which once the box or menu waits for the user.
int RunChildWithOpenWindow(int argc, char** argv, bool box) {
    QApplication application(argc, argv);
    simSoundCard card;
    card.AddDevice("Desk Mic", {"Microphone"});
    CSonavelDlg dialog;
    const auto sayWhenOpen = [box] {
        QTimer::singleShot(0, [box] {
            const bool open = box ? QApplication::activeModalWidget() != nullptr
                                  : QApplication::activePopupWidget() != nullptr;
            std::printf("%s\n", open ? "open" : "closed");
            std::fflush(stdout);
        });
    };
    if (box) {
        sayWhenOpen();  // runs in the start-up box's loop
    } else {
        QTimer::singleShot(0, &dialog, [&dialog, sayWhenOpen] {
            sayWhenOpen();  // runs in the menu's loop
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                    dialog.mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(&dialog, &event);
        });
    }
    dialog.RunAsMainWindow();
    return 0;
}

bool WaitForLine(QProcess& child, const QByteArray& line) {
    QByteArray seen;
    QElapsedTimer waited;
    waited.start();
    while (!seen.contains(line + "\n")) {
        if (waited.elapsed() > boundMs || child.state() == QProcess::NotRunning)
            return false;
        child.waitForReadyRead(100);
        seen += child.readAllStandardOutput();
    }
    return true;
}

}  // namespace

class quitSignalTest : public QObject {
    Q_OBJECT

private slots:
    void init() { folder = std::make_unique<settingsFolder>(); }
    void cleanup() { folder.reset(); }

    void endsTheProgramAsTheCloseBoxDoes_data() {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<bool>("record");
        for (const auto& [name, number] : {std::pair{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}}) {
            QTest::addRow("%s during a take", name) << number << true;
            QTest::addRow("%s while idle", name) << number << false;
        }
    }
    void endsTheProgramAsTheCloseBoxDoes() {
        QFETCH(int, signalNumber);
        QFETCH(bool, record);
        QProcess child;
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(), {"--child", record ? "record" : "idle"});
        QVERIFY(child.waitForStarted(boundMs));
        QVERIFY2(WaitForLine(child, record ? "recording" : "ready"), child.readAllStandardError().constData());
        const QString take = folder->DefaultOutput();
        if (record)  // the first buffer has reached the file
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(take).size() > 0, boundMs);

        ::kill(pid_t(child.processId()), signalNumber);
        QVERIFY(child.waitForFinished(boundMs));

        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(folder->Stored("VOLUME"), QString("55"));
        if (!record) {
            QVERIFY(!QFile::exists(take));
            return;
        }
        QVERIFY(DecodedSeconds(take) > 2.0 - frameSlack);
        const mp3valReport report = mp3valReport::Check(take.toStdString());
        QVERIFY2(report.Clean(), report.output.c_str());
    }

    // A signal that comes while a stop is under way waits for it: the take
    // is stopped once, then the dialog closes.
    void aSignalDuringTheStopClosesAfterIt() {
        recordingFixture bench;
        bench.Open();
        dialogUnderTest& dialog = *bench.dialog;
        quitSignals termination;
        connect(&termination, &quitSignals::received, &dialog, &CSonavelDlg::OnQuitSignal);
        int pauses = 0;
        dialog.DuringStopPause([&pauses] {
            ++pauses;
            std::raise(SIGTERM);
        });
        dialog.ClickStartStop();
        QVERIFY(bench.Hear(3));

        dialog.ClickStartStop();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), boundMs);

        QCOMPARE(pauses, 1);
        QVERIFY(!dialog.IsRecording());
        QVERIFY(dialog.messages.isEmpty());
        QVERIFY(qAbs(DecodedSeconds(bench.Output()) - 3.0) < frameSlack);
    }

    // The program did not end at the first signal (its stop held up): a
    // second one ends it at once, by that signal's own action, and the file
    // keeps what was written before.
    void aSecondSignalEndsTheProgramAtOnceWhenTheFirstIsHeldUp_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("SIGTERM twice") << int(SIGTERM) << int(SIGTERM);
        QTest::newRow("SIGINT twice") << int(SIGINT) << int(SIGINT);
        QTest::newRow("SIGHUP then SIGINT") << int(SIGHUP) << int(SIGINT);
    }
    void aSecondSignalEndsTheProgramAtOnceWhenTheFirstIsHeldUp() {
        QFETCH(int, first);
        QFETCH(int, second);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--child", "held-up"});
        QVERIFY(child.waitForStarted(boundMs));
        QVERIFY2(WaitForLine(child, "recording"), child.readAllStandardError().constData());
        const QString take = folder->DefaultOutput();
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(take).size() > 0, boundMs);

        ::kill(pid_t(child.processId()), first);
        QVERIFY(WaitForLine(child, "stopping"));
        ::kill(pid_t(child.processId()), second);

        QVERIFY(child.waitForFinished(boundMs));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(child.exitCode(), second);
        QVERIFY(DecodedSeconds(take) > 2.0 - frameSlack);
    }

    // A box left open would keep the program from ending.
    void aSignalClosesAnOpenBoxAndThenTheDialog() {
        recordingFixture bench;
        bench.Open();
        dialogUnderTest& dialog = *bench.dialog;
        quitSignals termination;
        connect(&termination, &quitSignals::received, &dialog, &CSonavelDlg::OnQuitSignal);
        QMessageBox box(QMessageBox::NoIcon, "Sonavel", "A question", QMessageBox::Yes | QMessageBox::No, &dialog);
        QTimer::singleShot(0, [] { std::raise(SIGHUP); });

        QTimer bound;  // the box's loop must end without anyone clicking
        bound.setSingleShot(true);
        connect(&bound, &QTimer::timeout, &box, [&box] { box.done(-1); });
        bound.start(boundMs);
        const int answer = box.exec();

        QVERIFY(answer != int(QMessageBox::Yes));
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), boundMs);
    }

    // The signal is answered in the box or menu, and the program ends.
    void aSignalEndsTheProgramWithABoxOrMenuOpen_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("the start-up box") << "box";
        QTest::newRow("the context menu") << "menu";
    }
    void aSignalEndsTheProgramWithABoxOrMenuOpen() {
        QFETCH(QString, window);
        if (window == "box")  // settings that cannot be read
            QVERIFY(QDir().mkpath(folder->File()));
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--child", window});
        QVERIFY(child.waitForStarted(boundMs));
        QVERIFY2(WaitForLine(child, "open"), child.readAllStandardError().constData());

        ::kill(pid_t(child.processId()), SIGTERM);

        QVERIFY(child.waitForFinished(boundMs));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }

private:
    std::unique_ptr<settingsFolder> folder;
};

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
        if (std::strcmp(argv[2], "box") == 0 || std::strcmp(argv[2], "menu") == 0)
            return RunChildWithOpenWindow(argc, argv, std::strcmp(argv[2], "box") == 0);
        if (std::strcmp(argv[2], "held-up") == 0)
            return RunChild(argc, argv, true, true);
        return RunChild(argc, argv, std::strcmp(argv[2], "record") == 0);
    }
    QApplication application(argc, argv);
    quitSignalTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "quitSignalTest.moc"
