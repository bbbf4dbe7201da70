/*
 * Turns UTF-8 into UTF-16 one character at a time and cuts the result to fit a fixed array. Next
 * decodes and checks a character, Convert collects them as units, and both forms of Copy end in
 * the one that truncates and terminates.
 */
#include "platform/pulse/utf16Text.h"

#include <algorithm>

namespace {
constexpr char32_t replacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
bool IsLeadSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
}  // namespace

// The caller ensures position is inside text. At least one byte is consumed per call, so Convert's
// loop ends on malformed input too.
char32_t utf16Text::Next(std::string_view text, std::size_t& position) {
    const auto lead = static_cast<unsigned char>(text[position++]);
    if (lead < 0x80) return lead;
    std::size_t extra = 0;
    char32_t value = 0;
    // The least value that needs this length: C0 80 decodes to 0, below 0x80, and so becomes
    // U+FFFD rather than a zero that would end the text.
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, value = lead & 0x07, smallest = 0x10000;
    } else {
        return replacement;
    }
    for (std::size_t i = 0; i < extra; ++i) {
        // The offending byte is not consumed, so it is decoded afresh as the next character.
        if (position >= text.size() || !IsContinuation(static_cast<unsigned char>(text[position])))
            return replacement;
        value = (value << 6) | (static_cast<unsigned char>(text[position++]) & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are not text.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return replacement;
    return value;
}

std::u16string utf16Text::Convert(std::string_view text) {
    std::u16string converted;
    std::size_t position = 0;
    while (position < text.size()) {
        const char32_t character = Next(text, position);
        if (character == 0) break;
        if (character >= 0x10000) {
            // For U+1F600 the offset is 0xF600, giving the pair D83D DE00.
            const char32_t offset = character - 0x10000;
            converted += static_cast<WCHAR>(0xD800 + (offset >> 10));
            converted += static_cast<WCHAR>(0xDC00 + (offset & 0x3FF));
        } else {
            converted += static_cast<WCHAR>(character);
        }
    }
    return converted;
}

void utf16Text::Copy(std::string_view text, WCHAR* out, std::size_t capacity) {
    Copy(Convert(text), out, capacity);
}

void utf16Text::Copy(std::u16string_view text, WCHAR* out, std::size_t capacity) {
    if (!out || capacity == 0) return;
    std::size_t used = std::min(text.size(), capacity - 1);
    // A pair is dropped whole rather than split.
    if (used > 0 && used < text.size() && IsLeadSurrogate(text[used - 1])) --used;
    std::copy_n(text.begin(), used, out);
    out[used] = 0;
}
