#pragma once
#include <chrono>
#include <string>
#include <vector>

// A take's marks beside it, as the label track audio editors import: the
// take's name with .txt for its extension, a line per mark,
// "start<TAB>end<TAB>Mark n", in seconds with six decimals. Each label runs
// from its mark to the next, the last to the end of the take, as the
// file's chapters do.
class markLabelFile {
public:
    // talk.mp3 -> talk.txt; a name without an extension gains one.
    static std::string PathFor(const std::string& takePath);
    static std::string Text(const std::vector<std::chrono::milliseconds>& marks,
                            std::chrono::milliseconds length);
    // Written whole under a temporary name and then renamed over the
    // label file, so a reader never meets half of it. False when it
    // could not be written; the take itself is whole either way.
    static bool Write(const std::string& takePath, const std::vector<std::chrono::milliseconds>& marks,
                      std::chrono::milliseconds length);
};
