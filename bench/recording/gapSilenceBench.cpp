// What a source's absence costs against recording: the same minutes of a
// take written through the take's sound path, once as sound the device
// hands over in capture buffers, once as the silence of a gap, filled a
// second at a time as the take's check fills it.
//
//   gapSilenceBench [minutes = 10] [rounds = 3]
//
// Prints the CPU time of each (this thread's, which other load on a shared
// machine barely moves) as a multiple of real time, the best of the rounds,
// and their ratio.

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "encoding/mp3Writer.h"
#include "platform/captureFormat.h"
#include "recording/soundPath.h"

namespace {
double ThreadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// A capture buffer of a 1 kHz tone at half of full scale.
std::vector<std::uint8_t> ToneBuffer() {
    std::vector<std::uint8_t> bytes(captureFormat::bufferBytes);
    for (std::size_t frame = 0; frame < bytes.size() / 4; ++frame) {
        const auto sample = static_cast<std::int16_t>(std::lround(16383 * std::sin(2 * M_PI * 1000 * double(frame) / 44100)));
        for (int channel = 0; channel < 2; ++channel) {
            bytes[frame * 4 + std::size_t(channel) * 2] = std::uint8_t(sample & 0xFF);
            bytes[frame * 4 + std::size_t(channel) * 2 + 1] = std::uint8_t((sample >> 8) & 0xFF);
        }
    }
    return bytes;
}

// CPU seconds to write minutes of take, as sound or as a gap.
double Write(bool asGap, int minutes, const std::string& path) {
    mp3Writer writer(128, path.c_str(), 44100);
    soundPath take(writer, [] { return std::optional<std::uint64_t>(); }, 16000);
    const std::vector<std::uint8_t> tone = ToneBuffer();
    const std::uint64_t seconds = std::uint64_t(minutes) * 60;
    const double started = ThreadCpu();
    if (asGap) {
        for (std::uint64_t second = 1; second <= seconds; ++second)
            take.timeline.FillTo(second * captureFormat::bytesPerSecond);
    } else {
        for (std::uint64_t buffer = 0; buffer < seconds / captureFormat::bufferSeconds; ++buffer)
            take.timeline.Receive(tone.data(), static_cast<std::uint32_t>(tone.size()));
    }
    writer.Close();
    return ThreadCpu() - started;
}
}  // namespace

int main(int argc, char** argv) {
    const int minutes = argc > 1 ? std::atoi(argv[1]) : 10;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    const std::string path = "/tmp/gapSilenceBench-" + std::to_string(::getpid()) + ".mp3";
    double sound = 1e9;
    double gap = 1e9;
    for (int round = 0; round < rounds; ++round) {
        sound = std::min(sound, Write(false, minutes, path));
        gap = std::min(gap, Write(true, minutes, path));
    }
    std::remove(path.c_str());
    const double real = minutes * 60.0;
    std::printf("%d min of take, best of %d rounds (CPU of the writing thread)\n", minutes, rounds);
    std::printf("  recording: %.2f s CPU, %.1f x real time\n", sound, real / sound);
    std::printf("  gap:       %.2f s CPU, %.1f x real time\n", gap, real / gap);
    std::printf("  gap / recording CPU: %.3f\n", gap / sound);
    return 0;
}
