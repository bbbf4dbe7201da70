// The dialog driven as a person would against a real sound server (the
// private one the tests start): the monitor of the test sink is chosen, a
// tone plays into the sink, and five seconds of it become the MP3 file.
#include <QElapsedTimer>
#include <QTest>

#include "capture/waveInDeviceList.h"
#include "dialogUnderTest.h"
#include "platform/backendSelection.h"
#include "settingsFolder.h"
#include "tests/pulse/pulseTestServer.h"
#include "tests/support/decodedSound.h"
#include "tests/support/mp3valReport.h"
#include "tests/support/soundAnalysis.h"

using id = CSonavelDlg::controlId;

class pulseDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(QString(backendSelection::InstallPreferred()), QString("pulse")); }

    void fiveSecondsOfTheSinksMonitorBecomeTheFile() {
        settingsFolder folder;
        dialogUnderTest dialog;
        dialog.show();
        const int monitor = dialog.Entries(id::IDC_DEVICE).indexOf(pulseTestServer::monitorDescription);
        QVERIFY(monitor >= 0);
        dialog.Choose(id::IDC_DEVICE, monitor);
        QCOMPARE(dialog.Entries(id::IDC_LINE), QStringList({pulseTestServer::monitorDescription}));
        dialog.Choose(id::IDC_LINE, 0);

        tonePlayer tone(pulseTestServer::sinkName, 1000, 30);
        dialog.ClickStartStop();
        QCOMPARE(dialog.Caption(), QString("Stop Recording"));
        QElapsedTimer recording;
        recording.start();
        QTest::qWait(5000);
        const double recorded = recording.elapsed() / 1000.0;
        dialog.ClickStartStop();
        QCOMPARE(dialog.Caption(), QString("Start Recording"));

        const std::string path = folder.DefaultOutput().toStdString();
        const decodedSound sound = decodedSound::FromFile(path);
        QVERIFY2(sound.ok, sound.error.c_str());
        QVERIFY2(qAbs(sound.Seconds() - recorded) <= 0.3,
                 qPrintable(QString("%1 s decoded of %2 s").arg(sound.Seconds()).arg(recorded)));
        const double frequency =
            soundAnalysis::DominantFrequency(sound.samples, sound.channels, sound.sampleRate);
        QVERIFY2(qAbs(frequency - 1000.0) < 2.0, qPrintable(QString::number(frequency)));
        const mp3valReport report = mp3valReport::Check(path);
        QVERIFY2(report.Clean(), report.output.c_str());
    }
};

QTEST_MAIN(pulseDialogTest)
#include "pulseDialogTest.moc"
