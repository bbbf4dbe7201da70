// The dialog driven as a person would against a real sound server (the
// private one the tests start): the monitor of the test sink is chosen, a
// tone plays into the sink, and five seconds of it become the MP3 file;
// the first run opens on the server's default source; twin sources are
// never swapped for each other.
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <sstream>

#include "app/cli/commandLine.h"
#include "app/cli/commandLineChoices.h"
#include "capture/waveInDeviceList.h"
#include "dialogUnderTest.h"
#include "platform/backendSelection.h"
#include "settingsFolder.h"
#include "tests/pulse/pulseTestServer.h"
#include "tests/support/decodedSound.h"
#include "tests/support/mp3valReport.h"
#include "tests/support/soundAnalysis.h"

using id = CSonavelDlg::controlId;

namespace {

// A module loaded for one test, unloaded at its end whatever happened.
class testModule {
public:
    explicit testModule(const std::vector<std::string>& arguments)
        : index(pulseTestServer::LoadModule(arguments)) {}
    ~testModule() { Unload(); }
    void Unload() {
        if (loaded)
            pulseTestServer::UnloadModule(index);
        loaded = false;
    }

private:
    unsigned index;
    bool loaded = true;
};

// The sources the server's record streams read, by index.
std::vector<unsigned> RecordedSources() {
    std::vector<unsigned> sources;
    std::istringstream lines(pulseTestServer::Pactl({"list", "short", "source-outputs"}));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        unsigned output = 0;
        unsigned source = 0;
        if (fields >> output >> source)
            sources.push_back(source);
    }
    return sources;
}

// The source names in the server's order.
std::vector<std::string> SourceNames() {
    std::vector<std::string> names;
    std::istringstream lines(pulseTestServer::Pactl({"list", "short", "sources"}));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string index, name;
        if (fields >> index >> name)
            names.push_back(name);
    }
    return names;
}

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

}  // namespace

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

    // With no settings yet, the dialog opens on the source the server
    // records from by default (made one other than the first listed, which
    // a dialog ignoring the default would take).
    void theFirstRunOpensOnTheServersDefaultSource() {
        settingsFolder folder;
        const std::string before = Trimmed(pulseTestServer::Pactl({"get-default-source"}));
        const bool micFirst = SourceNames().front() == pulseTestServer::micName;
        pulseTestServer::Pactl({"set-default-source",
                                micFirst ? pulseTestServer::monitorName : pulseTestServer::micName});
        const QString expected =
            micFirst ? pulseTestServer::monitorDescription : pulseTestServer::micDescription;
        {
            waveInDeviceList::Shared().ReleaseAll();
            dialogUnderTest dialog;
            dialog.show();
            pulseTestServer::Pactl({"set-default-source", before});
            QCOMPARE(dialog.List(id::IDC_DEVICE)->currentText(), expected);
            QCOMPARE(dialog.List(id::IDC_LINE)->currentText(), expected);
            QCOMPARE(dialog.messages, QStringList());
        }
    }

    // Twin sources share a description; the second is listed with " 2",
    // which passes to the other when the first goes. The chosen twin is
    // followed by the server's name for it: gone, the lists go blank and
    // nothing records; still there, it records under its new name.
    void aChosenTwinIsNeverSwappedForTheOther_data() {
        QTest::addColumn<bool>("chosenGoes");
        QTest::newRow("the chosen twin goes") << true;
        QTest::newRow("the other twin goes") << false;
    }
    void aChosenTwinIsNeverSwappedForTheOther() {
        QFETCH(bool, chosenGoes);
        settingsFolder folder;
        folder.Store();
        testModule first(pulseTestServer::VirtualSource("sonavel_twin_first", "Sonavel Twin"));
        testModule second(pulseTestServer::VirtualSource("sonavel_twin_second", "Sonavel Twin"));
        // As at a program's start, the devices are enumerated with the dialog.
        waveInDeviceList::Shared().ReleaseAll();
        dialogUnderTest dialog;
        dialog.show();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Entries(id::IDC_DEVICE).contains("Sonavel Twin 2"), 10000);
        const int chosen = dialog.Entries(id::IDC_DEVICE).indexOf(chosenGoes ? "Sonavel Twin" : "Sonavel Twin 2");
        QVERIFY(chosen >= 0);
        dialog.Choose(id::IDC_DEVICE, chosen);
        QCOMPARE(dialog.List(id::IDC_LINE)->currentText(), QString("Sonavel Twin"));

        first.Unload();

        QTRY_VERIFY_WITH_TIMEOUT(!dialog.Entries(id::IDC_DEVICE).contains("Sonavel Twin 2"), 10000);
        QCOMPARE(dialog.Entries(id::IDC_DEVICE).count("Sonavel Twin"), 1);
        dialog.NoStopPause();
        dialog.ClickStartStop();
        if (chosenGoes) {
            QCOMPARE(dialog.List(id::IDC_DEVICE)->currentIndex(), -1);
            QCOMPARE(dialog.Status(), QString("Sonavel Twin was removed"));
            QCOMPARE(dialog.messages, QStringList({"Options still blank!"}));
            QVERIFY(!QFile::exists(folder.DefaultOutput()));
            return;
        }
        QCOMPARE(dialog.messages, QStringList());
        QCOMPARE(dialog.Caption(), QString("Stop Recording"));
        const unsigned twin = pulseTestServer::SourceIndex("sonavel_twin_second");
        const std::vector<unsigned> recorded = RecordedSources();
        QVERIFY(std::find(recorded.begin(), recorded.end(), twin) != recorded.end());
        dialog.ClickStartStop();
        QCOMPARE(dialog.Caption(), QString("Start Recording"));
    }

    // A source described at more length than a record holds: the dialog
    // stores its whole name beside the record's cut one, and while the
    // source is gone the next dialog and a command-line take name it whole.
    void aGoneLongNamedSourceIsNamedWhole() {
        const QString description = "Family 17h/19h HD Audio Controller Mic Stereo";
        settingsFolder folder;
        folder.Store();
        {
            testModule source(pulseTestServer::VirtualSource("sonavel_long", description.toStdString()));
            waveInDeviceList::Shared().ReleaseAll();
            dialogUnderTest dialog;
            dialog.show();
            QTRY_VERIFY_WITH_TIMEOUT(dialog.Entries(id::IDC_DEVICE).contains(description), 10000);
            dialog.Choose(id::IDC_DEVICE, dialog.Entries(id::IDC_DEVICE).indexOf(description));
            QCOMPARE(dialog.List(id::IDC_LINE)->currentIndex(), 0);
        }
        QCOMPARE(folder.Stored("DEVICE_WHOLE_NAME"), description);
        QVERIFY(folder.Stored("DEVICE_NAME").size() <= 31);
        waveInDeviceList::Shared().ReleaseAll();

        dialogUnderTest dialog;
        dialog.show();
        QString why;
        const bool chosen =
            commandLineChoices(commandLine::Parse({"--record", "a.mp3"}), waveInDeviceList::Shared()).Request(why).has_value();

        QCOMPARE(dialog.Status(), description + " is not connected");
        QVERIFY(!chosen);
        QCOMPARE(why, description + " is not connected");
    }
};

QTEST_MAIN(pulseDialogTest)
#include "pulseDialogTest.moc"
