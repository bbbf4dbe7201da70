// One input line of a mixer on the sim: its volume as a percentage,
// unmuting and setting the volume on every channel, missing controls and
// failing calls, and making it the wave-in destination's source.
#include "mixer/mixerLine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "allocationWatch.h"
#include "installedSimMixer.h"
#include "mixer/mixerDevice.h"
#include "mixerTestHelpers.h"

namespace {
using mixerTests::PrintTo;
// These short names let each table row below fit on a line or two while still using the Windows
// mixer constants.
constexpr DWORD mic = MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE;
constexpr DWORD lineIn = MIXERLINE_COMPONENTTYPE_SRC_LINE;
// The four list types fall into two groups in the selection cases below: a mux or single-select
// list ends with only the line's items set, while a multiple-select or mixer list gains the line
// and keeps whatever else was set.
constexpr DWORD mux = MIXERCONTROL_CONTROLTYPE_MUX;
constexpr DWORD singleSelect = MIXERCONTROL_CONTROLTYPE_SINGLESELECT;
constexpr DWORD multipleSelect = MIXERCONTROL_CONTROLTYPE_MULTIPLESELECT;
constexpr DWORD mixerList = MIXERCONTROL_CONTROLTYPE_MIXER;
constexpr DWORD muteType = MIXERCONTROL_CONTROLTYPE_MUTE;
constexpr DWORD volumeType = MIXERCONTROL_CONTROLTYPE_VOLUME;

using heldValues = std::vector<std::vector<DWORD>>;

// A sim mixer for wave-in device 0 whose destination has the given channel
// count, and the engine's mixer for that device. The line under test is
// always the source "Microphone".
class mixerLineTest : public ::testing::Test {
protected:
    // Two channels is the default because most tests need nothing else; the selection tests pass
    // the count from their table row.
    explicit mixerLineTest(DWORD destinationChannels = 2)
        : mixer(sim.AddMixer(0, destinationChannels)) {}

    // Opens the engine's mixer and finds the microphone, as the recording
    // control does before preparing it.
    mixerLine& Microphone() {
        // The pointer from FindLine is dereferenced unchecked, so a test has to add its
        // "Microphone" source before calling this. Faults are armed after it, so that opening and
        // finding still succeed.
        device.Open();
        return *device.FindLine(u"Microphone");
    }

