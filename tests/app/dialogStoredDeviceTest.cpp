// The stored device across runs in which sources came and went: the dialog
// opens on the device it recorded, by its key, wherever that now stands,
// with its line by name; a stored device that is not there selects nothing
// and is told, and is selected when it comes; a position alone never lands
// on the call device.
#include <QComboBox>
#include <QTest>
#include <memory>

#include "platform/call/callDevice.h"
#include "recordingFixture.h"

using id = CSonavelDlg::controlId;

namespace {

const QStringList usbMicLines = {"Mic", "Monitor"};
// Longer than the 31 units a device record holds.
const QString longName = "Family 17h/19h HD Audio Controller Mic Stereo";

// "NAME=text" entries over the first run's six values.
std::vector<std::pair<QString, QString>> Values(const QStringList& entries) {
    std::vector<std::pair<QString, QString>> values;
    for (const QString& entry : entries) {
        const qsizetype equals = entry.indexOf(u'=');
        values.emplace_back(entry.left(equals), entry.mid(equals + 1));
    }
    return values;
}

}  // namespace

class dialogStoredDeviceTest : public QObject {
    Q_OBJECT

private slots:
    void init() { bench = std::make_unique<recordingFixture>(); }
    void cleanup() { bench.reset(); }

    // The card holds Desk Mic (0) and USB Interface (1), keyed by their
    // names; "UsbMic" (key usb-mic) stands at 2 where it is there, and the
    // call device at 2 where it is.
    void theStoredDeviceIsTheOneChosen_data() {
        QTest::addColumn<QString>("there");  // "UsbMic", "call" or nothing more
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<bool>("plugIn");  // UsbMic comes while the dialog runs
        QTest::addColumn<QString>("device");  // empty: the list is blank
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("savedKey");  // null: none stored
        const QStringList usbMic = {"DEVICE_KEY=usb-mic", "DEVICE_NAME=UsbMic", "LINE=0", "LINE_NAME=Monitor"};
        QTest::newRow("moved to another position")
            << "UsbMic" << QStringList{"DEVICE=0"} + usbMic << false << "UsbMic" << "Monitor" << ""
            << "usb-mic";
        QTest::newRow("gone, where another now stands")
            << "" << QStringList{"DEVICE=1"} + usbMic << false << "" << "" << "UsbMic is not connected"
            << "usb-mic";
        QTest::newRow("gone, then plugged in") << "" << QStringList{"DEVICE=1"} + usbMic << true << "UsbMic"
                                               << "Monitor" << "" << "usb-mic";
        QTest::newRow("plugged in, its line's name gone")
            << "" << QStringList{"DEVICE=1", "DEVICE_KEY=usb-mic", "DEVICE_NAME=UsbMic", "LINE=1", "LINE_NAME=Aux"}
            << true << "UsbMic" << "Monitor" << "" << "usb-mic";
        QTest::newRow("an old file on the call device's position")
            << "call" << QStringList{"DEVICE=2", "LINE=0"} << false << "" << "" << "" << QString();
        QTest::newRow("the call device by its key")
            << "call" << QStringList{"DEVICE=0", QString("DEVICE_KEY=") + callDevice::key, "LINE=1"} << false
            << callDevice::name << callDevice::splitLine << "" << callDevice::key;
        QTest::newRow("an old file on a device") << "" << QStringList{"DEVICE=1", "LINE=1"} << false
                                                 << "USB Interface" << "Input 2" << "" << "USB Interface";
        QTest::newRow("the line by name after its lines changed order")
            << "" << QStringList{"DEVICE=1", "DEVICE_KEY=USB Interface", "LINE=0", "LINE_NAME=Input 2"} << false
            << "USB Interface" << "Input 2" << "" << "USB Interface";
        QTest::newRow("the line's name gone: its position")
            << "" << QStringList{"DEVICE=0", "DEVICE_KEY=Desk Mic", "LINE=2", "LINE_NAME=Aux"} << false
            << "Desk Mic" << "Stereo Mix" << "" << "Desk Mic";
    }
    void theStoredDeviceIsTheOneChosen() {
        QFETCH(QString, there);
        QFETCH(QStringList, stored);
        QFETCH(bool, plugIn);
        QFETCH(QString, device);
        QFETCH(QString, line);
        QFETCH(QString, status);
        QFETCH(QString, savedKey);
        if (there == "UsbMic")
            bench->card.AddDevice("UsbMic", usbMicLines, "usb-mic");
        if (there == "call")
            bench->card.AddCallDevice(simSource::Silence(), simSource::Silence());
        bench->folder.Store(Values(stored));

        bench->Open();
        dialogUnderTest& dialog = *bench->dialog;
        if (plugIn) {
            QCOMPARE(dialog.List(id::IDC_DEVICE)->currentIndex(), -1);
            QCOMPARE(dialog.Status(), QString("UsbMic is not connected"));
            bench->card.AddDevice("UsbMic", usbMicLines, "usb-mic");
            QTRY_COMPARE(dialog.List(id::IDC_DEVICE)->currentText(), QString("UsbMic"));
        }

        QCOMPARE(dialog.List(id::IDC_DEVICE)->currentText(), device);
        QCOMPARE(dialog.List(id::IDC_LINE)->currentText(), line);
        QCOMPARE(dialog.Entries(id::IDC_LINE).isEmpty(), device.isEmpty());
        QCOMPARE(dialog.Status(), status);
        QCOMPARE(dialog.messages, QStringList());
        bench->dialog.reset();
        QCOMPARE(bench->folder.Has("DEVICE_KEY"), !savedKey.isNull());
        QCOMPARE(bench->folder.Stored("DEVICE_KEY"), savedKey);
    }

