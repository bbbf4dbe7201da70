/*
 * Runs a Python script on a file through the shell and keeps its output as lines, which the
 * queries then search by prefix or exact match.
 */
#include "tests/support/tagReport.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

std::vector<std::string> tagReport::Starting(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.starts_with(prefix)) found.push_back(line);
    return found;
}

bool tagReport::Has(const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Debian's own python3, for which the test set installs python3-mutagen;
// the first python3 on the PATH may be another.
tagReport tagReport::Of(const std::string& path) {
    tagReport report;
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
    // one and reopens it: a'b becomes 'a'\''b'.
    for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += "'";
    std::FILE* pipe = popen(("/usr/bin/python3 '" TAG_REPORT_SCRIPT "' " + quoted + " 2>&1").c_str(), "r");
    if (!pipe) return report;
    std::string output;
    char block[4096];
    while (std::size_t got = std::fread(block, 1, sizeof block, pipe)) output.append(block, got);
    const int status = pclose(pipe);
    // A failed run still fills lines, error text included because of 2>&1, so check ran before
    // trusting an absent finding.
    report.ran = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::istringstream text(output);
    for (std::string line; std::getline(text, line);) report.lines.push_back(line);
    return report;
}
