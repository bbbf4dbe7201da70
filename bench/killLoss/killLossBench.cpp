// What a SIGKILL costs a recording: a child process records a tone on the
// sim's real clock through a capture device into an MP3 writer and is killed
// by its parent a set time after Start returned; the parent decodes what the
// file holds with libmpg123 and compares its length with the time recorded.
//
//   killLossBench [seconds = 10] [kills per setting = 4]
//
// The kills of one setting fall at evenly spread points of the two-second
// capture cycle (seconds, seconds + 0.5, ...), since what is lost depends on
// how far the buffer in progress has filled.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "capture/waveInDevice.h"
#include "encoding/mp3Writer.h"
#include "platform/platformServices.h"
#include "platform/sim/simWaveIn.h"
#include "tests/support/decodedSound.h"
#include "tests/support/temporaryFolder.h"

namespace {
struct setting {
    std::uint32_t bitRate;
    std::uint32_t sampleRate;
};

// The child: records until it is killed. Tells the parent through the pipe
// the moment Start has returned.
[[noreturn]] void RecordUntilKilled(const std::string& path, const setting& choice, int startedPipe) {
    simWaveIn sim;
    sim.AddDevice(u"Microphone");
    sim.SetSource(simSource::Tone(440, 0.5));
    sim.SetClock(simClock::Real);
    platformServices::InstallWaveIn(&sim);
    WAVEINCAPSW caps{};
    caps.dwFormats = WAVE_FORMAT_4S16;
    waveInDevice device(0, caps);
    mp3Writer writer(choice.bitRate, path.c_str(), choice.sampleRate);
    device.Start(&writer);
    const char started = 1;
    if (write(startedPipe, &started, 1) != 1) std::_Exit(2);
    for (;;) pause();
}

// Seconds of sound lost by a kill after `seconds`; negative when the file
// could not be decoded.
double LossOfOneKill(const setting& choice, double seconds, std::string& error) {
    temporaryFolder folder;
    const std::string path = folder.Path("killed.mp3");
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        error = "no pipe";
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        RecordUntilKilled(path, choice, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    char started = 0;
    const bool ok = read(pipeEnds[0], &started, 1) == 1;
    const auto startedAt = std::chrono::steady_clock::now();
    close(pipeEnds[0]);
    if (ok) std::this_thread::sleep_until(startedAt + std::chrono::duration<double>(seconds));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    if (!ok) {
        error = "the child did not start recording";
        return -1;
    }
    const decodedSound sound = decodedSound::FromFile(path);
    if (!sound.ok) {
        error = sound.error;
        return -1;
    }
    return seconds - sound.Seconds();
}
}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    const int kills = argc > 2 ? std::max(1, std::atoi(argv[2])) : 4;
    const setting settings[] = {{8, 11025}, {32, 22050}, {128, 44100}, {196, 44100}};

    std::printf("%-18s %-40s %8s %8s\n", "setting", "lost seconds per kill", "mean", "worst");
    for (const setting& choice : settings) {
        double sum = 0, worst = 0;
        std::string each;
        for (int k = 0; k < kills; ++k) {
            std::string error;
            const double lost = LossOfOneKill(choice, seconds + 2.0 * k / kills, error);
            if (lost < 0 && !error.empty()) {
                std::printf("%u kbit/s %u Hz: %s\n", choice.bitRate, choice.sampleRate, error.c_str());
                return 1;
            }
            char text[16];
            std::snprintf(text, sizeof text, "%.2f ", lost);
            each += text;
            sum += lost;
            worst = std::max(worst, lost);
        }
        char name[32];
        std::snprintf(name, sizeof name, "%u kbit/s %u Hz", choice.bitRate, choice.sampleRate);
        std::printf("%-18s %-40s %8.2f %8.2f\n", name, each.c_str(), sum / kills, worst);
    }
    return 0;
}
