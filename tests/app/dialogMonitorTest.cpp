// What the dialog tells about the input and the take beyond the template:
// the level meter, the silence and clipping warnings, the take's time and
// size, devices and servers that come and go, and the names a screen reader
// reads.
#include <QAccessible>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/dialog/CAboutDlg.h"
#include "app/dialog/CLevelMeterCtrl.h"
#include "app/dialog/inputMonitor.h"
#include "capturedStdout.h"
#include "dialogUnderTest.h"
#include "platform/platformServices.h"
#include "programSimWaveIn.h"
#include "recordingFixture.h"
#include "settingsFolder.h"
#include "simSoundCard.h"

using id = CSonavelDlg::controlId;
using namespace std::chrono_literals;

namespace {

const QStringList deskLines = {"Microphone", "Line In", "Stereo Mix"};
const QStringList usbLines = {"Input 1", "Input 2"};
// Names the first of deskLines, so it fits a take on Desk Mic with the line left as it stood when
// the dialog opened. Other devices and lines have warnings of their own, written out in their
// tests.
const QString silenceWarning = "No sound from Microphone: check the input and the volume";
const QString clippingWarning = "The input is clipping: lower the volume";

// Turns a peak level in dBFS into the linear amplitude a simulated tone takes, with 1.0 as full
// scale: 0 gives 1.0, -6 about 0.501, -20 gives 0.1 and -40 gives 0.01. Silence has no finite
// level, so tests pass 0.0 for it and do not go through here.
double Amplitude(double dbfs) { return std::pow(10.0, dbfs / 20); }

// Counts the logged calls that begin with prefix; rfind() from position 0 can match at the very
// start alone. The log also holds what opening the dialog cost, so the tests take a count
// beforehand and compare the difference.
int Count(const simCallLog& log, const char* prefix) {
    const auto entries = log.Entries();
    return int(std::count_if(entries.begin(), entries.end(),
                             [prefix](const std::string& entry) { return entry.rfind(prefix, 0) == 0; }));
}

// How many times a mixer's source lines were read: what listing a device's
// lines costs.
int LineListings(const simCallLog& log) {
    const auto entries = log.Entries();
    return int(std::count_if(entries.begin(), entries.end(), [](const std::string& entry) {
        // Both parts are needed: the same call is logged for other queries too, and " source="
        // marks those that ask for one source line.
        return entry.rfind("mixerGetLineInfoW", 0) == 0 && entry.find(" source=") != std::string::npos;
    }));
}

// How many mixers were open when the first entry beginning with prefix
// was logged; -1 if none was.
int MixersOpenAt(const simCallLog& log, const char* prefix) {
    // Walks the log in order with a running count of open mixers. For the entries mixerOpen,
    // waveInOpen, mixerClose and the prefix "waveInOpen" the answer is 1, since the later close is
    // never reached.
    int open = 0;
    for (const std::string& entry : log.Entries()) {
        // Tested before the counting below, so the entry looked for never changes the number
        // returned for it.
        if (entry.rfind(prefix, 0) == 0)
            return open;
        // An open counts when its entry reports result 0; a refused one gave no handle, and no
        // close will follow to balance it.
        if (entry.rfind("mixerOpen", 0) == 0 && entry.find("-> 0") != std::string::npos)
            ++open;
        else if (entry.rfind("mixerClose", 0) == 0)
            --open;
    }
    // No real count is negative, so a call that was never made cannot pass for one made with no
    // mixer open.
    return -1;
}

}  // namespace

// Runs the whole dialog against a simulated sound card. A test first sets up devices and sources,
// then calls Open(), then polls with QTRY macros, because the meter and the lists follow on
// timers. Two kinds of time are in play: WaitForReads() lets real time go by so the meter reads
// the source, while dialog->Pass() moves the dialog's own clock, by which the warnings are timed.
class dialogMonitorTest : public QObject {
    Q_OBJECT

private slots:
    // Gives each test, and each data row, its own settings and a card with devices 0 and 1, so
    // what a test adds itself starts at number 2. The dialog is left to the test, which may want
    // to change the card first.
    void init() {
        folder = std::make_unique<settingsFolder>();
        card = std::make_unique<simSoundCard>();
        // Set before the devices are added, since the flag decides whether a device added from
        // then on gets a peak meter. Tests that want a device without one clear it just before
        // adding that device.
        card->meters = true;
        card->AddDevice("Desk Mic", deskLines);
        card->AddDevice("USB Interface", usbLines);
    }
    // Qt Test calls this after a failed check too, so a test that returned early leaves no dialog
    // behind for the next. The dialog goes first, while the card and the wave input it reads
    // through still exist; programs is still allocated while the card is torn down.
    void cleanup() {
        dialog.reset();
        card.reset();
        programs.reset();
        folder.reset();
    }

    // ---- The level meter ----

    void meterShowsTheLevelOfWhatTheSelectedDeviceHears_data() {
        // The expected text shows the level is a peak: a sine of amplitude 0.501 reads -6 dBFS,
        // where its mean power would read about -9. Below the floor of -60 the text gives no
        // number, and the clip mark goes with full scale alone.
        QTest::addColumn<double>("amplitude");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("clipMark");
        QTest::newRow("tone at -6 dBFS") << Amplitude(-6) << "Left -6 dBFS, right -6 dBFS" << false;
        QTest::newRow("tone at -40 dBFS") << Amplitude(-40) << "Left -40 dBFS, right -40 dBFS" << false;
        QTest::newRow("silence") << 0.0 << "Left below -60 dBFS, right below -60 dBFS" << false;
        QTest::newRow("full scale") << 1.0 << "Left 0 dBFS, right 0 dBFS, clipping" << true;
    }
    void meterShowsTheLevelOfWhatTheSelectedDeviceHears() {
        QFETCH(double, amplitude);
        QFETCH(QString, description);
        QFETCH(bool, clipMark);
        // A zero amplitude stands for silence in the data rows, as in the other tests that take a
        // level from a column.
        card->waveIn.SetSource(0, amplitude > 0 ? simSource::Tone(1000, amplitude) : simSource::Silence());
        Open();

        // The reading arrives on a timer, so this one waits. Once the text is right, the channels
        // and clip marks come from the same reading and are compared at once.
        QTRY_COMPARE(Meter()->accessibleDescription(), description);
        QCOMPARE(Meter()->Channels(), std::size_t(2));
        QCOMPARE(Meter()->ClipLit(0), clipMark);
        QCOMPARE(Meter()->ClipLit(1), clipMark);
    }

