// The mixer of a source, over sources held in memory: sources with ports
// (which no server without sound hardware offers) and every way a caller
// can describe its arrays wrongly.
#include "platform/pulse/pulseMixer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "fakeSources.h"
#include "mixer/mixerDevice.h"
#include "platform/mixer.h"
#include "platform/platformServices.h"

namespace {

// The tests put a pulseMixer over a fakeSources, whose source list they can alter at will and
// whose change log holds each request as text, such as "mute 7 0". SetUp installs that mixer, so
// both the plain mixer calls and the engine's mixerDevice end up in it. The fixture's helpers
// follow the order a caller has to keep: open a handle, find a line, find a control on it, then
// describe an array for the control's values. Writes are judged by the change log, reads by the
// values returned, and the meter by the peak streams asked for and still open.
pulseSource Monitor() {
    pulseSource source;
    source.index = 3;
    source.name = "alsa_output.pci-0000_00_1f.3.analog-stereo.monitor";
    source.description = "Monitor of Built-in Audio Analog Stereo";
    source.monitor = true;
    return source;
}

// One channel, for the mono meter case, and a port description of 70 characters, more than the 63
// a line name holds.
pulseSource Headset() {
    pulseSource source;
    source.index = 9;
    source.name = "usb_headset";
    source.description = "USB Headset";
    source.channels = 1;
    source.ports = {{"mic", std::string(70, 'p'), true}};
    source.activePort = "mic";
    return source;
}

// Two ports whose descriptions differ only past what a line name holds.
pulseSource Dock() {
    pulseSource source;
    source.index = 11;
    source.name = "usb_dock";
    source.description = "Dock";
    // These 65 characters alone overflow a line name, so names cut only at the end would be the
    // same for both ports.
    const std::string common = "Thunderbolt Dock Audio Controller Analog Stereo Microphone Input ";
    source.ports = {{"front", common + "(Front Panel)", true}, {"rear", common + "(Rear Panel)", true}};
    source.activePort = "rear";
    return source;
}

// Six channels, of which a meter hears two.
pulseSource Surround() {
    pulseSource source;
    source.index = 12;
    source.name = "surround_capture";
    source.description = "Surround Capture";
    source.channels = 6;
    return source;
}

// Mixer ids are positions in the list SetUp fills, and tests index server.sources with them too,
// so both orders must be kept alike. They are not the server's own indexes: the card is mixer 1
// here but source 7 in the change log.
constexpr UINT monitorId = 0;
constexpr UINT cardId = 1;
constexpr UINT headsetId = 2;
constexpr UINT dockId = 3;
constexpr UINT surroundId = 4;

class pulseMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.sources = {Monitor(), Card(), Headset(), Dock(), Surround()};
        platformServices::InstallMixer(&mixer);
    }
    void TearDown() override {
        // Handles are closed while this mixer is still installed, because the calls go to
        // whichever mixer is installed at the time. Only then is the mixer taken out, before the
        // fixture's members are destroyed.
        for (HMIXER handle : opened) mixerClose(handle);
        platformServices::InstallMixer(nullptr);
    }

    // Remembers the handle for TearDown. A test that closes a handle itself must also remove it
    // from opened, or it is closed twice.
    HMIXER Open(UINT mixerId) {
        HMIXER handle = nullptr;
        // EXPECT rather than ASSERT here and in the other helpers that return a value: a fatal
        // assertion returns from the function without one.
        EXPECT_EQ(mixerOpen(&handle, mixerId, 0, 0, MIXER_OBJECTF_WAVEIN), MMSYSERR_NOERROR);
        opened.push_back(handle);
        return handle;
    }

    // The destination is looked up by its component type, so tests need not know its line id.
    MIXERLINEW Destination(HMIXER handle) {
        MIXERLINEW line{};
        line.cbStruct = MIXERLINEW_SIZE;
        line.dwComponentType = MIXERLINE_COMPONENTTYPE_DST_WAVEIN;
        EXPECT_EQ(mixerGetLineInfoW(handle, &line, MIXER_GETLINEINFOF_COMPONENTTYPE), 0u);
        return line;
    }

    // The source argument counts the destination's lines from 0. The zeroed dwDestination makes
    // that the first destination.
    DWORD SourceLineId(HMIXER handle, DWORD source) {
        MIXERLINEW line{};
        line.cbStruct = MIXERLINEW_SIZE;
        line.dwSource = source;
        EXPECT_EQ(mixerGetLineInfoW(handle, &line, MIXER_GETLINEINFOF_SOURCE), 0u);
        return line.dwLineID;
    }

    // Finds the single control of the given type on a line. A failed lookup marks the test as
    // failed but does not stop it.
    MIXERCONTROLW Control(HMIXER handle, DWORD lineId, DWORD type) {
        MIXERCONTROLW control{};
        MIXERLINECONTROLSW request{};
        request.cbStruct = MIXERLINECONTROLSW_SIZE;
        request.dwLineID = lineId;
        request.dwControlType = type;
        request.cControls = 1;
        request.cbmxctrl = MIXERCONTROLW_SIZE;
        request.pamxctrl = &control;
        EXPECT_EQ(mixerGetLineControlsW(handle, &request, MIXER_GETLINECONTROLSF_ONEBYTYPE), 0u);
        return control;
    }

    // The list belongs to the destination, not to a source line, and has one item for each line.
    MIXERCONTROLW List(HMIXER handle) {
        return Control(handle, Destination(handle).dwLineID,
                       MIXERCONTROL_CONTROLTYPE_SINGLESELECT);
    }

    // Describes one channel's worth of entries; a caller who wants more raises cChannels
    // afterwards. The result only points at the entries, which must outlive the call and hold
    // cMultipleItems elements, or one where that count is 0.
    static MIXERCONTROLDETAILS Details(const MIXERCONTROLW& control, DWORD entrySize,
                                       void* entries) {
        MIXERCONTROLDETAILS details{};
        details.cbStruct = MIXERCONTROLDETAILS_SIZE;
        details.dwControlID = control.dwControlID;
        details.cChannels = 1;
        details.cMultipleItems = control.cMultipleItems;
        details.cbDetails = entrySize;
        details.paDetails = entries;
        return details;
    }

    std::vector<std::u16string> ItemTexts(HMIXER handle) {
        const MIXERCONTROLW list = List(handle);
        // A text read fills a whole structure for each item, so the entry size differs from that
        // of a value read.
        std::vector<MIXERCONTROLDETAILS_LISTTEXTW> texts(list.cMultipleItems);
        auto details = Details(list, sizeof texts[0], texts.data());
        EXPECT_EQ(mixerGetControlDetailsW(handle, &details, MIXER_GETCONTROLDETAILSF_LISTTEXT), 0u);
        std::vector<std::u16string> names;
        for (const auto& text : texts) names.emplace_back(text.szName);
        return names;
    }

    std::vector<DWORD> Values(HMIXER handle, const MIXERCONTROLW& control) {
        // A control that is no list reports 0 items but still has one value, hence the minimum of
        // 1. The filler differs from every value the tests expect, so an entry left unwritten
        // shows up.
        std::vector<DWORD> values(std::max<DWORD>(1, control.cMultipleItems), 0xEEEEEEEE);
        auto details = Details(control, sizeof(DWORD), values.data());
        EXPECT_EQ(mixerGetControlDetailsW(handle, &details, MIXER_GETCONTROLDETAILSF_VALUE), 0u);
        return values;
    }

    // The values are taken by copy, as paDetails needs memory that can be written to. A list needs
    // one value for each item: {0, 0, 1} picks the third of three lines.
    MMRESULT Write(HMIXER handle, const MIXERCONTROLW& control, std::vector<DWORD> values) {
        auto details = Details(control, sizeof(DWORD), values.data());
        return mixerSetControlDetails(handle, &details, MIXER_SETCONTROLDETAILSF_VALUE);
    }

    // The order of these members matters: devices is built from server, and mixer from both, and
    // they are destroyed in reverse.
    fakeSources server;
    pulseDeviceList devices{server};
    pulseMixer mixer{server, devices};
    std::vector<HMIXER> opened;
};

