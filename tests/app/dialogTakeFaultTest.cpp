// Takes that fail while the user waits, through the dialog on the sim's
// manual clock: the dialog stops the take by itself, says why in a message
// box and on standard output, and the file holds what came before.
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

    void aFillingDiskStopsTheTakeAndSaysWhy_data() {
        QTest::addColumn<makeFolder>("make");
        QTest::newRow("size limit") << makeFolder([] { return std::make_unique<sizeLimitedFolder>(); });
        QTest::newRow("tmpfs") << makeFolder([]() -> std::unique_ptr<fillingFolder> {
            auto disk = std::make_unique<smallTmpfs>();
            if (!disk->Mounted())
                return nullptr;
            return disk;
        });
    }
    void aFillingDiskStopsTheTakeAndSaysWhy() {
        QFETCH(makeFolder, make);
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

        QCOMPARE(dialog.messages, QStringList{StoppedBecause(disk->FullError())});
        QCOMPARE(out.Text(), StoppedBecause(disk->FullError()) + "\n");
        QCOMPARE(dialog.Caption(), QString("Start Recording"));
        QVERIFY(bench->card.process.ThreadsEnd());
        QVERIFY(!dialog.HasWriter());
        QVERIFY(qAbs(DecodedSeconds(QString::fromStdString(disk->Take())) - 6.0) < frameSlack);
        const mp3valReport report = mp3valReport::Check(disk->Take());
        QVERIFY2(report.Clean(), report.output.c_str());
    }

    void aVanishedDeviceStopsTheTakeAndKeepsTheFile() {
        dialogUnderTest& dialog = *bench->dialog;
        dialog.ClickStartStop();
        QVERIFY(bench->Hear(3));
        QVERIFY(QTest::qWaitFor([this] { return bench->card.waveIn.QueuedBuffers() == 2; }, stopBoundMs));

        bench->card.waveIn.RemoveDevice(0);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.IsRecording(), stopBoundMs);

        QCOMPARE(dialog.messages, QStringList{"The device stopped delivering sound."});
        QCOMPARE(dialog.Caption(), QString("Start Recording"));
        QCOMPARE(bench->card.waveIn.OpenHandles(), 0u);
        QVERIFY(bench->card.process.ThreadsEnd());
        QVERIFY(qAbs(DecodedSeconds(bench->Output()) - 3.0) < frameSlack);
        const mp3valReport report = mp3valReport::Check(bench->Output().toStdString());
        QVERIFY2(report.Clean(), report.output.c_str());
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
    std::unique_ptr<recordingFixture> bench;
};

QTEST_MAIN(dialogTakeFaultTest)
#include "dialogTakeFaultTest.moc"
