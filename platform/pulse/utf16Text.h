#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/mmTypes.h"

// The server names everything in UTF-8; the wave-in and mixer records hold
// UTF-16 names in fixed arrays.
class utf16Text {
public:
    // Writes text into out (capacity units, the terminating zero included),
    // cut at the last whole character that fits: a surrogate pair is never
    // split. Malformed UTF-8 becomes U+FFFD. out is always terminated.
    static void Copy(std::string_view text, WCHAR* out, std::size_t capacity);
    // The whole text, up to an embedded zero, with the same replacements.
    static std::u16string Convert(std::string_view text);
    // As Copy, from text already in UTF-16.
    static void Copy(std::u16string_view text, WCHAR* out, std::size_t capacity);

private:
    // Decodes the character at text[position], advancing position past it.
    static char32_t Next(std::string_view text, std::size_t& position);
};