// Lines and list items -------------------------------------------------------

struct linesCase {
    const char* label;
    UINT mixerId;
    std::vector<std::u16string> lines;
    std::vector<DWORD> selected;  // the list's values: the active port
};

// GoogleTest prints a failing parameter through this function, which it finds by its name and
// argument type; without it the message would show raw bytes.
void PrintTo(const linesCase& c, std::ostream* out) { *out << c.label; }

// Runs once for each source below and looks at its lines twice: through the engine's mixerDevice
// and through the list's item texts.
class MixerLines : public pulseMixerTest, public ::testing::WithParamInterface<linesCase> {};

TEST_P(MixerLines, AreThePortsOrTheSourceItself) {
    mixerDevice device(GetParam().mixerId);
    device.Open();
    std::vector<std::u16string> names;
    for (const auto& line : device.lines) names.emplace_back(line->info.szName);
    EXPECT_EQ(names, GetParam().lines);
    device.Close();

    // The list offers the same names, so choosing a line by name finds its item.
    const HMIXER handle = Open(GetParam().mixerId);
    EXPECT_EQ(ItemTexts(handle), GetParam().lines);
    EXPECT_EQ(Values(handle, List(handle)), GetParam().selected);
}

// Shortened names come to 42 + 1 + 20 = 63 characters: the beginning, an ellipsis and the end. The
// last 20 characters of the dock's ports are " Input (Front Panel)" and "e Input (Rear Panel)",
// which keeps the two lines apart. A source without ports offers itself as its one item, always
// selected.
INSTANTIATE_TEST_SUITE_P(
    Sources, MixerLines,
    ::testing::Values(
        linesCase{"Monitor", monitorId, {u"Monitor of Built-in Audio Analog Stereo"}, {1}},
        linesCase{"Card", cardId, {u"Microphone", u"Line In", u"Headset Microphone"}, {0, 1, 0}},
        // A port name longer than a line name holds keeps its beginning and
        // its end.
        linesCase{"LongPortName", headsetId,
                  {std::u16string(42, u'p') + u"\u2026" + std::u16string(20, u'p')}, {1}},
        linesCase{"PortsAlikeUpToTheirEnds", dockId,
                  {u"Thunderbolt Dock Audio Controller Analog S\u2026 Input (Front Panel)",
                   u"Thunderbolt Dock Audio Controller Analog S\u2026e Input (Rear Panel)"},
                  {0, 1}}),
    [](const auto& info) { return info.param.label; });

