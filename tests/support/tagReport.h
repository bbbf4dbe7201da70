#pragma once
#include <string>
#include <vector>

// What ffprobe and mutagen, readers nobody here wrote, find in an MP3 file's
// tags (tests/support/tagReport.py), a finding a line:
//   "ffprobe title=talk", "ffprobe chapter 1.500000 3.000000 Mark 1",
//   "mutagen TDRC=2027-01-02T17:16:57", "mutagen CHAP chp0 1500 3000 Mark 1",
//   "mutagen CTOC toc toplevel=1 ordered=1 children=chp0,chp1".
struct tagReport {
    bool ran = false;  // both readers read the file
    std::vector<std::string> lines;

    // The lines that begin with prefix, in order.
    std::vector<std::string> Starting(const std::string& prefix) const;
    bool Has(const std::string& line) const;

    static tagReport Of(const std::string& path);
};
