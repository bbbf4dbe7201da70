// The Pause button: it pauses and resumes the take by mouse and keyboard,
// the time shows "paused" and stands still, and the file holds the take
// without its pauses. The sim runs on the manual clock, moved with the
// dialog's clock, so sound and time pass together.
#include <QTest>
#include <chrono>
#include <memory>

#include "recordingFixture.h"
#include "tests/support/mp3valReport.h"

using id = CSonavelDlg::controlId;
using namespace std::chrono_literals;

namespace {
// Seconds by which a decoded take may differ from the sound heard, for the encoder's delay and
// padding. An MP3 frame of 1152 samples lasts about 0.026 s at 44100 Hz, so this is just under
// four frames.
constexpr double frameSlack = 0.1;
}  // namespace

class dialogPauseTest : public QObject {
    Q_OBJECT

private slots:
    void init() { bench = recordingFixture::OpenedWithoutStopPause(); }
    void cleanup() { bench.reset(); }

    void pauseComesWithATakeAndGoesWithIt() {
        QPushButton* pause = dialog().Button(id::IDC_PAUSE);
        QVERIFY(!pause->isEnabled());
        dialog().ClickStartStop();
        QVERIFY(pause->isEnabled());
        QCOMPARE(pause->text(), QString("&Pause"));
        QTest::mouseClick(pause, Qt::LeftButton);
        QCOMPARE(pause->text(), QString("&Resume"));
        // Stopping from the paused state must also clear the pause, or the next take would begin
        // with a button that says "Resume".
        dialog().ClickStartStop();  // stopped while paused
        QVERIFY(!dialog().IsRecording());
        QVERIFY(!dialog().IsPaused());
        QVERIFY(!pause->isEnabled());
        QCOMPARE(pause->text(), QString("&Pause"));
    }

    void aPausedTakeLeavesThePauseOut_data() {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("by mouse") << false;
        QTest::newRow("by keyboard") << true;
    }
    void aPausedTakeLeavesThePauseOut() {
        QFETCH(bool, byKeyboard);
        dialogUnderTest& dialog = this->dialog();
        const auto press = [&dialog, byKeyboard] {
            if (byKeyboard) {
                dialog.Button(id::IDC_PAUSE)->setFocus();
                QTest::keyClick(dialog.Button(id::IDC_PAUSE), Qt::Key_Space);
            } else {
                QTest::mouseClick(dialog.Button(id::IDC_PAUSE), Qt::LeftButton);
            }
        };
        dialog.ClickStartStop();
        QVERIFY(bench->Pass(3s));
        press();
        QVERIFY(dialog.IsPaused());
        QVERIFY2(dialog.TakeFigures().endsWith(QString::fromUtf8(" \u00b7 paused")), qPrintable(dialog.TakeFigures()));
        QVERIFY(bench->Pass(5s));

        press();
        QVERIFY(!dialog.IsPaused());
        QCOMPARE(dialog.TakeFigures().left(8), QString("00:00:03"));  // the pause left out
        QVERIFY(!dialog.TakeFigures().contains("paused"));
        QVERIFY(bench->Pass(4s));
        dialog.ClickStartStop();

        QVERIFY2(qAbs(DecodedSeconds(bench->Output()) - 7.0) < frameSlack,
                 qPrintable(QString::number(DecodedSeconds(bench->Output()))));
        const mp3valReport report = mp3valReport::Check(bench->Output().toStdString());
        QVERIFY2(report.Clean(), report.output.c_str());
        QCOMPARE(dialog.TakeFigures().left(8), QString("00:00:07"));
    }

private:
    dialogUnderTest& dialog() { return *bench->dialog; }

    std::unique_ptr<recordingFixture> bench;
};

QTEST_MAIN(dialogPauseTest)
#include "dialogPauseTest.moc"
