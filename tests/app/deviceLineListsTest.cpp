// The Device and Line lists on the sim, without a dialog: what filling and
// the stored positions select, what choosing a device lists, and how the
// lists follow devices and a server that come and go.
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "app/dialog/deviceLineLists.h"
#include "capture/waveInDeviceList.h"
#include "simSoundCard.h"

namespace {

// The names in list order, so a stored line position of 2 is Stereo Mix here.
const QStringList deskLines = {"Microphone", "Line In", "Stereo Mix"};
const QStringList usbLines = {"Input 1", "Input 2"};

// A combo box that takes typed text as it is: NoInsert keeps Enter from adding the text as an
// entry, and without a completer half a name is not filled out to a whole one. It has no parent,
// so the caller owns it.
QComboBox* EditableList() {
    auto* list = new QComboBox;
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setCompleter(nullptr);
    return list;
}

QStringList Entries(const QComboBox& list) {
    QStringList entries;
    for (int i = 0; i < list.count(); ++i)
        entries << list.itemText(i);
    return entries;
}

}  // namespace

class deviceLineListsTest : public QObject {
    Q_OBJECT

private slots:
    // Each test starts from two devices already listed, Desk Mic at 0 and USB Interface at 1. The
    // card comes first, as the device list is filled from it, and the lists object last, as it is
    // built on the three others.
    void init() {
        card = std::make_unique<simSoundCard>();
        card->AddDevice("Desk Mic", deskLines);
        card->AddDevice("USB Interface", usbLines);
        devices = std::make_unique<waveInDeviceList>();
        deviceList.reset(EditableList());
        lineList.reset(EditableList());
        lists = std::make_unique<deviceLineLists>(*devices, *deviceList, *lineList);
        lists->Fill();
    }
    // Takes things down in reverse: the lists object is built on the device list and the combo
    // boxes, and the devices are released while the card still exists. The combo boxes stay until
    // the next init replaces them.
    void cleanup() {
        lists.reset();
        devices->ReleaseAll();
        devices.reset();
        card.reset();
    }

    // Filling chooses nothing by itself: with no device selected there are no lines to list, and
    // there is no position to store.
    void fillingListsEveryDeviceAndSelectsNothing() {
        QCOMPARE(Entries(*deviceList), QStringList({"Desk Mic", "USB Interface"}));
        QCOMPARE(deviceList->currentIndex(), -1);
        QCOMPARE(Entries(*lineList), QStringList());
        QVERIFY(lists->AnyBlank());
        QCOMPARE(lists->DevicePosition(), std::nullopt);
    }

    // A device record holds 31 units of a name; the list shows the whole
    // one the server gives, and each entry still chooses its own device.
    void longNamesAreShownWhole() {
        card->AddDevice("Analog Stereo of the Family 17h/19h HD Audio Controller", deskLines, "analog");
        card->AddDevice("Digital Stereo of the Family 17h/19h HD Audio Controller", usbLines, "digital");
        lists->CatchUp();

        QCOMPARE(Entries(*deviceList).mid(2), QStringList({"Analog Stereo of the Family 17h/19h HD Audio Controller",
                                                           "Digital Stereo of the Family 17h/19h HD Audio Controller"}));
        deviceList->setCurrentIndex(3);
        emit deviceList->activated(3);
        QCOMPARE(lists->DeviceKey(), QString("digital"));
        QCOMPARE(Entries(*lineList), usbLines);
    }

    // The notice names a device that went as the list showed it, not by the
    // cut name of its record.
    void aLongNamedDeviceThatGoesIsToldByItsWholeName() {
        const QString name = "Family 17h/19h HD Audio Controller Mic Stereo";
        const UINT analog = card->AddDevice(name, deskLines, "analog");
        lists->CatchUp();
        deviceList->setCurrentIndex(2);
        emit deviceList->activated(2);

        card->waveIn.RemoveDevice(analog);

        QTRY_COMPARE(deviceList->count(), 2);
        QCOMPARE(lists->Notice(), name + " was removed");
    }

    void storedPositionsSelectTheDeviceThenItsLine_data() {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("selectedDevice");  // empty: the list stays blank
        QTest::addColumn<QString>("selectedLine");
        QTest::newRow("both there") << "1" << "1" << "USB Interface" << "Input 2";
        // Leading space and trailing text are passed over, so " 1x" reads as 1.
        QTest::newRow("text after the digits") << " 1x" << "0" << "USB Interface" << "Input 1";
        QTest::newRow("no such line") << "0" << "3" << "Desk Mic" << "";
        QTest::newRow("no such device") << "2" << "0" << "" << "";
        QTest::newRow("negative") << "-1" << "0" << "" << "";
    }
    void storedPositionsSelectTheDeviceThenItsLine() {
        QFETCH(QString, device);
        QFETCH(QString, line);
        QFETCH(QString, selectedDevice);
        QFETCH(QString, selectedLine);
        // The device must come first, because a line's position counts within the lines of the
        // selected device.
        lists->ApplyDevicePosition(device);
        lists->ApplyLinePosition(line);
        QCOMPARE(deviceList->currentText(), selectedDevice);
        QCOMPARE(lineList->currentText(), selectedLine);
        QCOMPARE(lists->SelectedLine(), selectedLine);
        // A blank device leaves the line blank too, so the line alone tells whether anything is
        // missing.
        QCOMPARE(lists->AnyBlank(), selectedLine.isEmpty());
    }

