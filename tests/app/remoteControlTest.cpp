// The running dialog driven over the session bus by the program's own
// command line, as a shortcut or a script drives it. Runs under a private
// session bus (dbus-run-session): the dialog here, on the sim's manual
// clock, takes the well-known name, and the installed-to-be program is
// started beside it as its user starts it.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QRegularExpression>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <utility>

#include "app/bus/remoteControl.h"
#include "app/takes/takesWindow.h"
#include "app/session/takeSession.h"
#include "app/session/takeText.h"
#include "recordingFixture.h"
#include "tests/support/mp3valReport.h"
#include "tests/support/tagReport.h"

using namespace std::chrono_literals;

namespace {

constexpr double frameSlack = 0.1;
constexpr int boundMs = 60000;

struct programRun {
    int status = -1;
    QString out;
    QString err;
};

// The program with the arguments, this test's event loop running all the
// while, so the dialog answers.
programRun Program(const QStringList& arguments, bool display = true) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    if (!display) {
        for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(variable);
    }
    // A runtime folder of its own, as a desktop session gives.
    static QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    program.setProcessEnvironment(environment);
    program.start(SONAVEL_PROGRAM, arguments);
    programRun run;
    if (!QTest::qWaitFor([&program] { return program.state() == QProcess::NotRunning; }, boundMs))
        program.kill();
    if (program.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = program.exitCode();
    run.out = QString::fromLocal8Bit(program.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(program.readAllStandardError());
    return run;
}

// A panel on a connection of its own: it hears the object's
// PropertiesChanged and reads properties without blocking the event loop
// the object answers from.
class propertyListener : public QObject {
    Q_OBJECT

public:
    propertyListener() : bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name)) {
        bus.connect(remoteControl::serviceName, remoteControl::objectPath, "org.freedesktop.DBus.Properties",
                    "PropertiesChanged", this, SLOT(OnChanged(QString, QVariantMap, QStringList)));
    }
    ~propertyListener() override { QDBusConnection::disconnectFromBus(name); }

    QVariant Heard(const QString& property) const { return heard.value(property); }

    QVariant Get(const QString& property) {
        const QDBusMessage reply = Call(QDBusMessage::createMethodCall(
            remoteControl::serviceName, remoteControl::objectPath, "org.freedesktop.DBus.Properties", "Get")
                                        << remoteControl::interfaceName << property);
        return reply.arguments().isEmpty() ? QVariant() : qvariant_cast<QDBusVariant>(reply.arguments().front()).variant();
    }

    QString Introspect() {
        const QDBusMessage reply = Call(QDBusMessage::createMethodCall(
            remoteControl::serviceName, remoteControl::objectPath, "org.freedesktop.DBus.Introspectable", "Introspect"));
        return reply.arguments().isEmpty() ? QString() : reply.arguments().front().toString();
    }

    QStringList states;

private slots:
    void OnChanged(const QString&, const QVariantMap& changed, const QStringList&) {
        for (auto property = changed.cbegin(); property != changed.cend(); ++property)
            heard[property.key()] = property.value();
        if (changed.contains("State"))
            states << changed.value("State").toString();
    }

private:
    QDBusMessage Call(const QDBusMessage& call) {
        QDBusPendingCallWatcher watcher(bus.asyncCall(call));
        QTest::qWaitFor([&watcher] { return watcher.isFinished(); }, boundMs);
        return watcher.reply();
    }

    static inline const QString name = QStringLiteral("panel");
    QDBusConnection bus;
    QVariantMap heard;
};

// The desktop's file manager as the bus reaches it, on a connection of its
// own: what it was asked to show.
class fileManagerStandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QList<QStringList> shown;

public slots:
    void ShowItems(const QStringList& uris, const QString&) { shown << uris; }
};

}  // namespace

class remoteControlTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session"); }

    void init() {
        bench = std::make_unique<recordingFixture>();
        bench->Open();
        bench->dialog->NoStopPause();
        remote = new remoteControl(bench->dialog->Session(), *bench->dialog);
        QVERIFY(remote->Publish());
    }
    void cleanup() {
        bench.reset();  // the name goes with the dialog's object
        QTRY_VERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(remoteControl::serviceName));
    }

    void toggleTwiceRecordsATake() {
        dialogUnderTest& dialog = *bench->dialog;
        const programRun first = Program({"--toggle"});
        QCOMPARE(first.status, 0);
        QCOMPARE(first.out, QString("recording\n"));
        QVERIFY(dialog.IsRecording());

        dialog.Pass(3s);
        QVERIFY(bench->Hear(3));
        const programRun second = Program({"--toggle"});

        QCOMPARE(second.status, 0);
        QCOMPARE(second.out, QString("idle\n"));
        QVERIFY(!dialog.IsRecording());
        QVERIFY(qAbs(DecodedSeconds(bench->Output()) - 3.0) < frameSlack);
        const mp3valReport report = mp3valReport::Check(bench->Output().toStdString());
        QVERIFY2(report.Clean(), report.output.c_str());
    }

    // A panel reads the take from the object's properties and hears each
    // change without polling: the start, the figures, the stop and the take
    // it left.
    void thePropertiesFollowATakeAndAnnounceEachChange() {
        dialogUnderTest& dialog = *bench->dialog;
        propertyListener panel;

        dialog.ClickStartStop();
        QVERIFY(QTest::qWaitFor([&panel] { return panel.Heard("State") == "recording"; }, boundMs));
        QCOMPARE(panel.Heard("File").toString(), bench->Output());
        QCOMPARE(panel.Get("State").toString(), QString("recording"));
        dialog.Pass(3s);
        QVERIFY(bench->Hear(3));
        QVERIFY(QTest::qWaitFor([&panel] { return panel.Heard("Seconds").toLongLong() == 3; }, boundMs));
        QVERIFY(panel.Get("Bytes").toULongLong() > 0);
        dialog.ClickStartStop();
        QVERIFY(QTest::qWaitFor([&panel] { return panel.Heard("State") == "idle"; }, boundMs));

        const auto last = qdbus_cast<QVariantMap>(panel.Get("LastTake"));
        QCOMPARE(last.value("file").toString(), bench->Output());
        QCOMPARE(last.value("seconds").toLongLong(), 3);
        QCOMPARE(last.value("bytes").toULongLong(), qulonglong(QFileInfo(bench->Output()).size()));
        QCOMPARE(panel.Heard("File").toString(), QString());
        QCOMPARE(panel.Heard("Seconds").toLongLong(), 0);
        // One announcement a change, not one a second for what stood still.
        QCOMPARE(panel.states, (QStringList{"recording", "stopping", "idle"}));
    }

    // The bus's own description names every answer and property, so a
    // script or a binding needs no guess.
    void theInterfaceNamesItsAnswersAndProperties() {
        propertyListener panel;
        const QString description = panel.Introspect();
        for (const char* method : {"Toggle", "Start", "Stop", "Pause", "Resume"}) {
            const QRegularExpression named(QString(R"(<method name="%1">\s*<arg name="state" type="s")"
                                                   R"( direction="out"/>)").arg(method));
            QVERIFY2(named.match(description).hasMatch(), qPrintable(method + QString(" in ") + description));
        }
        QVERIFY(description.contains(R"(<arg name="status" type="a{sv}" direction="out"/>)"));
        for (const char* property : {R"("State" type="s")", R"("File" type="s")", R"("Seconds" type="x")",
                                     R"("Bytes" type="t")", R"("LastTake" type="a{sv}")"})
            QVERIFY2(description.contains(QString(R"(<property name=%1 access="read")").arg(property)),
                     property);
    }

    // After a take, the status a script reads tells where it went.
    void theStatusAfterATakeTellsTheLastTake() {
        dialogUnderTest& dialog = *bench->dialog;
        dialog.ClickStartStop();
        dialog.Pass(3s);
        QVERIFY(bench->Hear(3));
        dialog.ClickStartStop();

        const programRun run = Program({"--status"});

        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QString("idle\nlast take: %1\ntime: 00:00:03\nsize: %2\n")
                              .arg(bench->Output(), SizeText(QFileInfo(bench->Output()).size())));
    }

    // Each command from each state: what it leaves, what it says.
    void commandsAnswerWithTheStateTheyLeave_data() {
        QTest::addColumn<QString>("before");  // idle, recording or paused
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("start when idle") << "idle" << "--start" << 0 << "recording\n" << "";
        QTest::newRow("start when recording") << "recording" << "--start" << 0 << "recording\n" << "";
        QTest::newRow("stop when recording") << "recording" << "--stop" << 0 << "idle\n" << "";
        QTest::newRow("stop when paused") << "paused" << "--stop" << 0 << "idle\n" << "";
        QTest::newRow("stop when idle") << "idle" << "--stop" << 0 << "idle\n" << "";
        QTest::newRow("pause when recording") << "recording" << "--pause" << 0 << "paused\n" << "";
        QTest::newRow("pause when paused") << "paused" << "--pause" << 0 << "paused\n" << "";
        QTest::newRow("pause when idle") << "idle" << "--pause" << 1 << "" << "No take is running.\n";
        QTest::newRow("resume when paused") << "paused" << "--resume" << 0 << "recording\n" << "";
        QTest::newRow("resume when idle") << "idle" << "--resume" << 1 << "" << "No take is running.\n";
        QTest::newRow("mark when recording") << "recording" << "--mark" << 0 << "recording\n" << "";
        QTest::newRow("mark when paused") << "paused" << "--mark" << 0 << "paused\n" << "";
        QTest::newRow("mark when idle") << "idle" << "--mark" << 1 << "" << "No take is running.\n";
        QTest::newRow("toggle when paused") << "paused" << "--toggle" << 0 << "idle\n" << "";
        QTest::newRow("status when idle") << "idle" << "--status" << 0 << "idle\n" << "";
        QTest::newRow("status when paused") << "paused" << "--status" << 0
                                            << "paused\nfile: @\ntime: 00:00:02\nsize: #\n" << "";
    }
    void commandsAnswerWithTheStateTheyLeave() {
        QFETCH(QString, before);
        QFETCH(QString, command);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        dialogUnderTest& dialog = *bench->dialog;
        if (before != "idle") {
            dialog.ClickStartStop();
            dialog.Pass(2s);
            QVERIFY(bench->Hear(2));
            QVERIFY(QTest::qWaitFor([this] { return bench->card.waveIn.QueuedBuffers() == 2; }, boundMs));
        }
        if (before == "paused")
            dialog.Button(CSonavelDlg::IDC_PAUSE)->click();
        dialog.Pass(5s);  // a pause: not counted

        const programRun run = Program({command});

        QCOMPARE(run.status, status);
        out.replace("@", bench->Output()).replace("#", SizeText(QFileInfo(bench->Output()).size()));
        QCOMPARE(run.out, out);
        QCOMPARE(run.err, err);
        const QString state = !dialog.IsRecording() ? "idle" : dialog.IsPaused() ? "paused" : "recording";
        QCOMPARE(state + "\n", status == 0 ? run.out.section('\n', 0, 0) + "\n" : before + "\n");
        QVERIFY(dialog.messages.isEmpty());
    }

    // A mark from the bus is the dialog's Mark button: at the take's time,
    // counted, and left in the label file and the chapters at the stop.
    void aMarkOverTheBusLandsAtTheTakesTime() {
        dialogUnderTest& dialog = *bench->dialog;
        dialog.ClickStartStop();
        dialog.Pass(2s);
        QVERIFY(bench->Hear(2));
        const programRun run = Program({"--mark"});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QString("recording\n"));
        QVERIFY2(dialog.TakeFigures().endsWith(QString::fromUtf8(" \u00b7 1 mark")), qPrintable(dialog.TakeFigures()));
        dialog.Pass(2s);
        QVERIFY(bench->Hear(2));
        dialog.ClickStartStop();

        const QFileInfo take(bench->Output());
        QFile labels(take.path() + "/" + take.completeBaseName() + ".txt");
        QVERIFY(labels.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(labels.readAll()), QString("2.000000\t4.000000\tMark 1\n"));
        const tagReport report = tagReport::Of(bench->Output().toStdString());
        QVERIFY(report.Has("ffprobe chapter 2.000000 4.000000 Mark 1"));
    }

    // A start the dialog refuses fails, with the dialog's own message shown.
    void aStartTheDialogRefusesFails() {
        bench->dialog->Choose(CSonavelDlg::IDC_LINE, -1);
        const programRun run = Program({"--start"});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, QString("The take did not start; the Sonavel window says why.\n"));
        QCOMPARE(bench->dialog->messages, QStringList{"Options still blank!"});
    }

    // While a box waits for its user, a command would start a take inside
    // the box's question; it is refused, and nothing starts.
    void aCommandWhileABoxWaitsIsRefused() {
        QMessageBox box(QMessageBox::Question, "Sonavel", "A question", QMessageBox::Yes | QMessageBox::No,
                        bench->dialog.get());
        programRun run;
        QTimer::singleShot(0, &box, [&run, &box] {
            run = Program({"--toggle"});
            box.done(QMessageBox::No);
        });
        box.exec();
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, QString("Sonavel is busy: a take is stopping or its window waits for an answer.\n"));
        QVERIFY(!bench->dialog->IsRecording());
    }

    // A stop answers once the take's file is whole; meanwhile the dialog
    // goes on answering, and tells it is stopping.
    void aStopAnswersWhenTheFileIsWholeAndTheDialogAnswersMeanwhile() {
        dialogUnderTest& dialog = *bench->dialog;
        dialog.Session().SetStopPause(2000ms);
        dialog.ClickStartStop();
        QVERIFY(bench->Hear(2));
        QProcess stop;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        stop.setProcessEnvironment(environment);
        stop.start(SONAVEL_PROGRAM, {"--stop"});
        QVERIFY(QTest::qWaitFor([&dialog] { return dialog.Session().State() == takeSession::state::stopping; },
                                boundMs));

        const programRun status = Program({"--status"});

        QCOMPARE(status.out, QString("stopping\n"));
        QCOMPARE(dialog.Session().State(), takeSession::state::stopping);
        QVERIFY(QTest::qWaitFor([&stop] { return stop.state() == QProcess::NotRunning; }, boundMs));
        QCOMPARE(stop.exitCode(), 0);
        QCOMPARE(QString::fromLocal8Bit(stop.readAllStandardOutput()), QString("idle\n"));
        QVERIFY(!dialog.HasWriter());
        QVERIFY(qAbs(DecodedSeconds(bench->Output()) - 2.0) < frameSlack);
    }

    // A start whose file holds an earlier take has nobody to ask: it never
    // replaces the file, the take goes to the next free name, and the
    // status names that file.
    void aStartOverAnEarlierTakeKeepsBoth_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("start") << "--start";
        QTest::newRow("toggle") << "--toggle";
    }
    void aStartOverAnEarlierTakeKeepsBoth() {
        QFETCH(QString, command);
        dialogUnderTest& dialog = *bench->dialog;
        QFile old(bench->Output());
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("an earlier take") > 0);
        old.close();
        dialog.answer = true;  // a question would replace it

        const programRun run = Program({command});

        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QString("recording\n"));
        QCOMPARE(dialog.questions, QStringList());
        const QString kept = bench->folder.Home() + "/stream 2.mp3";
        QCOMPARE(dialog.Session().Path(), kept);
        QVERIFY(Program({"--status"}).out.contains(kept));
        QVERIFY(bench->Hear(2));
        QCOMPARE(Program({"--stop"}).status, 0);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("an earlier take"));
        QVERIFY(qAbs(DecodedSeconds(kept) - 2.0) < frameSlack);
    }

    // Show in folder asks the file manager on the bus to show the take
    // itself, by its URI; the folder is not opened besides.
    void showInFolderAsksTheFileManager() {
        fileManagerStandIn standIn;
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fileManager");
        QVERIFY(bus.registerObject("/org/freedesktop/FileManager1", &standIn, QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService("org.freedesktop.FileManager1"));
        dialogUnderTest& dialog = *bench->dialog;
        const QString take = bench->folder.Home() + "/a take #1.mp3";
        dialog.Box(CSonavelDlg::IDC_PATH)->setText(take);
        dialog.ClickStartStop();
        QVERIFY(bench->Hear(1));
        dialog.ClickStartStop();

        QTest::mouseClick(dialog.Button(CSonavelDlg::IDC_SHOWFOLDER), Qt::LeftButton);

        QTRY_COMPARE(standIn.shown, QList<QStringList>{{QUrl::fromLocalFile(take).toString(QUrl::FullyEncoded)}});
        QVERIFY(standIn.shown[0][0].endsWith("/a%20take%20%231.mp3"));
        QTest::qWait(100);
        QCOMPARE(dialog.opened, QList<QUrl>());
        bus.unregisterService("org.freedesktop.FileManager1");
        QDBusConnection::disconnectFromBus("fileManager");
    }

    // A second plain start brings the running dialog forward and ends.
    void aSecondStartOpensNoSecondDialog() {
        const programRun run = Program({});
        QCOMPARE(run.status, 0);
        QVERIFY(bench->dialog->isVisible());
    }

    // --takes with a dialog running shows that dialog's Takes window, in
    // front, and ends; --takes without a display, too.
    void takesShowsTheRunningDialogsTakesWindow_data() {
        QTest::addColumn<bool>("display");
        QTest::newRow("display") << true;
        QTest::newRow("no display") << false;
    }
    void takesShowsTheRunningDialogsTakesWindow() {
        QFETCH(bool, display);
        QVERIFY(!bench->dialog->Takes());
        const programRun run = Program({"--takes"}, display);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QVERIFY(bench->dialog->Takes());
        QVERIFY(bench->dialog->Takes()->isVisible());
    }

    // Without a running dialog the commands that need one say so.
    void withNoDialogTheCommandsSaySo_data() {
        QTest::addColumn<QString>("command");
        for (const char* command : {"--stop", "--pause", "--resume", "--mark", "--status"})
            QTest::newRow(command) << command;
    }
    void withNoDialogTheCommandsSaySo() {
        QFETCH(QString, command);
        bench.reset();
        QTRY_VERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(remoteControl::serviceName));
        const programRun run = Program({command});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, QString("Sonavel is not running.\n"));
    }

private:
    std::unique_ptr<recordingFixture> bench;
    remoteControl* remote = nullptr;
};

QTEST_MAIN(remoteControlTest)
#include "remoteControlTest.moc"
