// CPU cost of capture on the sim's real clock: the capture thread over a
// whole recording, the process as a whole, and the stop's wait for the last
// buffers.
//
//   captureCpuBench [seconds]   (default 30)
//
// The capture thread's own CPU time is read inside that thread when its
// routine returns, through a process-service decorator that wraps the
// routine. Stop is measured twice: a plain stop (the sim returns both
// buffers at once) and a stop whose last Receive takes one second, so that
// Stop waits for about a second.

#include <sys/resource.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "capture/waveInDevice.h"
#include "platform/platformServices.h"
#include "platform/sim/simWaveIn.h"

namespace {
double Seconds(const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; }

double ProcessCpu() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

double ThreadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

double Wall() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The real process services, with the CPU time of each thread's routine kept.
class threadCpuProcess : public IProcessService {
public:
    bool CreateThread(THREAD_START_ROUTINE routine, void* parameter, DWORD* threadId) override {
        auto start = std::make_unique<threadStart>(threadStart{routine, parameter, this});
        if (!platformServices::RealProcess().CreateThread(&Run, start.get(), threadId)) return false;
        start.release();
        return true;
    }
    void* AllocatePages(std::size_t n) override { return platformServices::RealProcess().AllocatePages(n); }
    void FreePages(void* a) override { platformServices::RealProcess().FreePages(a); }
    void* LoadLibrary(const char* f) override { return platformServices::RealProcess().LoadLibrary(f); }
    void* GetProcAddress(void* l, const char* n) override {
        return platformServices::RealProcess().GetProcAddress(l, n);
    }
    void FreeLibrary(void* l) override { platformServices::RealProcess().FreeLibrary(l); }

    // CPU seconds of the last thread to finish, once it has.
    double AwaitLastThreadCpu() {
        while (!finished) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        finished = false;
        return lastCpu;
    }

private:
    struct threadStart {
        THREAD_START_ROUTINE routine;
        void* parameter;
        threadCpuProcess* owner;
    };
    static DWORD Run(void* parameter) {
        std::unique_ptr<threadStart> start(static_cast<threadStart*>(parameter));
        const DWORD result = start->routine(start->parameter);
        start->owner->lastCpu = ThreadCpu();
        start->owner->finished = true;
        return result;
    }

    std::atomic<double> lastCpu{0};
    std::atomic<bool> finished{false};
};

// Counts bytes; when slowLast is set, the next Receive takes a second.
class countingReceiver : public IReceiver {
public:
    void Receive(const std::uint8_t*, std::uint32_t byteCount) override {
        if (slowLast.exchange(false)) std::this_thread::sleep_for(std::chrono::seconds(1));
        bytes += byteCount;
    }
    std::atomic<std::uint64_t> bytes{0};
    std::atomic<bool> slowLast{false};
};

struct stopFigures {
    double wall, cpu;
};

stopFigures TimedStop(waveInDevice& device) {
    const double wall = Wall(), cpu = ThreadCpu();
    device.Stop();
    return {Wall() - wall, ThreadCpu() - cpu};
}
}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 30;
    simWaveIn sim;
    threadCpuProcess process;
    sim.AddDevice(u"Microphone");
    sim.SetSource(simSource::Silence());
    platformServices::InstallWaveIn(&sim);
    platformServices::InstallProcess(&process);
    WAVEINCAPSW caps{};
    caps.dwFormats = WAVE_FORMAT_4S16;
    auto device = std::make_unique<waveInDevice>(0, caps);
    countingReceiver receiver;

    const double processBefore = ProcessCpu(), mainBefore = ThreadCpu(), wallBefore = Wall();
    device->Start(&receiver);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const stopFigures plainStop = TimedStop(*device);
    const double captureCpu = process.AwaitLastThreadCpu();
    const double wall = Wall() - wallBefore;
    const double processCpu = ProcessCpu() - processBefore;
    const double mainCpu = ThreadCpu() - mainBefore;
    const std::uint64_t recorded = receiver.bytes;

    device->Start(&receiver);
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));  // one buffer handed over, one filling
    receiver.slowLast = true;
    const stopFigures slowStop = TimedStop(*device);
    process.AwaitLastThreadCpu();

    device.reset();
    platformServices::InstallProcess(nullptr);
    platformServices::InstallWaveIn(nullptr);

    std::printf("real-clock recording: %.3f s wall, %llu bytes received (%.4f s of sound)\n", wall,
                static_cast<unsigned long long>(recorded), recorded / 176400.0);
    std::printf("capture thread CPU:   %.6f s total, %.3f ms per second of recording\n", captureCpu,
                1000 * captureCpu / wall);
    std::printf("process CPU:          %.6f s total, %.3f ms per second (capture thread, sim clock thread, "
                "main)\n", processCpu, 1000 * processCpu / wall);
    std::printf("main thread CPU:      %.6f s total (Start, sleep, Stop)\n", mainCpu);
    std::printf("Stop, plain:          %.3f ms wall, %.3f ms CPU\n", 1000 * plainStop.wall, 1000 * plainStop.cpu);
    std::printf("Stop, 1 s Receive:    %.3f ms wall, %.3f ms CPU, %.3f ms CPU per second of waiting\n",
                1000 * slowStop.wall, 1000 * slowStop.cpu, 1000 * slowStop.cpu / slowStop.wall);
    return 0;
}
