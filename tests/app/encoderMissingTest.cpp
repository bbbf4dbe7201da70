// A start without the encoder library. The library binds once per process,
// so this case has a process of its own, where nothing has bound it yet.
#include <QDir>
#include <QTest>
#include <memory>

#include "capture/waveInDeviceList.h"
#include "capturedStdout.h"
#include "recordingFixture.h"

class encoderMissingTest : public QObject {
    Q_OBJECT

private slots:
    void startSaysSoPreparesTheLineAndReleasesEverything() {
        recordingFixture bench;
        bench.folder.Store({{"LINE", "2"}, {"VOLUME", "50"}});
        bench.Open();
        // Neither beside the executable nor anywhere the system looks.
        bench.card.process.FailCall(simProcessCall::LoadLibrary, 1, 2);
        capturedStdout out;

        bench.dialog->ClickStartStop();

        QCOMPARE(out.Text(), QString("Error loading lame_enc.DLL\n"));
        QCOMPARE(bench.dialog->messages, QStringList({"Error loading lame_enc.DLL"}));
        QCOMPARE(bench.dialog->Caption(), QString("Start Recording"));
        QCOMPARE(bench.card.SelectedLine(0), QString("Stereo Mix"));
        QCOMPARE(bench.card.Line(0, "Stereo Mix").Muted(), std::vector<bool>({false, false}));
        QCOMPARE(bench.card.Line(0, "Stereo Mix").Volume(), std::vector<DWORD>({32767, 32767}));

        const auto enumerationsBefore = EnumerationCount(bench);
        waveInDeviceList::Shared().GetDevices();  // released, so enumerated afresh
        QCOMPARE(EnumerationCount(bench), enumerationsBefore + 1);
        QCOMPARE(QDir(bench.folder.Home()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

private:
    static int EnumerationCount(recordingFixture& bench) {
        int count = 0;
        for (const std::string& entry : bench.card.log.Entries())
            count += entry.rfind("waveInGetNumDevs", 0) == 0;
        return count;
    }
};

QTEST_MAIN(encoderMissingTest)
#include "encoderMissingTest.moc"
