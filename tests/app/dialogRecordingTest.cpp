// The Start/Stop button driven as a person drives it, on the sim's manual
// clock: what each failure leaves behind, what a second recording takes
// from the dialog, and that no selection or way of closing loses the file.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <memory>

#include "capture/waveInDeviceList.h"
#include "capturedStdout.h"
#include "encoding/mp3Writer.h"
#include "recordingFixture.h"
#include "recording/recordingControl.h"
#include "tests/support/decodedSound.h"
#include "tests/support/mp3FrameHeader.h"
#include "tests/support/mp3valReport.h"
#include "tests/support/soundAnalysis.h"

using id = CSonavelDlg::controlId;

namespace {
// What a file that holds `seconds` of sound decodes to, give or take the
// encoder's delay and its padding of the last frame.
constexpr double frameSlack = 0.1;

// The decoded take from one second to another.
std::span<const std::int16_t> Stretch(const decodedSound& sound, double from, double to) {
    const auto frame = [&](double seconds) {
        return std::min(sound.Frames(), std::size_t(seconds * double(sound.sampleRate)));
    };
    return std::span<const std::int16_t>(sound.samples)
        .subspan(frame(from) * 2, (frame(to) - frame(from)) * 2);
}

// The take decoded by libmpg123; not ok, with mp3val's words, when mp3val
// finds fault with the file.
decodedSound CheckedTake(const QString& path) {
    const auto report = mp3valReport::Check(path.toStdString());
    if (report.Clean()) return decodedSound::FromFile(path.toStdString());
    decodedSound faulty;
    faulty.error = report.output;
    return faulty;
}

// How strong a tone is in each second of a stretch of a take, the weakest
// and the strongest: a second at a time, as the loop that keeps a call's
// sides together moves the speakers' pitch a little while it settles.
std::pair<double, double> ToneRange(std::span<const std::int16_t> stretch, int channel,
                                    double frequency) {
    constexpr std::size_t second = 2 * 44100;
    std::pair<double, double> range{1, 0};
    for (std::size_t from = 0; from + second <= stretch.size(); from += second) {
        const double level =
            soundAnalysis::ToneLevel(stretch.subspan(from, second), 2, channel, 44100, frequency);
        range = {std::min(range.first, level), std::max(range.second, level)};
    }
    return range;
}
double Tone(std::span<const std::int16_t> stretch, int channel, double frequency) {
    return ToneRange(stretch, channel, frequency).first;
}
double NoTone(std::span<const std::int16_t> stretch, int channel, double frequency) {
    return ToneRange(stretch, channel, frequency).second;
}
}  // namespace

class dialogRecordingTest : public QObject {
    Q_OBJECT

private slots:
    void init() { bench = std::make_unique<recordingFixture>(); }
    void cleanup() { bench.reset(); }

