/*
 * Converts between UTF-8 bytes and UTF-16 units, and cuts UTF-16 without splitting a surrogate
 * pair. Decoding goes through Next, which takes one character and moves the caller's position on;
 * the Append functions then encode a character in the target form. Convert and Copy replace
 * malformed bytes, ToUtf8 refuses a lone surrogate, and the file name functions carry undecodable
 * bytes through as lone surrogates. No state is kept between calls.
 */
#include "platform/utf16Text.h"

#include <algorithm>

namespace {
constexpr char32_t replacement = 0xFFFD;
constexpr char16_t escapedByteBase = 0xDC00;

// A byte below 0x80 decodes as itself, so escapes start at U+DC80; the trails below that are not
// escapes.
bool IsEscapedByte(char16_t unit) { return unit >= escapedByteBase + 0x80 && unit <= escapedByteBase + 0xFF; }

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
}  // namespace

// Only a real cut can split a pair, so a lead that ends the whole text stays. For a letter
// followed by a pair, count 2 would end on the lead and becomes 1.
std::size_t utf16Text::WholeHead(std::u16string_view text, std::size_t count) {
    count = std::min(count, text.size());
    if (count > 0 && count < text.size() && IsLeadSurrogate(text[count - 1])) --count;
    return count;
}

// For a pair followed by a letter, count 2 starts at 1, on the trail, and moves to 2.
std::size_t utf16Text::WholeTailStart(std::u16string_view text, std::size_t count) {
    count = std::min(count, text.size());
    std::size_t start = text.size() - count;
    if (count > 0 && start > 0 && IsTrailSurrogate(text[start])) ++start;
    return start;
}

// The position must lie inside the text. At least one byte is consumed even on failure, which is
// what lets the callers' loops end.
char32_t utf16Text::Next(std::string_view text, std::size_t& position) {
    const auto lead = static_cast<unsigned char>(text[position++]);
    if (lead < 0x80) return lead;
    std::size_t extra = 0;
    char32_t value = 0;
    // The least value that needs this many bytes: C0 80 decodes to 0, below 0x80, and is refused.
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
        // The byte that breaks the sequence is not consumed but decoded afresh: E2 82 41 gives one
        // replacement, then the letter A.
        if (position >= text.size() || !IsContinuation(static_cast<unsigned char>(text[position])))
            return replacement;
        // Each byte adds six bits: E2 82 AC goes through 0x2 and 0x82 to 0x20AC.
        value = (value << 6) | (static_cast<unsigned char>(text[position++]) & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are not text.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return replacement;
    return value;
}

void utf16Text::AppendUtf16(std::u16string& out, char32_t character) {
    if (character < 0x10000) {
        out += static_cast<char16_t>(character);
        return;
    }
    // Twenty bits remain, ten for each unit: U+1F600 leaves 0xF600, which gives D83D and DE00.
    const char32_t offset = character - 0x10000;
    out += static_cast<char16_t>(0xD800 + (offset >> 10));
    out += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
}

// Does not look for surrogates; ToUtf8 and ToFileName deal with them before calling.
void utf16Text::AppendUtf8(std::string& out, char32_t character) {
    if (character < 0x80) {
        out += char(character);
    } else if (character < 0x800) {
        out += char(0xC0 | (character >> 6));
        out += char(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        out += char(0xE0 | (character >> 12));
        out += char(0x80 | ((character >> 6) & 0x3F));
        out += char(0x80 | (character & 0x3F));
    } else {
        out += char(0xF0 | (character >> 18));
        out += char(0x80 | ((character >> 12) & 0x3F));
        out += char(0x80 | ((character >> 6) & 0x3F));
        out += char(0x80 | (character & 0x3F));
    }
}

std::u16string utf16Text::Convert(std::string_view text) {
    std::u16string converted;
    std::size_t position = 0;
    while (position < text.size()) {
        const char32_t character = Next(text, position);
        if (character == 0) break;
        AppendUtf16(converted, character);
    }
    return converted;
}

void utf16Text::Copy(std::string_view text, WCHAR* out, std::size_t capacity) {
    Copy(Convert(text), out, capacity);
}

void utf16Text::Copy(std::u16string_view text, WCHAR* out, std::size_t capacity) {
    if (!out || capacity == 0) return;
    // One unit is kept for the terminator, so a capacity of 32 takes at most 31 units.
    const std::size_t used = WholeHead(text, capacity - 1);
    std::copy_n(text.begin(), used, out);
    out[used] = 0;
}

std::optional<std::string> utf16Text::ToUtf8(std::u16string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        // A trail met here has no lead before it, since the trail of a valid pair is skipped
        // below.
        if (IsTrailSurrogate(unit)) return std::nullopt;
        if (!IsLeadSurrogate(unit)) {
            AppendUtf8(out, unit);
            continue;
        }
        if (at + 1 == text.size() || !IsTrailSurrogate(text[at + 1])) return std::nullopt;
        AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (text[at + 1] - 0xDC00));
        ++at;
    }
    return out;
}

std::u16string utf16Text::FromFileName(std::string_view name) {
    std::u16string converted;
    std::size_t position = 0;
    while (position < name.size()) {
        const std::size_t start = position;
        const char32_t character = Next(name, position);
        // A replacement that was not written as one stands for bytes that
        // are not UTF-8: only the first is kept here, the rest read afresh.
        if (character == replacement && name.substr(start, position - start) != "\xEF\xBF\xBD") {
            converted += static_cast<char16_t>(escapedByteBase + static_cast<unsigned char>(name[start]));
            // Next may have passed several bytes, so step back to the second: E2 82 41 becomes
            // DCE2, DC82 and the letter A.
            position = start + 1;
            continue;
        }
        AppendUtf16(converted, character);
    }
    return converted;
}

std::optional<std::string> utf16Text::ToFileName(std::u16string_view name) {
    std::string out;
    for (std::size_t at = 0; at < name.size(); ++at) {
        const char16_t unit = name[at];
        // The trail of a pair is the pair's, whatever its value.
        const bool paired = IsLeadSurrogate(unit) && at + 1 < name.size() && IsTrailSurrogate(name[at + 1]);
        // Must come before the escape test: D800 DC80 is U+10080, not the byte 0x80.
        if (paired) {
            AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (name[at + 1] - 0xDC00));
            ++at;
        } else if (IsEscapedByte(unit)) {
            out += static_cast<char>(unit - escapedByteBase);
        } else if (IsLeadSurrogate(unit) || IsTrailSurrogate(unit)) {
            // FromFileName makes no such unit, so there is no byte to turn it back into.
            return std::nullopt;
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}
