#pragma once
#include <chrono>
#include <string>
#include <vector>

// What a take's file says about itself, in UTF-8: what it is called, when
// and from where it was recorded, what encoded it, and the moments marked
// in it. Known at the start but for the marks and the length, which only
// the stop knows.
struct takeTags {
    std::string title;
    std::string recordedAt;  // ISO 8601, local time: 2027-01-02T17:16:57
    std::string comment;
    std::string encoder;
    // The take's time of each mark, ascending, and the take's length.
    std::vector<std::chrono::milliseconds> marks;
    std::chrono::milliseconds length{};
};
