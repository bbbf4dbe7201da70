// What the sound-server backend costs while it waits for a server, and what
// the input level meter costs while it runs.
//
//   pulseMeterBench [seconds]   (default 20 for each phase)
//
// Three phases, each measured as this process's CPU time (getrusage
// RUSAGE_SELF, every thread) and its context switches (voluntary and not,
// a count of wake-ups):
//   1. no server: the backend started on a socket nobody serves, trying to
//      connect once a second;
//   2. connected and idle, on a private server (started here unless
//      PULSE_SERVER names one with the test sink);
//   3. the meter of the sink's monitor read every 50 ms while a 1 kHz tone
//      at -6 dBFS plays into the sink; each read is timed, and the loudest
//      reading is given as a check that the meter heard the tone.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/pulse/playingTone.h"
#include "bench/pulse/privateServer.h"
#include "monitor/levelMeter.h"
#include "platform/pulse/pulseBackend.h"
#include "platform/waveIn.h"

namespace {

using steady = std::chrono::steady_clock;

struct usage {
    double cpu = 0;
    long switches = 0;
};

usage Now() {
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return {seconds(self.ru_utime) + seconds(self.ru_stime), self.ru_nvcsw + self.ru_nivcsw};
}

void Report(const char* phase, const usage& before, const usage& after, double seconds) {
    std::printf("%-28s CPU %.4f s (%.3f %% of a core), %.1f context switches/s\n", phase,
                after.cpu - before.cpu, 100 * (after.cpu - before.cpu) / seconds,
                (after.switches - before.switches) / seconds);
}

void Pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

UINT DeviceNamed(const std::u16string& wanted) {
    const UINT count = waveInGetNumDevs();
    for (UINT id = 0; id < count; ++id) {
        WAVEINCAPSW caps{};
        if (waveInGetDevCapsW(id, &caps, WAVEINCAPSW_SIZE) == MMSYSERR_NOERROR &&
            wanted == caps.szPname)
            return id;
    }
    throw std::runtime_error("the server has no sink monitor of the test sink");
}

void NoServer(double seconds) {
    setenv("PULSE_SERVER", "unix:/nonexistent/sonavel/native", 1);
    auto backend = pulseBackend::Start(std::chrono::milliseconds(500));
    const usage before = Now();
    Pause(seconds);
    Report("no server, waiting", before, Now(), seconds);
}

void Meter(const std::string& address, double seconds) {
    setenv("PULSE_SERVER", address.c_str(), 1);
    auto backend = pulseBackend::Connect(std::chrono::seconds(5));
    if (!backend) throw std::runtime_error("no server at " + address);
    backend->Install();
    const UINT monitor = DeviceNamed(u"Monitor of Sonavel Test Sink");

    usage before = Now();
    Pause(seconds);
    Report("connected, idle", before, Now(), seconds);

    const playingTone tone(seconds + 10, 50);
    if (!tone.Playing()) throw std::runtime_error("paplay is not playing");
    levelMeter meter(monitor);
    if (meter.Open() != levelMeter::status::running) throw std::runtime_error("no meter");
    double slowest = 0, total = 0, loudest = 0;
    long reads = 0, empty = 0;
    before = Now();
    for (const auto end = steady::now() + std::chrono::duration<double>(seconds);
         steady::now() < end;) {
        Pause(0.050);
        const auto started = steady::now();
        const peakLevels levels = meter.Read();
        const double took = std::chrono::duration<double>(steady::now() - started).count();
        slowest = std::max(slowest, took);
        total += took;
        ++reads;
        if (levels.Channels() == 0 || levels.Loudest() == 0) ++empty;
        loudest = std::max(loudest, levels.Loudest());
    }
    Report("meter read every 50 ms", before, Now(), seconds);
    std::printf("  %ld reads: mean %.1f us, slowest %.1f us; %ld read silence; loudest %.2f dBFS\n",
                reads, 1e6 * total / reads, 1e6 * slowest, empty, 20 * std::log10(loudest));
    meter.Close();
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20;
    try {
        privateServer server;
        NoServer(seconds);
        Meter(server.Address(), seconds);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pulseMeterBench: %s\n", error.what());
        return 1;
    }
    return 0;
}
