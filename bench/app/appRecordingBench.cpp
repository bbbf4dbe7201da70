// The whole program's cost, through the main dialog (offscreen), in three
// stretches: shown and idle with the level meter running, minimised, and
// recording with the meter on. The recording runs for a while (60 s unless
// told) on the sim's real clock, a 1 kHz tone at 128 kbps and 44100 Hz, as a
// person would: one click to start, one to stop; each idle stretch lasts
// --idle seconds (as long as the recording unless told; 0 leaves them out).
// With --pulse it records from the sound server instead (the first source
// whose name begins "Monitor of"), as the program does when a server
// answers; whatever plays there is what it hears. Reports the whole
// process's CPU use in each stretch (percent of one core), its peak memory,
// and the time from the Stop click until the file is complete (the click
// returns once the file is closed). --screenshot file.png saves a picture of
// the dialog just before the Stop click. --silence has the sim play silence
// in place of the tone, which costs the sim next to nothing to make, so what
// is left is the program's own cost.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

#include "app/dialog/CSonavelDlg.h"
#include "capture/waveInDeviceList.h"
#include "platform/backendSelection.h"
#include "platform/platformServices.h"
#include "platform/sim/simMixer.h"
#include "platform/sim/simWaveIn.h"
#include "platform/waveIn.h"

namespace {

class quietDialog : public CSonavelDlg {
protected:
    void ShowMessageBox(const QString& text, const QString&) override {
        std::fprintf(stderr, "message box: %s\n", qPrintable(text));
    }
};

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void RunEventsFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

template <typename control>
control* Control(const CSonavelDlg& dialog, int id) {
    for (control* candidate : dialog.findChildren<control*>())
        if (candidate->property("controlId").toInt() == id)
            return candidate;
    return nullptr;
}

// Chooses a list entry as a person does, so the dialog's handler runs.
bool ChooseStartingWith(const CSonavelDlg& dialog, int listId, const QString& prefix) {
    QComboBox* list = Control<QComboBox>(dialog, listId);
    for (int position = 0; position < list->count(); ++position) {
        if (list->itemText(position).startsWith(prefix)) {
            list->setCurrentIndex(position);
            emit list->activated(position);
            return true;
        }
    }
    return false;
}

// CPU time of the whole process over a stretch of the event loop, as a
// percentage of one core.
double CpuPercentOver(int seconds) {
    const double cpuAtStart = CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    RunEventsFor(seconds * 1000);
    return 100.0 * (CpuSeconds() - cpuAtStart) / (wall.nsecsElapsed() / 1e9);
}

}  // namespace

int main(int argc, char** argv) {
    int seconds = 60;
    int idleSeconds = -1;
    bool fromServer = false;
    QString screenshot;
    bool silence = false;
    for (int at = 1; at < argc; ++at) {
        const QByteArray argument(argv[at]);
        if (argument == "--pulse")
            fromServer = true;
        else if (argument == "--silence")
            silence = true;
        else if (argument == "--screenshot" && at + 1 < argc)
            screenshot = QString::fromLocal8Bit(argv[++at]);
        else if (argument == "--idle" && at + 1 < argc)
            idleSeconds = std::atoi(argv[++at]);
        else
            seconds = std::atoi(argv[at]);
    }
    if (idleSeconds < 0)
        idleSeconds = seconds;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir folder;
    qputenv("HOME", folder.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (folder.path() + "/config").toLocal8Bit());
    QApplication application(argc, argv);

    simWaveIn waveIn;
    simMixer mixer;
    waveIn.AddDevice(u"Bench Microphone");
    waveIn.SetSource(silence ? simSource::Silence() : simSource::Tone(1000));
    simMixerDevice& benchMixer = mixer.AddMixer(0);
    benchMixer.AddSource(u"Microphone", MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, 2);
    benchMixer.Destination().PeakMeterControl();
    mixer.HearFrom(&waveIn);
    if (fromServer) {
        if (QByteArray(backendSelection::InstallPreferred()) != "pulse" ||
            !waveInServerAnswering()) {
            std::fprintf(stderr, "no sound server answers\n");
            return 1;
        }
    } else {
        platformServices::InstallWaveIn(&waveIn);
        platformServices::InstallMixer(&mixer);
    }

    int result = 0;
    {
        quietDialog dialog;
        dialog.show();
        RunEventsFor(2000);  // past the splash
        if (fromServer && !(ChooseStartingWith(dialog, CSonavelDlg::IDC_DEVICE, "Monitor of") &&
                            ChooseStartingWith(dialog, CSonavelDlg::IDC_LINE, ""))) {
            std::fprintf(stderr, "the server offers no monitor source\n");
            return 1;
        }
        QPushButton* button = Control<QPushButton>(dialog, CSonavelDlg::IDC_STARTSTOP);
        if (idleSeconds > 0) {
            const double shown = CpuPercentOver(idleSeconds);
            dialog.setWindowState(Qt::WindowMinimized);
            const double minimised = CpuPercentOver(idleSeconds);
            dialog.setWindowState(Qt::WindowNoState);
            std::printf("idle, shown, meter on:   %.3f %% of one core over %d s\n", shown, idleSeconds);
            std::printf("idle, minimised:         %.3f %% of one core over %d s\n", minimised, idleSeconds);
        }

        const double cpuAtStart = CpuSeconds();
        QElapsedTimer recording;
        recording.start();
        button->click();
        RunEventsFor(seconds * 1000);
        const double cpuWhileRecording = CpuSeconds() - cpuAtStart;
        const double wallWhileRecording = recording.nsecsElapsed() / 1e9;

        if (!screenshot.isEmpty())
            dialog.grab().save(screenshot);
        QElapsedTimer stopping;
        stopping.start();
        button->click();
        // The stop's pause runs in the event loop; the file is whole once
        // the dialog is idle again.
        while (dialog.IsRecording())
            RunEventsFor(5);
        const double stopSeconds = stopping.nsecsElapsed() / 1e9;

        const QString output = folder.path() + "/stream.mp3";
        const qint64 bytes = QFileInfo(output).size();
        std::printf("recording through the dialog (meter on) from %s, 128 kbps, 44100 Hz\n",
                    fromServer ? "the sound server's monitor"
                    : silence  ? "the sim's real clock (silence)"
                               : "the sim's real clock (1 kHz tone)");
        std::printf("recorded:                %.1f s\n", wallWhileRecording);
        std::printf("CPU while recording:     %.2f %% of one core (%.3f s CPU)\n",
                    100.0 * cpuWhileRecording / wallWhileRecording, cpuWhileRecording);
        std::printf("peak memory (maxrss):    %.1f MiB\n", PeakKilobytes() / 1024.0);
        std::printf("Stop click to file done: %.3f s (2.000 s of it the fixed pause)\n", stopSeconds);
        std::printf("file:                    %lld bytes (%.1f s at 128 kbps)\n", bytes,
                    bytes * 8.0 / 128000.0);
        result = bytes > 0 && !dialog.IsRecording() ? 0 : 1;
    }
    waveInDeviceList::Shared().ReleaseAll();
    platformServices::InstallWaveIn(nullptr);
    platformServices::InstallMixer(nullptr);
    return result;
}