TEST_F(pulseMixerTest, DestinationOffersASingleSelectListOverAllLinesAndAPeakMeter) {
    const HMIXER handle = Open(cardId);
    const MIXERLINEW destination = Destination(handle);
    // One connection for each of the card's three ports.
    EXPECT_EQ(destination.cConnections, 3u);
    ASSERT_EQ(destination.cControls, 2u);

    std::vector<MIXERCONTROLW> controls(destination.cControls);
    MIXERLINECONTROLSW request{};
    request.cbStruct = MIXERLINECONTROLSW_SIZE;
    request.dwLineID = destination.dwLineID;
    request.cControls = destination.cControls;
    request.cbmxctrl = MIXERCONTROLW_SIZE;
    request.pamxctrl = controls.data();
    ASSERT_EQ(mixerGetLineControlsW(handle, &request, MIXER_GETLINECONTROLSF_ALL), 0u);
    EXPECT_EQ(controls[0].dwControlType, MIXERCONTROL_CONTROLTYPE_SINGLESELECT);
    // Uniform means that one set of values stands for all channels; multiple means that each set
    // has cMultipleItems entries.
    EXPECT_EQ(controls[0].fdwControl,
              MIXERCONTROL_CONTROLF_UNIFORM | MIXERCONTROL_CONTROLF_MULTIPLE);
    EXPECT_EQ(controls[0].cMultipleItems, 3u);
    EXPECT_EQ(controls[1].dwControlType, MIXERCONTROL_CONTROLTYPE_PEAKMETER);

    // Found by its identifier, it names the destination as its line.
    MIXERCONTROLW byId{};
    // The request is used again with its structure sizes unchanged; only the search key, the count
    // and the target array are replaced.
    request.dwControlID = controls[1].dwControlID;
    request.cControls = 1;
    request.pamxctrl = &byId;
    // Overwrites the line id left from the request above, which the last check would otherwise
    // find even if the call never filled it in.
    request.dwLineID = 0xFFFF;
    ASSERT_EQ(mixerGetLineControlsW(handle, &request, MIXER_GETLINECONTROLSF_ONEBYID), 0u);
    EXPECT_EQ(byId.dwControlType, MIXERCONTROL_CONTROLTYPE_PEAKMETER);
    EXPECT_EQ(request.dwLineID, destination.dwLineID);
}

