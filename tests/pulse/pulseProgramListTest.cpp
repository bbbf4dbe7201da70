// The program devices as the device list makes them from what the server
// says plays, with sources held in memory.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fakeSources.h"
#include "platform/pulse/pulseDeviceList.h"
#include "platform/pulse/pulseProgramSources.h"
#include "platform/pulse/pulsePrograms.h"

namespace {
const pulseProgram firefox{"Firefox", "firefox"};
const pulseProgram firefoxEsr{"Firefox", "firefox-esr"};
const pulseProgram player{"mpv", "mpv"};

pulsePlayingStream Stream(std::uint32_t index, std::uint32_t sink, const pulseProgram& program) {
    return {index, sink, program, "sink.monitor"};
}

class pulseProgramListTest : public ::testing::Test {
protected:
    void SetUp() override {
        sources.sources = {Card()};
        sources.offersCall = true;
    }

    std::vector<std::u16string> Names() {
        std::vector<std::u16string> names;
        const UINT count = devices.Refresh();
        for (UINT id = 0; id < count; ++id) names.push_back(*devices.NameAt(id));
        return names;
    }

    fakeSources sources;
    pulseDeviceList devices{sources};
};
}  // namespace

// A program plays several streams on several sinks (a browser, one per
// tab): it is one device. The sources and the call device keep their
// places before the programs.
TEST_F(pulseProgramListTest, EachProgramThatPlaysIsOneDeviceAfterTheCallDevice) {
    sources.playback = {Stream(11, 0, firefox), Stream(12, 1, player), Stream(13, 1, firefox)};
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Built-in Audio Analog Stereo",
                                                    u"Microphone and speakers", u"Firefox",
                                                    u"mpv"}));
    EXPECT_TRUE(devices.At(0).has_value());
    EXPECT_TRUE(devices.IsCall(1));
    EXPECT_FALSE(devices.ProgramAt(0) || devices.ProgramAt(1) || devices.ProgramAt(4));
    EXPECT_EQ(devices.ProgramAt(2), firefox);
    EXPECT_EQ(devices.ProgramAt(3), player);
    EXPECT_FALSE(devices.At(2)) << "a program is no source";
}

// Two programs of one name (two builds of a browser) are told apart as
// sources of one description are; a server module's stream, which names
// no program, is none.
TEST_F(pulseProgramListTest, TwinsAreToldApartAndNamelessStreamsAreNoProgram) {
    sources.playback = {Stream(11, 0, firefox), Stream(12, 0, pulseProgram{}), Stream(13, 0, firefoxEsr)};
    const auto names = Names();
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[2], u"Firefox");
    EXPECT_EQ(names[3], u"Firefox 2");
    EXPECT_NE(pulsePrograms::Key(firefox), pulsePrograms::Key(firefoxEsr));
}

// Between its sounds a program has no stream: it stays listed, where it
// was, while its client is connected or a capture records it.
TEST_F(pulseProgramListTest, AProgramBetweenItsSoundsStaysListedWhileItRunsOrIsRecorded) {
    struct stepCase {
        const char* name;
        std::vector<pulsePlayingStream> playback;
        std::vector<pulseProgram> clients;
        bool held;
        std::vector<std::u16string> programs;  // listed after the call device
    };
    const stepCase steps[] = {
        {"both play", {Stream(11, 0, firefox), Stream(12, 0, player)}, {}, false, {u"Firefox", u"mpv"}},
        {"the first is quiet but runs", {Stream(12, 0, player)}, {firefox, player}, false,
         {u"Firefox", u"mpv"}},
        {"it plays again, listed second by the server", {Stream(12, 0, player), Stream(14, 0, firefox)}, {},
         false, {u"Firefox", u"mpv"}},
        {"it quits", {Stream(12, 0, player)}, {player}, false, {u"mpv"}},
        {"the other quits while recorded", {}, {}, true, {u"mpv"}},
        {"no longer recorded", {}, {}, false, {}},
    };
    for (const stepCase& step : steps) {
        SCOPED_TRACE(step.name);
        sources.playback = step.playback;
        sources.clients = step.clients;
        if (step.held) devices.Hold(player);
        const auto names = Names();
        if (step.held) devices.Release(player);
        ASSERT_GE(names.size(), 2u);
        EXPECT_EQ(std::vector<std::u16string>(names.begin() + 2, names.end()), step.programs);
    }
}

// The key lasts as the program does, names it back, and is no server's
// source name (which holds no spaces).
TEST_F(pulseProgramListTest, AProgramsKeyNamesItBackAndNoSource) {
    sources.playback = {Stream(11, 0, firefox)};
    devices.Refresh();
    const std::string key = pulsePrograms::Key(firefox);
    EXPECT_TRUE(pulsePrograms::IsKey(key));
    EXPECT_FALSE(pulsePrograms::IsKey(Card().name));
    EXPECT_FALSE(pulsePrograms::IsKey(pulseDeviceList::callKey));
    EXPECT_EQ(devices.ProgramOf(key), firefox);
    EXPECT_FALSE(devices.ProgramOf(pulsePrograms::Key(player)));
}

// The program's one line is named as the device, and its level is the
// program's own: the line's volume changes nothing on the server.
TEST_F(pulseProgramListTest, AProgramsSourceHasOneLineNamedAsItAndLeavesTheServerAlone) {
    sources.playback = {Stream(11, 0, firefox)};
    devices.Refresh();
    pulseProgramSources programs(sources, sources, devices);
    const auto source = programs.FindSource(pulsePrograms::Key(firefox));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->description, "Firefox");
    EXPECT_TRUE(source->ports.empty());
    EXPECT_EQ(source->channels, 2);
    EXPECT_TRUE(programs.SetSourceVolume(source->index, 2, 30000));
    EXPECT_TRUE(programs.SetSourceMute(source->index, false));
    EXPECT_TRUE(sources.changes.empty());
    EXPECT_EQ(programs.FindSource(Card().name)->description, Card().description);
}

// What each device records, which the meter and the warnings name: a
// program's device its program by its listed name, the call device the
// program its line chose (by name as listed, twins apart, and by its own
// once it left the list), every other device and line none.
TEST_F(pulseProgramListTest, EachDeviceSaysTheProgramItRecordsByItsListedName) {
    using said = std::vector<std::optional<std::string>>;  // card, call, then the programs
    struct stepCase {
        const char* name;
        std::vector<pulsePlayingStream> playback;
        std::optional<pulseProgram> callProgram;
        said recorded;
    };
    const stepCase steps[] = {
        {"the speakers' line", {Stream(11, 0, firefox), Stream(12, 0, firefoxEsr)}, std::nullopt,
         {"", "", "Firefox", "Firefox 2", std::nullopt}},
        {"the second twin's line", {Stream(11, 0, firefox), Stream(12, 0, firefoxEsr)}, firefoxEsr,
         {"", "Firefox 2", "Firefox", "Firefox 2", std::nullopt}},
        {"the chosen program quit", {Stream(12, 0, player)}, firefoxEsr, {"", "Firefox", "mpv", std::nullopt}},
    };
    for (const stepCase& step : steps) {
        SCOPED_TRACE(step.name);
        sources.playback = step.playback;
        devices.Refresh();
        devices.ChooseCallProgram(step.callProgram);
        said recorded;
        for (UINT id = 0; id < step.recorded.size(); ++id) recorded.push_back(devices.RecordedProgramAt(id));
        EXPECT_EQ(recorded, step.recorded);
    }
}
