#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/mmTypes.h"

// UTF-16, the form of every name the engine handles, and UTF-8, the form of
// the sound server's texts and of file names on this system. The wave-in and
// mixer records hold names in fixed arrays, so a cut must never split a
// surrogate pair.
class utf16Text {
public:
    static bool IsLeadSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
    static bool IsTrailSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

    // How many of the first count units of text hold whole characters: count,
    // or one less where the last would be the lead of a pair.
    static std::size_t WholeHead(std::u16string_view text, std::size_t count);
    // Where the last count units of text start, one later where the first
    // would be the trail of a pair.
    static std::size_t WholeTailStart(std::u16string_view text, std::size_t count);

    // Writes text into out (capacity units, the terminating zero included),
    // cut at the last whole character that fits: a surrogate pair is never
    // split. Malformed UTF-8 becomes U+FFFD. out is always terminated.
    static void Copy(std::string_view text, WCHAR* out, std::size_t capacity);
    // The whole text, up to an embedded zero, with the same replacements.
    static std::u16string Convert(std::string_view text);
    // As Copy, from text already in UTF-16.
    static void Copy(std::u16string_view text, WCHAR* out, std::size_t capacity);

    // text in UTF-8, exactly: nothing when a surrogate stands alone, since
    // no replacement could name what was meant.
    static std::optional<std::string> ToUtf8(std::u16string_view text);

private:
    // Decodes the character at text[position], advancing position past it.
    static char32_t Next(std::string_view text, std::size_t& position);
    static void AppendUtf16(std::u16string& out, char32_t character);
    static void AppendUtf8(std::string& out, char32_t character);
};