    void blankListStartsNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        QTest::newRow("no bit rate") << "BITRATE" << "9";
        QTest::newRow("no sample rate") << "SAMPLE_RATE" << "-1";
        QTest::newRow("no device") << "DEVICE" << "2";
        QTest::newRow("no line") << "LINE" << "7";
    }
    void blankListStartsNothing() {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        bench->folder.Store({{name, stored}});
        bench->Open();
        const auto callsBefore = bench->card.log.Entries().size();
        capturedStdout out;

        bench->dialog->ClickStartStop();

        QCOMPARE(bench->dialog->messages, QStringList({"Options still blank!"}));
        QCOMPARE(bench->dialog->Caption(), QString("Start Recording"));
        QVERIFY(!bench->dialog->IsRecording());
        QCOMPARE(bench->card.log.Entries().size(), callsBefore);
        QVERIFY(!QFile::exists(bench->Output()));
        QCOMPARE(out.Text(), QString());
    }

    void blankListWhileRecordingStillStops() {
        bench->Open();
        bench->dialog->ClickStartStop();
        QVERIFY(bench->Hear(2));
        bench->dialog->Choose(id::IDC_DEVICE, 1);  // the Line list now has no selection
        QVERIFY(bench->Hear(2));

        bench->dialog->ClickStartStop();

        QCOMPARE(bench->dialog->messages, QStringList());
        QCOMPARE(bench->dialog->Caption(), QString("Start Recording"));
        QVERIFY(qAbs(DecodedSeconds(bench->Output()) - 4.0) < frameSlack);
    }

    void startThatCannotCreateTheFileStillPreparesTheLine_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("folder missing") << "/no such folder/take.mp3";
        QTest::newRow("lone surrogate") << QString("take") + QChar(0xD83D) + ".mp3";
        QTest::newRow("empty") << "";
    }
    void startThatCannotCreateTheFileStillPreparesTheLine() {
        QFETCH(QString, path);
        bench->folder.Store({{"LINE", "1"}, {"VOLUME", "40"}});
        bench->Open();
        bench->dialog->Box(id::IDC_PATH)->setText(
            path.isEmpty() || path.startsWith('/') ? path : bench->folder.Home() + "/" + path);
        capturedStdout out;

        bench->dialog->ClickStartStop();

        QCOMPARE(out.Text(), QString("Can't create MP3 file.\n"));
        QCOMPARE(bench->dialog->messages, QStringList({"Can't create MP3 file."}));
        QCOMPARE(bench->dialog->Caption(), QString("Start Recording"));
        QVERIFY(!bench->dialog->HasWriter());
        QCOMPARE(bench->card.SelectedLine(0), QString("Line In"));
        QCOMPARE(bench->card.Line(0, "Line In").Muted(), std::vector<bool>({false, false}));
        QCOMPARE(QDir(bench->folder.Home()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    void deviceThatWillNotOpenLeavesNoFileAndNothingRunning() {
        bench->Open();
        bench->card.waveIn.FailCall(simWaveInCall::Open);
        capturedStdout out;

        bench->dialog->ClickStartStop();

        QCOMPARE(out.Text(), QString("Can't open WaveIN Device.\n"));
        QCOMPARE(bench->dialog->messages, QStringList({"Can't open WaveIN Device."}));
        QCOMPARE(bench->dialog->Caption(), QString("Start Recording"));
        QVERIFY(!bench->dialog->HasWriter());
        QVERIFY(!QFile::exists(bench->Output()));
        QVERIFY(bench->card.process.ThreadsEnd());
        QCOMPARE(bench->card.waveIn.OpenHandles(), 0u);
    }

    void secondRecordingTakesNewRatesVolumeAndPath() {
        bench->Open();
        bench->dialog->ClickStartStop();
        QVERIFY(bench->Hear(6));
        bench->dialog->ClickStartStop();
        std::string error;
        const auto first = mp3FrameHeader::ReadFile(bench->Output().toStdString(), error);
        QVERIFY2(error.empty(), error.c_str());
        QCOMPARE(first.front().bitRate, 128);
        QCOMPARE(first.front().sampleRate, 44100);

        bench->dialog->Choose(id::IDC_BITRATE, 1);
        bench->dialog->Choose(id::IDC_SAMPLERATE, 1);
        bench->dialog->Box(id::IDC_VOLUME)->setText("30");
        const QString typedPath = bench->folder.Home() + "/typed.mp3";
        bench->dialog->Box(id::IDC_PATH)->setText(typedPath);
        bench->dialog->ClickStartStop();
        QVERIFY(bench->Hear(2));
        bench->dialog->ClickStartStop();

        const auto second = mp3FrameHeader::ReadFile(typedPath.toStdString(), error);
        QVERIFY2(error.empty(), error.c_str());
        for (const mp3FrameHeader& frame : second) {
            QCOMPARE(frame.bitRate, 64);
            QCOMPARE(frame.sampleRate, 22050);
        }
        QVERIFY(qAbs(DecodedSeconds(typedPath) - 2.0) < frameSlack);
        QVERIFY(qAbs(DecodedSeconds(bench->Output()) - 6.0) < frameSlack);  // the first take is kept
        QCOMPARE(bench->card.Line(0, "Microphone").Volume(), std::vector<DWORD>({19660, 19660}));
    }

    void startAfterTheDeviceDisappearedStaysIdle() {
        bench->Open();
        bench->dialog->ClickStartStop();
        bench->dialog->ClickStartStop();
        QFile::remove(bench->Output());
        bench->card.waveIn.RemoveDevice(0);
        capturedStdout out;

        bench->dialog->ClickStartStop();

        // The lists catch up with the unplugging before the start.
        QCOMPARE(bench->dialog->messages, QStringList({"Options still blank!"}));
        QCOMPARE(bench->dialog->reasons, QStringList({"Desk Mic was removed: choose a device."}));
        QCOMPARE(out.Text(), QString());
        QCOMPARE(bench->dialog->Caption(), QString("Start Recording"));
        QVERIFY(!bench->dialog->IsRecording());
        QVERIFY(!bench->dialog->HasWriter());
        QVERIFY(!QFile::exists(bench->Output()));
    }

    void stopEndsTheDeviceThatStartedWhateverIsSelected_data() {
        QTest::addColumn<bool>("goneFromTheMachine");
        QTest::newRow("another device chosen") << false;
        QTest::newRow("a device no longer there chosen") << true;
    }
    void stopEndsTheDeviceThatStartedWhateverIsSelected() {
        QFETCH(bool, goneFromTheMachine);
        bench->Open();
        if (goneFromTheMachine) {
            // A first recording ends with the devices released; the USB
            // interface is unplugged before the next one.
            bench->dialog->ClickStartStop();
            bench->dialog->ClickStartStop();
        }
        bench->dialog->ClickStartStop();
        QVERIFY(bench->Hear(4));
        if (goneFromTheMachine) {
            // Unplugged during the take, and chosen before the lists catch
            // up with the unplugging.
            bench->card.waveIn.RemoveDevice(1);
        }
        capturedStdout out;
        bench->dialog->Choose(id::IDC_DEVICE, 1);
        if (!goneFromTheMachine)
            bench->dialog->Choose(id::IDC_LINE, 1);
        // The last second is still in the started device's buffer: only its
        // stop delivers it, and the writer must still be there to take it.
        QVERIFY(bench->Hear(3));

        bench->dialog->ClickStartStop();

        QCOMPARE(out.Text(), QString());
        QCOMPARE(bench->dialog->Caption(), QString("Start Recording"));
        QCOMPARE(bench->card.waveIn.OpenHandles(), 0u);
        QVERIFY(bench->card.process.ThreadsEnd());
        QVERIFY(qAbs(DecodedSeconds(bench->Output()) - 7.0) < frameSlack);
        QVERIFY(mp3valReport::Check(bench->Output().toStdString()).Clean());
    }

    void closingWhileRecordingCompletesTheFileThenSaves_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Exit") << "exit";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close box") << "close";
        QTest::newRow("session end") << "quit";
        QTest::newRow("dialog destroyed") << "destroy";
    }
    void closingWhileRecordingCompletesTheFileThenSaves() {
        QFETCH(QString, how);
        bench->Open();
        bench->dialog->ClickStartStop();
        QVERIFY(bench->Hear(4.5));
        bench->dialog->Box(id::IDC_VOLUME)->setText("77");
        // Asked whether to stop and quit, the user says yes.
        bench->dialog->answer = true;

        if (how == "exit")
            QTest::mouseClick(bench->dialog->Button(id::IDC_EXIT), Qt::LeftButton);
        else if (how == "escape")
            QTest::keyClick(bench->dialog.get(), Qt::Key_Escape);
        else if (how == "close")
            bench->dialog->close();
        else if (how == "quit")
            QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit"));
        bench->dialog->WaitForTheStop();
        const bool asks = how == "exit" || how == "escape" || how == "close";
        QCOMPARE(bench->dialog->questions, asks ? QStringList{"Stop recording and quit?"} : QStringList());
        if (how != "destroy")
            QVERIFY(!bench->dialog->HasWriter());
        if (asks)
            QVERIFY(!bench->dialog->isVisible());
        bench->dialog.reset();

        QVERIFY(bench->card.process.ThreadsEnd());
        QCOMPARE(bench->card.waveIn.OpenHandles(), 0u);
        QVERIFY(qAbs(DecodedSeconds(bench->Output()) - 4.5) < frameSlack);
        const mp3valReport report = mp3valReport::Check(bench->Output().toStdString());
        QVERIFY2(report.Clean(), report.output.c_str());
        QCOMPARE(bench->folder.Stored("VOLUME"), QString("77"));
    }

    // Space on the button starts and stops; the button is disabled during
    // the stop, and the focus comes back to it, so the next Space starts the
    // next take rather than acting on another control.
    void aStopByKeyboardLeavesTheFocusOnTheButton() {
        bench->Open();
        bench->dialog->NoStopPause();
        QWidget* button = bench->dialog->Control(CSonavelDlg::IDC_STARTSTOP);
        QApplication::setActiveWindow(bench->dialog.get());
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(bench->dialog->Caption(), QString("Stop Recording"));
        QVERIFY(bench->Hear(2));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        bench->dialog->WaitForTheStop();

        QCOMPARE(bench->dialog->Caption(), QString("Start Recording"));
        QCOMPARE(QApplication::focusWidget(), button);
    }

    // The take's time and size while it runs, and after the stop the last
    // take's until the next start; the size is the file's.
    void takeTimeAndSizeShowWhileRecordingAndStayAfterTheStop() {
        bench->Open();
        QCOMPARE(bench->dialog->TakeFigures(), QString());
        bench->dialog->NoStopPause();
        bench->dialog->ClickStartStop();
        QCOMPARE(bench->dialog->TakeFigures(), QString("00:00:00 \u00b7 0 kB"));

        bench->dialog->Pass(std::chrono::seconds(3725));
        QTRY_COMPARE(bench->dialog->TakeFigures(), QString("01:02:05 \u00b7 0 kB"));
        // Below a megabyte the size is in kilobytes: 10 s at 128 kbps is
        // about 160 kB.
        QVERIFY(bench->Hear(10));
        const QRegularExpression kilobytes(QStringLiteral("^01:02:05 \u00b7 1[4-7]\\d kB$"));
        QTRY_VERIFY2(kilobytes.match(bench->dialog->TakeFigures()).hasMatch(),
                     qPrintable(bench->dialog->TakeFigures()));
        QVERIFY(bench->Hear(62));
        bench->dialog->ClickStartStop();

        // 72 s at 128 kbps and the encoder's framing: 1.1 to 1.2 MB, and
        // the tag's 16 KiB before it.
        const qint64 bytes = QFileInfo(bench->Output()).size() - 16384;
        QVERIFY2(bytes >= 1100000 && bytes < 1200000, qPrintable(QString::number(bytes)));
        // The figures tell the file's size, tag included.
        QCOMPARE(bench->dialog->TakeFigures(), QString("01:02:05 \u00b7 1.2 MB"));
        bench->dialog->Pass(std::chrono::seconds(60));
        QTest::qWait(1100);
        QCOMPARE(bench->dialog->TakeFigures(), QString("01:02:05 \u00b7 1.2 MB"));

        bench->dialog->answer = true;  // the next take replaces this one
        bench->dialog->ClickStartStop();
        QCOMPARE(bench->dialog->TakeFigures(), QString("00:00:00 \u00b7 0 kB"));
        bench->dialog->ClickStartStop();
    }

    // Sound the take lost (the file not written fast enough) is told in the
    // status strip while the take goes on, and stays there after the stop
    // until the next take starts.
    void soundLostWhileRecordingIsToldAndTheTakeGoesOn() {
        const QString lost =
            QStringLiteral("1.0 s of sound were lost: the file could not be written fast enough");
        bench->Open();
        bench->dialog->NoStopPause();
        bench->dialog->ClickStartStop();
        QVERIFY(QTest::qWaitFor([this] { return bench->card.waveIn.QueuedBuffers() == 2; }));
        bench->card.waveIn.Advance(5 * 44100);  // four seconds fill both buffers
        QTRY_COMPARE(bench->dialog->Status(), lost);
        QVERIFY(bench->dialog->IsRecording());
        QVERIFY(bench->Hear(2));
        bench->dialog->ClickStartStop();
        QCOMPARE(bench->dialog->messages, QStringList());
        QCOMPARE(bench->dialog->Status(), lost + "\nSaved to ~/stream.mp3");

        bench->dialog->answer = true;
        bench->dialog->ClickStartStop();
        QTRY_COMPARE(bench->dialog->Status(), QString());
        bench->dialog->ClickStartStop();
    }

    // A device coming or going while a take runs changes the lists, never
    // the take: the device that records is kept until the stop.
    void deviceSetChangingDuringATakeLeavesItWhole() {
        bench->Open();
        bench->dialog->NoStopPause();
        bench->dialog->ClickStartStop();
        QVERIFY(bench->Hear(4));

        bench->card.AddDevice("Headset", {"Headset Mic"});
        QTRY_COMPARE(bench->dialog->Entries(id::IDC_DEVICE).size(), 3);
        bench->card.waveIn.RemoveDevice(2);
        QTRY_COMPARE(bench->dialog->Entries(id::IDC_DEVICE).size(), 2);
        QVERIFY(bench->Hear(4));
        bench->dialog->ClickStartStop();

        QVERIFY(!bench->dialog->IsRecording());
        QCOMPARE(bench->dialog->messages, QStringList());
        QVERIFY(qAbs(DecodedSeconds(bench->Output()) - 8.0) < frameSlack);
        const mp3valReport report = mp3valReport::Check(bench->Output().toStdString());
        QVERIFY2(report.Clean(), report.output.c_str());
    }

    void negativeStoredVolumeIsShownAndRefusedAtStart() {
        bench->folder.Store({{"VOLUME", "-5"}});
        bench->Open();
        QCOMPARE(bench->dialog->Box(id::IDC_VOLUME)->text(), QString("-5"));
        const auto callsBefore = bench->card.log.Entries().size();

        bench->dialog->ClickStartStop();

        QCOMPARE(bench->dialog->messages, QStringList({"Volume must be a whole number from 0 to 100."}));
        QCOMPARE(bench->card.log.Entries().size(), callsBefore);
        QVERIFY(!bench->dialog->IsRecording());
    }

    void pathsInAnyScriptNameExactlyThatFile_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Cyrillic") << QString::fromUtf8("запись.mp3");
        QTest::newRow("Greek") << QString::fromUtf8("ηχογράφηση.mp3");
        QTest::newRow("CJK") << QString::fromUtf8("録音テスト.mp3");
        QTest::newRow("outside the BMP") << QString::fromUtf8("take 🎙.mp3");
    }
    void pathsInAnyScriptNameExactlyThatFile() {
        QFETCH(QString, name);
        const QString path = bench->folder.Home() + "/" + name;
        bench->folder.Store({{"FILE", path}});
        bench->Open();
        bench->dialog->ClickStartStop();
        QVERIFY(bench->Hear(2));
        bench->dialog->ClickStartStop();
        QCOMPARE(QDir(bench->folder.Home()).entryList(QDir::Files), QStringList({name}));
        QVERIFY(qAbs(DecodedSeconds(path) - 2.0) < frameSlack);
    }

    // ---- The call device ----

    // A call recorded through the dialog like any device: the line chosen
    // in the Line list says where each side goes, the speakers' card runs
    // on a clock of its own, and the file holds every frame the microphone
    // heard, its last moments included.
    void callTakeHoldsItsSidesWhereItsLineSays_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<double>("speakersLeft");
        QTest::addColumn<double>("microphoneRight");
        QTest::newRow("Microphone and speakers") << 0 << 0.3 << 0.3;
        QTest::newRow("Microphone left, speakers right") << 1 << 0.0 << 0.0;
    }
    void callTakeHoldsItsSidesWhereItsLineSays() {
        QFETCH(int, line);
        QFETCH(double, speakersLeft);
        QFETCH(double, microphoneRight);
        StartCall(44100 * 1.0005, line);
        QVERIFY(bench->Hear(6.5));
        bench->dialog->ClickStartStop();

        const decodedSound sound = CheckedTake(bench->Output());
        QVERIFY2(sound.ok, sound.error.c_str());
        QVERIFY(qAbs(sound.Seconds() - 6.5) < frameSlack);
        const auto settled = Stretch(sound, 2, 6);
        QVERIFY(qAbs(Tone(settled, 0, 500) - 0.3) < 0.03);
        QVERIFY(qAbs(Tone(settled, 1, 1000) - 0.3) < 0.03);
        const auto speakersOnTheLeft = ToneRange(settled, 0, 1000);
        QVERIFY(qAbs(speakersOnTheLeft.first - speakersLeft) < 0.03);
        QVERIFY(qAbs(speakersOnTheLeft.second - speakersLeft) < 0.03);
        const auto microphoneOnTheRight = ToneRange(settled, 1, 500);
        QVERIFY(qAbs(microphoneOnTheRight.first - microphoneRight) < 0.03);
        QVERIFY(qAbs(microphoneOnTheRight.second - microphoneRight) < 0.03);
    }

    // The speakers go while the call is recorded (their stream ended), come
    // back as another card (a new default sink at another rate): the take
    // goes on in one file on the microphone's clock, the speakers silent
    // while they were away and the new card's sound after.
    void callTakeOutlivesItsSpeakersAndFollowsTheirNewCard() {
        StartCall(44100, 1);
        QVERIFY(bench->Hear(4));
        bench->card.waveIn.SetCallSpeakersPresent(false);
        QVERIFY(bench->Hear(2));
        bench->card.waveIn.SwitchCallSpeakers(simSource::Tone(700, 0.3), 44100 * 0.9992);
        bench->card.waveIn.SetCallSpeakersPresent(true);
        QVERIFY(bench->Hear(4));
        QVERIFY(bench->dialog->IsRecording());
        bench->dialog->ClickStartStop();

        const decodedSound sound = CheckedTake(bench->Output());
        QVERIFY2(sound.ok, sound.error.c_str());
        QVERIFY(qAbs(sound.Seconds() - 10.0) < frameSlack);
        QVERIFY(Tone(Stretch(sound, 0.5, 10), 0, 500) > 0.27);
        QVERIFY(Tone(Stretch(sound, 1, 3.5), 1, 1000) > 0.27);
        QVERIFY(NoTone(Stretch(sound, 4.6, 5.9), 1, 1000) < 0.01);
        QVERIFY(NoTone(Stretch(sound, 4.6, 5.9), 1, 700) < 0.01);
        QVERIFY(Tone(Stretch(sound, 7, 10), 1, 700 * 0.9992) > 0.24);  // the loop settles on the new card
        QVERIFY(NoTone(Stretch(sound, 7, 10), 1, 1000) < 0.01);
    }

private:
    // Starts a take on the call device, a 500 Hz microphone and 1000 Hz
    // speakers on a clock of speakersRate, on the line at that position.
    void StartCall(double speakersRate, int line) {
        const UINT call = bench->card.AddCallDevice(simSource::Tone(500, 0.3),
                                                    simSource::Tone(1000, 0.3), speakersRate);
        bench->Open();
        bench->dialog->Choose(id::IDC_DEVICE, int(call));
        bench->dialog->Choose(id::IDC_LINE, line);
        bench->dialog->ClickStartStop();
    }

    std::unique_ptr<recordingFixture> bench;
};

QTEST_MAIN(dialogRecordingTest)
#include "dialogRecordingTest.moc"