// Selecting ------------------------------------------------------------------

TEST_F(pulseMixerTest, SelectingAnItemMakesItsPortActive) {
    const HMIXER handle = Open(cardId);
    // The third item is the card's headset microphone. The change names the action, the source's
    // index and the port.
    EXPECT_EQ(Write(handle, List(handle), {0, 0, 1}), MMSYSERR_NOERROR);
    EXPECT_EQ(server.changes, std::vector<std::string>{"port 7 analog-input-headset-mic"});
}

// The engine's own preparation of a line, end to end over this mixer.
TEST_F(pulseMixerTest, PreparingALineSelectsItsPortUnmutesAndSetsTheVolume) {
    mixerDevice device(cardId);
    device.Open();
    // This is not the card's active line, which is Line In, so Select has a port to change.
    mixerLine* line = device.FindLine(u"Headset Microphone");
    line->Unmute();
    line->SetVolume(50);
    line->Select();
    device.Close();
    // The whole log is compared, so the order counts and an extra request fails. In "volume 7 2
    // 32768" the 7 is the source, 2 its channels, and 32768 is 50 % of 65536.
    EXPECT_EQ(server.changes, (std::vector<std::string>{"mute 7 0", "volume 7 2 32768",
                                                        "port 7 analog-input-headset-mic"}));
}

TEST_F(pulseMixerTest, SelectingTheOnlyLineOfASourceWithoutPortsChangesNothing) {
    const HMIXER handle = Open(monitorId);
    // With no port to switch to, the write still succeeds, so callers can select a line without
    // first asking whether the source has ports.
    EXPECT_EQ(Write(handle, List(handle), {1}), MMSYSERR_NOERROR);
    EXPECT_TRUE(server.changes.empty());
}

TEST_F(pulseMixerTest, SelectingNoItemIsRefused) {
    const HMIXER handle = Open(cardId);
    // A single-select list needs one chosen item. All zeros are turned down before any request
    // reaches the server.
    EXPECT_EQ(Write(handle, List(handle), {0, 0, 0}), MIXERR_INVALVALUE);
    EXPECT_TRUE(server.changes.empty());
}

// Mute and volume ------------------------------------------------------------

struct writeCase {
    const char* label;
    DWORD controlType;
    DWORD value;
    std::string change;
};

void PrintTo(const writeCase& c, std::ostream* out) { *out << c.label; }

class LineControlWrites : public pulseMixerTest,
                          public ::testing::WithParamInterface<writeCase> {};

TEST_P(LineControlWrites, ReachTheSource) {
    const HMIXER handle = Open(cardId);
    // Every line's controls are the source's own: the last line's will do.
    const auto control = Control(handle, SourceLineId(handle, 2), GetParam().controlType);
    // Write describes a single channel, which is enough only because the control is uniform: its
    // one value reaches both channels, as the 2 in the volume requests shows.
    EXPECT_EQ(control.fdwControl & MIXERCONTROL_CONTROLF_UNIFORM, MIXERCONTROL_CONTROLF_UNIFORM);
    EXPECT_EQ(Write(handle, control, {GetParam().value}), MMSYSERR_NOERROR);
    EXPECT_EQ(server.changes, std::vector<std::string>{GetParam().change});
}

// A value past the top is lowered to the control's maximum rather than refused: 0xFFFFFFFF arrives
// as 65536. The range ends at both 0 and 65536 are tried as well.
INSTANTIATE_TEST_SUITE_P(
    Values, LineControlWrites,
    ::testing::Values(writeCase{"Unmute", MIXERCONTROL_CONTROLTYPE_MUTE, 0, "mute 7 0"},
                      writeCase{"Mute", MIXERCONTROL_CONTROLTYPE_MUTE, 1, "mute 7 1"},
                      writeCase{"Silent", MIXERCONTROL_CONTROLTYPE_VOLUME, 0, "volume 7 2 0"},
                      writeCase{"Half", MIXERCONTROL_CONTROLTYPE_VOLUME, 32768,
                                "volume 7 2 32768"},
                      writeCase{"Full", MIXERCONTROL_CONTROLTYPE_VOLUME, 65536,
                                "volume 7 2 65536"},
                      writeCase{"PastTheTop", MIXERCONTROL_CONTROLTYPE_VOLUME, 0xFFFFFFFF,
                                "volume 7 2 65536"}),
    [](const auto& info) { return info.param.label; });

