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

    // A file name is bytes, mostly UTF-8; one given that is not must still
    // name the same file. FromFileName reads the valid UTF-8 as text and
    // stands each byte of the rest for a lone surrogate of its own (0x80 to
    // 0xFF as U+DC80 to U+DCFF, which no UTF-8 decodes to); ToFileName
    // turns those back into their bytes, so the two round-trip every name.
    // Nothing when any other surrogate stands alone.
    static std::u16string FromFileName(std::string_view name);
    static std::optional<std::string> ToFileName(std::u16string_view name);

private:
    // Decodes the character at text[position], advancing position past it.
    static char32_t Next(std::string_view text, std::size_t& position);
    static void AppendUtf16(std::u16string& out, char32_t character);
    static void AppendUtf8(std::string& out, char32_t character);
};