    // The two devices play at different levels, so the text alone tells which of them is being
    // read. Waiting for -6 first makes sure the meter was on device 0 before the choice moves it
    // to device 1.
    void meterFollowsTheDeviceChosen() {
        card->waveIn.SetSource(0, simSource::Tone(1000, Amplitude(-6)));
        card->waveIn.SetSource(1, simSource::Tone(1000, Amplitude(-20)));
        Open();
        QTRY_COMPARE(Meter()->accessibleDescription(), QString("Left -6 dBFS, right -6 dBFS"));

        dialog->Choose(id::IDC_DEVICE, 1);

        QTRY_COMPARE(Meter()->accessibleDescription(), QString("Left -20 dBFS, right -20 dBFS"));
    }

    // The bar and the clip mark fall at different speeds, and this test catches the moment between
    // them.
    void clipMarkHoldsForAMomentAfterTheClip() {
        card->waveIn.SetSource(0, simSource::Tone(1000, 1.0));
        Open();
        QTRY_VERIFY(Meter()->ClipLit(0));
        card->waveIn.SetSource(0, simSource::Tone(1000, Amplitude(-20)));

        // The channel count is asked first, since there may be no channel 0 to read. The new tone
        // is at -20, so a limit of -19 leaves one decibel for rounding and is still far below the
        // clip at 0.
        QTRY_VERIFY(Meter()->Levels().Channels() == 2 && Meter()->Levels().Dbfs(0) < -19);
        QVERIFY(Meter()->ClipLit(0));  // the bar has fallen, the mark still shows the clip
        // The mark's hold runs in real time, so this waits up to ten seconds, twice the default of
        // the QTRY macros.
        QTRY_VERIFY_WITH_TIMEOUT(!Meter()->ClipLit(0), 10000);
    }

    // The device is built by hand, because its mixer must have a single channel: the meter then
    // draws one bar and calls it "Level" instead of left and right.
    void oneChannelDeviceShowsOneBar() {
        const UINT mono = card->waveIn.AddDevice(u"Mono Mic");
        simMixerDevice& mixer = card->mixer.AddMixer(mono, 1);
        mixer.AddSource(u"Mic", MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, 1);
        // Gives the mixer's destination line the peak meter control that the dialog reads; without
        // it the device would show "No input level".
        mixer.Destination().PeakMeterControl();
        card->waveIn.SetSource(mono, simSource::Tone(1000, Amplitude(-12)));
        Open();

        dialog->Choose(id::IDC_DEVICE, 2);

        QTRY_COMPARE(Meter()->accessibleDescription(), QString("Level -12 dBFS"));
        QCOMPARE(Meter()->Channels(), std::size_t(1));
    }

    void deviceWithoutMeterShowsNoLevelAndIsNotAskedAgain() {
        // Cleared after init() added its two devices, so they keep their meters and Old Card,
        // device 2, is the one without.
        card->meters = false;
        card->AddDevice("Old Card", {"Line"});
        Open();
        dialog->Choose(id::IDC_DEVICE, 2);
        // Taken after the choice, so whatever the dialog asked to find out that there is no meter
        // is already counted. Any later read in the 300 ms that follow would be a retry and fail
        // the test.
        const int reads = Count(card->log, "mixerGetControlDetailsW");

        QTest::qWait(300);

        QCOMPARE(Meter()->accessibleDescription(), QString("No input level"));
        QCOMPARE(Count(card->log, "mixerGetControlDetailsW"), reads);
    }

    // A minimised or hidden dialog reads nothing and holds no mixer handle
    // for the meter; shown again, it reads again.
    void meterRunsOnlyWhileTheDialogIsShownAndNotMinimised() {
        card->waveIn.SetSource(simSource::Tone(1000, Amplitude(-6)));
        Open();
        QTRY_VERIFY(Meter()->Channels() == 2);
        // Listing the devices may open and close mixers as well, so the checks below compare
        // against these starting counts: one close for minimising, one open for coming back, and a
        // second close for hiding.
        const int opens = Count(card->log, "mixerOpen");
        const int closes = Count(card->log, "mixerClose");

        dialog->setWindowState(Qt::WindowMinimized);
        // Compared without waiting: the handle must be closed by the time the window state call
        // returns, not at some later tick of the timer.
        QCOMPARE(Count(card->log, "mixerClose"), closes + 1);
        QCOMPARE(Meter()->accessibleDescription(), QString("No input level"));
        // The size of the whole log, so that a call of any kind made while minimised is noticed,
        // not just a read of the meter.
        const auto entries = card->log.Entries().size();
        QTest::qWait(300);
        QCOMPARE(card->log.Entries().size(), entries);

        dialog->setWindowState(Qt::WindowNoState);
        QCOMPARE(Count(card->log, "mixerOpen"), opens + 1);
        QTRY_COMPARE(Meter()->accessibleDescription(), QString("Left -6 dBFS, right -6 dBFS"));

        dialog->hide();
        QCOMPARE(Count(card->log, "mixerClose"), closes + 2);
        const auto hiddenEntries = card->log.Entries().size();
        QTest::qWait(300);
        QCOMPARE(card->log.Entries().size(), hiddenEntries);
    }

