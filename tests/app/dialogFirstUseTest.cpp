// The dialog as a new user meets it in the first minutes: the first run on
// the server's default device, a device change that leaves the dialog
// ready to record, keys that go where the eye goes, messages that say why,
// and the bit rate that is really recorded.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "app/session/takeText.h"
#include "capturedStdout.h"
#include "recordingFixture.h"
#include "tests/support/mp3FrameHeader.h"

using id = CSonavelDlg::controlId;

namespace {

// The identifier of the control that holds widget (a list's field is a
// child of the list).
int ControlIdOf(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget())
        if (widget->property("controlId").isValid())
            return widget->property("controlId").toInt();
    return 0;
}

void Activate(QWidget& window) {
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

}  // namespace

class dialogFirstUseTest : public QObject {
    Q_OBJECT

private slots:
    void init() { bench = std::make_unique<recordingFixture>(); }
    void cleanup() { bench.reset(); }

    // With no settings file the dialog opens on the device the server
    // records from by default and the line that device records from now,
    // and stores them; settings already there keep their positions.
    void firstRunOpensOnTheServersDefault_data() {
        QTest::addColumn<QString>("defaultKey");  // empty: the server names none
        QTest::addColumn<bool>("settingsThere");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("line");
        QTest::newRow("default device") << "USB Interface" << false << "USB Interface" << "Input 2";
        QTest::newRow("no default") << "" << false << "Desk Mic" << "Microphone";
        QTest::newRow("settings there") << "USB Interface" << true << "Desk Mic" << "Microphone";
    }
    void firstRunOpensOnTheServersDefault() {
        QFETCH(QString, defaultKey);
        QFETCH(bool, settingsThere);
        QFETCH(QString, device);
        QFETCH(QString, line);
        bench->card.waveIn.SetDefaultDeviceKey(defaultKey.toStdString());
        bench->card.SelectLine(1, 1);
        if (settingsThere)
            bench->folder.Store();

        bench->Open();

        QCOMPARE(bench->dialog->List(id::IDC_DEVICE)->currentText(), device);
        QCOMPARE(bench->dialog->List(id::IDC_LINE)->currentText(), line);
        QCOMPARE(bench->dialog->messages, QStringList());
        bench->dialog.reset();
        QCOMPARE(bench->folder.Stored("DEVICE"), QString(device == "Desk Mic" ? "0" : "1"));
        QCOMPARE(bench->folder.Stored("LINE"), QString(line == "Input 2" ? "1" : "0"));
    }

