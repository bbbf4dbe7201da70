// Encodes the same stereo PCM twice, through mp3Writer::Receive in capture
// buffers and through libmp3lame called directly with the writer's settings,
// and prints both speeds as multiples of real time and their ratio.
//
//   encodeBench [bitRate kbit/s = 128] [output rate Hz = 44100] [minutes = 10] [rounds = 5]
//
// Each round runs both paths once, one after the other, and the fastest round
// of each path is reported. Speeds are given on the encoding thread's CPU
// time, which other load on a shared machine barely moves, and on the wall
// clock.

#include <lame/lame.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "encoding/mp3Writer.h"

namespace {

constexpr int inputRate = 44100;
constexpr std::size_t bufferFrames = 88200;  // one capture buffer: two seconds
constexpr std::size_t bufferBytes = bufferFrames * 4;

struct settings {
    std::uint32_t bitRate = 128;
    std::uint32_t sampleRate = 44100;
    double minutes = 10;
    int rounds = 5;
};

// Something like music: a few partials whose levels drift, a little noise,
// the channels slightly apart, so the encoder does real work in joint stereo.
std::vector<std::int16_t> Programme(std::size_t frames) {
    std::vector<std::int16_t> pcm(frames * 2);
    const double partials[] = {110, 220, 330, 587, 1245, 3520};
    std::uint32_t noise = 12345;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = double(i) / inputRate;
        double left = 0, right = 0;
        for (int p = 0; p < 6; ++p) {
            const double level = 0.08 * (1 + std::sin(2 * std::numbers::pi * (0.1 + 0.07 * p) * t));
            const double wave = std::sin(2 * std::numbers::pi * partials[p] * t);
            left += level * wave;
            right += level * std::sin(2 * std::numbers::pi * partials[p] * t + 0.3 * p);
        }
        noise = noise * 1664525u + 1013904223u;
        const double hiss = (double(noise >> 16) / 65536.0 - 0.5) * 0.02;
        pcm[2 * i] = std::int16_t(std::lround(std::clamp(left + hiss, -1.0, 1.0) * 32767));
        pcm[2 * i + 1] = std::int16_t(std::lround(std::clamp(right - hiss, -1.0, 1.0) * 32767));
    }
    return pcm;
}

// Wall-clock and CPU seconds of the calling thread.
struct cost {
    double wall = 0, cpu = 0;
};

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

class stopwatch {
public:
    cost Elapsed() const {
        return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(),
                ThreadCpuSeconds() - cpuStart};
    }

private:
    std::chrono::steady_clock::time_point wallStart = std::chrono::steady_clock::now();
    double cpuStart = ThreadCpuSeconds();
};

// What the capture thread does: one Receive per capture buffer, then the
// writer's destruction writes the held-back tail and closes the file.
cost ThroughWriter(const std::vector<std::int16_t>& pcm, const settings& s, const std::string& path) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(pcm.data());
    const std::size_t total = pcm.size() * sizeof(std::int16_t);
    const stopwatch watch;
    {
        mp3Writer writer(s.bitRate, path.c_str(), s.sampleRate);
        for (std::size_t at = 0; at < total; at += bufferBytes)
            writer.Receive(bytes + at, std::uint32_t(std::min(bufferBytes, total - at)));
    }
    return watch.Elapsed();
}

// The same settings as the writer's record: 44100 Hz in, the output rate out,
// joint stereo, constant bit rate, private, copyright and original bits, no
// CRC, no tag frame, no bit reservoir.
lame_t DirectEncoder(const settings& s) {
    lame_t flags = lame_init();
    lame_set_in_samplerate(flags, inputRate);
    lame_set_out_samplerate(flags, int(s.sampleRate));
    lame_set_num_channels(flags, 2);
    lame_set_mode(flags, JOINT_STEREO);
    lame_set_VBR(flags, vbr_off);
    lame_set_brate(flags, int(s.bitRate));
    lame_set_extension(flags, 1);
    lame_set_copyright(flags, 1);
    lame_set_original(flags, 1);
    lame_set_error_protection(flags, 0);
    lame_set_disable_reservoir(flags, 1);
    lame_set_bWriteVbrTag(flags, 0);
    lame_set_write_id3tag_automatic(flags, 0);
    if (lame_init_params(flags) < 0) {
        std::fprintf(stderr, "libmp3lame refused the settings\n");
        std::exit(1);
    }
    return flags;
}