    // The idle meter goes on reading until the take has opened its device.
    // A server that renders a player's sound ahead (seconds of it, when the
    // player leaves the latency to the server) does so the moment the last
    // low-latency stream on it closes; the take's stream, opened first,
    // keeps the server rendering close, and none of that sound is missed.
    void idleMeterReadsUntilTheTakeHasOpenedItsDevice_data() {
        // Both kinds of device are tried, since the call device has a source on each side and its
        // meter names them differently.
        QTest::addColumn<bool>("call");
        QTest::addColumn<QString>("reading");
        QTest::newRow("a source") << false << "Left -6 dBFS, right -6 dBFS";
        QTest::newRow("the call device") << true << "Microphone -6 dBFS, speakers -6 dBFS";
    }
    void idleMeterReadsUntilTheTakeHasOpenedItsDevice() {
        QFETCH(bool, call);
        QFETCH(QString, reading);
        const simSource tone = simSource::Tone(1000, Amplitude(-6));
        card->waveIn.SetSource(tone);
        // The device number is also its place in the list; 0 is Desk Mic.
        const UINT chosen = call ? card->AddCallDevice(tone, tone) : 0;
        Open();
        dialog->Choose(id::IDC_DEVICE, int(chosen));
        QTRY_COMPARE(Meter()->accessibleDescription(), reading);

        dialog->NoStopPause();
        dialog->ClickStartStop();
        QVERIFY(dialog->IsRecording());
        // Looks back through the log to the first waveInOpen. The one mixer is the idle meter's; 0
        // would mean it was closed before the take's stream was open.
        QCOMPARE(MixersOpenAt(card->log, "waveInOpen"), 1);
        dialog->ClickStartStop();
    }

    void startRefusedByTheDeviceLeavesTheMeterReading() {
        card->waveIn.SetSource(simSource::Tone(1000, Amplitude(-6)));
        Open();
        QTRY_COMPARE(Meter()->accessibleDescription(), QString("Left -6 dBFS, right -6 dBFS"));
        // Makes the open fail with MMSYSERR_ALLOCATED, the code for a device already in use, so
        // the start is refused after the dialog has begun it.
        card->waveIn.FailCall(simWaveInCall::Open, 1, 1, MMSYSERR_ALLOCATED);
        dialog->ClickStartStop();
        QVERIFY(!dialog->IsRecording());
        QCOMPARE(dialog->messages.size(), 1);
        // The level is changed after the refusal because the old text, -6, could simply have been
        // left standing. A reading of -20 can come from a meter that is still running and from
        // nothing else.
        card->waveIn.SetSource(simSource::Tone(1000, Amplitude(-20)));
        QTRY_COMPARE(Meter()->accessibleDescription(), QString("Left -20 dBFS, right -20 dBFS"));
    }

    // ---- Warnings while recording ----

    void silenceForFiveSecondsOfATakeIsToldInPlaceAndClearsWhenSoundReturns() {
        card->waveIn.SetSource(simSource::Silence());
        Open();
        dialog->NoStopPause();
        dialog->ClickStartStop();
        QVERIFY(dialog->IsRecording());
        // The meter must have read the silence before the clock moves, or the time passed below
        // would not be time known to be silent.
        WaitForReads();

        // The two steps stand on either side of the limit: 4500 ms is under five seconds and must
        // show nothing, and 600 ms more makes 5100 ms, which must show the warning.
        dialog->Pass(4500ms);
        WaitForReads();
        QCOMPARE(dialog->Status(), QString());

        dialog->Pass(600ms);
        QTRY_COMPARE(dialog->Status(), silenceWarning);
        QVERIFY(dialog->IsRecording());  // a warning, not a stop

        // Nothing is passed on the dialog's clock here: the first readings with sound are enough
        // to take the warning down.
        card->waveIn.SetSource(simSource::Tone(1000, Amplitude(-20)));
        QTRY_COMPARE(dialog->Status(), QString());
        dialog->ClickStartStop();
    }

    void clippingForOverASecondOfATakeIsToldInPlace() {
        card->waveIn.SetSource(simSource::Tone(1000, 1.0));
        Open();
        dialog->NoStopPause();
        dialog->ClickStartStop();
        WaitForReads();
        // The tone clips from the first reading on, yet nothing may be shown until the clipping
        // has lasted over a second.
        QCOMPARE(dialog->Status(), QString());

        dialog->Pass(1100ms);
        QTRY_COMPARE(dialog->Status(), clippingWarning);

        // At -6 dBFS, amplitude about 0.501, the tone no longer reaches full scale, so the warning
        // goes while the take carries on.
        card->waveIn.SetSource(simSource::Tone(1000, Amplitude(-6)));
        QTRY_COMPARE(dialog->Status(), QString());
        dialog->ClickStartStop();
    }

    void warningsBelongToTheTakeOnly() {
        card->waveIn.SetSource(simSource::Silence());
        Open();
        dialog->NoStopPause();
        WaitForReads();
        // Twice the time that brings the warning in a take, with the same silent source, so it is
        // the missing take alone that keeps the strip empty.
        dialog->Pass(10s);
        WaitForReads();
        QCOMPARE(dialog->Status(), QString());  // nothing is recorded: nothing to warn of

        dialog->ClickStartStop();
        WaitForReads();
        dialog->Pass(6s);
        QTRY_COMPARE(dialog->Status(), silenceWarning);

        // After the stop the strip says only where the take went.
        dialog->ClickStartStop();
        QCOMPARE(dialog->Status(), QString("Saved to ~/stream.mp3"));
        // The source is still silent, so a warning that went on counting after the stop would now
        // replace the saved file's name.
        dialog->Pass(10s);
        WaitForReads();
        QCOMPARE(dialog->Status(), QString("Saved to ~/stream.mp3"));
    }

