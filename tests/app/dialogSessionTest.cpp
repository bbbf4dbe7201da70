// The dialog as a front over the take session: what a take is made of
// cannot change under it, the stop never holds the event loop, and a window
// that holds a take asks before it closes.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/dialog/CLevelMeterCtrl.h"
#include "app/dialog/CSplashWnd.h"
#include "app/session/takeSession.h"
#include "paintCounter.h"
#include "recordingFixture.h"
#include "tests/support/mp3valReport.h"

using id = CSonavelDlg::controlId;
using namespace std::chrono_literals;

namespace {

// Seconds by which a decoded file may miss the length heard. An MP3 holds whole frames, about 26
// ms each at 44.1 kHz, so a take seldom decodes to an exact second; a two-second take passes
// strictly between 1.9 and 2.1.
constexpr double frameSlack = 0.1;
// Upper limit for the polling waits. They return as soon as their condition holds, so a large
// value costs time only in a failing run.
constexpr int boundMs = 30000;

const QList<int> takeChoiceControls{id::IDC_DEVICE, id::IDC_LINE,   id::IDC_BITRATE,
                                    id::IDC_SAMPLERATE, id::IDC_VOLUME, id::IDC_PATH};

}  // namespace

class dialogSessionTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each data row too, so no row sees another's files or
    // devices. A failed QVERIFY returns early from a test, and cleanup still destroys the fixture.
    // The dialog comes later, from Open() or from the test itself.
    void init() { bench = std::make_unique<recordingFixture>(); }
    void cleanup() { bench.reset(); }

    // ---- What is shown is what is recorded ----

    void theChoicesOfARunningTakeCannotBeChanged_data() {
        QTest::addColumn<QString>("state");
        QTest::newRow("recording") << "recording";
        QTest::newRow("paused") << "paused";
        QTest::newRow("stopping") << "stopping";
    }
    void theChoicesOfARunningTakeCannotBeChanged() {
        QFETCH(QString, state);
        bench->Open();
        dialogUnderTest& dialog = *bench->dialog;
        dialog.Choose(id::IDC_DEVICE, 1);
        dialog.ClickStartStop();
        QVERIFY(bench->Hear(2));
        if (state == "paused")
            dialog.Button(id::IDC_PAUSE)->click();
        // NoStopPause() is not called in this test, so the click leaves the take in its stopping
        // state and the checks below run inside the pause. The "recording" row takes neither
        // branch.
        if (state == "stopping")
            QTest::mouseClick(dialog.Button(id::IDC_STARTSTOP), Qt::LeftButton);

        for (const int control : takeChoiceControls)
            QVERIFY2(!dialog.Control(control)->isEnabled(), qPrintable(QString::number(control)));
        // A person's keys reach no list: the take's device stays chosen.
        QTest::keyClick(dialog.List(id::IDC_DEVICE), Qt::Key_Up);
        QTest::keyClicks(dialog.Box(id::IDC_VOLUME), "5");
        // Key_Up from position 1 would have moved an enabled list to position 0, so an unchanged
        // text shows that the key was ignored.
        QCOMPARE(dialog.List(id::IDC_DEVICE)->currentText(), QString("USB Interface"));

        // The rows arrive here in different states: a stop already begun is waited out, and a take
        // still held is then ended by a click. Each row must be idle before the controls are
        // expected to be enabled again.
        dialog.WaitForTheStop();
        if (dialog.IsRecording())
            dialog.ClickStartStop();
        for (const int control : takeChoiceControls)
            QVERIFY(dialog.Control(control)->isEnabled());
        QCOMPARE(dialog.List(id::IDC_DEVICE)->currentText(), QString("USB Interface"));
        QCOMPARE(dialog.Session().DeviceName(), QString("USB Interface"));
    }

    // The meter during a take is the take's own reads, whatever the lists
    // do meanwhile: a device plugged in refills them.
    void theMeterShowsTheRecordedSource() {
        bench->card.meters = true;
        bench->card.AddDevice("Quiet Mic", {"Input"});
        bench->card.AddDevice("Loud Mic", {"Input"});
        // Sources are set by position. The card starts with two devices, so the two added above
        // stand at 2 and 3, in the order they were added.
        bench->card.waveIn.SetSource(2, simSource::Silence());
        bench->card.waveIn.SetSource(3, simSource::Tone(1000, 0.5));
        bench->card.waveIn.SetClock(simClock::Real);
        bench->Open();
        dialogUnderTest& dialog = *bench->dialog;
        dialog.NoStopPause();
        dialog.Choose(id::IDC_DEVICE, 3);
        dialog.ClickStartStop();
        QVERIFY(dialog.IsRecording());
        auto* meter = qobject_cast<CLevelMeterCtrl*>(dialog.Control(id::IDC_LEVEL));
        // The threshold tells the two sources apart: the tone's amplitude is 0.5, while the silent
        // device could never reach 0.4.
        QTRY_VERIFY_WITH_TIMEOUT(meter->Channels() == 2 && meter->Levels().Loudest() > 0.4, boundMs);

        bench->card.AddDevice("Headset", {"Headset Mic"});
        // Two initial devices, two added before opening and the headset make five. Waiting for
        // that count ensures the list was refilled before the meter is checked again.
        QTRY_COMPARE(dialog.Entries(id::IDC_DEVICE).size(), 5);
        // Gives a meter that had wrongly moved to another source time to show it; checked at once,
        // it might still hold the old level.
        QTest::qWait(500);
        QVERIFY(meter->Channels() == 2 && meter->Levels().Loudest() > 0.4);
        QCOMPARE(dialog.List(id::IDC_DEVICE)->currentText(), QString("Loud Mic"));
        dialog.ClickStartStop();
    }

    // ---- The stop keeps the event loop running ----

    void theDialogRepaintsDuringTheStopPause() {
        bench->Open();
        dialogUnderTest& dialog = *bench->dialog;
        dialog.ClickStartStop();
        QVERIFY(bench->Hear(2));
        paintCounter counter(dialog);

        QTest::mouseClick(dialog.Button(id::IDC_STARTSTOP), Qt::LeftButton);
        QCOMPARE(dialog.Session().State(), takeSession::state::stopping);
        QCOMPARE(dialog.Caption(), QString("Stopping..."));
        // update() only queues a paint, so the counter can rise only if events are handled while
        // the stop is pending.
        dialog.update();
        QTRY_VERIFY(counter.paints > 0);
        // Still stopping after the paint, which proves that the repaint came during the pause and
        // not after it.
        QCOMPARE(dialog.Session().State(), takeSession::state::stopping);

        // Created once the stopping state is reached, so the spy counts only what follows: the
        // single change that ends the stop.
        QSignalSpy stopped(&dialog.Session(), &takeSession::stateChanged);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.Caption(), QString("Start Recording"), boundMs);
        QCOMPARE(stopped.count(), 1);
        QVERIFY(!dialog.HasWriter());
        QVERIFY(qAbs(DecodedSeconds(bench->Output()) - 2.0) < frameSlack);
    }

    // ---- A window that holds a take asks before it closes ----

    void closingDuringATakeAsksFirst_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("yes");
        // Three ways to close times two answers gives six rows.
        for (const char* how : {"Exit", "Escape", "close box"}) {
            QTest::addRow("%s, yes", how) << QString(how) << true;
            QTest::addRow("%s, no", how) << QString(how) << false;
        }
    }
    void closingDuringATakeAsksFirst() {
        QFETCH(QString, how);
        QFETCH(bool, yes);
        bench->Open();
        dialogUnderTest& dialog = *bench->dialog;
        dialog.NoStopPause();
        dialog.ClickStartStop();
        QVERIFY(bench->Hear(3));
        // Set before the close is triggered, because the question is put while the close is being
        // handled.
        dialog.answer = yes;

        if (how == "Exit")
            QTest::mouseClick(dialog.Button(id::IDC_EXIT), Qt::LeftButton);
        else if (how == "Escape")
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
        dialog.WaitForTheStop();

        QCOMPARE(dialog.questions, QStringList{"Stop recording and quit?"});
        QCOMPARE(dialog.isVisible(), !yes);
        QCOMPARE(dialog.IsRecording(), !yes);
        // After a "no" the same take must go on: one more second is heard on top of three, so the
        // file decodes to 4.0 seconds, against 3.0 after a "yes".
        if (!yes) {
            QVERIFY(bench->Hear(1));
            dialog.ClickStartStop();
        }
        QVERIFY(qAbs(DecodedSeconds(bench->Output()) - (yes ? 3.0 : 4.0)) < frameSlack);
        const mp3valReport report = mp3valReport::Check(bench->Output().toStdString());
        QVERIFY2(report.Clean(), report.output.c_str());
    }

    // Idle, nothing is asked.
    void closingWithoutATakeAsksNothing() {
        bench->Open();
        QTest::keyClick(bench->dialog.get(), Qt::Key_Escape);
        QVERIFY(!bench->dialog->isVisible());
        QVERIFY(bench->dialog->questions.isEmpty());
    }

    // ---- A start never waits on the user's answer ----

    void aStartThatAsksReturnsAtOnceAndTheAnswerDecides_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void aStartThatAsksReturnsAtOnceAndTheAnswerDecides() {
        QFETCH(bool, yes);
        bench->Open();
        dialogUnderTest& dialog = *bench->dialog;
        dialog.NoStopPause();
        QFile old(bench->Output());
        // The text is 15 bytes long, the size the "no" row later expects to find untouched.
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("an earlier take") > 0);
        old.close();
        // Holds the question open: the reply is kept in pendingAnswer until the test calls it, so
        // the code between can look at the dialog while it is still asking.
        dialog.answerLater = true;

        QCOMPARE(dialog.StartTake(), dialogTake::outcome::asking);
        QCOMPARE(dialog.questions, QStringList{"stream.mp3 already exists. Replace it?"});
        QVERIFY(!dialog.IsRecording());
        // A second start meanwhile asks nothing more.
        QCOMPARE(dialog.StartTake(), dialogTake::outcome::refused);
        dialog.ClickStartStop();
        QCOMPARE(dialog.questions.size(), 1);

        // Empties pendingAnswer before the stored callback runs, so the answer is given once and
        // nothing stale is left behind.
        std::exchange(dialog.pendingAnswer, {})(yes);
        QCOMPARE(dialog.IsRecording(), yes);
        if (!yes) {
            QCOMPARE(QFileInfo(bench->Output()).size(), qint64(15));
            return;
        }
        QVERIFY(bench->Hear(2));
        dialog.ClickStartStop();
        QVERIFY(qAbs(DecodedSeconds(bench->Output()) - 2.0) < frameSlack);
    }

    // A start asked for as the program starts (a toggle with no dialog
    // running) asks its question once the dialog is on screen, and the
    // answer decides.
    void aStartAskedForBeforeTheDialogShowsAsksOnceItIsUp_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void aStartAskedForBeforeTheDialogShowsAsksOnceItIsUp() {
        QFETCH(bool, yes);
        QFile old(bench->folder.DefaultOutput());
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("an earlier take") > 0);
        old.close();
        bench->dialog = std::make_unique<dialogUnderTest>();
        dialogUnderTest& dialog = *bench->dialog;
        dialog.NoStopPause();
        dialog.answer = yes;
        bool shownWhenAsked = false;
        dialog.whileAsking = [&dialog, &shownWhenAsked] { shownWhenAsked = dialog.isVisible(); };
        // The zero timer fires only when events are handled, so the start is requested ahead of
        // show() but runs in the polling below.
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.StartTake(); });
        dialog.show();

        QTRY_COMPARE(dialog.questions, QStringList{"stream.mp3 already exists. Replace it?"});
        QVERIFY(shownWhenAsked);
        QCOMPARE(dialog.IsRecording(), yes);
        if (yes) {
            QVERIFY(bench->Hear(1));
            dialog.ClickStartStop();
        }
        // After a "no" the file still holds the short text, which decodes to no audio, so the
        // comparison is false as expected; after a "yes" about one second was recorded.
        QCOMPARE(DecodedSeconds(bench->Output()) > 0.9, yes);
    }

    // A take asked for as the program starts (a cold --toggle or --start)
    // opens the dialog straight into the take, with no splash over it; a
    // plain start shows the splash.
    void aDialogOpenedForATakeShowsNoSplash_data() {
        QTest::addColumn<bool>("takeAsked");
        QTest::newRow("a plain start") << false;
        QTest::newRow("a take asked before the dialog shows") << true;
    }
    void aDialogOpenedForATakeShowsNoSplash() {
        QFETCH(bool, takeAsked);
        bench->dialog = std::make_unique<dialogUnderTest>();
        dialogUnderTest& dialog = *bench->dialog;
        dialog.NoStopPause();
        // No earlier file exists here, yet the outcome is asking: before the dialog shows, the
        // start is put off, and recording is awaited further down.
        if (takeAsked)
            QCOMPARE(dialog.StartTake(), dialogTake::outcome::asking);
        dialog.show();

        QCOMPARE(dialog.findChildren<CSplashWnd*>().size(), takeAsked ? 0 : 1);
        QCOMPARE(CSplashWnd::splashInstance != nullptr, !takeAsked);
        if (!takeAsked)
            return;
        QTRY_VERIFY_WITH_TIMEOUT(dialog.IsRecording(), boundMs);
        QVERIFY(dialog.findChildren<CSplashWnd*>().isEmpty());
        QVERIFY(bench->Hear(1));
        dialog.ClickStartStop();
        QVERIFY(qAbs(DecodedSeconds(bench->Output()) - 1.0) < frameSlack);
    }

private:
    // Owns the dialog as well as the simulated card and folder, so resetting it ends everything a
    // test opened.
    std::unique_ptr<recordingFixture> bench;
};

QTEST_MAIN(dialogSessionTest)
#include "dialogSessionTest.moc"
