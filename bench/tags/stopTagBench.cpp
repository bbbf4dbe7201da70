// What the tag costs the stop: a take of each length is recorded through
// mp3Writer with its tag's room reserved, and the stop (the marks handed
// over, the held-back end, the tag written again in place, the close) is
// timed. Beside it, what the stop would cost if it rewrote the file behind
// a tag that had no room: the audio copied whole behind the new tag.
//
//   stopTagBench [minutes ...]   (default: 1 120)
//
// Each take is silence at 128 kbit/s, 44100 Hz, with 100 marks. The whole
// stop happens once a take; the tag's part of it (rendered and written in
// place) and the rewrite are then repeated on the finished file, and their
// medians printed, since a shared machine's disk and page cache make single
// figures jump.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "encoding/mp3TagWriter.h"
#include "encoding/mp3Writer.h"

namespace {

using clockType = std::chrono::steady_clock;
constexpr std::size_t bufferBytes = 88200 * 4;  // one capture buffer: two seconds

double MillisecondsSince(clockType::time_point start) {
    return std::chrono::duration<double, std::milli>(clockType::now() - start).count();
}

takeTags Tags() {
    return takeTags{"a long take", "2027-01-02T17:16:57", "Recorded from Desk Mic, line Line In", "Sonavel", {}, {}};
}

// The audio behind the room, copied behind a rendered tag into a new file
// that then takes the take's name: what a stop without room would do.
double RewriteMs(const std::string& path) {
    const clockType::time_point start = clockType::now();
    const std::string copy = path + ".new";
    const int from = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const int to = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    mp3TagWriter tag(Tags());
    const std::vector<std::uint8_t> head = tag.Reserved();
    bool ok = from >= 0 && to >= 0 && ::write(to, head.data(), head.size()) == ssize_t(head.size());
    std::vector<char> block(1 << 20);
    ::lseek(from, off_t(mp3TagWriter::roomBytes), SEEK_SET);
    for (ssize_t got; ok && (got = ::read(from, block.data(), block.size())) > 0;)
        ok = ::write(to, block.data(), std::size_t(got)) == got;
    ok = ::close(to) == 0 && ok;
    ::close(from);
    ok = ok && std::rename(copy.c_str(), path.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "the rewrite failed\n");
    return MillisecondsSince(start);
}

double InPlaceMs(const std::string& path, const std::vector<std::chrono::milliseconds>& marks, double minutes) {
    const clockType::time_point start = clockType::now();
    mp3TagWriter tag(Tags());
    tag.End(marks, std::chrono::milliseconds(static_cast<long long>(minutes * 60000)));
    const int file = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (file < 0 || tag.WriteInPlace(file) != 0) std::fprintf(stderr, "the write in place failed\n");
    ::close(file);
    return MillisecondsSince(start);
}

template <typename measure>
double Median(int rounds, measure once) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) times.push_back(once());
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The same take and stop without a tag: what the stop costs anyway.
double UntaggedStopMs(double minutes, const std::string& path) {
    const std::vector<std::uint8_t> silence(bufferBytes, 0);
    mp3Writer writer(128, path.c_str(), 44100);
    for (long i = 0; i < static_cast<long>(minutes * 60 / 2); ++i) writer.Receive(silence.data(), bufferBytes);
    const clockType::time_point start = clockType::now();
    writer.Close();
    const double stopMs = MillisecondsSince(start);
    std::filesystem::remove(path);
    return stopMs;
}

void Measure(double minutes, const std::filesystem::path& folder) {
    const std::string path = (folder / "take.mp3").string();
    const std::vector<std::uint8_t> silence(bufferBytes, 0);
    const auto buffers = static_cast<long>(minutes * 60 / 2);
    std::vector<std::chrono::milliseconds> marks;
    for (int i = 0; i < 100; ++i)
        marks.emplace_back(static_cast<long long>(minutes * 60000 * i / 100));
    {
        mp3Writer writer(128, path.c_str(), 44100);
        writer.Tag(Tags());
        for (long i = 0; i < buffers; ++i) writer.Receive(silence.data(), bufferBytes);
        const clockType::time_point start = clockType::now();
        writer.EndTag(marks, std::chrono::milliseconds(static_cast<long long>(minutes * 60000)));
        writer.Close();
        const double stopMs = MillisecondsSince(start);
        const auto size = std::filesystem::file_size(path);
        std::printf("%6.1f min %7.1f MB  whole stop %7.3f ms (untagged %7.3f ms)", minutes, double(size) / 1e6,
                    stopMs, UntaggedStopMs(minutes, path + ".plain"));
    }
    const double inPlace = Median(9, [&] { return InPlaceMs(path, marks, minutes); });
    const double rewrite = Median(3, [&] { return RewriteMs(path); });
    std::printf("  tag in place %6.3f ms  rewriting the file instead %7.1f ms\n", inPlace, rewrite);
    std::fflush(stdout);
    std::filesystem::remove(path);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<double> lengths;
    for (int i = 1; i < argc; ++i) lengths.push_back(std::atof(argv[i]));
    if (lengths.empty()) lengths = {1, 120};
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("stopTagBench." + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (const double minutes : lengths) Measure(minutes, folder);
    std::filesystem::remove_all(folder);
}
