// The names the sound server backend shows for its sources: cut to the
// room a device name has, and told apart when two are the same.
#include "platform/program/uniqueNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::size_t deviceName = 31;

struct namesCase {
    const char* label;
    std::vector<std::string> texts;
    std::vector<std::u16string> expected;
};

void PrintTo(const namesCase& c, std::ostream* out) { *out << c.label; }

class UniqueNames : public ::testing::TestWithParam<namesCase> {};

TEST_P(UniqueNames, FitAndDiffer) {
    const auto names = uniqueNames::Make(GetParam().texts, deviceName);
    EXPECT_EQ(names, GetParam().expected);
    for (const auto& name : names) EXPECT_LE(name.size(), deviceName);
    EXPECT_EQ(std::set<std::u16string>(names.begin(), names.end()).size(), names.size());
}

const std::string hdmi = "GA102 High Definition Audio Controller Digital Stereo (HDMI ";

INSTANTIATE_TEST_SUITE_P(
    , UniqueNames,
    ::testing::Values(
        namesCase{"ShortNamesStayAsTheyAre", {"Mic", "Line In"}, {u"Mic", u"Line In"}},
        namesCase{"ExactlyFullIsKept", {std::string(31, 'x')}, {std::u16string(31, u'x')}},
        // The fault this class exists for: cut at the end, both read alike.
        namesCase{"MonitorsAlikeUntilTheirEnds",
                  {"Monitor of " + hdmi + "2)", "Monitor of " + hdmi + "3)"},
                  {u"Monitor of GA102 Hig\u2026o (HDMI 2)", u"Monitor of GA102 Hig\u2026o (HDMI 3)"}},
        namesCase{"EqualTextsAreNumberedInListOrder",
                  {"USB Mic", "Webcam", "USB Mic", "USB Mic"},
                  {u"USB Mic", u"Webcam", u"USB Mic 2", u"USB Mic 3"}},
        // Numbering must not produce a name another source already has.
        namesCase{"NumberThatIsTakenIsSkipped",
                  {"Mic", "Mic", "Mic 2"},
                  {u"Mic", u"Mic 3", u"Mic 2"}},
        namesCase{"LongEqualTextsAreNumberedWithinTheCapacity",
                  {std::string(40, 'a'), std::string(40, 'a')},
                  {std::u16string(20, u'a') + u"\u2026" + std::u16string(10, u'a'),
                   std::u16string(20, u'a') + u"\u2026" + std::u16string(8, u'a') + u" 2"}},
        // A character outside the first plane is kept or dropped whole at
        // both cuts.
        namesCase{"PairsAreNeverSplit",
                  {std::string(20, 'a') + "\xF0\x9F\x8E\xA4" + std::string(10, 'b') +
                   "\xF0\x9F\x8E\xA4" + std::string(9, 'c')},
                  {std::u16string(20, u'a') + u"\u2026" + std::u16string(9, u'c')}},
        namesCase{"NoSources", {}, {}}),
    [](const auto& info) { return info.param.label; });

}  // namespace