    void choosingADeviceListsItsLinesForTheMeter() {
        QSignalSpy changed(lists.get(), &deviceLineLists::deviceChanged);
        // Setting the index from code does not emit activated, which Qt keeps for the user's own
        // choice; the test emits it to stand in for a click.
        deviceList->setCurrentIndex(1);
        emit deviceList->activated(1);
        QCOMPARE(Entries(*lineList), usbLines);
        QCOMPARE(lineList->currentText(), QString("Input 1"));
        QCOMPARE(lists->SelectedDevice(), QString("USB Interface"));
        QCOMPARE(changed.count(), 1);

        // Typing a device's exact name chooses it as a click does.
        deviceList->lineEdit()->clear();
        QTest::keyClicks(deviceList->lineEdit(), "Desk Mic");
        QCOMPARE(lists->ChosenDevice(), QString("Desk Mic"));
        QCOMPARE(Entries(*lineList), deskLines);
        // On the way to "Desk Mic" the text passes through "D", "De" and so on, none of them a
        // device's name, so the whole typing counts as one change.
        QCOMPARE(changed.count(), 2);
    }

    void choosingADeviceSelectsTheLineItRecordsFrom_data() {
        QTest::addColumn<int>("recording");  // -1: none
        QTest::addColumn<QString>("selected");
        QTest::newRow("its second line records") << 1 << "Input 2";
        QTest::newRow("its first line records") << 0 << "Input 1";
        QTest::newRow("no line records") << -1 << "Input 1";
    }
    void choosingADeviceSelectsTheLineItRecordsFrom() {
        QFETCH(int, recording);
        QFETCH(QString, selected);
        // Set before the device is chosen, as this is the state that the choice must pick up.
        // Device 1 is USB Interface.
        card->SelectLine(1, recording);

        deviceList->setCurrentIndex(1);
        emit deviceList->activated(1);

        QCOMPARE(lineList->currentText(), selected);
        QCOMPARE(lists->SelectedLine(), selected);
        QVERIFY(!lists->AnyBlank());
    }

    // With no settings yet, the device the server records from by default,
    // and the line it records from now.
    void firstRunPositionsAreTheServersDefault_data() {
        QTest::addColumn<QString>("defaultKey");  // empty: the server names none
        QTest::addColumn<int>("recording");       // on USB Interface; -1: none
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("line");
        QTest::newRow("default with its second line") << "USB Interface" << 1 << "1" << "1";
        QTest::newRow("default recording no line") << "USB Interface" << -1 << "1" << "0";
        // With no default named, the first device and its first line are used; that a line of USB
        // Interface is recording plays no part.
        QTest::newRow("no default") << "" << 1 << "0" << "0";
        // A default that is not among the listed devices is treated like none.
        QTest::newRow("default not listed") << "Headset" << 1 << "0" << "0";
    }
    void firstRunPositionsAreTheServersDefault() {
        QFETCH(QString, defaultKey);
        QFETCH(int, recording);
        QFETCH(QString, device);
        QFETCH(QString, line);
        // The devices were added without a key of their own, and the default is matched here by
        // the device's name.
        card->waveIn.SetDefaultDeviceKey(defaultKey.toStdString());
        card->SelectLine(1, recording);

        QCOMPARE(lists->FirstRunDevicePosition(), device);
        QCOMPARE(lists->FirstRunLinePosition(), line);
    }