TEST_F(pulseMixerTest, VolumeRangeIsTheServersScale) {
    const HMIXER handle = Open(cardId);
    const auto volume = Control(handle, SourceLineId(handle, 0), MIXERCONTROL_CONTROLTYPE_VOLUME);
    // The control uses the server's numbers as they are, so a volume within the range needs no
    // conversion.
    EXPECT_EQ(volume.Bounds.dwMinimum, 0u);
    EXPECT_EQ(volume.Bounds.dwMaximum, 65536u);
}

TEST_F(pulseMixerTest, ReadsShowTheSourceAsItIsNow) {
    const HMIXER handle = Open(cardId);
    const DWORD line = SourceLineId(handle, 0);
    // These first values are the card's own, before anything is changed.
    EXPECT_EQ(Values(handle, Control(handle, line, MIXERCONTROL_CONTROLTYPE_MUTE)),
              std::vector<DWORD>{1});
    EXPECT_EQ(Values(handle, Control(handle, line, MIXERCONTROL_CONTROLTYPE_VOLUME)),
              std::vector<DWORD>{40000});

    // The source is altered behind the mixer's back, with the handle left open and the device list
    // not refreshed, so values kept from the first reads would fail here.
    server.sources[cardId].mute = false;
    server.sources[cardId].volume = 98304;  // 150 %: above the control's range
    server.sources[cardId].activePort = "analog-input-mic";
    EXPECT_EQ(Values(handle, Control(handle, line, MIXERCONTROL_CONTROLTYPE_MUTE)),
              std::vector<DWORD>{0});
    // 98304 is 1.5 * 65536. The read is held to the control's maximum, so a caller never gets a
    // value outside the bounds it was told.
    EXPECT_EQ(Values(handle, Control(handle, line, MIXERCONTROL_CONTROLTYPE_VOLUME)),
              std::vector<DWORD>{65536});
    // The active port is now the first one, so the selected item moves from the second place to
    // the first.
    EXPECT_EQ(Values(handle, List(handle)), (std::vector<DWORD>{1, 0, 0}));
}

TEST_F(pulseMixerTest, ChangeTheServerRefusesIsReportedAsFailed) {
    server.refuseChanges = true;
    const HMIXER handle = Open(cardId);
    const auto mute = Control(handle, SourceLineId(handle, 0), MIXERCONTROL_CONTROLTYPE_MUTE);
    // Only failure is asked for, not a particular error code.
    EXPECT_NE(Write(handle, mute, {0}), MMSYSERR_NOERROR);
    // Picks a port other than the active one, so the server has something to refuse.
    EXPECT_NE(Write(handle, List(handle), {1, 0, 0}), MMSYSERR_NOERROR);
}

// A source that goes away ----------------------------------------------------

TEST_F(pulseMixerTest, SourceGoneSinceOpenIsNeitherReadNorWritten) {
    const HMIXER handle = Open(cardId);
    // Looked up while the source still exists, so that what fails later is the read and the write,
    // not the search for the control.
    const auto mute = Control(handle, SourceLineId(handle, 0), MIXERCONTROL_CONTROLTYPE_MUTE);
    // The sources behind the card move up, so its position now holds the headset. A mixer that
    // went by position would read or mute the wrong device.
    server.sources.erase(server.sources.begin() + cardId);

    DWORD value = 0xEEEEEEEE;
    auto details = Details(mute, sizeof value, &value);
    EXPECT_EQ(mixerGetControlDetailsW(handle, &details, MIXER_GETCONTROLDETAILSF_VALUE),
              MMSYSERR_NODRIVER);
    // A failed read leaves the caller's memory as it was.
    EXPECT_EQ(value, 0xEEEEEEEE);
    EXPECT_EQ(Write(handle, mute, {0}), MMSYSERR_NODRIVER);
    EXPECT_TRUE(server.changes.empty());
}

