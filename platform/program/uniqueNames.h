#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Names for a list of things (the sources of a server, the ports of a
// source) that fit a fixed record and still tell the things apart. A long
// text keeps its beginning and its end, where servers put what differs
// ("... (HDMI 2)"), around an ellipsis; names still equal get " 2", " 3"...
// in list order. The same texts in the same order always give the same
// names.
class uniqueNames {
public:
    // capacity: the units a name may hold, its terminating zero not counted.
    static std::vector<std::u16string> Make(const std::vector<std::string>& texts,
                                            std::size_t capacity);

private:
    static std::u16string Shorten(const std::u16string& text, std::size_t capacity);
    static std::u16string Numbered(const std::u16string& name, std::size_t number,
                                   std::size_t capacity);
    // The first count units of text, one less where that would split a pair.
    static std::u16string Head(const std::u16string& text, std::size_t count);
    // The last count units of text, one less where that would split a pair.
    static std::u16string Tail(const std::u16string& text, std::size_t count);
};
