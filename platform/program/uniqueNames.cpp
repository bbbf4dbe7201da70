#include "platform/program/uniqueNames.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/utf16Text.h"

namespace {
constexpr char16_t ellipsis = u'\u2026';
// How much of a shortened name is its end: enough for "(HDMI 12)" or
// "Digital Stereo" and still most of the beginning left.
constexpr std::size_t tailShare = 3;  // a third
}  // namespace

std::vector<std::u16string> uniqueNames::Make(const std::vector<std::string>& texts,
                                              std::size_t capacity) {
    std::vector<std::u16string> names;
    for (const std::string& text : texts) names.push_back(Shorten(utf16Text::Convert(text), capacity));

    // Every name that occurs more than once is numbered from its second
    // occurrence on; a number that would make another name there is skipped.
    std::map<std::u16string, std::size_t> occurrences;
    for (const std::u16string& name : names) ++occurrences[name];
    std::set<std::u16string> taken(names.begin(), names.end());
    std::map<std::u16string, std::size_t> seenSoFar;
    std::map<std::u16string, std::size_t> nextNumber;
    for (std::u16string& name : names) {
        if (occurrences[name] < 2) continue;
        if (++seenSoFar[name] == 1) continue;  // the first keeps its name
        std::size_t& number = nextNumber.try_emplace(name, 2).first->second;
        std::u16string candidate;
        do {
            candidate = Numbered(name, number++, capacity);
        } while (taken.count(candidate) != 0);
        taken.insert(candidate);
        name = candidate;
    }
    return names;
}

std::u16string uniqueNames::Shorten(const std::u16string& text, std::size_t capacity) {
    if (text.size() <= capacity) return text;
    if (capacity < 3) return Head(text, capacity);
    const std::u16string tail = Tail(text, (capacity - 1) / tailShare);
    return Head(text, capacity - 1 - tail.size()) + ellipsis + tail;
}

std::u16string uniqueNames::Numbered(const std::u16string& name, std::size_t number,
                                     std::size_t capacity) {
    std::string digits = " " + std::to_string(number);
    const std::u16string suffix(digits.begin(), digits.end());
    if (suffix.size() >= capacity) return Head(suffix, capacity);
    if (name.size() + suffix.size() <= capacity) return name + suffix;
    return Head(name, capacity - suffix.size()) + suffix;
}

std::u16string uniqueNames::Head(const std::u16string& text, std::size_t count) {
    return text.substr(0, utf16Text::WholeHead(text, count));
}

std::u16string uniqueNames::Tail(const std::u16string& text, std::size_t count) {
    return text.substr(utf16Text::WholeTailStart(text, count));
}
