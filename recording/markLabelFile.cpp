/*
 * Builds a take's label text from its marks in memory, then puts it on disk in one pass, with each
 * failed step reported as false rather than thrown.
 */
#include "recording/markLabelFile.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// Milliseconds as seconds with six decimals, with no rounding of binary
// fractions on the way.
std::string Seconds(std::chrono::milliseconds time) {
    // A negative time counts as zero, so the remainder below never carries a sign of its own.
    const long long ms = std::max<long long>(time.count(), 0);
    char text[32];
    // 61005 ms gives 61 and 005, hence "61.005000".
    std::snprintf(text, sizeof text, "%lld.%03lld000", ms / 1000, ms % 1000);
    return text;
}

}  // namespace

std::string markLabelFile::PathFor(const std::string& takePath) {
    const std::string labels = std::filesystem::path(takePath).replace_extension(".txt").string();
    // A take itself named .txt keeps its name to itself.
    return labels == takePath ? takePath + ".txt" : labels;
}

std::string markLabelFile::Text(const std::vector<std::chrono::milliseconds>& marks,
                                std::chrono::milliseconds length) {
    std::string text;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        // Marks 1000 and 2500 with length 4000 give 1000-2500 and 2500-4000; the max keeps the
        // last label from ending before it starts.
        const std::chrono::milliseconds end = i + 1 < marks.size() ? marks[i + 1] : std::max(length, marks[i]);
        text += Seconds(marks[i]) + '\t' + Seconds(end) + "\tMark " + std::to_string(i + 1) + '\n';
    }
    return text;
}

bool markLabelFile::Write(const std::string& takePath, const std::vector<std::chrono::milliseconds>& marks,
                          std::chrono::milliseconds length) {
    const std::string path = PathFor(takePath);
    const std::string temporary = path + ".part";
    const std::string text = Text(marks, length);
    std::FILE* file = std::fopen(temporary.c_str(), "wbe");
    if (!file)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Closing flushes what stdio still buffers, so a full disk may show only here; it runs after a
    // short write too, to free the handle.
    const bool closed = std::fclose(file) == 0;
    std::error_code failed;
    if (written && closed)
        std::filesystem::rename(temporary, path, failed);
    if (!written || !closed || failed) {
        std::filesystem::remove(temporary, failed);
        return false;
    }
    return true;
}