    // However the device is changed, its line comes with it and Start
    // records.
    void aDeviceChangedIsReadyToRecord_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("line");
        QTest::newRow("mouse") << "mouse" << "Input 2";
        QTest::newRow("Down key") << "Down" << "Input 2";
        QTest::newRow("name typed") << "typed" << "Input 2";
        QTest::newRow("there and back") << "back" << "Microphone";
    }
    void aDeviceChangedIsReadyToRecord() {
        QFETCH(QString, how);
        QFETCH(QString, line);
        bench->card.SelectLine(1, 1);
        bench->Open();
        dialogUnderTest& dialog = *bench->dialog;
        QComboBox* devices = dialog.List(id::IDC_DEVICE);
        if (how == "mouse" || how == "back")
            dialog.Choose(id::IDC_DEVICE, 1);
        if (how == "back")
            dialog.Choose(id::IDC_DEVICE, 0);
        if (how == "Down")
            QTest::keyClick(devices, Qt::Key_Down);
        if (how == "typed") {
            devices->lineEdit()->clear();
            QTest::keyClicks(devices->lineEdit(), "USB Interface");
        }

        QCOMPARE(dialog.List(id::IDC_LINE)->currentText(), line);
        dialog.NoStopPause();
        dialog.ClickStartStop();

        QCOMPARE(dialog.messages, QStringList());
        QCOMPARE(dialog.Caption(), QString("Stop Recording"));
        QVERIFY(bench->Hear(2));
        dialog.ClickStartStop();
        QCOMPARE(bench->card.SelectedLine(how == "back" ? 0 : 1), line);
        QVERIFY(qAbs(DecodedSeconds(bench->Output()) - 2.0) < 0.1);
    }

    // Space on a fresh dialog starts a take rather than quitting, and Tab
    // goes through the controls as they stand on screen.
    void focusStartsOnStartAndTabFollowsTheScreen() {
        bench->Open();
        dialogUnderTest& dialog = *bench->dialog;
        Activate(dialog);
        QCOMPARE(ControlIdOf(QApplication::focusWidget()), int(id::IDC_STARTSTOP));

        QList<int> visited;
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << ControlIdOf(QApplication::focusWidget());
        }
        QCOMPARE(visited, QList<int>({id::IDC_EXIT, id::IDC_TAKES, id::IDC_DEVICE, id::IDC_LINE, id::IDC_BITRATE,
                                      id::IDC_SAMPLERATE, id::IDC_VOLUME, id::IDC_PATH, id::IDC_BROWSE,
                                      id::IDC_STARTSTOP}));

        dialog.NoStopPause();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.Caption(), QString("Stop Recording"));
        QVERIFY(bench->Hear(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        dialog.WaitForTheStop();
        QCOMPARE(dialog.Caption(), QString("Start Recording"));
        QCOMPARE(ControlIdOf(QApplication::focusWidget()), int(id::IDC_STARTSTOP));
    }

    // Each message keeps its text and says why under it; standard output
    // gets the text alone.
    void messagesSayWhy_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message");
        // <home>: the home folder, <take>: the take's path, <settings>: the
        // settings file
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("printed");
        QTest::newRow("missing folder") << "missing folder" << "Can't create MP3 file."
                                        << "<home>/missing/take.mp3: No such file or directory" << true;
        QTest::newRow("a folder as the file") << "a folder" << "Can't create MP3 file."
                                              << "<home>: Is a directory" << true;
        QTest::newRow("no device") << "no device" << "Options still blank!" << "Choose a device." << false;
        QTest::newRow("no line") << "no line" << "Options still blank!"
                                 << "Choose a line for Desk Mic." << false;
        QTest::newRow("no bit rate") << "no bit rate" << "Options still blank!"
                                     << "Choose a bit rate." << false;
        QTest::newRow("settings without a value")
            << "no volume" << "Error! Cannot find settings." << "<settings> has no VOLUME, FILE." << false;
        QTest::newRow("device removed while idle")
            << "removed" << "Options still blank!" << "Desk Mic was removed: choose a device." << false;
        QTest::newRow("device unplugged in a take")
            << "unplugged" << "The device stopped delivering sound."
            << "Desk Mic was removed. The take up to then is in <take>." << true;
        QTest::newRow("server stopped in a take") << "server stopped" << "The sound server stopped."
                                                  << "The take up to then is in <take>." << true;
    }
    void messagesSayWhy() {
        QFETCH(QString, situation);
        QFETCH(QString, message);
        QFETCH(QString, reason);
        QFETCH(bool, printed);
        const QString home = bench->folder.Home();
        if (situation == "missing folder")
            bench->folder.Store({{"FILE", home + "/missing/take.mp3"}});
        if (situation == "a folder")
            bench->folder.Store({{"FILE", home}});
        if (situation == "no device")
            bench->folder.Store({{"DEVICE", "5"}});
        if (situation == "no line")
            bench->folder.Store({{"LINE", "7"}});
        if (situation == "no bit rate")
            bench->folder.Store({{"BITRATE", "9"}});
        if (situation == "no volume")
            bench->folder.Store({{"VOLUME", QString()}, {"FILE", QString()}});
        bench->Open();
        dialogUnderTest& dialog = *bench->dialog;
        dialog.NoStopPause();
        capturedStdout out;
        if (situation == "removed") {
            bench->card.waveIn.RemoveDevice(0);
            QTRY_COMPARE(dialog.Status(), QString("Desk Mic was removed"));
        }

        // A take waits for its source; these tell of one that did not come
        // back in time.
        const bool away = situation == "unplugged" || situation == "server stopped";
        if (away)
            dialog.GiveUpOnSourcesAfter(std::chrono::seconds(1));
        if (situation != "no volume")
            dialog.ClickStartStop();
        if (away) {
            QVERIFY(bench->Hear(2));
            if (situation == "server stopped")
                bench->card.waveIn.SetServerAnswering(false);
            bench->card.waveIn.RemoveDevice(0);
            QTRY_VERIFY_WITH_TIMEOUT(dialog.Status().startsWith("Input lost"), 10000);
            dialog.Pass(std::chrono::seconds(2 + 2));  // the two heard, then past the limit
            QTRY_VERIFY_WITH_TIMEOUT(!dialog.messages.isEmpty(), 10000);
        }

        QCOMPARE(dialog.messages, QStringList({message}));
        reason.replace("<home>", home).replace("<take>", bench->Output());
        reason.replace("<settings>", bench->folder.File());
        QCOMPARE(dialog.reasons, QStringList({reason}));
        QCOMPARE(out.Text(), printed ? message + "\n" : QString());
        QCOMPARE(dialog.Caption(), QString("Start Recording"));
    }

    // The list keeps its entries (the settings store positions); beside it
    // the dialog says when the rate recorded is another, and the take's
    // figures name it. The frames written carry that rate.
    void theBitRateRecordedIsTheOneShown_data() {
        QTest::addColumn<int>("bitRatePosition");
        QTest::addColumn<int>("sampleRatePosition");
        QTest::addColumn<int>("recorded");
        const int listed[] = {8, 64, 96, 128, 196};
        const int rates[] = {11025, 22050, 44100};
        const int expected[3][5] = {{8, 64, 64, 64, 64}, {8, 64, 96, 128, 160}, {32, 64, 96, 128, 192}};
        for (int s = 0; s < 3; ++s)
            for (int b = 0; b < 5; ++b)
                QTest::addRow("%d kbps at %d Hz", listed[b], rates[s]) << b << s << expected[s][b];
    }
    void theBitRateRecordedIsTheOneShown() {
        QFETCH(int, bitRatePosition);
        QFETCH(int, sampleRatePosition);
        QFETCH(int, recorded);
        bench->Open();
        dialogUnderTest& dialog = *bench->dialog;
        dialog.Choose(id::IDC_BITRATE, bitRatePosition);
        dialog.Choose(id::IDC_SAMPLERATE, sampleRatePosition);
        const bool differs = dialog.List(id::IDC_BITRATE)->currentText() != QString::number(recorded);
        const QString note = differs ? QString("records at %1 kbps").arg(recorded) : QString();
        QCOMPARE(qobject_cast<QLabel*>(dialog.Control(id::IDC_BITRATENOTE))->text(), note);

        dialog.NoStopPause();
        dialog.ClickStartStop();
        QCOMPARE(dialog.TakeFigures().endsWith(QString(" \u00b7 %1 kbps").arg(recorded)), differs);
        QVERIFY(bench->Hear(1));
        dialog.ClickStartStop();

        std::string error;
        const auto frames = mp3FrameHeader::ReadFile(bench->Output().toStdString(), error);
        QVERIFY2(error.empty(), error.c_str());
        QVERIFY(!frames.empty());
        for (const mp3FrameHeader& frame : frames)
            QCOMPARE(frame.bitRate, recorded);
    }

    // The chosen twin goes while the question about the earlier take waits
    // for its answer, and the other takes its name: the take is not
    // started on the other.
    void aTwinThatGoesDuringTheQuestionIsNotSwapped() {
        bench->card.AddDevice("USB Audio Device", recordingFixture::usbLines, "usb-first");
        bench->card.AddDevice("USB Audio Device 2", recordingFixture::usbLines, "usb-second");
        QFile(bench->Output()).open(QIODevice::WriteOnly);
        QFile(bench->Output()).resize(100);
        bench->Open();
        dialogUnderTest& dialog = *bench->dialog;
        dialog.Choose(id::IDC_DEVICE, 2);
        dialog.answer = true;
        dialog.whileAsking = [this, &dialog] {
            bench->card.waveIn.RemoveDevice(3);
            bench->card.waveIn.RemoveDevice(2);
            bench->card.waveIn.AddDevice(u"USB Audio Device", WAVE_FORMAT_4S16, "usb-second");
            QTest::qWaitFor([&dialog] { return dialog.Entries(id::IDC_DEVICE).size() == 3; }, 10000);
        };

        dialog.ClickStartStop();

        QCOMPARE(dialog.questions.size(), 1);
        QCOMPARE(dialog.messages, QStringList({"Options still blank!"}));
        QCOMPARE(dialog.Caption(), QString("Start Recording"));
        QCOMPARE(bench->card.waveIn.OpenHandles(), 0u);
        QCOMPARE(QFileInfo(bench->Output()).size(), 100);
    }

    // With no device chosen the meter stands as two empty bars, not one
    // tall box: between them runs the gap that parts them.
    void withNoDeviceTheMeterShowsTwoEmptyBars() {
        bench->folder.Store({{"DEVICE", "5"}});
        bench->Open();
        QWidget* meter = bench->dialog->Control(id::IDC_LEVEL);
        const QImage picture = meter->grab().toImage();
        const int gap = (meter->height() - 1) / 2;
        const QColor inside = meter->palette().base().color();
        QCOMPARE(picture.pixelColor(meter->width() / 4, gap / 2), inside);
        QVERIFY(picture.pixelColor(meter->width() / 4, gap) != inside);
        QCOMPARE(picture.pixelColor(meter->width() / 4, gap + gap / 2 + 1), inside);
    }

    // A name already shortened to fit its record keeps its one ellipsis in
    // the drop-down, read whole there rather than cut again.
    void aLongLineNameIsReadWholeInTheDropDown() {
        const QString line = QString::fromUtf8("Monitor of GA102 High Definition Audio Con\u2026ital Stereo (HDMI 3)");
        bench->card.AddDevice("HDMI", {line});
        bench->Open();
        dialogUnderTest& dialog = *bench->dialog;
        dialog.Choose(id::IDC_DEVICE, 2);
        QComboBox* lines = dialog.List(id::IDC_LINE);
        QCOMPARE(lines->currentText(), line);

        lines->showPopup();
        QAbstractItemView* view = lines->view();
        QTRY_VERIFY(view->isVisible());
        const QRect item = view->visualRect(view->model()->index(0, 0));
        QVERIFY2(view->viewport()->width() >= view->fontMetrics().horizontalAdvance(line),
                 qPrintable(QString::number(view->viewport()->width())));
        QVERIFY(item.width() >= view->fontMetrics().horizontalAdvance(line));
        lines->hidePopup();
    }

private:
    std::unique_ptr<recordingFixture> bench;
};

QTEST_MAIN(dialogFirstUseTest)
#include "dialogFirstUseTest.moc"