TEST_F(pulseMixerTest, SourceGoneSinceEnumerationHasNoMixer) {
    // Fixes the ids while the card is still there; it is removed afterwards, so cardId stands for
    // a device the server no longer has.
    devices.Refresh();
    server.sources.erase(server.sources.begin() + cardId);
    HMIXER handle = nullptr;
    // The open must fail rather than settle on the headset, which has taken the card's place in
    // the list.
    EXPECT_EQ(mixerOpen(&handle, cardId, 0, 0, MIXER_OBJECTF_WAVEIN), MMSYSERR_NODRIVER);
    EXPECT_EQ(handle, nullptr);
}

// The peak meter -------------------------------------------------------------

class pulseMeterTest : public pulseMixerTest {
protected:
    // Only looks up the control, which starts no peak stream; reading its value does.
    MIXERCONTROLW Meter(HMIXER handle) {
        return Control(handle, Destination(handle).dwLineID, MIXERCONTROL_CONTROLTYPE_PEAKMETER);
    }
    // Every channel of the destination; values of a refused read stay -1.
    MMRESULT ReadMeter(HMIXER handle, std::vector<LONG>& values) {
        // Peaks here are 0 or more, so -1 marks an entry that was never written. The vector is
        // refilled at every call and carries nothing over from an earlier read.
        values.assign(Destination(handle).cChannels, -1);
        auto details = Details(Meter(handle), sizeof(LONG), values.data());
        // A meter has a value of its own for each channel, unlike the uniform controls, for which
        // Details asks for one channel.
        details.cChannels = static_cast<DWORD>(values.size());
        return mixerGetControlDetailsW(handle, &details, MIXER_GETCONTROLDETAILSF_VALUE);
    }
    // For reads that must succeed; tests of refused reads call ReadMeter and check its result.
    std::vector<LONG> Read(HMIXER handle) {
        std::vector<LONG> values;
        EXPECT_EQ(ReadMeter(handle, values), MMSYSERR_NOERROR);
        return values;
    }
};

// What a mixerDevice does with a mixer (every line, every control, the
// settings) never starts hearing the source: only a meter read does.
TEST_F(pulseMeterTest, SettingUpAMixerStartsNoPeakStream) {
    mixerDevice device(cardId);
    device.Open();
    for (const auto& line : device.lines) {
        line->Unmute();
        line->SetVolume(50);
    }
    device.FindLine(u"Line In")->Select();
    // A plain handle looks up the meter control as well, the nearest a caller gets to the meter
    // without reading it.
    const HMIXER handle = Open(cardId);
    Meter(handle);
    device.Close();
    // peakStreams keeps every stream ever asked for, while open counts those running now. Both are
    // checked, so a stream started and ended again would show too.
    EXPECT_TRUE(server.peakStreams.empty());
    EXPECT_EQ(server.peaks->open, 0);
}

TEST_F(pulseMeterTest, OneStreamFromTheFirstReadToTheClose) {
    const HMIXER handle = Open(cardId);
    Read(handle);
    Read(handle);
    // Two reads but one request, which names the source and the number of channels to hear.
    EXPECT_EQ(server.peakStreams, std::vector<std::string>{Card().name + " 2"});
    EXPECT_EQ(server.peaks->open, 1);

    // Another handle on the same device, opened and closed meanwhile, has
    // a meter of its own and leaves this one running.
    const HMIXER other = Open(cardId);
    EXPECT_EQ(mixerClose(other), MMSYSERR_NOERROR);
    // Closed by the test itself, so TearDown must not see it again.
    opened.pop_back();
    EXPECT_EQ(server.peaks->open, 1);

    EXPECT_EQ(mixerClose(handle), MMSYSERR_NOERROR);
    opened.clear();
    EXPECT_EQ(server.peaks->open, 0);
}