    // Start with the stored device gone records nothing and says why.
    void aGoneDeviceIsNotRecorded() {
        bench->folder.Store({{"DEVICE", "1"}, {"DEVICE_KEY", "usb-mic"}, {"DEVICE_NAME", "UsbMic"}});
        bench->Open();
        dialogUnderTest& dialog = *bench->dialog;

        dialog.ClickStartStop();

        QCOMPARE(dialog.messages, QStringList({"Options still blank!"}));
        QCOMPARE(dialog.reasons, QStringList({"UsbMic is not connected: choose a device."}));
        QVERIFY(!dialog.HasWriter());
        QCOMPARE(dialog.Caption(), QString("Start Recording"));
    }

    // A name longer than a record holds is stored whole beside the record's
    // cut one, which older runs read, and the next run names the device by
    // it while it is gone, and selects it again when it comes.
    void aLongNameIsStoredWholeAndToldWholeWhenGone() {
        const UINT analog = bench->card.AddDevice(longName, usbMicLines, "analog");
        bench->Open();
        bench->dialog->Choose(id::IDC_DEVICE, 2);
        bench->dialog->Choose(id::IDC_LINE, 1);
        bench->dialog.reset();
        QCOMPARE(bench->folder.Stored("DEVICE_NAME"), longName.left(31));
        QCOMPARE(bench->folder.Stored("DEVICE_WHOLE_NAME"), longName);
        bench->card.waveIn.RemoveDevice(analog);

        bench->Open();
        dialogUnderTest& dialog = *bench->dialog;
        QCOMPARE(dialog.Status(), longName + " is not connected");
        dialog.ClickStartStop();
        QCOMPARE(dialog.reasons, QStringList({longName + " is not connected: choose a device."}));

        // Back at its identifier, where its mixer stayed.
        bench->card.waveIn.AddDevice(longName.toStdU16String(), WAVE_FORMAT_4S16, "analog");
        QTRY_COMPARE(dialog.List(id::IDC_DEVICE)->currentText(), longName);
        QCOMPARE(dialog.List(id::IDC_LINE)->currentText(), QString("Monitor"));
        QCOMPARE(dialog.Status(), QString());
    }

    // What else names the stored long-named device: a file from before the
    // whole name was kept has only the record's; one that is there and lacks
    // its line is named as the list shows it.
    void aStoredLongNamedDeviceIsNamedAsBestKnown_data() {
        QTest::addColumn<bool>("there");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("reason");
        const QString cut = longName.left(31);
        QTest::newRow("gone, from an older file")
            << false << QStringList{"DEVICE_KEY=analog", "DEVICE_NAME=" + cut, "LINE_NAME=Mic"}
            << cut + " is not connected" << cut + " is not connected: choose a device.";
        QTest::newRow("there, its line gone")
            << true
            << QStringList{"DEVICE_KEY=analog", "DEVICE_NAME=" + cut, "DEVICE_WHOLE_NAME=" + longName, "LINE=5",
                           "LINE_NAME=Aux"}
            << "" << "Choose a line for " + longName + ".";
    }
    void aStoredLongNamedDeviceIsNamedAsBestKnown() {
        QFETCH(bool, there);
        QFETCH(QStringList, stored);
        QFETCH(QString, status);
        QFETCH(QString, reason);
        if (there)
            bench->card.AddDevice(longName, usbMicLines, "analog");
        bench->folder.Store(Values(QStringList{"DEVICE=2"} + stored));
        bench->Open();
        dialogUnderTest& dialog = *bench->dialog;

        dialog.ClickStartStop();

        QCOMPARE(dialog.Status(), status);
        QCOMPARE(dialog.reasons, QStringList({reason}));
        QVERIFY(!dialog.HasWriter());
    }

    // What a run leaves beside the positions is what the next one opens on.
    void aSaveKeepsTheChosenDeviceAndLine() {
        bench->Open();
        QVERIFY(!bench->folder.Has("DEVICE_KEY"));  // a first run writes the six alone
        bench->dialog->Choose(id::IDC_DEVICE, 1);
        bench->dialog->Choose(id::IDC_LINE, 1);
        bench->dialog.reset();
        QCOMPARE(bench->folder.Stored("DEVICE"), QString("1"));
        QCOMPARE(bench->folder.Stored("DEVICE_KEY"), QString("USB Interface"));
        QCOMPARE(bench->folder.Stored("DEVICE_NAME"), QString("USB Interface"));
        QCOMPARE(bench->folder.Stored("LINE"), QString("1"));
        QCOMPARE(bench->folder.Stored("LINE_NAME"), QString("Input 2"));
    }

private:
    std::unique_ptr<recordingFixture> bench;
};

QTEST_MAIN(dialogStoredDeviceTest)
#include "dialogStoredDeviceTest.moc"
