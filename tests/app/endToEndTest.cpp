// Whole recordings through the dialog: a tone on the sim's real clock, and
// an hour of the test pattern on its fast clock.
#include <QTest>
#include <memory>

#include "recordingFixture.h"
#include "tests/support/decodedSound.h"
#include "tests/support/mp3FrameHeader.h"
#include "tests/support/mp3valReport.h"
#include "tests/support/soundAnalysis.h"

using id = CSonavelDlg::controlId;

// Both cases set up the simulated card and the stored settings before Open, record between two
// clicks of the same button, then decode the MP3 file and compare it with what the card delivered.
class endToEndTest : public QObject {
    Q_OBJECT

private slots:
    void tenSecondsOfAToneOnTheRealClock_data() {
        QTest::addColumn<int>("bitRatePosition");
        QTest::addColumn<int>("sampleRatePosition");
        QTest::addColumn<int>("bitRate");
        QTest::addColumn<int>("sampleRate");
        // The first two columns are positions in the dialog's lists, counted from zero; the last
        // two are the values expected in the file, so position 3 must give 128 kbps.
        QTest::newRow("128 kbps at 44100 Hz") << 3 << 2 << 128 << 44100;
        QTest::newRow("64 kbps at 22050 Hz") << 1 << 1 << 64 << 22050;
    }
    void tenSecondsOfAToneOnTheRealClock() {
        QFETCH(int, bitRatePosition);
        QFETCH(int, sampleRatePosition);
        QFETCH(int, bitRate);
        QFETCH(int, sampleRate);
        recordingFixture bench;
        bench.card.waveIn.SetClock(simClock::Real);
        bench.card.waveIn.SetSource(simSource::Tone(1000));
        bench.folder.Store({{"VOLUME", "70"}});
        bench.Open();
        bench.dialog->Choose(id::IDC_DEVICE, 1);
        bench.dialog->Choose(id::IDC_LINE, 1);
        bench.dialog->Choose(id::IDC_BITRATE, bitRatePosition);
        bench.dialog->Choose(id::IDC_SAMPLERATE, sampleRatePosition);

        bench.dialog->ClickStartStop();
        // qWait keeps the event loop running, so the dialog goes on handling timers and events
        // while it records.
        QTest::qWait(10000);
        bench.dialog->ClickStartStop();

        const decodedSound sound = decodedSound::FromFile(bench.Output().toStdString());
        QVERIFY2(sound.ok, sound.error.c_str());
        QCOMPARE(sound.sampleRate, long(sampleRate));
        // Starting and stopping are not exact on a real clock, so 9.7 to 10.3 seconds pass.
        QVERIFY2(qAbs(sound.Seconds() - 10.0) <= 0.3, qPrintable(QString::number(sound.Seconds())));
        const double tone = soundAnalysis::DominantFrequency(sound.samples, sound.channels, sound.sampleRate);
        QVERIFY2(qAbs(tone - 1000.0) < 2.0, qPrintable(QString::number(tone)));
        std::string error;
        // Checks each frame, not just the first. A read error is looked at after the loop, since a
        // failed read could leave no frames to compare.
        for (const mp3FrameHeader& frame : mp3FrameHeader::ReadFile(bench.Output().toStdString(), error))
            QCOMPARE(frame.bitRate, bitRate);
        QVERIFY2(error.empty(), error.c_str());
        const mp3valReport report = mp3valReport::Check(bench.Output().toStdString());
        QVERIFY2(report.Clean(), report.output.c_str());

        simMixerLine& line = bench.card.Line(1, "Input 2");
        QCOMPARE(line.Muted(), std::vector<bool>({false, false}));
        // Integer division drops the fraction, and both channels must hold the same result.
        const DWORD seventyPercent = simSoundCard::volumeMaximum * 70 / 100;
        QCOMPARE(line.Volume(), std::vector<DWORD>({seventyPercent, seventyPercent}));
        QCOMPARE(bench.card.SelectedLine(1), QString("Input 2"));
    }

    void anHourOfThePatternOnTheFastClock() {
        // 3600 x 44100 = 158,760,000 frames. The card's count is taken at 44100 per second,
        // although the file is stored at 22050 Hz.
        constexpr std::uint64_t hour = 3600ull * 44100;
        recordingFixture bench;
        bench.card.waveIn.SetClock(simClock::Fast);
        bench.folder.Store({{"BITRATE", "1"}, {"SAMPLE_RATE", "1"}});  // 64 kbps, 22050 Hz
        bench.Open();

        bench.dialog->ClickStartStop();
        // Polls while events are processed, and fails after ten minutes of waiting.
        QTRY_VERIFY_WITH_TIMEOUT(bench.card.waveIn.FramesReturned() >= hour, 600000);
        bench.dialog->ClickStartStop();

        // Read after the stop, so frames returned between the last poll and the stop count as
        // heard too.
        const double heard = double(bench.card.waveIn.FramesReturned()) / 44100;
        const decodedSound sound = decodedSound::FromFile(bench.Output().toStdString());
        QVERIFY2(sound.ok, sound.error.c_str());
        // Everything heard is there, up to the encoder's delay and the
        // padding of its last frame, and nothing else.
        QVERIFY2(sound.Seconds() >= heard && sound.Seconds() - heard < 0.1,
                 qPrintable(QString("%1 s heard, %2 s decoded").arg(heard).arg(sound.Seconds())));
        QVERIFY(heard >= 3600);
    }
};

QTEST_MAIN(endToEndTest)
#include "endToEndTest.moc"