TEST_F(pulseMeterTest, EndsWithTheBackendsMixers) {
    {
        fakeSources sources;
        sources.sources = {Card()};
        pulseDeviceList list{sources};
        pulseMixer own{sources, list};
        platformServices::InstallMixer(&own);
        // Kept out of opened, because it belongs to the inner mixer, which is gone by the time
        // TearDown runs. It is left open on purpose: destroying that mixer has to end its stream.
        HMIXER handle = nullptr;
        ASSERT_EQ(mixerOpen(&handle, 0, 0, 0, MIXER_OBJECTF_WAVEIN), MMSYSERR_NOERROR);
        Read(handle);
        EXPECT_EQ(sources.peaks->open, 1);
        // The fixture's mixer is installed again before the inner one is destroyed at the end of
        // the block, so the installed pointer does not dangle.
        platformServices::InstallMixer(&mixer);
        server.peaks = sources.peaks;  // outlives the mixer, to be looked at
    }
    EXPECT_EQ(server.peaks->open, 0);
}

struct meterCase {
    const char* label;
    UINT mixerId;
    std::string stream;                   // the peak stream asked for
    std::array<std::int32_t, 2> heard;    // what it hears
    std::vector<LONG> read;               // every channel of the destination
};

void PrintTo(const meterCase& c, std::ostream* out) { *out << c.label; }

class MeterReads : public pulseMeterTest, public ::testing::WithParamInterface<meterCase> {};

// Each read gives what was heard since the previous one: the next, with
// nothing heard in between, reads silence.
TEST_P(MeterReads, GiveEachChannelsPeakSinceThePreviousRead) {
    const meterCase& which = GetParam();
    const HMIXER handle = Open(which.mixerId);
    // Starts the stream; its values are not compared. The peaks are set only afterwards, so the
    // next read has something to report.
    Read(handle);
    server.peaks->heard = which.heard;
    EXPECT_EQ(Read(handle), which.read);
    // Reading a peak also clears it, so a loud moment is reported once.
    EXPECT_EQ(Read(handle), std::vector<LONG>(which.read.size(), 0));
    EXPECT_EQ(server.peakStreams, std::vector<std::string>{which.stream});
}

// The empty first argument leaves the test names without a prefix. For the mono source one channel
// is asked for and one value read, although the hold has two places, both at 900.
INSTANTIATE_TEST_SUITE_P(
    , MeterReads,
    ::testing::Values(
        meterCase{"Stereo", cardId, Card().name + " 2", {1200, 32767}, {1200, 32767}},
        meterCase{"Mono", headsetId, "usb_headset 1", {900, 900}, {900}},
        // Two channels are heard; the others read the last of them.
        meterCase{"MoreChannelsThanTwo", surroundId, "surround_capture 2", {100, 200},
                  {100, 200, 200, 200, 200, 200}}),
    [](const auto& info) { return info.param.label; });

// While a capture records the source, reads show what it records (muted
// here, while the source itself is loud) and the meter's own stream is let
// go; once the capture ends, the meter hears through a stream again.
TEST_F(pulseMeterTest, WhileTheSourceIsRecordedReadsShowTheRecordingAndNoStreamRuns) {
    const HMIXER handle = Open(cardId);
    Read(handle);
    ASSERT_EQ(server.peaks->open, 1);
    // From here on the fake reports a capture of the card, with peaks held apart from those of the
    // meter's own stream.
    server.recorded = std::make_shared<pulsePeakHold>();
    server.recordedSource = Card().name;
    // The source is made loud while the recording is silent, so zeros can only come from the
    // recording.
    server.peaks->heard = {30000, 30000};
    server.recorded->Hear({0, 0});
    EXPECT_EQ(Read(handle), (std::vector<LONG>{0, 0}));
    // The read that found the recording has also ended the meter's stream.
    EXPECT_EQ(server.peaks->open, 0);
    server.recorded->Hear({1200, 800});
    EXPECT_EQ(Read(handle), (std::vector<LONG>{1200, 800}));

    server.recorded.reset();
    Read(handle);
    EXPECT_EQ(server.peaks->open, 1);
    // The stream let go is not taken up again: the first read after the capture asks for a second
    // one.
    EXPECT_EQ(server.peakStreams.size(), 2u);
}

