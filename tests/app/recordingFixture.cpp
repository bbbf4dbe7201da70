/*
 * Puts a dialog on a simulated two-device sound card whose clock moves only when told, then feeds
 * it sound in buffer-sized steps. Open comes before Pass, which uses the dialog. The free
 * functions examine the resulting file.
 */
#include "recordingFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "tests/support/decodedSound.h"

const QStringList recordingFixture::deskLines = {"Microphone", "Line In", "Stereo Mix"};
const QStringList recordingFixture::usbLines = {"Input 1", "Input 2"};

recordingFixture::recordingFixture() {
    card.AddDevice("Desk Mic", deskLines);
    card.AddDevice("USB Interface", usbLines);
    card.waveIn.SetClock(simClock::Manual);
}

recordingFixture::~recordingFixture() { dialog.reset(); }

void recordingFixture::Open() {
    dialog = std::make_unique<dialogUnderTest>();
    dialog->show();
}

std::unique_ptr<recordingFixture> recordingFixture::OpenedWithoutStopPause() {
    auto bench = std::make_unique<recordingFixture>();
    bench->Open();
    bench->dialog->NoStopPause();
    return bench;
}

bool recordingFixture::Pass(std::chrono::seconds time) {
    dialog->Pass(time);
    return Hear(double(time.count()));
}

bool recordingFixture::Hear(double seconds) {
    constexpr std::uint64_t framesPerBuffer = 88200;
    auto frames = static_cast<std::uint64_t>(seconds * 44100);
    while (frames > 0) {
        if (!QTest::qWaitFor([this] { return card.waveIn.QueuedBuffers() == 2; }, 10000))
            return false;
        // Hear(3) is 132300 frames: 88200 go first, then the last 44100 after both buffers are
        // queued again. Hear(0) returns true without waiting.
        const std::uint64_t now = std::min(frames, framesPerBuffer);
        card.waveIn.Advance(now);
        frames -= now;
    }
    return true;
}

double DecodedSeconds(const QString& path) {
    const decodedSound sound = decodedSound::FromFile(path.toStdString());
    // Being negative, -1 also fails a caller's check for a minimum length.
    return sound.ok ? sound.Seconds() : -1;
}

bool NotOpenHere(const QString& path) {
    // The links in /proc/self/fd name resolved paths, so the path is resolved before comparing. A
    // file that does not exist resolves to an empty string.
    const QString wanted = QFileInfo(path).canonicalFilePath();
    for (const QFileInfo& fd : QDir("/proc/self/fd").entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget() == wanted)
            return false;
    return true;
}