    // Members are built in the order they are declared: sim refers into installed, and the
    // constructor initializes mixer through sim, so neither may move above installed. Destruction
    // runs the other way, so device goes while the sim it opened is still installed.
    installedSimMixer installed;
    simMixer& sim = installed.sim;
    simMixerDevice& mixer;
    mixerDevice device{0};
};

// The expected value is minimum + (maximum - minimum) * percent / 100, rounded down, with any
// percentage above 100 treated as 100. For 100..200 at 33 that gives 100 + 33 = 133.
struct volumeCase {
    DWORD minimum;
    DWORD maximum;
    std::uint32_t percent;
    DWORD expected;
};

void PrintTo(const volumeCase& c, std::ostream* out) {
    *out << c.minimum << ".." << c.maximum << " at " << c.percent << "% -> " << c.expected;
}

// A percentage past 2^31 is a caller's negative one, and named so.
std::string Name(const volumeCase& c) {
    const auto percent = static_cast<std::int32_t>(c.percent);
    return "From" + std::to_string(c.minimum) + "To" + std::to_string(c.maximum) + "At" +
           (percent < 0 ? "Minus" + std::to_string(-static_cast<std::int64_t>(percent)) : std::to_string(percent)) +
           "Percent";
}

// The same two-channel source is used for each row, so only the fader's range and the percentage
// vary.
class volumeOfAFader : public mixerLineTest, public ::testing::WithParamInterface<volumeCase> {};

TEST_P(volumeOfAFader, IsThePercentageOfItsRange) {
    const volumeCase& c = GetParam();
    // It starts one off the expected value, so a write that never happens shows.
    simMixerLine& source = mixer.AddSource(u"Microphone", mic, 2);
    // Flipping the lowest bit gives a different start value without wrapping at either end of a
    // DWORD: 65535 starts at 65534, and 0 starts at 1.
    source.VolumeControl(c.minimum, c.maximum, false, c.expected ^ 1u);

    Microphone().SetVolume(c.percent);

    // Both channels must hold the result, so a write that reached only the first one fails here.
    EXPECT_EQ(source.Volume(), (std::vector<DWORD>{c.expected, c.expected}));
}

INSTANTIATE_TEST_SUITE_P(
    , volumeOfAFader,
    ::testing::Values(volumeCase{0, 65535, 100, 65535}, volumeCase{0, 65535, 50, 32767},
                      volumeCase{0, 65535, 1, 655}, volumeCase{0, 65535, 0, 0},
                      volumeCase{0, 65535, 150, 65535}, volumeCase{0, 65535, 101, 65535},
                      // A caller's negative percentage, read as unsigned.
                      volumeCase{0, 65535, static_cast<std::uint32_t>(-1), 65535},
                      volumeCase{0, 65535, static_cast<std::uint32_t>(-50), 65535},
                      volumeCase{100, 200, 50, 150}, volumeCase{100, 200, 33, 133},
                      volumeCase{100, 200, 0, 100}, volumeCase{100, 200, 100, 200},
                      // Ranges whose product with the percentage passes 32 bits.
                      volumeCase{0, 0xFFFFFFFF, 100, 0xFFFFFFFF},
                      volumeCase{0, 0xFFFFFFFF, 50, 2147483647},
                      volumeCase{0, 0xFFFFFFFF, 1, 42949672},
                      volumeCase{1000, 0xFFFFFFFF, 50, 2147484147},
                      volumeCase{0, 65536, 99, 64880}),
    [](const auto& info) { return Name(info.param); });

// The channel count here is the source line's own; the destination keeps the fixture's two
// channels.
struct channelCase {
    DWORD lineChannels;
    // A uniform control holds one value for the whole line, so its expected vectors have one entry
    // even when the line has four channels.
    bool uniform;
    std::vector<DWORD> mute;    // held afterwards, per channel
    std::vector<DWORD> volume;  // held afterwards, per channel
};

void PrintTo(const channelCase& c, std::ostream* out) {
    *out << c.lineChannels << " channels" << (c.uniform ? ", uniform" : "");
}

std::string Name(const channelCase& c) {
    return std::to_string(c.lineChannels) + (c.lineChannels == 1 ? "Channel" : "Channels") +
           (c.uniform ? "Uniform" : "PerChannel");
}

class channelsOfALine : public mixerLineTest, public ::testing::WithParamInterface<channelCase> {};

TEST_P(channelsOfALine, UnmuteAndSetVolumeReachEveryChannelWritten) {
    const channelCase& c = GetParam();
    simMixerLine& source = mixer.AddSource(u"Microphone", mic, c.lineChannels);
    // Mute starts as 1 on every entry and volume as 7, so a channel that was not written is
    // recognizable afterwards by those values.
    source.MuteControl(c.uniform).VolumeControl(0, 65535, c.uniform, 7);

    // Both calls go through the same line object, so the row checks that unmuting and setting the
    // volume cover the same channels.
    mixerLine& line = Microphone();
    line.Unmute();
    line.SetVolume(50);

    EXPECT_EQ(source.Control(muteType).Values(), c.mute);
    EXPECT_EQ(source.Volume(), c.volume);
}

INSTANTIATE_TEST_SUITE_P(
    , channelsOfALine,
    ::testing::Values(channelCase{1, false, {0}, {32767}},
                      channelCase{2, false, {0, 0}, {32767, 32767}},
                      // The two-entry value array reaches the first two channels only.
                      channelCase{4, false, {0, 0, 1, 1}, {32767, 32767, 7, 7}},
                      channelCase{1, true, {0}, {32767}},
                      channelCase{2, true, {0}, {32767}},
                      channelCase{4, true, {0}, {32767}}),
    [](const auto& info) { return Name(info.param); });

// A row shared by two suites: this one for Unmute and SetVolume, and the later one for Select.
struct untouchedCase {
    const char* name;
    // The sim is passed for arming faults and the device for adding controls or changing what it
    // claims; most rows use just one of them.
    std::function<void(simMixer&, simMixerDevice&)> script;  // run after the line is found
};

class preparationLeavesTheMixerAlone : public mixerLineTest,
                                       public ::testing::WithParamInterface<untouchedCase> {};

TEST_P(preparationLeavesTheMixerAlone, WhenAControlIsMissingOrACallFails) {
    // A second line with its own mute and volume is present, so a write that landed on the wrong
    // line's controls would change the held values and be noticed.
    simMixerLine& other = mixer.AddSource(u"Line In", lineIn, 2);
    other.MuteControl().VolumeControl(0, 65535, false, 7);
    mixer.AddSource(u"Microphone", mic, 2);
    mixerLine& line = Microphone();
    GetParam().script(sim, mixer);
    // Taken after the script, because a script may add controls, and their starting values belong
    // to the picture that must not change.
    const heldValues before = mixer.HeldValues();

    // Neither call may throw: an exception would end the test as a failure before the comparison
    // is reached.
    line.Unmute();
    line.SetVolume(50);

    EXPECT_EQ(mixer.HeldValues(), before);
}

// In the first row the microphone has no controls at all while "Line In" has both, so this is the
// case where falling back to another line's control would show.
INSTANTIATE_TEST_SUITE_P(
    , preparationLeavesTheMixerAlone,
    ::testing::Values(
        untouchedCase{"LineHasNoControls", [](simMixer&, simMixerDevice&) {}},
        untouchedCase{"ControlQueryFails",
                      [](simMixer& sim, simMixerDevice& m) {
                          m.Source(u"Microphone").MuteControl().VolumeControl(0, 65535, false, 7);
                          // Without further arguments the fault hits every such call from here on,
                          // so Unmute and SetVolume both meet it.
                          sim.FailCall(simMixerCall::OneControl);
                      }},
        untouchedCase{"WriteRefused",
                      [](simMixer& sim, simMixerDevice& m) {
                          m.Source(u"Microphone").MuteControl().VolumeControl(0, 65535, false, 7);
                          // Here the control can be found and only the write fails, which must
                          // leave the old mute and the volume of 7 in place.
                          sim.FailCall(simMixerCall::SetValue);
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

// The microphone has a volume but no mute, and "Line In" has a mute but no volume. Unmute must
// therefore do nothing, neither borrowing the other line's mute nor stopping the volume from being
// set afterwards.
TEST_F(mixerLineTest, EachControlIsLeftAloneWhenTheOtherIsMissing) {
    simMixerLine& source = mixer.AddSource(u"Microphone", mic, 2);
    // With a range of 0..100 the percentage and the stored value are the same number, so 30 is
    // expected as 30.
    source.VolumeControl(0, 100, false, 7);
    mixer.AddSource(u"Line In", lineIn, 2).MuteControl();

    mixerLine& line = Microphone();
    line.Unmute();
    line.SetVolume(30);

    EXPECT_EQ(source.Volume(), (std::vector<DWORD>{30, 30}));
    EXPECT_EQ(mixer.Source(u"Line In").Muted(), (std::vector<bool>{true, true}));
}

// One list control on the destination, with its values before and after Select.
struct selectCase {
    const char* name;
    DWORD type;
    bool uniform;
    // For a per-channel list this multiplies the number of held values; for a uniform list it must
    // make no difference.
    DWORD destinationChannels;
    std::vector<std::u16string> items;
    // Items run fastest: the value of item i on channel c is at c * items.size() + i. A uniform
    // list has a single run of items.size() values, so three items on two channels need six values
    // per channel and three when uniform.
    std::vector<DWORD> before;  // held by the list, channel by channel
    std::vector<DWORD> after;
};

class selectingTheLine : public mixerLineTest, public ::testing::WithParamInterface<selectCase> {
protected:
    // GoogleTest sets the parameter before it builds the fixture, and GetParam is static, so the
    // row can already be read here, ahead of the WithParamInterface base being constructed.
    selectingTheLine() : mixerLineTest(GetParam().destinationChannels) {}
};

TEST_P(selectingTheLine, SetsItsItemsInTheFirstListControl) {
    const selectCase& c = GetParam();
    // No item is selected when the list is created; the row's starting values are put in by
    // SetValues below, which allows states such as a different selection on each channel.
    mixer.Destination().ListControl(c.type, c.uniform, c.items);
    simMixerControl& list = mixer.Destination().Control(c.type);
    list.SetValues(c.before);
    mixer.AddSource(u"Microphone", mic, 2);

    Microphone().Select();

    EXPECT_EQ(list.Values(), c.after);
}

// Items are matched by their exact, whole text: "MICROPHONE" and "Microphone 2" count as other
// lines, while two items with the same text are both set. In the two-channel mux, {1, 0, 0} and
// {0, 0, 1} both become {0, 1, 0}; the multiple-select list with the same start becomes {1, 1, 0}
// and {0, 1, 1}. Unlike the mute and volume writes, a list on four channels is written on all
// four.
INSTANTIATE_TEST_SUITE_P(
    , selectingTheLine,
    ::testing::Values(
        selectCase{"MuxSelectsOnlyTheLine", mux, true, 2,
                   {u"Line In", u"Microphone", u"CD Audio"}, {1, 0, 0}, {0, 1, 0}},
        selectCase{"SingleSelectSelectsOnlyTheLine", singleSelect, true, 2,
                   {u"Line In", u"Microphone", u"CD Audio"}, {0, 0, 1}, {0, 1, 0}},
        selectCase{"SingleSelectWithoutTheLineClearsEveryItem", singleSelect, true, 2,
                   {u"Line In", u"CD Audio"}, {1, 0}, {0, 0}},
        selectCase{"MultipleSelectKeepsTheOthers", multipleSelect, true, 2,
                   {u"Line In", u"Microphone", u"CD Audio"}, {1, 0, 0}, {1, 1, 0}},
        selectCase{"MixerKeepsTheOthers", mixerList, true, 2,
                   {u"Line In", u"Microphone", u"CD Audio"}, {0, 0, 1}, {0, 1, 1}},
        selectCase{"MultipleSelectWithoutTheLineKeepsEveryItem", multipleSelect, true, 2,
                   {u"Line In", u"CD Audio"}, {0, 1}, {0, 1}},
        selectCase{"BothItemsOfTheLinesName", mux, true, 2,
                   {u"Microphone", u"Line In", u"Microphone"}, {0, 1, 0}, {1, 0, 1}},
        selectCase{"ItemOfOtherCaseIsAnotherLine", mux, true, 2,
                   {u"MICROPHONE", u"Microphone"}, {1, 0}, {0, 1}},
        selectCase{"ItemNamedByAPrefixIsAnotherLine", mux, true, 2,
                   {u"Microphone", u"Microphone 2"}, {0, 1}, {1, 0}},
        selectCase{"UniformListOnFourChannels", mux, true, 4,
                   {u"Line In", u"Microphone"}, {1, 0}, {0, 1}},
        selectCase{"PerChannelListOnOneChannel", mux, false, 1,
                   {u"Line In", u"Microphone"}, {1, 0}, {0, 1}},
        selectCase{"PerChannelMuxOnTwoChannels", mux, false, 2,
                   {u"Line In", u"Microphone", u"CD Audio"},
                   {1, 0, 0, /**/ 0, 0, 1},
                   {0, 1, 0, /**/ 0, 1, 0}},
        selectCase{"PerChannelMultipleSelectOnTwoChannels", multipleSelect, false, 2,
                   {u"Line In", u"Microphone", u"CD Audio"},
                   {1, 0, 0, /**/ 0, 0, 1},
                   {1, 1, 0, /**/ 0, 1, 1}},
        selectCase{"PerChannelMuxOnFourChannels", mux, false, 4,
                   {u"Line In", u"Microphone"},
                   {1, 0, /**/ 1, 0, /**/ 0, 0, /**/ 1, 0},
                   {0, 1, /**/ 0, 1, /**/ 0, 1, /**/ 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(mixerLineTest, OnlyTheFirstListControlOfTheDestinationChanges) {
    // The mute and volume come first, so the list has to be recognized by its type and not by its
    // position. The last argument of ListControl gives the selected item indexes: {1} starts the
    // first list as {0, 1}, and {0} starts the mux as {1, 0}.
    mixer.Destination()
        .MuteControl()
        .VolumeControl(0, 65535, false, 7)
        .ListControl(multipleSelect, true, {u"Microphone", u"Line In"}, {1})
        .ListControl(mux, true, {u"Line In", u"Microphone"}, {0});
    mixer.AddSource(u"Microphone", mic, 2);

    Microphone().Select();

    simMixerLine& destination = mixer.Destination();
    // The multiple-select list gains "Microphone" at index 0 and keeps "Line In" at index 1.
    EXPECT_EQ(destination.Control(multipleSelect).Values(), (std::vector<DWORD>{1, 1}));
    // The mux comes second, so it still points at "Line In" although it also has an item for the
    // microphone.
    EXPECT_EQ(destination.Control(mux).Values(), (std::vector<DWORD>{1, 0}));
    // Select leaves the destination's own mute and volume alone; only the line's list entry is its
    // concern.
    EXPECT_EQ(destination.Muted(), (std::vector<bool>{true, true}));
    EXPECT_EQ(destination.Volume(), (std::vector<DWORD>{7, 7}));
}

TEST_F(mixerLineTest, PreparingALineUnmutesItSetsItsVolumeAndMakesItTheSource) {
    // The mux starts on "Line In", so ending on "Microphone" proves that Select moved it.
    mixer.Destination().ListControl(mux, true, {u"Line In", u"Microphone"}, {0});
    simMixerLine& source = mixer.AddSource(u"Microphone", mic, 2);
    source.MuteControl().VolumeControl(0, 65535);
    // The other line gets uniform controls with a recognizable volume of 9, so both single values
    // must survive the microphone's preparation.
    mixer.AddSource(u"Line In", lineIn, 2).MuteControl(true).VolumeControl(0, 65535, true, 9);

    mixerLine& line = Microphone();
    line.Unmute();
    line.SetVolume(75);
    line.Select();
    // The line is not used after this. Checking the values once the device is closed also shows
    // that closing does not put the old settings back.
    device.Close();

    EXPECT_EQ(source.Muted(), (std::vector<bool>{false, false}));
    // 75% of 65535 is 49151.25, rounded down to 49151.
    EXPECT_EQ(source.Volume(), (std::vector<DWORD>{49151, 49151}));
    EXPECT_EQ(mixer.Destination().Control(mux).SelectedItems(),
              (std::vector<std::u16string>{u"Microphone"}));
    EXPECT_EQ(mixer.Source(u"Line In").Muted(), (std::vector<bool>{true}));
    EXPECT_EQ(mixer.Source(u"Line In").Volume(), (std::vector<DWORD>{9}));
}

// Select is given a mixer that is misreported or failing; it must end with
// nothing written, no crash and no huge allocation. Each script runs after
// the line is found.
class selectLeavesTheMixerAlone : public mixerLineTest,
                                  public ::testing::WithParamInterface<untouchedCase> {};

TEST_P(selectLeavesTheMixerAlone, WhenTheDestinationCannotBeTrusted) {
    mixer.AddSource(u"Microphone", mic, 2).MuteControl().VolumeControl(0, 65535);
    mixerLine& line = Microphone();
    // Runs once the line is found, so the failure or the false count is met by Select and not by
    // Open or FindLine.
    GetParam().script(sim, mixer);
    const heldValues before = mixer.HeldValues();
    // Started just ahead of Select so that the setup above is left out. The limit checked below is
    // 1048576, which even one byte for each of 5,000,000 claimed entries would exceed.
    allocationWatch watch;

    line.Select();

    EXPECT_EQ(mixer.HeldValues(), before);
    // No working array was sized from a count of millions.
    EXPECT_LT(watch.Largest(), std::size_t{1} << 20);
}

// The mux starts on "Line In", so a Select that went through would move it to "Microphone" and
// change the held values. Without that, a row could pass although something was written.
void AddMux(simMixerDevice& m, bool uniform = true) {
    m.Destination().ListControl(mux, uniform, {u"Line In", u"Microphone"}, {0});
}

// The rows go from a missing destination, through each call Select depends on failing in turn, to
// destinations with no usable list, and end with counts that disagree with what is held.
INSTANTIATE_TEST_SUITE_P(
    , selectLeavesTheMixerAlone,
    ::testing::Values(
        untouchedCase{"NoWaveInDestination",
                      [](simMixer&, simMixerDevice& m) {
                          AddMux(m);
                          m.NoWaveInDestination();
                      }},
        untouchedCase{"DestinationUnreadable",
                      [](simMixer& sim, simMixerDevice& m) {
                          AddMux(m);
                          sim.FailCall(simMixerCall::DestinationInfo);
                      }},
        untouchedCase{"ControlsUnreadable",
                      [](simMixer& sim, simMixerDevice& m) {
                          AddMux(m);
                          sim.FailCall(simMixerCall::AllControls);
                      }},
        untouchedCase{"ItemTextsUnreadable",
                      [](simMixer& sim, simMixerDevice& m) {
                          AddMux(m);
                          sim.FailCall(simMixerCall::ListText);
                      }},
        untouchedCase{"ValuesUnreadable",
                      [](simMixer& sim, simMixerDevice& m) {
                          AddMux(m);
                          sim.FailCall(simMixerCall::Value);
                      }},
        untouchedCase{"WriteRefused",
                      [](simMixer& sim, simMixerDevice& m) {
                          AddMux(m);
                          // Everything up to the write succeeds here, so this row reaches furthest
                          // into Select.
                          sim.FailCall(simMixerCall::SetValue);
                      }},
        untouchedCase{"NoControls", [](simMixer&, simMixerDevice&) {}},
        untouchedCase{"NoListControl",
                      [](simMixer&, simMixerDevice& m) {
                          // There are controls to read, but neither is a list, so there is nothing
                          // to select in.
                          m.Destination().MuteControl().VolumeControl(0, 65535);
                      }},
        untouchedCase{"ListWithoutItems",
                      [](simMixer&, simMixerDevice& m) {
                          m.Destination().ListControl(mux, true, {});
                      }},
        untouchedCase{"MillionsOfControlsClaimed",
                      [](simMixer&, simMixerDevice& m) {
                          AddMux(m);
                          m.Destination().ClaimControlCount(5'000'000);
                      }},
        untouchedCase{"EveryControlCountClaimed",
                      [](simMixer&, simMixerDevice& m) {
                          AddMux(m);
                          // The largest DWORD: multiplied by the size of a control entry it no
                          // longer fits 32 bits.
                          m.Destination().ClaimControlCount(0xFFFFFFFF);
                      }},
        untouchedCase{"MoreControlsClaimedThanHeld",
                      [](simMixer&, simMixerDevice& m) {
                          AddMux(m);
                          // Only the mux is held, so this is one too many: a small mismatch that
                          // no size limit would catch.
                          m.Destination().ClaimControlCount(2);
                      }},
        untouchedCase{"NoControlsClaimed",
                      [](simMixer&, simMixerDevice& m) {
                          AddMux(m);
                          m.Destination().ClaimControlCount(0);
                      }},
        untouchedCase{"MillionsOfItemsClaimed",
                      [](simMixer&, simMixerDevice& m) {
                          AddMux(m);
                          m.Destination().Control(mux).ClaimItemCount(5'000'000);
                      }},
        untouchedCase{"EveryItemCountClaimed",
                      [](simMixer&, simMixerDevice& m) {
                          AddMux(m);
                          m.Destination().Control(mux).ClaimItemCount(0xFFFFFFFF);
                      }},
        untouchedCase{"MoreItemsClaimedThanHeld",
                      [](simMixer&, simMixerDevice& m) {
                          AddMux(m);
                          // The mux holds two items, so a request for three does not fit it.
                          m.Destination().Control(mux).ClaimItemCount(3);
                      }},
        untouchedCase{"ZeroChannelsUnderAUniformList",
                      [](simMixer&, simMixerDevice& m) {
                          AddMux(m, true);
                          m.Destination().ClaimChannelCount(0);
                      }},
        untouchedCase{"ZeroChannelsUnderAPerChannelList",
                      [](simMixer&, simMixerDevice& m) {
                          AddMux(m, false);
                          m.Destination().ClaimChannelCount(0);
                      }},
        untouchedCase{"BillionsOfChannelsClaimed",
                      [](simMixer&, simMixerDevice& m) {
                          AddMux(m, false);
                          // The count itself fits a DWORD, but with two items per channel the
                          // product, 8,000,000,000, does not.
                          m.Destination().ClaimChannelCount(4'000'000'000);
                      }},
        untouchedCase{"MoreChannelsClaimedThanHeld",
                      [](simMixer&, simMixerDevice& m) {
                          AddMux(m, false);
                          // Three channels of two items make six values, while the two-channel
                          // destination holds four.
                          m.Destination().ClaimChannelCount(3);
                      }}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
