// Takes that fail while the user waits, through the dialog on the sim's
// manual clock: the dialog stops the take by itself, says why in a message
// box and on standard output, and the file holds what came before. And
// takes that outlive their source: the dialog says so in its status strip
// and goes on.
#include <QFile>
#include <QTest>
#include <cstring>
#include <functional>
#include <memory>

#include "capturedStdout.h"
#include "recordingFixture.h"
#include "tests/support/fillingFolder.h"
#include "tests/support/mp3valReport.h"

using id = CSonavelDlg::controlId;

namespace {

constexpr double frameSlack = 0.1;
// The check runs once a second and the stop pauses two; this bounds the wait
// so a take that is never stopped fails instead of hanging.
constexpr int stopBoundMs = 20000;

QString StoppedBecause(int error) { return "Recording stopped: " + QString::fromLocal8Bit(std::strerror(error)); }

using makeFolder = std::function<std::unique_ptr<fillingFolder>()>;

}  // namespace

Q_DECLARE_METATYPE(makeFolder)

class dialogTakeFaultTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        bench = std::make_unique<recordingFixture>();
        bench->Open();
    }
    void cleanup() { bench.reset(); }

    // A write past the file size limit ends the take with its own reason;
    // a file system that fills is stopped short of it, before any write
    // fails. The take's tag (16 KiB) comes first, so each keeps a buffer
    // (two seconds) less than the room would hold of sound alone.
    void aFillingDiskStopsTheTakeAndSaysWhy_data() {
        QTest::addColumn<makeFolder>("make");
        QTest::addColumn<QString>("why");  // empty: the failed write's own
        QTest::addColumn<double>("kept");
        QTest::newRow("size limit") << makeFolder([] { return std::make_unique<sizeLimitedFolder>(); })
                                    << QString("Recording stopped: the file has reached the size limit") << 4.0;
        QTest::newRow("tmpfs") << makeFolder([]() -> std::unique_ptr<fillingFolder> {
            auto disk = std::make_unique<smallTmpfs>();
            if (!disk->Mounted())
                return nullptr;
            return disk;
        }) << QString("Recording stopped: the disk is full") << 2.0;
    }
    void aFillingDiskStopsTheTakeAndSaysWhy() {
        QFETCH(makeFolder, make);
        QFETCH(QString, why);
        QFETCH(double, kept);
        const std::unique_ptr<fillingFolder> disk = make();
        if (!disk)
            QSKIP("mounting a tmpfs needs root");
        dialogUnderTest& dialog = *bench->dialog;
        dialog.Box(id::IDC_PATH)->setText(QString::fromStdString(disk->Take()));
        capturedStdout out;

        dialog.ClickStartStop();
        QVERIFY(bench->Hear(6));
        QVERIFY(dialog.IsRecording());
        QVERIFY(bench->Hear(2));  // the fourth buffer does not fit
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.IsRecording(), stopBoundMs);
        disk->Release();

        if (why.isEmpty())
            why = StoppedBecause(disk->FullError());
        QCOMPARE(dialog.messages, QStringList{why});
        QCOMPARE(out.Text(), why + "\n");
        QCOMPARE(dialog.Caption(), QString("Start Recording"));
        QVERIFY(bench->card.process.ThreadsEnd());
        QVERIFY(!dialog.HasWriter());
        const double decoded = DecodedSeconds(QString::fromStdString(disk->Take()));
        QVERIFY2(qAbs(decoded - kept) < frameSlack, qPrintable(QString::number(decoded)));
        const mp3valReport report = mp3valReport::Check(disk->Take());
        QVERIFY2(report.Clean(), report.output.c_str());
    }

    void aVanishedDeviceIsWaitedForAndTheStopKeepsTheFile() {
        dialogUnderTest& dialog = *bench->dialog;
        QVERIFY(StartAndRecordThreeSeconds());

        bench->card.waveIn.RemoveDevice(0);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.Status(), QString("Input lost at 00:00:03: waiting for Desk Mic to come back"),
                                  stopBoundMs);
        QCOMPARE(bench->card.waveIn.OpenHandles(), 0u);
        dialog.Pass(std::chrono::seconds(4));
        QTest::qWait(1500);  // a check at least
        QVERIFY(dialog.IsRecording());
        QCOMPARE(dialog.Caption(), QString("Stop Recording"));
        dialog.ClickStartStop();

        QVERIFY(dialog.messages.isEmpty());
        QCOMPARE(dialog.Caption(), QString("Start Recording"));
        QVERIFY(dialog.TakeFigures().startsWith("00:00:07 \u00b7 "));
        QVERIFY2(dialog.TakeFigures().endsWith(" \u00b7 1 gap (4 s)"), qPrintable(dialog.TakeFigures()));
        QVERIFY(!dialog.Status().startsWith("Input"));
        QVERIFY(bench->card.process.ThreadsEnd());
        QVERIFY(qAbs(DecodedSeconds(bench->Output()) - 7.0) < frameSlack);
        const mp3valReport report = mp3valReport::Check(bench->Output().toStdString());
        QVERIFY2(report.Clean(), report.output.c_str());
    }

    // The file removed mid-take: the strip says it was written again, and
    // the file at the path holds the whole take.
    void aRemovedFileIsWrittenAgainAndTold() {
        dialogUnderTest& dialog = *bench->dialog;
        dialog.ClickStartStop();
        QVERIFY(bench->Hear(2));
        dialog.Pass(std::chrono::seconds(2));
        QVERIFY(QFile::remove(bench->Output()));
        QTRY_COMPARE_WITH_TIMEOUT(
            dialog.Status(),
            QString("The file was removed during the take: it was written again with everything recorded"),
            stopBoundMs);
        QVERIFY(bench->Hear(2));
        dialog.Pass(std::chrono::seconds(2));
        dialog.ClickStartStop();

        QVERIFY(dialog.messages.isEmpty());
        QVERIFY(qAbs(DecodedSeconds(bench->Output()) - 4.0) < frameSlack);
        const mp3valReport report = mp3valReport::Check(bench->Output().toStdString());
        QVERIFY2(report.Clean(), report.output.c_str());
    }

    // While the server is away the strip tells of the input, not of the
    // server; once it is back the take goes on by itself in the same file.
    void aTakeGoesOnWhenTheServerComesBack() {
        dialogUnderTest& dialog = *bench->dialog;
        QVERIFY(StartAndRecordThreeSeconds());

        bench->card.waveIn.EndServer();
        QTRY_COMPARE_WITH_TIMEOUT(dialog.Status(), QString("Input lost at 00:00:03: waiting for Desk Mic to come back"),
                                  stopBoundMs);
        dialog.Pass(std::chrono::seconds(2));
        bench->card.waveIn.SetServerAnswering(true);
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Status().startsWith("Input back after 2 s; the gap is kept as silence"),
                                 stopBoundMs);
        QVERIFY(bench->Hear(2));
        dialog.Pass(std::chrono::seconds(2));
        dialog.ClickStartStop();

        QVERIFY(dialog.messages.isEmpty());
        QVERIFY2(dialog.TakeFigures().startsWith("00:00:07 \u00b7 "), qPrintable(dialog.TakeFigures()));
        QVERIFY2(dialog.TakeFigures().endsWith(" \u00b7 1 gap (2 s)"), qPrintable(dialog.TakeFigures()));
        QVERIFY(qAbs(DecodedSeconds(bench->Output()) - 7.0) < frameSlack);
        const mp3valReport report = mp3valReport::Check(bench->Output().toStdString());
        QVERIFY2(report.Clean(), report.output.c_str());
    }

    // A server back is taken back as soon as it answers, not at the next
    // second: it comes back just after the second that told of its loss, and
    // the take has it well before the one after. (The strip says so once the
    // device lists have seen the server back, at their own next look.)
    void aServerBackIsTakenBackBeforeTheNextSecond() {
        dialogUnderTest& dialog = *bench->dialog;
        QVERIFY(StartAndRecordThreeSeconds());

        bench->card.waveIn.EndServer();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Status().startsWith("Input lost at"), stopBoundMs);
        dialog.Pass(std::chrono::seconds(2));
        bench->card.waveIn.SetServerAnswering(true);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.SourceAway(), 500);
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Status().startsWith("Input back after 2 s"), stopBoundMs);
        dialog.ClickStartStop();
        QVERIFY(dialog.messages.isEmpty());
    }

    // 128 kbit/s is 16,000 bytes a second: room for 4 min 10 s past the
    // two seconds kept for the file's end.
    void aDiskNearlyFullIsToldInTheFiguresAndTheStrip() {
        dialogUnderTest& dialog = *bench->dialog;
        dialog.DiskHasRoom(16000 * (250 + 2));
        dialog.ClickStartStop();
        QVERIFY(bench->Hear(2));
        QTRY_VERIFY_WITH_TIMEOUT(dialog.TakeFigures().endsWith(" \u00b7 4 min left on disk"), stopBoundMs);
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Status().startsWith("The disk is nearly full: 4 min left"), stopBoundMs);
        dialog.ClickStartStop();
        QVERIFY(!dialog.TakeFigures().contains("left on disk"));
        QVERIFY(!dialog.Status().contains("nearly full"));
        QVERIFY(dialog.messages.isEmpty());
    }

    void aTakeThatGoesWellIsNotInterrupted() {
        dialogUnderTest& dialog = *bench->dialog;
        dialog.ClickStartStop();
        QVERIFY(bench->Hear(2));
        QTest::qWait(2500);  // two checks at least
        QVERIFY(dialog.IsRecording());
        dialog.ClickStartStop();
        QVERIFY(dialog.messages.isEmpty());
    }

private:
    // Three seconds recorded, and the capture's buffers queued again, so
    // that what follows finds the take with nothing in flight.
    bool StartAndRecordThreeSeconds() {
        bench->dialog->ClickStartStop();
        if (!bench->Hear(3))
            return false;
        bench->dialog->Pass(std::chrono::seconds(3));
        return QTest::qWaitFor([this] { return bench->card.waveIn.QueuedBuffers() == 2; }, stopBoundMs);
    }

    std::unique_ptr<recordingFixture> bench;
};

QTEST_MAIN(dialogTakeFaultTest)
#include "dialogTakeFaultTest.moc"
