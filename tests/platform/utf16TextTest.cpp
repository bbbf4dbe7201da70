// UTF-8 text copied into a fixed UTF-16 name: cut to its room with a
// surrogate pair never split, bad bytes replaced, ended at an embedded zero,
// and nothing written past the capacity.
#include "platform/utf16Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct cutCase {
    const char* label;
    std::string utf8;
    std::u16string expected;  // what fits in a device name (31 units and a zero)
};

void PrintTo(const cutCase& c, std::ostream* out) { *out << c.label; }

class DeviceNameCut : public ::testing::TestWithParam<cutCase> {};

TEST_P(DeviceNameCut, FitsAndStaysWholeText) {
    WCHAR name[32];
    std::fill(std::begin(name), std::end(name), u'#');
    utf16Text::Copy(GetParam().utf8, name, std::size(name));
    EXPECT_EQ(std::u16string(name), GetParam().expected);
}

const std::string thirty(30, 'a');

INSTANTIATE_TEST_SUITE_P(
    Texts, DeviceNameCut,
    ::testing::Values(
        cutCase{"Short", "Mic", u"Mic"},
        cutCase{"Exactly31", std::string(31, 'x'), std::u16string(31, u'x')},
        cutCase{"LongerIsCut", std::string(40, 'x'), std::u16string(31, u'x')},
        cutCase{"TwoByteCharacters", "Встроенный микрофон ноутбука Lenovo",
                u"Встроенный микрофон ноутбука Le"},
        // A character outside the first plane takes two units; with one unit
        // left it is dropped whole rather than split.
        cutCase{"PairDoesNotFit", thirty + "\xF0\x9F\x8E\xA4", std::u16string(30, u'a')},
        cutCase{"PairFits", std::string(29, 'a') + "\xF0\x9F\x8E\xA4",
                std::u16string(29, u'a') + u"\U0001F3A4"},
        cutCase{"StrayByte", "a\xFF" "b", u"a\uFFFD" "b"},
        cutCase{"TruncatedSequence", "a\xE2\x82", u"a\uFFFD"},
        cutCase{"OverlongSlash", "\xC0\xAF", u"\uFFFD"},
        cutCase{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD"},
        cutCase{"Empty", "", u""}),
    [](const auto& info) { return info.param.label; });

TEST(Utf16Text, EmbeddedZeroEndsTheName) {
    WCHAR name[8];
    utf16Text::Copy(std::string("ab\0cd", 5), name, std::size(name));
    EXPECT_EQ(std::u16string(name), u"ab");
}

TEST(Utf16Text, NothingIsWrittenPastTheCapacity) {
    WCHAR name[6] = {u'#', u'#', u'#', u'#', u'#', u'#'};
    utf16Text::Copy("abcdefgh", name, 4);
    EXPECT_EQ(std::u16string(name, 4), std::u16string(u"abc\0", 4));
    EXPECT_EQ(name[4], u'#');
    EXPECT_EQ(name[5], u'#');
}

}  // namespace

// A file name's bytes, read as text and written back, name the same file;
// its valid UTF-8 reads as the text it is.
struct fileNameCase {
    const char* label;
    std::string bytes;
    std::u16string text;
};

void PrintTo(const fileNameCase& c, std::ostream* out) { *out << c.label; }

class FileNameBytes : public ::testing::TestWithParam<fileNameCase> {};

TEST_P(FileNameBytes, RoundTripByteForByte) {
    const std::u16string text = utf16Text::FromFileName(GetParam().bytes);
    EXPECT_EQ(text, GetParam().text);
    EXPECT_EQ(utf16Text::ToFileName(text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FileNameBytes,
    ::testing::Values(
        fileNameCase{"Plain", "/tmp/take.mp3", u"/tmp/take.mp3"},
        fileNameCase{"Utf8", "/tmp/Aufnahme \xC3\xBC.mp3", u"/tmp/Aufnahme \u00FC.mp3"},
        // Its trail unit lies where the escaped bytes do; it is the pair's.
        fileNameCase{"PairOverEscapes", "\xF0\x90\x82\x80", u"\U00010080"},
        fileNameCase{"Latin1Byte", "caf\xE9.mp3", u"caf\xDCE9.mp3"},
        fileNameCase{"StrayContinuation", "a\x80" "b", u"a\xDC80" "b"},
        fileNameCase{"TruncatedSequence", "a\xE2\x82", u"a\xDCE2\xDC82"},
        fileNameCase{"EncodedSurrogate", "\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},
        fileNameCase{"RealReplacement", "\xEF\xBF\xBD", u"\uFFFD"}),
    [](const auto& info) { return info.param.label; });

TEST(Utf16Text, ALoneSurrogateThatIsNoByteNamesNoFile) {
    EXPECT_EQ(utf16Text::ToFileName(u"a\xD800" "b"), std::nullopt);
    EXPECT_EQ(utf16Text::ToFileName(u"a\xDC10" "b"), std::nullopt);
}
