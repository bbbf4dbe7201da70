// CPU use of a whole recording from the sound server, beside the same
// recording made by the server's own tools.
//
//   pulseCpuBench [seconds]   (default 60)
//
// A 1 kHz tone plays into the null sink of a private server (started here
// unless PULSE_SERVER names one that has it). For the same stretch of time,
// and at the same moment, two recordings of the sink's monitor run:
//   - this program: the sound-server backend, a capture device and an MP3
//     writer at 128 kbit/s, 44100 Hz; its CPU time is this process's own
//     (getrusage RUSAGE_SELF, every thread), from Start until the writer
//     has closed the file;
//   - parecord piped into `lame -r ... -b 128`, started just before; their
//     CPU time is what wait4 reports for the two processes.
// The tone player's CPU time is counted in neither.

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/pulse/playingTone.h"
#include "bench/pulse/privateServer.h"
#include "capture/waveInDeviceList.h"
#include "encoding/mp3Writer.h"
#include "platform/pulse/pulseBackend.h"

extern char** environ;

namespace {

const char* const monitor = "sonavel_sink.monitor";
const std::u16string monitorName = u"Monitor of Sonavel Test Sink";

double Seconds(const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; }
double Cpu(const rusage& usage) { return Seconds(usage.ru_utime) + Seconds(usage.ru_stime); }

double ProcessCpu() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return Cpu(usage);
}

// Runs a program with its standard input and output on the given descriptors
// (unchanged when -1) and its standard error silenced.
pid_t Spawn(std::vector<std::string> arguments, int input = -1, int output = -1) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input >= 0) posix_spawn_file_actions_adddup2(&actions, input, 0);
    if (output >= 0) posix_spawn_file_actions_adddup2(&actions, output, 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) child = -1;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// CPU seconds of a child that has ended, and whether it ended well.
double Reap(pid_t child, bool& ok) {
    int status = 0;
    rusage usage{};
    ok = wait4(child, &status, 0, &usage) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
    return Cpu(usage);
}

double FileSize(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    return file ? static_cast<double>(file.tellg()) : 0.0;
}

struct ourRecording {
    double cpu = 0;
    double wall = 0;
};

ourRecording RecordHere(waveInDevice& device, const std::string& path, double seconds) {
    const double cpuBefore = ProcessCpu();
    const auto started = std::chrono::steady_clock::now();
    auto writer = std::make_unique<mp3Writer>(128, path.c_str(), 44100);
    device.Start(writer.get());
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    device.Stop();
    writer.reset();
    return {ProcessCpu() - cpuBefore,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()};
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60;
    privateServer server;
    auto backend = pulseBackend::Connect(std::chrono::seconds(5));
    if (!backend) {
        std::fprintf(stderr, "no sound server answers\n");
        return 1;
    }
    backend->Install();

    char folderPattern[] = "/tmp/sonavel-bench-XXXXXX";
    const std::string folder = mkdtemp(folderPattern);
    const std::string ours = folder + "/ours.mp3", theirs = folder + "/pipeline.mp3";
    const playingTone tone(seconds + 10, 100);
    if (!tone.Playing()) {
        std::fprintf(stderr, "paplay is not playing\n");
        return 1;
    }

    waveInDeviceList devices;
    waveInDevice* device = devices.FindDevice(monitorName.c_str());

    // Close-on-exec, so that neither program keeps the other's end open.
    int pipe_[2];
    if (pipe2(pipe_, O_CLOEXEC) != 0) return 1;
    const pid_t recorder = Spawn({"parecord", std::string("--device=") + monitor, "--raw",
                                  "--format=s16le", "--rate=44100", "--channels=2",
                                  "--latency-msec=100"},
                                 -1, pipe_[1]);
    const pid_t encoder = Spawn({"lame", "--quiet", "-r", "-s", "44.1", "--bitwidth", "16",
                                 "--signed", "--little-endian", "-m", "j", "-b", "128", "--cbr",
                                 "-", theirs},
                                pipe_[0], -1);
    close(pipe_[0]);
    close(pipe_[1]);

    const ourRecording here = RecordHere(*device, ours, seconds);
    kill(recorder, SIGINT);
    bool recorderOk = false, encoderOk = false;
    const double recorderCpu = Reap(recorder, recorderOk);
    const double encoderCpu = Reap(encoder, encoderOk);
    devices.ReleaseAll();

    const double pipeline = recorderCpu + encoderCpu;
    std::printf("recording %.1f s of the null sink's monitor at 128 kbit/s, 44100 Hz\n", here.wall);
    std::printf("  Sonavel (waveInDevice + mp3Writer, whole process): %.3f s CPU (%.2f %% of one core)\n",
                here.cpu, 100 * here.cpu / here.wall);
    std::printf("  parecord | lame:                                   %.3f s CPU (parecord %.3f, lame %.3f)%s\n",
                pipeline, recorderCpu, encoderCpu, recorderOk && encoderOk ? "" : "  [a process failed]");
    std::printf("  ratio Sonavel / pipeline: %.3f\n", here.cpu / pipeline);
    std::printf("  files: %.1f s and %.1f s of MP3 at 128 kbit/s\n", FileSize(ours) / 16000.0,
                FileSize(theirs) / 16000.0);
    std::system(("rm -rf '" + folder + "'").c_str());
    return 0;
}
