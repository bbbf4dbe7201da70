// The Device and Line lists on the sim, without a dialog: what filling and
// the stored positions select, what choosing a device lists, and how the
// lists follow devices and a server that come and go.
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "app/deviceLineLists.h"
#include "capture/waveInDeviceList.h"
#include "simSoundCard.h"

namespace {

const QStringList deskLines = {"Microphone", "Line In", "Stereo Mix"};
const QStringList usbLines = {"Input 1", "Input 2"};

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
    void cleanup() {
        lists.reset();
        devices->ReleaseAll();
        devices.reset();
        card.reset();
    }

    void fillingListsEveryDeviceAndSelectsNothing() {
        QCOMPARE(Entries(*deviceList), QStringList({"Desk Mic", "USB Interface"}));
        QCOMPARE(deviceList->currentIndex(), -1);
        QCOMPARE(Entries(*lineList), QStringList());
        QVERIFY(lists->AnyBlank());
        QCOMPARE(lists->DevicePosition(), std::nullopt);
    }

    void storedPositionsSelectTheDeviceThenItsLine_data() {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("selectedDevice");  // empty: the list stays blank
        QTest::addColumn<QString>("selectedLine");
        QTest::newRow("both there") << "1" << "1" << "USB Interface" << "Input 2";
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
        lists->ApplyDevicePosition(device);
        lists->ApplyLinePosition(line);
        QCOMPARE(deviceList->currentText(), selectedDevice);
        QCOMPARE(lineList->currentText(), selectedLine);
        QCOMPARE(lists->SelectedLine(), selectedLine);
        QCOMPARE(lists->AnyBlank(), selectedLine.isEmpty());
    }

    void choosingADeviceListsItsLinesForTheMeter() {
        QSignalSpy changed(lists.get(), &deviceLineLists::deviceChanged);
        deviceList->setCurrentIndex(1);
        emit deviceList->activated(1);
        QCOMPARE(Entries(*lineList), usbLines);
        QCOMPARE(lineList->currentIndex(), -1);
        QCOMPARE(lists->SelectedDevice(), QString("USB Interface"));
        QCOMPARE(changed.count(), 1);

        // Typing a device's exact name chooses it as a click does.
        deviceList->lineEdit()->clear();
        QTest::keyClicks(deviceList->lineEdit(), "Desk Mic");
        QCOMPARE(lists->ChosenDevice(), QString("Desk Mic"));
        QCOMPARE(Entries(*lineList), deskLines);
        QCOMPARE(changed.count(), 2);
    }

    void aDeviceThatGoesBlanksBothListsAndReturnsWithItsLine() {
        lists->ApplyDevicePosition("1");
        lists->ApplyLinePosition("1");
        QSignalSpy changed(lists.get(), &deviceLineLists::deviceChanged);

        card->waveIn.RemoveDevice(1);

        QTRY_COMPARE(Entries(*deviceList), QStringList({"Desk Mic"}));
        QCOMPARE(deviceList->currentIndex(), -1);
        QCOMPARE(Entries(*lineList), QStringList());
        QVERIFY(changed.count() >= 1);

        card->waveIn.AddDevice(u"USB Interface");

        QTRY_COMPARE(Entries(*deviceList), QStringList({"Desk Mic", "USB Interface"}));
        QCOMPARE(deviceList->currentText(), QString("USB Interface"));
        QCOMPARE(lineList->currentText(), QString("Input 2"));
    }

    void aHeldPollFollowsNothingUntilReleased() {
        lists->HoldPoll(true);
        card->AddDevice("Headset", {"Headset Mic"});
        QTest::qWait(3 * deviceLineLists::pollIntervalMs);
        QCOMPARE(Entries(*deviceList), QStringList({"Desk Mic", "USB Interface"}));

        lists->HoldPoll(false);

        QTRY_COMPARE(Entries(*deviceList), QStringList({"Desk Mic", "USB Interface", "Headset"}));
    }

    void aServerThatStopsAndStartsAnsweringIsTold() {
        QSignalSpy told(lists.get(), &deviceLineLists::serverAnsweringChanged);
        card->waveIn.SetServerAnswering(false);
        QTRY_COMPARE(told.count(), 1);
        QVERIFY(!lists->ServerAnswering());
        QTRY_COMPARE(Entries(*deviceList), QStringList());

        card->waveIn.SetServerAnswering(true);

        QTRY_COMPARE(told.count(), 2);
        QVERIFY(lists->ServerAnswering());
        QTRY_COMPARE(Entries(*deviceList), QStringList({"Desk Mic", "USB Interface"}));
    }

private:
    std::unique_ptr<simSoundCard> card;
    std::unique_ptr<waveInDeviceList> devices;
    std::unique_ptr<QComboBox> deviceList;
    std::unique_ptr<QComboBox> lineList;
    std::unique_ptr<deviceLineLists> lists;
};

QTEST_MAIN(deviceLineListsTest)
#include "deviceLineListsTest.moc"