    // ---- The call device ----

    // With the call device chosen the meter's bars are its two sides, and a
    // take's warning names the side that is silent or clips, while the
    // other side goes on.
    void callDeviceMetersEachSideAndWarnsOfTheOneAtFault_data() {
        QTest::addColumn<double>("microphone");
        QTest::addColumn<double>("speakers");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("warning");
        // How far to move the dialog's clock, just past the limit for the fault in that row: 5100
        // ms for five seconds of silence, 1100 ms for one second of clipping.
        QTest::addColumn<std::chrono::milliseconds>("after");
        QTest::newRow("microphone silent")
            << 0.0 << Amplitude(-6) << "Microphone below -60 dBFS, speakers -6 dBFS"
            << "No sound from the microphone: check the input and the volume"
            << std::chrono::milliseconds(5100);
        QTest::newRow("speakers silent")
            << Amplitude(-12) << 0.0 << "Microphone -12 dBFS, speakers below -60 dBFS"
            << "No sound from the speakers" << std::chrono::milliseconds(5100);
        // The word "clipping" ends the meter's text whichever side it is; it is the warning that
        // has to name the side.
        QTest::newRow("speakers clipping")
            << Amplitude(-12) << 1.0 << "Microphone -12 dBFS, speakers 0 dBFS, clipping"
            << "The speakers are clipping: lower what they play" << std::chrono::milliseconds(1100);
    }
    void callDeviceMetersEachSideAndWarnsOfTheOneAtFault() {
        QFETCH(double, microphone);
        QFETCH(double, speakers);
        QFETCH(QString, description);
        QFETCH(QString, warning);
        QFETCH(std::chrono::milliseconds, after);
        const auto tone = [](double amplitude) {
            return amplitude > 0 ? simSource::Tone(1000, amplitude) : simSource::Silence();
        };
        const UINT call = card->AddCallDevice(tone(microphone), tone(speakers), 44100 * 1.0002);
        Open();
        dialog->Choose(id::IDC_DEVICE, int(call));
        // Seen before the take starts, so a wrong reading of either side fails here and not later
        // as a missing warning.
        QTRY_COMPARE(Meter()->accessibleDescription(), description);

        dialog->NoStopPause();
        dialog->ClickStartStop();
        QVERIFY(dialog->IsRecording());
        WaitForReads();
        dialog->Pass(after);
        QTRY_COMPARE(dialog->Status(), warning);
        QVERIFY(dialog->IsRecording());
        dialog->ClickStartStop();
    }

    // The meter's second bar and the warnings name what the line records: the
    // speakers on the speakers' lines, the program on a program's line, and
    // a program's own device by the program, whose level no box here sets.
    // The kind comes from the backend, so a program's line whose name reads
    // like the speakers' still names the program.
    void eachLineKindNamesWhatItRecords_data() {
        // Tries the speakers' line, a program's line and a program's own device. The description
        // and bars columns are the meter's words, and warning is the strip's. For a program's own
        // device the bars stay left and right, and the program's name appears in the warning
        // alone.
        QTest::addColumn<bool>("call");
        QTest::addColumn<QString>("program");
        QTest::addColumn<double>("other");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("bars");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<std::chrono::milliseconds>("after");
        const auto silent = std::chrono::milliseconds(5100);
        const auto clipped = std::chrono::milliseconds(1100);
        QTest::newRow("speakers' line, silent")
            << true << QString() << 0.0 << "Microphone -12 dBFS, speakers below -60 dBFS"
            << QStringList{"Microphone", "Speakers"} << "No sound from the speakers" << silent;
        QTest::newRow("program's line, silent")
            << true << "Lecture" << 0.0 << "Microphone -12 dBFS, Lecture below -60 dBFS"
            << QStringList{"Microphone", "Lecture"} << "No sound from Lecture" << silent;
        QTest::newRow("program's line, clipping")
            << true << "Lecture" << 1.0 << "Microphone -12 dBFS, Lecture 0 dBFS, clipping"
            << QStringList{"Microphone", "Lecture"} << "Lecture is clipping: lower what it plays" << clipped;
        // The name holds a real tab, character 0x09. It is expected as the four visible characters
        // \x09, in the meter's text, in the bar's name and in the warning alike.
        QTest::newRow("program named with a control character")
            << true << "Lec\tture" << 0.0 << "Microphone -12 dBFS, Lec\\x09ture below -60 dBFS"
            << QStringList{"Microphone", "Lec\\x09ture"} << "No sound from Lec\\x09ture" << silent;
        // The bar reads the same as for the real speakers, so the warning is what tells them
        // apart: "No sound from speakers" names a program, where the speakers' line gives "No
        // sound from the speakers".
        QTest::newRow("program named speakers")
            << true << "speakers" << 0.0 << "Microphone -12 dBFS, speakers below -60 dBFS"
            << QStringList{"Microphone", "Speakers"} << "No sound from speakers" << silent;
        QTest::newRow("program's own device, silent")
            << false << "Lecture" << 0.0 << "Left below -60 dBFS, right below -60 dBFS"
            << QStringList{"Left", "Right"} << "No sound from Lecture" << silent;
        QTest::newRow("program's own device, clipping")
            << false << "Lecture" << 1.0 << "Left 0 dBFS, right 0 dBFS, clipping"
            << QStringList{"Left", "Right"} << "Lecture is clipping: lower what it plays" << clipped;
    }
    void eachLineKindNamesWhatItRecords() {
        QFETCH(bool, call);
        QFETCH(QString, program);
        QFETCH(double, other);
        QFETCH(QString, description);
        QFETCH(QStringList, bars);
        QFETCH(QString, warning);
        QFETCH(std::chrono::milliseconds, after);
        const simSource otherSide = other > 0 ? simSource::Tone(1000, other) : simSource::Silence();
        // The call device gets a steady microphone at -12 and the side under test as its other
        // source. A program's own device is an ordinary one with a single line called after the
        // program.
        const UINT device = call ? card->AddCallDevice(simSource::Tone(1000, Amplitude(-12)), otherSide)
                                 : card->AddDevice(program, {program});
        if (!call)
            card->waveIn.SetSource(device, otherSide);
        // Wraps the card's wave input and adds what each device records. It is installed before
        // Open(), so the dialog is built with it in place and its first listing already knows the
        // program.
        programs = std::make_unique<programSimWaveIn>(card->waveIn);
        programs->SayRecords(device, program.toStdString());
        platformServices::InstallWaveIn(programs.get());
        Open();
        dialog->Choose(id::IDC_DEVICE, int(device));
        QTRY_COMPARE(Meter()->accessibleDescription(), description);
        QAccessibleInterface* meter = QAccessible::queryAccessibleInterface(Meter());
        QTRY_COMPARE(meter->childCount(), int(bars.size()));
        // The count was checked just above and a mismatch ends the test there, so bars[bar] stays
        // within the list.
        for (int bar = 0; bar < meter->childCount(); ++bar)
            QCOMPARE(meter->child(bar)->text(QAccessible::Name), bars[bar]);

        dialog->NoStopPause();
        dialog->ClickStartStop();
        QVERIFY(dialog->IsRecording());
        // Checked a second time because the take now runs: its meter must name and measure the
        // sides as the idle one did.
        QTRY_COMPARE(Meter()->accessibleDescription(), description);
        WaitForReads();
        dialog->Pass(after);
        QTRY_COMPARE(dialog->Status(), warning);
        QVERIFY(dialog->IsRecording());
        dialog->ClickStartStop();
    }

