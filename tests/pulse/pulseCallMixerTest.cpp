// The call device as the device list and the mixer services present it,
// over a server held in memory: a mono headset as the default source and a
// sink's monitor as the speakers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "fakeSources.h"
#include "mixer/mixerDevice.h"
#include "platform/call/callDevice.h"
#include "platform/mixer.h"
#include "platform/platformServices.h"
#include "platform/pulse/pulseMixer.h"

namespace {

pulseSource Speakers() {
    pulseSource source;
    source.index = 3;
    source.name = "alsa_output.analog-stereo.monitor";
    source.description = "Monitor of Built-in Audio";
    source.monitor = true;
    return source;
}

pulseSource Headset() {
    pulseSource source;
    source.index = 9;
    source.name = "usb_headset";
    source.description = "USB Headset";
    source.channels = 1;
    source.volume = 30000;
    source.ports = {{"mic", "Microphone", true}};
    source.activePort = "mic";
    return source;
}

// A server that answers, with defaults of its own.
class fakeCallServer : public fakeSources {
public:
    std::optional<std::string> defaultSource = Headset().name;
    std::optional<std::string> defaultMonitor = Speakers().name;
    bool OffersCall() override { return true; }
    std::optional<std::string> DefaultSourceName() override { return defaultSource; }
    std::optional<std::string> DefaultMonitorName() override { return defaultMonitor; }
};

constexpr UINT callId = 2;

const pulseProgram firefox{"Firefox", "firefox"};
const pulseProgram firefoxEsr{"Firefox", "firefox-esr"};
const pulseProgram player{"mpv", "mpv"};

pulsePlayingStream Playing(std::uint32_t index, const pulseProgram& program) {
    return {index, 0, program, Speakers().name};
}

class pulseCallMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.sources = {Speakers(), Headset()};
        platformServices::InstallMixer(&mixer);
    }
    void TearDown() override { platformServices::InstallMixer(nullptr); }

    // The meter's two bars, read as the dialog reads them.
    std::array<LONG, 2> ReadMeter() {
        HMIXER handle = nullptr;
        EXPECT_EQ(mixerOpen(&handle, callId, 0, 0, MIXER_OBJECTF_WAVEIN), MMSYSERR_NOERROR);
        MIXERLINEW destination{};
        destination.cbStruct = MIXERLINEW_SIZE;
        destination.dwComponentType = MIXERLINE_COMPONENTTYPE_DST_WAVEIN;
        EXPECT_EQ(mixerGetLineInfoW(handle, &destination, MIXER_GETLINEINFOF_COMPONENTTYPE), 0u);
        MIXERCONTROLW meter{};
        MIXERLINECONTROLSW request{};
        request.cbStruct = MIXERLINECONTROLSW_SIZE;
        request.dwLineID = destination.dwLineID;
        request.dwControlType = MIXERCONTROL_CONTROLTYPE_PEAKMETER;
        request.cControls = 1;
        request.cbmxctrl = MIXERCONTROLW_SIZE;
        request.pamxctrl = &meter;
        EXPECT_EQ(mixerGetLineControlsW(handle, &request, MIXER_GETLINECONTROLSF_ONEBYTYPE), 0u);
        EXPECT_EQ(destination.cChannels, 2u);
        std::array<MIXERCONTROLDETAILS_SIGNED, 2> values{};
        MIXERCONTROLDETAILS details{};
        details.cbStruct = MIXERCONTROLDETAILS_SIZE;
        details.dwControlID = meter.dwControlID;
        details.cChannels = 2;
        details.cbDetails = sizeof values[0];
        details.paDetails = values.data();
        EXPECT_EQ(mixerGetControlDetailsW(handle, &details, MIXER_GETCONTROLDETAILSF_VALUE), 0u);
        mixerClose(handle);
        return {values[0].lValue, values[1].lValue};
    }

    // The call device's lines, as its mixer lists them.
    std::vector<std::u16string> LineNames() {
        mixerDevice device(callId);
        device.Open();
        std::vector<std::u16string> names;
        for (const auto& line : device.lines) names.emplace_back(line->info.szName);
        return names;
    }

    fakeCallServer server;
    pulseDeviceList devices{server};
    pulseMixer mixer{server, devices};
};

TEST_F(pulseCallMixerTest, ListedAfterEverySourceWithItsTwoLines) {
    ASSERT_EQ(devices.Refresh(), 3u);
    EXPECT_EQ(devices.NameAt(callId), u"Microphone and speakers");
    EXPECT_TRUE(devices.IsCall(callId));
    EXPECT_FALSE(devices.At(callId));
    mixerDevice device(callId);
    device.Open();
    std::vector<std::u16string> names;
    for (const auto& line : device.lines) names.emplace_back(line->info.szName);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Microphone and speakers",
                                                  u"Microphone left, speakers right"}));
}

// Each program that plays adds its two lines after the speakers' two, so a
// line's stored position keeps naming the same line; twins are told apart
// as the Device list tells them.
TEST_F(pulseCallMixerTest, EachPlayingProgramAddsItsTwoLinesAfterTheSpeakers) {
    struct listCase {
        const char* name;
        std::vector<pulsePlayingStream> playback;
        std::vector<std::u16string> after;  // the lines after the speakers' two
    };
    const listCase cases[] = {
        {"none plays", {}, {}},
        {"two play",
         {Playing(11, firefox), Playing(12, player), Playing(13, firefox)},
         {u"Microphone and Firefox", u"Microphone left, Firefox right", u"Microphone and mpv",
          u"Microphone left, mpv right"}},
        {"twins",
         {Playing(11, firefox), Playing(12, firefoxEsr)},
         {u"Microphone and Firefox", u"Microphone left, Firefox right", u"Microphone and Firefox 2",
          u"Microphone left, Firefox 2 right"}},
    };
    for (const listCase& which : cases) {
        SCOPED_TRACE(which.name);
        server.playback = which.playback;
        devices.Refresh();
        const auto names = LineNames();
        ASSERT_GE(names.size(), 2u);
        EXPECT_EQ(names[0], u"Microphone and speakers");
        EXPECT_EQ(names[1], u"Microphone left, speakers right");
        EXPECT_EQ(std::vector<std::u16string>(names.begin() + 2, names.end()), which.after);
    }
}

