/*
 * Runs mp3val on one file through a shell pipe, keeps its whole output, and picks from it the
 * lines that count as problems.
 */
#include "tests/support/mp3valReport.h"

#include <sys/wait.h>

#include <cstdio>
#include <sstream>

namespace {

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    // A single quote cannot be escaped inside single quotes, so it closes the string, adds an
    // escaped quote and reopens it: a'b becomes 'a'\''b'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

bool IsProblem(const std::string& line) {
    const bool flagged = line.starts_with("WARNING") || line.starts_with("ERROR");
    return flagged && line.find("No supported tags in the file") == std::string::npos;
}

}  // namespace

mp3valReport mp3valReport::Check(const std::string& path) {
    mp3valReport report;
    std::FILE* pipe = popen(("mp3val " + ShellQuoted(path) + " -si 2>&1").c_str(), "r");
    if (!pipe) return report;
    char block[4096];
    while (std::size_t got = std::fread(block, 1, sizeof block, pipe)) report.output.append(block, got);
    const int status = pclose(pipe);
    // popen succeeds even when the shell finds no such program; the exit status, then 127, tells.
    report.ran = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                 report.output.find("Analyzing file") != std::string::npos;
    std::istringstream lines(report.output);
    for (std::string line; std::getline(lines, line);)
        if (IsProblem(line)) report.problems.push_back(line);
    return report;
}