    // The call device's line chosen before any take: the idle meter hears
    // and names what that line records, a program or the speakers, not the
    // line the device's mixer had selected. Lines: 0 and 1 the speakers',
    // 2 and 3 Lecture's; -1 chooses nothing before the line tried.
    void theIdleMeterHearsTheCallLineChosen_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("otherBar");
        QTest::newRow("program mixed") << -1 << 2 << "Microphone -12 dBFS, Lecture -6 dBFS" << "Lecture";
        QTest::newRow("program split") << -1 << 3 << "Microphone -12 dBFS, Lecture -6 dBFS" << "Lecture";
        QTest::newRow("back to the speakers")
            << 3 << 0 << "Microphone -12 dBFS, speakers -20 dBFS" << "Speakers";
    }
    void theIdleMeterHearsTheCallLineChosen() {
        QFETCH(int, before);
        QFETCH(int, chosen);
        QFETCH(QString, description);
        QFETCH(QString, otherBar);
        const playingProgram lecture{"Lecture", "lecture"};
        // Three sources at three levels: microphone -12, speakers -20 and, below, Lecture -6. The
        // second number in the meter's text therefore shows what is really heard, apart from the
        // name beside it.
        const UINT device = card->AddCallDevice(simSource::Tone(1000, Amplitude(-12)),
                                                simSource::Tone(1000, Amplitude(-20)), lecture);
        card->waveIn.PlayProgram(lecture, simSource::Tone(1000, Amplitude(-6)));
        programs = std::make_unique<programSimWaveIn>(card->waveIn);
        // A function in place of a fixed name, because the answer changes with the line: while the
        // selected line's name contains Lecture the device records that program, otherwise none.
        programs->SayRecords(device, [this, device] {
            return card->SelectedLine(device).contains("Lecture") ? std::string("Lecture") : std::string();
        });
        platformServices::InstallWaveIn(programs.get());
        Open();
        dialog->Choose(id::IDC_DEVICE, int(device));
        QTRY_COMPARE(Meter()->accessibleDescription(), QString("Microphone -12 dBFS, speakers -20 dBFS"));
        if (before >= 0) {
            dialog->Choose(id::IDC_LINE, before);
            // Going back to the speakers ends with the very text the test started from. Without
            // waiting for the meter to leave it first, the last comparison would pass on the old
            // reading.
            QTRY_VERIFY(Meter()->accessibleDescription() != QString("Microphone -12 dBFS, speakers -20 dBFS"));
        }

        dialog->Choose(id::IDC_LINE, chosen);

        QTRY_COMPARE(Meter()->accessibleDescription(), description);
        QAccessibleInterface* meter = QAccessible::queryAccessibleInterface(Meter());
        // Bar 0 is the microphone on either kind of line, so the other side's name is on bar 1.
        QCOMPARE(meter->child(1)->text(QAccessible::Name), otherBar);
        QVERIFY(!dialog->IsRecording());
    }

    // A take on the second of two twins: the first goes, the recorded one
    // is listed again under the name the first had, and the take takes it
    // back. Its silence is still the take's to warn of.
    void warningsFollowTheTakesSourceWhenItsTwinsNamePassesToIt() {
        // Devices 2 and 3. The last argument is the identity that stays with the hardware while
        // names and numbers change.
        card->AddDevice("USB Audio Device", usbLines, "usb-first");
        card->AddDevice("USB Audio Device 2", usbLines, "usb-second");
        card->waveIn.SetSource(simSource::Silence());
        Open();
        dialog->NoStopPause();
        dialog->Choose(id::IDC_DEVICE, 3);
        dialog->ClickStartStop();
        QVERIFY(dialog->IsRecording());

        // From the higher number down, so that taking one away cannot change the number of the
        // other.
        card->waveIn.RemoveDevice(3);
        card->waveIn.RemoveDevice(2);
        // Comes back under the first twin's name but with the second's identity. The take was made
        // on usb-second, so it must know its source by that and not by the name.
        card->waveIn.AddDevice(u"USB Audio Device", WAVE_FORMAT_4S16, "usb-second");
        QTRY_VERIFY_WITH_TIMEOUT(dialog->Status().startsWith("Input lost"), 15000);
        dialog->Pass(6s);  // the source is looked for again
        QTRY_VERIFY_WITH_TIMEOUT(dialog->Status().startsWith("Input back"), 15000);
        // value() gives an empty string when the list is too short, so a missing device fails the
        // comparison instead of reading past the end.
        QCOMPARE(dialog->Entries(id::IDC_DEVICE).value(2), QString("USB Audio Device"));

        WaitForReads();
        dialog->Pass(6s);
        // Input 1 is the first of usbLines, the line the take began on. The text is searched for
        // and not compared whole, since the strip may say something more beside it.
        QTRY_VERIFY(dialog->Status().contains("No sound from Input 1: check the input and the volume"));
        QVERIFY(dialog->IsRecording());
        dialog->ClickStartStop();
    }

    // ---- Devices and servers that come and go ----

    void deviceAddedAppearsWithTheSelectionKept() {
        Open();
        // Not the first line, so a list filled afresh and set back to its start would be noticed
        // below.
        dialog->Choose(id::IDC_LINE, 2);
        const int listings = LineListings(card->log);

        card->AddDevice("Headset", {"Headset Mic"});

        QTRY_COMPARE(dialog->Entries(id::IDC_DEVICE), QStringList({"Desk Mic", "USB Interface", "Headset"}));
        QCOMPARE(dialog->List(id::IDC_DEVICE)->currentText(), QString("Desk Mic"));
        QCOMPARE(dialog->Entries(id::IDC_LINE), deskLines);
        QCOMPARE(dialog->List(id::IDC_LINE)->currentIndex(), 2);
        QCOMPARE(dialog->Lists().SelectedLine(), QString("Stereo Mix"));
        // The count covers all mixers, so the new Headset's lines are not read either.
        QCOMPARE(LineListings(card->log), listings);  // the kept device's lines are not read again
    }

    void selectedDeviceRemovedBlanksTheListsAndIsChosenAgainWhenItReturns() {
        card->waveIn.SetSource(simSource::Tone(1000, Amplitude(-6)));
        Open();
        dialog->Choose(id::IDC_DEVICE, 1);
        // The second device and its second line, so that neither can come back by being the first
        // in its list.
        dialog->Choose(id::IDC_LINE, 1);
        QTRY_VERIFY(Meter()->Channels() == 2);

        card->waveIn.RemoveDevice(1);

        // Waits for the device list to change; the blank selection, the empty lines and the
        // stopped meter must all stand by then, and so are compared at once.
        QTRY_COMPARE(dialog->Entries(id::IDC_DEVICE), QStringList({"Desk Mic"}));
        QCOMPARE(dialog->List(id::IDC_DEVICE)->currentIndex(), -1);
        QCOMPARE(dialog->Entries(id::IDC_LINE), QStringList());
        QCOMPARE(dialog->List(id::IDC_LINE)->currentIndex(), -1);
        QCOMPARE(Meter()->accessibleDescription(), QString("No input level"));

        card->waveIn.AddDevice(u"USB Interface");  // its mixer is still there

        QTRY_COMPARE(dialog->Entries(id::IDC_DEVICE), QStringList({"Desk Mic", "USB Interface"}));
        QCOMPARE(dialog->List(id::IDC_DEVICE)->currentText(), QString("USB Interface"));
        QCOMPARE(dialog->Entries(id::IDC_LINE), usbLines);
        QCOMPARE(dialog->List(id::IDC_LINE)->currentText(), QString("Input 2"));
        QTRY_VERIFY(Meter()->Channels() == 2);
    }

    void noServerIsToldInPlaceAndTheListsFillWhenItAnswers() {
        Open();
        QCOMPARE(dialog->Status(), QString());

        card->waveIn.SetServerAnswering(false);

        // Both lists are compared as soon as the message is up: devices of a server that is gone
        // must not stay there to be chosen.
        QTRY_COMPARE(dialog->Status(), QString("No sound server is running"));
        QCOMPARE(dialog->Entries(id::IDC_DEVICE), QStringList());
        QCOMPARE(dialog->Entries(id::IDC_LINE), QStringList());

        card->waveIn.SetServerAnswering(true);

        QTRY_COMPARE(dialog->Status(), QString());
        QCOMPARE(dialog->Entries(id::IDC_DEVICE), QStringList({"Desk Mic", "USB Interface"}));
        // The device and line from before come back together with the lists, without anyone
        // choosing them.
        QCOMPARE(dialog->List(id::IDC_DEVICE)->currentText(), QString("Desk Mic"));
        QCOMPARE(dialog->List(id::IDC_LINE)->currentText(), QString("Microphone"));
    }

    void startingWithoutAServerSaysSo() {
        card->waveIn.SetServerAnswering(false);
        capturedStdout out;
        Open();
        // Not waited for: the message must already stand when the window has been shown, not after
        // a first check of the server on a timer.
        QCOMPARE(dialog->Status(), QString("No sound server is running"));
        QCOMPARE(dialog->Entries(id::IDC_DEVICE), QStringList());

        card->waveIn.SetServerAnswering(true);

        QTRY_COMPARE(dialog->Entries(id::IDC_DEVICE), QStringList({"Desk Mic", "USB Interface"}));
        QCOMPARE(dialog->Status(), QString());
    }

    // ---- Accessibility ----

    // Each label names its control and carries a mnemonic that takes the
    // focus there; the letters differ from the buttons' (Pause, Resume,
    // Play, Show in folder).
    void eachListAndBoxIsNamedByItsLabel_data() {
        // The name is the label without its marker and colon, and key is the letter behind the
        // marker: "L&ine:" gives the name "Line" and Alt+I.
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key");
        QTest::newRow("device") << "&Device:" << int(id::IDC_DEVICE) << "Device" << int(Qt::Key_D);
        QTest::newRow("line") << "L&ine:" << int(id::IDC_LINE) << "Line" << int(Qt::Key_I);
        QTest::newRow("bit rate") << "&Bit Rate:" << int(id::IDC_BITRATE) << "Bit Rate" << int(Qt::Key_B);
        QTest::newRow("sample rate") << "&Sample Rate:" << int(id::IDC_SAMPLERATE) << "Sample Rate"
                                     << int(Qt::Key_S);
        QTest::newRow("volume") << "&Volume:" << int(id::IDC_VOLUME) << "Volume" << int(Qt::Key_V);
        QTest::newRow("path") << "Save mp3 &to:" << int(id::IDC_PATH) << "Save mp3 to" << int(Qt::Key_T);
    }
    void eachListAndBoxIsNamedByItsLabel() {
        QFETCH(QString, label);
        QFETCH(int, control);
        QFETCH(QString, name);
        QFETCH(int, key);
        Open();
        // Looked up by its full text, marker included, so a label with another letter marked is
        // not found and the test stops before using the null pointer.
        QLabel* shown = nullptr;
        for (QLabel* candidate : dialog->findChildren<QLabel*>())
            if (candidate->text() == label)
                shown = candidate;
        QVERIFY(shown);
        // The buddy is the control to which Qt hands the focus when the label's mnemonic is
        // pressed.
        QCOMPARE(shown->buddy(), dialog->Control(control));
        QCOMPARE(dialog->Control(control)->accessibleName(), name);

        QApplication::setActiveWindow(dialog.get());
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QTest::keyClick(dialog->focusWidget(), Qt::Key(key), Qt::AltModifier);
        QWidget* focused = dialog->focusWidget();
        QVERIFY(focused);
        // A compound control may pass the focus on to a child widget, so a focus inside the
        // control counts as well.
        QVERIFY2(focused == dialog->Control(control) || dialog->Control(control)->isAncestorOf(focused),
                 qPrintable(focused->metaObject()->className()));
    }

    // The meter's bars as a screen reader reads them: a child per bar,
    // named for its side, whose value is the side's level in dBFS between
    // the floor and full scale.
    void meterOffersAValuePerBarNamedForItsSide_data() {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<double>>("values");
        QTest::newRow("two channels") << "Desk Mic" << QStringList{"Left", "Right"} << QList<double>{-12, -12};
        QTest::newRow("one channel") << "Mono Mic" << QStringList{"Level"} << QList<double>{-12};
        // The silent side has a value of -60, the floor, since a bar's value has to be a number
        // where the text can say "below".
        QTest::newRow("call, speakers silent")
            << "Microphone and speakers" << QStringList{"Microphone", "Speakers"} << QList<double>{-20, -60};
        // A device without a meter still offers two bars at the floor, so a reader finds the same
        // shape as for an ordinary device at rest.
        QTest::newRow("no meter") << "No Meter" << QStringList{"Left", "Right"} << QList<double>{-60, -60};
    }
    void meterOffersAValuePerBarNamedForItsSide() {
        QFETCH(QString, device);
        QFETCH(QStringList, names);
        QFETCH(QList<double>, values);
        card->waveIn.SetSource(simSource::Tone(1000, Amplitude(-12)));
        const UINT mono = card->waveIn.AddDevice(u"Mono Mic");
        simMixerDevice& mixer = card->mixer.AddMixer(mono, 1);
        mixer.AddSource(u"Mic", MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, 1);
        mixer.Destination().PeakMeterControl();
        card->waveIn.SetSource(mono, simSource::Tone(1000, Amplitude(-12)));
        // Turned off for this one device and on again at once, because the call device added next
        // has to have its meter.
        card->meters = false;
        const UINT noMeter = card->AddDevice("No Meter", {"Mic"});
        card->meters = true;
        const UINT call = card->AddCallDevice(simSource::Tone(1000, Amplitude(-20)), simSource::Silence());
        // Numbers as the card gave them out. A name missing here would yield 0 and quietly test
        // Desk Mic, so each new row's device needs its entry.
        const QMap<QString, UINT> devices{{"Desk Mic", 0}, {"Mono Mic", mono}, {"No Meter", noMeter},
                                          {"Microphone and speakers", call}};
        Open();
        dialog->Choose(id::IDC_DEVICE, int(devices.value(device)));
        QAccessibleInterface* meter = QAccessible::queryAccessibleInterface(Meter());
        QVERIFY(meter);
        QCOMPARE(meter->text(QAccessible::Name), QString("Input level"));
        QTRY_COMPARE(meter->childCount(), int(names.size()));
        // Reads all bars afresh at each call. The comparison below calls it again until the values
        // fit, as the first readings may still show the floor.
        const auto read = [&] {
            QList<double> now;
            for (int bar = 0; bar < meter->childCount(); ++bar)
                now << meter->child(bar)->valueInterface()->currentValue().toDouble();
            return now;
        };
        QTRY_COMPARE(read(), values);
        for (int bar = 0; bar < meter->childCount(); ++bar) {
            QAccessibleInterface* child = meter->child(bar);
            QCOMPARE(child->text(QAccessible::Name), names[bar]);
            QCOMPARE(child->role(), QAccessible::ProgressBar);
            QCOMPARE(child->parent(), meter);
            // The three ways through the tree must agree: child(), parent() and indexOfChild()
            // have to lead to the same bar, or a reader that walks it would lose its place.
            QCOMPARE(meter->indexOfChild(child), bar);
            QCOMPARE(child->valueInterface()->minimumValue().toDouble(), CLevelMeterCtrl::floorDbfs);
            QCOMPARE(child->valueInterface()->maximumValue().toDouble(), 0.0);
        }
    }

    // The figures and the status strip keep the names a reader knows them
    // by, and tell what they show in their description, which follows the
    // text through a take (the events it sends are the AT-SPI test's).
    void figuresAndStatusAreDescribedAsTheyChange() {
        card->waveIn.SetSource(simSource::Silence());
        Open();
        QWidget* figures = dialog->Control(id::IDC_TAKE);
        QWidget* status = dialog->Control(id::IDC_STATUS);
        dialog->NoStopPause();
        dialog->ClickStartStop();
        QVERIFY(dialog->IsRecording());
        QStringList seen;
        for (int second = 0; second < 6; ++second) {
            dialog->Pass(1s);
            // The text must be one not seen in an earlier second, so each round waits for a real
            // change and then checks that the description has followed it.
            QTRY_VERIFY(!dialog->TakeFigures().isEmpty() && !seen.contains(dialog->TakeFigures()));
            seen << dialog->TakeFigures();
            QCOMPARE(figures->accessibleDescription(), dialog->TakeFigures());
            QCOMPARE(figures->accessibleName(), QString("Take"));
        }
        WaitForReads();
        dialog->Pass(5100ms);
        // The source has been silent from the start of the take, so the warning may already be up
        // from the seconds above; what counts is that the description and the visible text both
        // hold it now.
        QTRY_COMPARE(status->accessibleDescription(), silenceWarning);
        QCOMPARE(qobject_cast<QLabel*>(status)->text(), silenceWarning);
        dialog->ClickStartStop();
        QTRY_VERIFY(!dialog->IsRecording());
        QTRY_VERIFY(status->accessibleDescription().startsWith("Saved to "));
        QCOMPARE(status->accessibleName(), QString("Status"));
        QCOMPARE(figures->accessibleDescription(), dialog->TakeFigures());
    }

    // About is reached without the mouse: F1 opens it, and Shift+F10 opens
    // the dialog's menu, whose first command it is.
    void aboutIsReachedByTheKeyboard_data() {
        // Key and modifiers travel as plain integers and are turned back into Qt's types where the
        // key is sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("throughMenu");
        QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier) << false;
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << true;
    }
    void aboutIsReachedByTheKeyboard() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, throughMenu);
        Open();
        QApplication::setActiveWindow(dialog.get());
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        bool menuSeen = false;
        bool aboutSeen = false;
        QTimer watch;
        // The menu and the box each run a loop of their own; this answers
        // them from inside it, as a person would.
        connect(&watch, &QTimer::timeout, this, [&] {
            // The menu can still be open at the next tick of the watch, so the flag makes sure its
            // keys are sent once.
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); menu && !menuSeen) {
                menuSeen = true;
                // From a timer of its own: the About box it opens runs its
                // loop inside that key, and this watch must go on.
                QTimer::singleShot(0, menu, [menu] {
                    // Down moves to the first entry and Return runs it, which is how the test
                    // shows that About comes first in the menu.
                    QTest::keyClick(menu, Qt::Key_Down);
                    QTest::keyClick(menu, Qt::Key_Return);
                });
            } else if (auto* about = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget())) {
                // Closing the box ends the loop it runs, and that lets the key press that opened
                // it return to the test.
                aboutSeen = true;
                about->reject();
            }
        });
        // Must run before the key is sent: keyClick() does not come back while the menu or the box
        // is open, so nothing after it could answer them.
        watch.start(50);
        // Closes a popup still open after five seconds. Its loop would otherwise hold keyClick()
        // and the test could not get as far as failing.
        QTimer::singleShot(5000, dialog.get(), [] {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        });
        QTest::keyClick(dialog->focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(aboutSeen);
        // Also checks the direct way: F1 must open the box with no menu in between.
        QCOMPARE(menuSeen, throughMenu);
    }

    void meterIsNamedAndDescribed() {
        card->waveIn.SetSource(simSource::Tone(1000, Amplitude(-12)));
        // Built by hand and not by Open(), because the meter must be looked at before the window
        // is shown, when it has a name already but no reading.
        dialog = std::make_unique<dialogUnderTest>();
        QCOMPARE(Meter()->accessibleName(), QString("Input level"));
        QCOMPARE(Meter()->accessibleDescription(), QString("No input level"));
        dialog->show();
        QTRY_COMPARE(Meter()->accessibleDescription(), QString("Left -12 dBFS, right -12 dBFS"));
    }