cost Direct(const std::vector<std::int16_t>& pcm, const settings& s, const std::string& path) {
    std::vector<unsigned char> output(bufferBytes / 2);
    const std::size_t frames = pcm.size() / 2;
    const stopwatch watch;
    lame_t flags = DirectEncoder(s);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    for (std::size_t at = 0; at < frames; at += bufferFrames) {
        const int count = int(std::min(bufferFrames, frames - at));
        const int produced = lame_encode_buffer_interleaved(
            flags, const_cast<short*>(pcm.data() + 2 * at), count, output.data(), int(output.size()));
        if (produced > 0) std::fwrite(output.data(), std::size_t(produced), 1, file);
    }
    const int tail = lame_encode_flush(flags, output.data(), int(output.size()));
    if (tail > 0) std::fwrite(output.data(), std::size_t(tail), 1, file);
    std::fclose(file);
    lame_close(flags);
    return watch.Elapsed();
}

std::vector<char> Contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

settings Parse(int argc, char** argv) {
    settings s;
    if (argc > 1) s.bitRate = std::uint32_t(std::atoi(argv[1]));
    if (argc > 2) s.sampleRate = std::uint32_t(std::atoi(argv[2]));
    if (argc > 3) s.minutes = std::atof(argv[3]);
    if (argc > 4) s.rounds = std::max(1, std::atoi(argv[4]));
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const settings s = Parse(argc, argv);
    const double audioSeconds = s.minutes * 60;
    const auto pcm = Programme(std::size_t(audioSeconds * inputRate));
    const auto folder = std::filesystem::temp_directory_path();
    const std::string writerPath = (folder / "encodeBench-writer.mp3").string();
    const std::string directPath = (folder / "encodeBench-direct.mp3").string();

    std::printf("%.1f minutes of stereo PCM, %u kbit/s, %u Hz out, %d rounds\n", s.minutes,
                s.bitRate, s.sampleRate, s.rounds);
    cost bestWriter{1e300, 1e300}, bestDirect{1e300, 1e300};
    for (int round = 1; round <= s.rounds; ++round) {
        const cost writer = ThroughWriter(pcm, s, writerPath);
        const cost direct = Direct(pcm, s, directPath);
        std::printf("round %d: writer %.3f s CPU (%.3f s wall), direct %.3f s CPU (%.3f s wall)\n",
                    round, writer.cpu, writer.wall, direct.cpu, direct.wall);
        bestWriter = {std::min(bestWriter.wall, writer.wall), std::min(bestWriter.cpu, writer.cpu)};
        bestDirect = {std::min(bestDirect.wall, direct.wall), std::min(bestDirect.cpu, direct.cpu)};
    }
    const bool same = Contents(writerPath) == Contents(directPath);
    std::filesystem::remove(writerPath);
    std::filesystem::remove(directPath);

    std::printf("                     CPU time          wall clock\n");
    std::printf("mp3Writer::Receive:  %6.1f x real time  %6.1f x real time\n",
                audioSeconds / bestWriter.cpu, audioSeconds / bestWriter.wall);
    std::printf("libmp3lame directly: %6.1f x real time  %6.1f x real time\n",
                audioSeconds / bestDirect.cpu, audioSeconds / bestDirect.wall);
    std::printf("ratio writer/direct: %6.3f              %6.3f\n", bestDirect.cpu / bestWriter.cpu,
                bestDirect.wall / bestWriter.wall);
    std::printf("the two files are %s\n", same ? "byte for byte the same" : "DIFFERENT");
    return same ? 0 : 1;
}