TEST_F(pulseMeterTest, AStreamThatEndedIsRefusedThenStartedAgainAfterASecond) {
    const HMIXER handle = Open(cardId);
    Read(handle);
    // The stream stops as if the server had ended it, while the handle stays open.
    server.peaks->ended = true;
    std::vector<LONG> values;
    EXPECT_EQ(ReadMeter(handle, values), MMSYSERR_NODRIVER);
    // This read follows at once, within the pause between attempts, and is refused without a new
    // request.
    EXPECT_EQ(ReadMeter(handle, values), MMSYSERR_NODRIVER);
    EXPECT_EQ(values, std::vector<LONG>(2, -1)) << "a refused read writes nothing";
    EXPECT_EQ(server.peakStreams.size(), 1u) << "no stream is asked for at every read";

    server.peaks->ended = false;
    // Slightly longer than the one-second pause, so that the next read may ask again.
    Sleep(1100);
    EXPECT_EQ(ReadMeter(handle, values), MMSYSERR_NOERROR);
    EXPECT_EQ(server.peakStreams.size(), 2u);
    EXPECT_EQ(server.peaks->open, 1) << "the ended stream is let go";
}

TEST_F(pulseMeterTest, WithoutAConnectionReadsAreRefusedAndTriedAgainAfterASecond) {
    server.connected = false;
    // Opening works without a connection, since the sources are still listed; only the meter read
    // needs a stream.
    const HMIXER handle = Open(cardId);
    std::vector<LONG> values;
    EXPECT_EQ(ReadMeter(handle, values), MMSYSERR_NODRIVER);
    EXPECT_EQ(ReadMeter(handle, values), MMSYSERR_NODRIVER);
    // The failed request is logged too. One entry after two reads shows that the second did not
    // ask again.
    EXPECT_EQ(server.peakStreams.size(), 1u);

    server.connected = true;
    Sleep(1100);
    EXPECT_EQ(ReadMeter(handle, values), MMSYSERR_NOERROR);
    // A fresh stream that has heard nothing reads as silence: zeros that were written, not the -1
    // of a refused read.
    EXPECT_EQ(values, std::vector<LONG>(2, 0));
    EXPECT_EQ(server.peaks->open, 1);
}

// Reads into the caller's memory ---------------------------------------------

// The caller's memory: arrays the requests point into, filled with a
// pattern that must stay wherever nothing is to be written.
constexpr std::size_t memorySize = 4096;
// Not zero, because zeros are among the expected values and could not be told from memory left
// alone.
constexpr std::uint8_t untouched = 0xA5;

// Describes one channel's entries in plain bytes. The memory must have room for cChannels *
// cMultipleItems * entrySize bytes, also after a test raises cChannels.
MIXERCONTROLDETAILS DetailsRequest(const MIXERCONTROLW& control, DWORD entrySize, void* memory) {
    MIXERCONTROLDETAILS details{};
    details.cbStruct = MIXERCONTROLDETAILS_SIZE;
    details.dwControlID = control.dwControlID;
    details.cChannels = 1;
    details.cMultipleItems = control.cMultipleItems;
    details.cbDetails = entrySize;
    details.paDetails = memory;
    return details;
}

// Takes the request by value, so whatever the call does to the structure stays out of the caller's
// copy.
MMRESULT GetValues(HMIXER handle, MIXERCONTROLDETAILS details) {
    return mixerGetControlDetailsW(handle, &details, MIXER_GETCONTROLDETAILSF_VALUE);
}

TEST_F(pulseMixerTest, ReadOfEveryChannelFillsExactlyTheDeclaredEntries) {
    const HMIXER handle = Open(cardId);
    std::vector<std::uint8_t> memory(memorySize, untouched);
    auto details = DetailsRequest(List(handle), sizeof(DWORD), memory.data());
    details.cChannels = 2;  // the line's channel count: 2 x 3 entries
    ASSERT_EQ(GetValues(handle, details), MMSYSERR_NOERROR);

    std::vector<DWORD> entries(6);
    // Copied out rather than read through a cast pointer, as the memory was made as bytes.
    std::memcpy(entries.data(), memory.data(), 6 * sizeof(DWORD));
    // The list is uniform, so the second channel repeats the first one's values: Line In selected,
    // twice.
    EXPECT_EQ(entries, (std::vector<DWORD>{0, 1, 0, 0, 1, 0}));
    // Six entries of 4 bytes take up 24, so the remaining 4072 of the 4096 bytes must still hold
    // the pattern.
    EXPECT_EQ(std::vector<std::uint8_t>(memory.begin() + 6 * sizeof(DWORD), memory.end()),
              std::vector<std::uint8_t>(memorySize - 6 * sizeof(DWORD), untouched));
}

}  // namespace
