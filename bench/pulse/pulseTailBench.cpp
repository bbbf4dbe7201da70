// How much of a take's end the sound-server backend keeps, against parecord
// stopped at the same moment on the same source. A counter is played into
// the private server's null sink (each frame holds its own index), both
// record the sink's monitor, and the last index each kept says where its
// recording ended. Needs PULSE_SERVER naming a server started by
// scripts/pulse-server.sh; run by hand: bin/pulseTailBench [runs].
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/captureFormat.h"
#include "platform/pulse/pulseBackend.h"
#include "platform/waveIn.h"

extern char** environ;

namespace {

constexpr std::uint32_t rate = captureFormat::samplesPerSecond;
// A run whose recordings do not both end in the counter gives no figure.
constexpr long noFigure = -1'000'000'000;

void Put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Left: the frame index's low 15 bits; right: the next 15.
void WriteCounter(const std::string& path, std::uint32_t frames) {
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    Put(out, 36 + frames * 4, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);
    Put(out, 2, 2);
    Put(out, rate, 4);
    Put(out, rate * 4, 4);
    Put(out, 4, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, frames * 4, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        Put(out, i & 0x7FFF, 2);
        Put(out, (i >> 15) & 0x7FFF, 2);
    }
}

// The counter value of the last frame of raw 16-bit stereo sound; -1 when
// the sound ends with frames that are not the counter.
long LastIndex(const char* data, std::size_t bytes) {
    if (bytes < 8) return -1;
    const auto* samples = reinterpret_cast<const std::int16_t*>(data);
    const std::size_t frames = bytes / 4;
    const long last = samples[2 * frames - 2] | (static_cast<long>(samples[2 * frames - 1]) << 15);
    const long before = samples[2 * frames - 4] | (static_cast<long>(samples[2 * frames - 3]) << 15);
    return last == before + 1 ? last : -1;
}

pid_t Spawn(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = -1;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::perror(argv[0]);
        std::exit(1);
    }
    return child;
}

UINT MonitorDevice() {
    const std::u16string wanted = u"Monitor of Sonavel Test Sink";
    for (UINT id = 0; id < waveInGetNumDevs(); ++id) {
        WAVEINCAPSW caps{};
        if (waveInGetDevCapsW(id, &caps, WAVEINCAPSW_SIZE) == 0 && wanted == caps.szPname) return id;
    }
    std::fprintf(stderr, "no monitor of the test sink at PULSE_SERVER\n");
    std::exit(1);
}

// One take of about three seconds; returns how many frames more of the end
// the backend kept than parecord.
long Run(UINT device, const std::string& rawPath) {
    const pid_t parecord =
        Spawn({"parecord", "--raw", "--format=s16le", "--rate=44100", "--channels=2",
               "--latency-msec=10", "--device=sonavel_sink.monitor", rawPath});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const WAVEFORMATEX format = captureFormat::Record();
    HWAVEIN handle = nullptr;
    if (waveInOpen(&handle, device, &format, 0, 0, 0) != 0) std::exit(1);
    std::vector<char> data(10 * captureFormat::bytesPerSecond);
    WAVEHDR header{};
    header.lpData = data.data();
    header.dwBufferLength = static_cast<DWORD>(data.size());
    waveInPrepareHeader(handle, &header, WAVEHDR_SIZE);
    waveInAddBuffer(handle, &header, WAVEHDR_SIZE);
    waveInStart(handle);
    std::this_thread::sleep_for(std::chrono::seconds(3));

    // parecord first: whatever it kept, the server had captured before the
    // reset began.
    kill(parecord, SIGINT);
    waveInReset(handle);
    waitpid(parecord, nullptr, 0);
    const long ours = LastIndex(header.lpData, header.dwBytesRecorded);
    waveInUnprepareHeader(handle, &header, WAVEHDR_SIZE);
    waveInClose(handle);

    std::ifstream raw(rawPath, std::ios::binary);
    const std::string theirs((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    const long reference = LastIndex(theirs.data(), theirs.size() / 4 * 4);
    if (ours < 0 || reference < 0) return noFigure;
    return ours - reference;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    const std::string folder = "/tmp/sonavel-tail-" + std::to_string(getpid());
    const std::string wav = folder + ".wav", raw = folder + ".raw";
    WriteCounter(wav, (runs * 5 + 10) * rate);
    const pid_t player =
        Spawn({"paplay", "--device=sonavel_sink", "--latency-msec=50", wav});
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));

    auto backend = pulseBackend::Connect(std::chrono::seconds(5));
    if (!backend) return 1;
    backend->Install();
    const UINT device = MonitorDevice();
    for (int run = 0; run < runs; ++run) {
        const long more = Run(device, raw);
        if (more == noFigure) {
            std::printf("run %d: a recording does not end in the counter\n", run + 1);
            continue;
        }
        std::printf("run %d: the backend kept %+ld frames (%+.1f ms) more of the end than parecord\n",
                    run + 1, more, more * 1000.0 / rate);
    }
    backend.reset();
    kill(player, SIGTERM);
    waitpid(player, nullptr, 0);
    std::remove(wav.c_str());
    std::remove(raw.c_str());
}