    // Twins share a name but for the number of the second, which moves to
    // the other when the first goes. The chosen twin is followed by its key:
    // gone, it leaves the lists blank and is told; still there under the
    // name its twin had, it stays chosen with its line.
    void aChosenTwinIsFollowedByItsKeyNotItsName_data() {
        QTest::addColumn<int>("chosen");  // 0: the first twin, which goes
        QTest::addColumn<QString>("device");  // empty: the list is blank
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("notice");
        QTest::newRow("the chosen twin goes") << 0 << "" << "" << "USB Audio Device was removed";
        QTest::newRow("the other twin goes") << 1 << "USB Audio Device" << "Input 2" << "";
    }
    void aChosenTwinIsFollowedByItsKeyNotItsName() {
        QFETCH(int, chosen);
        QFETCH(QString, device);
        QFETCH(QString, line);
        QFETCH(QString, notice);
        // The twins take positions 2 and 3 after the two devices from init, hence the 2 + chosen
        // below.
        card->AddDevice("USB Audio Device", usbLines, "usb-first");
        card->AddDevice("USB Audio Device 2", usbLines, "usb-second");
        QTRY_COMPARE(deviceList->count(), 4);
        deviceList->setCurrentIndex(2 + chosen);
        emit deviceList->activated(2 + chosen);
        lineList->setCurrentIndex(1);
        emit lineList->activated(1);

        // Position 3 goes before 2, so that the first removal does not shift the second. The
        // second twin then comes back with its key unchanged but under the name without a number.
        card->waveIn.RemoveDevice(3);
        card->waveIn.RemoveDevice(2);
        card->waveIn.AddDevice(u"USB Audio Device", WAVE_FORMAT_4S16, "usb-second");

        // Both rows end with the same three names, so the entries cannot tell which twin is left;
        // the selection checked below does.
        QTRY_COMPARE(Entries(*deviceList),
                     QStringList({"Desk Mic", "USB Interface", "USB Audio Device"}));
        QCOMPARE(deviceList->currentText(), device);
        QCOMPARE(lineList->currentText(), line);
        QCOMPARE(lists->AnyBlank(), device.isEmpty());
        QCOMPARE(lists->Notice(), notice);
    }

    // The engine enumerates afresh after it released its devices; the lists
    // catch up before a start hands it the chosen name, so the name does
    // not reach the twin that took it over.
    void catchingUpAfterAReleaseFollowsTheKey() {
        card->AddDevice("USB Audio Device", usbLines, "usb-first");
        card->AddDevice("USB Audio Device 2", usbLines, "usb-second");
        QTRY_COMPARE(deviceList->count(), 4);
        deviceList->setCurrentIndex(2);
        emit deviceList->activated(2);
        devices->ReleaseAll();
        card->waveIn.RemoveDevice(3);
        card->waveIn.RemoveDevice(2);
        card->waveIn.AddDevice(u"USB Audio Device", WAVE_FORMAT_4S16, "usb-second");

        lists->CatchUp();

        QCOMPARE(deviceList->currentIndex(), -1);
        QVERIFY(lists->AnyBlank());
        QCOMPARE(lists->Notice(), QString("USB Audio Device was removed"));
    }

    void aDeviceThatGoesBlanksBothListsAndReturnsWithItsLine() {
        lists->ApplyDevicePosition("1");
        lists->ApplyLinePosition("1");
        // Made after the positions are applied, so it counts only what the removal sets off.
        QSignalSpy changed(lists.get(), &deviceLineLists::deviceChanged);

        card->waveIn.RemoveDevice(1);

        QTRY_COMPARE(Entries(*deviceList), QStringList({"Desk Mic"}));
        QCOMPARE(deviceList->currentIndex(), -1);
        QCOMPARE(Entries(*lineList), QStringList());
        QVERIFY(changed.count() >= 1);
        QCOMPARE(lists->Notice(), QString("USB Interface was removed"));

        card->waveIn.AddDevice(u"USB Interface");

        QTRY_COMPARE(Entries(*deviceList), QStringList({"Desk Mic", "USB Interface"}));
        // The device is selected again with the line it had, without a click, and the notice is
        // withdrawn.
        QCOMPARE(deviceList->currentText(), QString("USB Interface"));
        QCOMPARE(lineList->currentText(), QString("Input 2"));
        QCOMPARE(lists->Notice(), QString());
    }

    void aServerThatStopsAndStartsAnsweringIsTold() {
        QSignalSpy told(lists.get(), &deviceLineLists::serverAnsweringChanged);
        // A server that does not answer also empties the device list, though no device was
        // removed.
        card->waveIn.SetServerAnswering(false);
        QTRY_COMPARE(told.count(), 1);
        QVERIFY(!lists->ServerAnswering());
        QTRY_COMPARE(Entries(*deviceList), QStringList());

        card->waveIn.SetServerAnswering(true);

        // One signal for each change of state, so two in all; polls that find the same state again
        // add none.
        QTRY_COMPARE(told.count(), 2);
        QVERIFY(lists->ServerAnswering());
        QTRY_COMPARE(Entries(*deviceList), QStringList({"Desk Mic", "USB Interface"}));
    }

private:
    // Declared in the order they depend on each other, so that destruction, which runs backwards,
    // also ends the lists object before what it is built on.
    std::unique_ptr<simSoundCard> card;
    std::unique_ptr<waveInDeviceList> devices;
    std::unique_ptr<QComboBox> deviceList;
    std::unique_ptr<QComboBox> lineList;
    std::unique_ptr<deviceLineLists> lists;
};

QTEST_MAIN(deviceLineListsTest)
#include "deviceLineListsTest.moc"
