#pragma once
#include <string>
#include <vector>

// What mp3val, a validator nobody here wrote, says about an MP3 file.
//
//   const auto report = mp3valReport::Check(path);
//   EXPECT_TRUE(report.Clean()) << report.output;
struct mp3valReport {
    bool ran = false;                   // mp3val started and finished
    std::vector<std::string> problems;  // its WARNING and ERROR lines, but see below
    std::string output;                 // everything it printed

    // mp3val warns "No supported tags in the file" about every file without
    // an ID3 or APE tag. The engine's files carry none unless the take asks
    // for one, so that line alone is no problem.
    bool Clean() const { return ran && problems.empty(); }

    static mp3valReport Check(const std::string& path);
};