private:
    // Builds and shows the dialog on the card as it stands, so devices and a wave input of the
    // test's own are put in place first. Meter() and the other uses of dialog need this call
    // before them.
    void Open() {
        dialog = std::make_unique<dialogUnderTest>();
        dialog->show();
    }
    // Finds the meter by its type each time, so no pointer is kept that could outlive the dialog.
    // The result is null if the dialog has no such child.
    CLevelMeterCtrl* Meter() const { return dialog->findChild<CLevelMeterCtrl*>(); }
    // Long enough for several reads of the meter.
    static void WaitForReads() { QTest::qWait(8 * inputMonitor::meterIntervalMs); }

    // Made first and released last, so the dialog has its settings folder for as long as it lives.
    std::unique_ptr<settingsFolder> folder;
    std::unique_ptr<simSoundCard> card;
    // In the card's place, where a test installs it.
    std::unique_ptr<programSimWaveIn> programs;
    // Null until the test builds it, and released first in cleanup().
    std::unique_ptr<dialogUnderTest> dialog;
};

// Supplies a main() with a QApplication, which the widgets need. The moc file is included after it
// because a class with Q_OBJECT that is defined in a source file needs its generated code in the
// same unit.
QTEST_MAIN(dialogMonitorTest)
#include "dialogMonitorTest.moc"