// A program's line chooses the program and the line's arrangement for the
// capture; a speakers' line chooses the speakers again.
TEST_F(pulseCallMixerTest, SelectingAProgramsLineChoosesThatProgramForTheCapture) {
    server.playback = {Playing(11, firefox), Playing(12, player)};
    devices.Refresh();
    mixerDevice device(callId);
    device.Open();
    struct selectCase {
        const char16_t* line;
        callLine arranged;
        std::optional<pulseProgram> program;
    };
    const selectCase cases[] = {
        {u"Microphone left, mpv right", callLine::split, player},
        {u"Microphone and Firefox", callLine::mixed, firefox},
        {u"Microphone left, speakers right", callLine::split, std::nullopt},
        {u"Microphone left, Firefox right", callLine::split, firefox},
        {u"Microphone and speakers", callLine::mixed, std::nullopt},
    };
    for (const selectCase& which : cases) {
        SCOPED_TRACE(std::string(which.line, which.line + std::char_traits<char16_t>::length(which.line)));
        mixerLine* line = device.FindLine(which.line);
        ASSERT_NE(line, nullptr);
        line->Select();
        EXPECT_EQ(devices.CallLine(), which.arranged);
        EXPECT_EQ(devices.CallProgram(), which.program);
    }
    EXPECT_TRUE(std::none_of(server.changes.begin(), server.changes.end(),
                             [](const std::string& change) { return change.starts_with("port"); }));
}

// On a program's line the meter's second bar hears that program, not the
// speakers.
TEST_F(pulseCallMixerTest, OnAProgramsLineTheMeterHearsTheMicrophoneAndThatProgram) {
    server.playback = {Playing(11, firefox), Playing(12, player)};
    devices.Refresh();
    {
        mixerDevice device(callId);
        device.Open();
        device.FindLine(u"Microphone and mpv")->Select();
    }
    ReadMeter();
    EXPECT_EQ(server.peakStreams, (std::vector<std::string>{"usb_headset 2", "program mpv"}));
}

TEST_F(pulseCallMixerTest, NotListedWithoutAServer) {
    fakeSources memory;
    memory.sources = {Speakers(), Headset()};
    pulseDeviceList listed(memory);
    EXPECT_EQ(listed.Refresh(), 2u);
    EXPECT_FALSE(listed.IsCall(2));
}

// The line is the capture's, not a port of the microphone's.
TEST_F(pulseCallMixerTest, SelectingALineChoosesItForTheCaptureAndLeavesThePortsAlone) {
    devices.Refresh();
    mixerDevice device(callId);
    device.Open();
    device.FindLine(u"Microphone left, speakers right")->Select();
    EXPECT_EQ(devices.CallLine(), callLine::split);
    device.FindLine(u"Microphone and speakers")->Select();
    EXPECT_EQ(devices.CallLine(), callLine::mixed);
    EXPECT_TRUE(std::none_of(server.changes.begin(), server.changes.end(),
                             [](const std::string& change) { return change.starts_with("port"); }));
}

// The Volume box's level goes to the microphone, over its own one channel
// (the call claims two, for its two sides); nothing else is touched.
TEST_F(pulseCallMixerTest, VolumeAndMuteAreTheMicrophonesOwn) {
    devices.Refresh();
    mixerDevice device(callId);
    device.Open();
    mixerLine* line = device.FindLine(u"Microphone left, speakers right");
    line->Unmute();
    line->SetVolume(50);
    EXPECT_EQ(server.changes, (std::vector<std::string>{"mute 9 0", "volume 9 1 32768"}));
}

// One stream a side; each bar is the louder of its side's channels. (The
// fake's streams share what they hear: the microphone's, asked first, takes
// it, and the speakers' hears silence.)
TEST_F(pulseCallMixerTest, MeterBarsAreTheMicrophoneAndTheSpeakers) {
    devices.Refresh();
    server.peaks->heard = {1000, 3000};
    EXPECT_EQ(ReadMeter(), (std::array<LONG, 2>{3000, 0}));
    EXPECT_EQ(server.peakStreams,
              (std::vector<std::string>{"usb_headset 2", Speakers().name + " 2"}));
}

TEST_F(pulseCallMixerTest, WhileRecordedTheMeterReadsWhatTheCaptureRecordsOfEachSide) {
    devices.Refresh();
    server.recorded = std::make_shared<pulsePeakHold>();
    server.recordedSource = callDevice::key;
    server.recorded->Hear({1200, 0});
    EXPECT_EQ(ReadMeter(), (std::array<LONG, 2>{1200, 0}));
    EXPECT_TRUE(server.peakStreams.empty());
}

TEST_F(pulseCallMixerTest, WithNoDefaultSinkItIsListedButHasNoMixer) {
    server.defaultMonitor.reset();
    EXPECT_EQ(devices.Refresh(), 3u);
    HMIXER handle = nullptr;
    EXPECT_EQ(mixerOpen(&handle, callId, 0, 0, MIXER_OBJECTF_WAVEIN), MMSYSERR_NODRIVER);
}

}  // namespace
