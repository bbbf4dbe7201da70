// Playback from the Takes window against the private sound server: what the
// default sink's monitor hears is the take's tone, nothing while paused, and
// the other tone after a seek into it.
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/takes/takePlayer.h"
#include "app/takes/takesWindow.h"
#include "encoding/mp3Writer.h"
#include "platform/platformServices.h"
#include "platform/pulse/pulsePlayback.h"
#include "tests/support/pcmSignal.h"
#include "tests/support/soundAnalysis.h"

namespace {

constexpr int boundMs = 10000;
constexpr long rate = 44100;
// What the server still holds when playback changes, and the monitor's
// own delay, with room to spare.
constexpr int settleMs = 600;

// Three seconds of 440 Hz, then three of 1000 Hz.
void WriteTwoTones(const QString& path) {
    std::vector<std::int16_t> sound = pcmSignal::Tone(440, 0.3, 3 * rate);
    const std::vector<std::int16_t> high = pcmSignal::Tone(1000, 0.3, 3 * rate);
    sound.insert(sound.end(), high.begin(), high.end());
    mp3Writer writer(128, path.toLocal8Bit().constData(), rate);
    const auto bytes = pcmSignal::Bytes(sound);
    writer.Receive(bytes.data(), std::uint32_t(bytes.size()));
    writer.Close();
}

// The default sink's monitor, recorded by the server's own client tool.
class sinkMonitor {
public:
    sinkMonitor() {
        recorder.start("parec", {"--device=sonavel_sink.monitor", "--format=s16le", "--rate=44100", "--channels=2",
                                 "--raw", "--latency-msec=20"});
    }
    ~sinkMonitor() {
        recorder.kill();
        recorder.waitForFinished();
    }
    // The server's monitor may take a second or more to deliver its first
    // sound (PulseAudio wakes the sink for it); the sink's silence then
    // flows on.
    bool Started() {
        if (!recorder.waitForStarted(boundMs))
            return false;
        QElapsedTimer waited;
        waited.start();
        while (recorder.bytesAvailable() == 0 && waited.elapsed() < boundMs)
            recorder.waitForReadyRead(100);
        return recorder.bytesAvailable() > 0;
    }

    // What it hears over the next milliseconds.
    std::vector<std::int16_t> Listen(int ms) {
        recorder.readAll();
        QTest::qWait(ms);
        const QByteArray bytes = recorder.readAll();
        std::vector<std::int16_t> samples(std::size_t(bytes.size()) / 4 * 2);
        std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(std::int16_t));
        return samples;
    }

private:
    QProcess recorder;
};

double Frequency(const std::vector<std::int16_t>& heard) { return soundAnalysis::DominantFrequency(heard, 2, rate); }

double Level(const std::vector<std::int16_t>& heard) { return soundAnalysis::RmsLevel(heard); }

}  // namespace

class takesPlaybackServerTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        path = folder->path() + "/tones.mp3";
        WriteTwoTones(path);
        takeIndex::entry take;
        take.path = path;
        take.started = QDateTime::currentDateTime();
        take.seconds = 6;
        index = std::make_unique<takeIndex>(folder->path() + "/data/takes.json");
        QVERIFY(index->Add(take));
        platformServices::InstallPlayback(&playback);
        monitor = std::make_unique<sinkMonitor>();
        QVERIFY(monitor->Started());
    }

    void cleanup() {
        monitor.reset();
        platformServices::InstallPlayback(nullptr);
    }

    void theSinkHearsTheTake() {
        takesWindow window(*index);
        window.Select(path);
        QVERIFY(Level(monitor->Listen(300)) < 0.01);
        window.OnPlayPause();
        QVERIFY(window.Player().Active());
        QTest::qWait(300);
        const std::vector<std::int16_t> heard = monitor->Listen(1000);
        QVERIFY2(qAbs(Frequency(heard) - 440) < 5, qPrintable(QString::number(Frequency(heard))));
        QVERIFY2(Level(heard) > 0.15, qPrintable(QString::number(Level(heard))));
    }

    void pauseSilencesItAndResumeGoesOn() {
        takesWindow window(*index);
        window.Select(path);
        window.OnPlayPause();
        QTest::qWait(500);
        window.OnPlayPause();
        QVERIFY(window.Player().Paused());
        QTest::qWait(settleMs);
        const std::vector<std::int16_t> paused = monitor->Listen(700);
        QVERIFY2(Level(paused) < 0.01, qPrintable(QString::number(Level(paused))));
        window.OnPlayPause();
        QTest::qWait(300);
        const std::vector<std::int16_t> resumed = monitor->Listen(700);
        QVERIFY2(qAbs(Frequency(resumed) - 440) < 5, qPrintable(QString::number(Frequency(resumed))));
    }

    void seekMovesItInTheTake() {
        takesWindow window(*index);
        window.Select(path);
        window.OnPlayPause();
        auto* seekBar = window.findChild<QSlider*>();
        QTRY_VERIFY_WITH_TIMEOUT(seekBar->maximum() > 50, boundMs);
        QTest::qWait(300);
        seekBar->setSliderDown(true);
        seekBar->setSliderPosition(35);
        seekBar->setSliderDown(false);
        QTest::qWait(settleMs / 2);
        const std::vector<std::int16_t> heard = monitor->Listen(700);
        QVERIFY2(qAbs(Frequency(heard) - 1000) < 5, qPrintable(QString::number(Frequency(heard))));
        QVERIFY(window.Player().Position() >= 3.5);
    }

private:
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<takeIndex> index;
    QString path;
    pulsePlayback playback;
    std::unique_ptr<sinkMonitor> monitor;
};

QTEST_MAIN(takesPlaybackServerTest)
#include "takesPlaybackServerTest.moc"
