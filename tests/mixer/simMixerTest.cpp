// The sim's mixer as the tests script it: the lines and controls it
// reports, the requests it refuses, the channels it writes, the calls it
// fails on request and logs.
#include "platform/sim/simMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "installedSimMixer.h"
#include "mixerTestHelpers.h"

namespace {
using mixerTests::PrintTo;
constexpr DWORD mux = MIXERCONTROL_CONTROLTYPE_MUX;
constexpr DWORD muteType = MIXERCONTROL_CONTROLTYPE_MUTE;
constexpr DWORD volumeType = MIXERCONTROL_CONTROLTYPE_VOLUME;
// A non-zero pattern, so a stray write of zeros into the caller's array is noticed as well.
constexpr unsigned char untouched = 0xAB;

// Mixer 0: a two-channel destination with a per-channel mute and a
// per-channel two-item mux, and one two-channel source "Microphone" with a
// uniform mute and a per-channel volume. A handle is open on it, and a
// guarded buffer stands ready as any caller's array.
// Its members are public for the table's calls below.
class simMixerTest : public ::testing::Test {
public:
    // The sim's contents are scripted before the handle is opened, and the buffer is filled last,
    // so each test starts with it unmarked.
    simMixerTest() {
        // Item 0 is selected on both channels, so the mux starts as {1, 0} for channel 0 and {1,
        // 0} for channel 1.
        mixer.Destination().MuteControl().ListControl(mux, false, {u"Line In", u"Microphone"},
                                                      {0});
        mixer.AddSource(u"Microphone", MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, 2)
            .MuteControl(true)
            .VolumeControl(0, 65535);
        // With MIXER_OBJECTF_WAVEIN the first 0 is a wave-in device number, so this opens the
        // mixer belonging to wave-in device 0.
        EXPECT_EQ(mixerOpen(&handle, 0, 0, 0, MIXER_OBJECTF_WAVEIN), MMSYSERR_NOERROR);
        buffer.fill(untouched);
    }
    ~simMixerTest() override {
        // A test that closes the handle itself must set it to null, or it would be closed a second
        // time here.
        if (handle) mixerClose(handle);
    }

    // Asks through the API and not the sim object, so the result carries the counts the sim
    // claims, including any that a test has falsified.
    MIXERLINEW Destination() {
        MIXERLINEW line{};
        line.cbStruct = MIXERLINEW_SIZE;
        line.dwComponentType = MIXERLINE_COMPONENTTYPE_DST_WAVEIN;
        EXPECT_EQ(mixerGetLineInfoW(handle, &line, MIXER_GETLINEINFOF_COMPONENTTYPE),
                  MMSYSERR_NOERROR);
        return line;
    }
    // The reply goes to the guarded buffer, so a refused request can be checked for stray writes.
    // A test that wants to read the reply points pamxctrl at its own array.
    MIXERLINECONTROLSW ControlsRequest(DWORD lineId, DWORD count) {
        MIXERLINECONTROLSW request{};
        request.cbStruct = MIXERLINECONTROLSW_SIZE;
        request.dwLineID = lineId;
        request.cControls = count;
        request.cbmxctrl = MIXERCONTROLW_SIZE;
        request.pamxctrl = reinterpret_cast<MIXERCONTROLW*>(buffer.data());
        return request;
    }
    // entrySize is the size of one entry, not of the whole array. Pass 0 items for a control that
    // is not a list, and 1 channel for a uniform one.
    MIXERCONTROLDETAILS DetailsRequest(const simMixerControl& control, DWORD channels,
                                       DWORD items, DWORD entrySize) {
        MIXERCONTROLDETAILS details{};
        details.cbStruct = MIXERCONTROLDETAILS_SIZE;
        details.dwControlID = control.Id();
        details.cChannels = channels;
        details.cMultipleItems = items;
        details.cbDetails = entrySize;
        details.paDetails = buffer.data();
        return details;
    }
    simMixerControl& Mux() { return mixer.Destination().Control(mux); }
    simMixerControl& SourceVolume() { return mixer.Source(u"Microphone").Control(volumeType); }
    simMixerControl& SourceMute() { return mixer.Source(u"Microphone").Control(muteType); }

    // The order matters: sim refers into installed, and AddMixer runs on sim before the
    // constructor's body scripts the mixer it returned.
    installedSimMixer installed;
    simMixer& sim = installed.sim;
    simMixerDevice& mixer = sim.AddMixer(0);
    HMIXER handle = nullptr;
    // Aligned because ControlsRequest hands these bytes out as an array of structures.
    alignas(8) std::array<unsigned char, 8192> buffer{};
};

struct refusalCase {
    const char* name;
    MMRESULT expected;
    // Receives the fixture when the test runs, since the table is built before any fixture, handle
    // or buffer exists.
    std::function<MMRESULT(simMixerTest&)> call;
};

class simMixerRefuses : public simMixerTest, public ::testing::WithParamInterface<refusalCase> {};

// A request that does not fit what the sim was scripted to hold is refused
// before anything is read or written: the caller's array and the mixer's
// values stay as they were. (What every backend refuses is in the shared
// contract tests.)
TEST_P(simMixerRefuses, ARequestThatDoesNotFitAndTouchesNothing) {
    // Compared again after the call, so a request that is refused but still changes a value fails
    // the test.
    const auto before = mixer.HeldValues();

    EXPECT_EQ(GetParam().call(*this), GetParam().expected);

    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(),
                            [](unsigned char byte) { return byte == untouched; }));
    EXPECT_EQ(mixer.HeldValues(), before);
}

using fixture = simMixerTest;

INSTANTIATE_TEST_SUITE_P(
    , simMixerRefuses,
    ::testing::Values(
        refusalCase{"AllControlsAsClaimed", MMSYSERR_INVALPARAM,
                    [](fixture& t) {
                        // The destination holds two controls but now reports nine. The request
                        // passes that reported count on, as a trusting caller would, and is
                        // refused as a whole instead of being filled with the two that exist.
                        t.mixer.Destination().ClaimControlCount(9);
                        const MIXERLINEW line = t.Destination();
                        MIXERLINECONTROLSW request = t.ControlsRequest(line.dwLineID, line.cControls);
                        return mixerGetLineControlsW(t.handle, &request, MIXER_GETLINECONTROLSF_ALL);
                    }},
        refusalCase{"UniformControlAskedForTwoChannels", MMSYSERR_INVALPARAM,
                    [](fixture& t) {
                        // The source's mute is uniform and takes one channel, although its line
                        // has two; 4 is the size of one DWORD value.
                        MIXERCONTROLDETAILS details = t.DetailsRequest(t.SourceMute(), 2, 0, 4);
                        return mixerGetControlDetailsW(t.handle, &details,
                                                       MIXER_GETCONTROLDETAILSF_VALUE);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(simMixerTest, ReportsTheLinesAndControlsAsScripted) {
    const MIXERLINEW destination = Destination();
    EXPECT_EQ(destination.cChannels, 2u);
    EXPECT_EQ(destination.cConnections, 1u);
    EXPECT_EQ(destination.cControls, 2u);

    // Copying the destination carries over the structure size and the destination's number, so
    // only the source index has to be set.
    MIXERLINEW source = destination;
    source.dwSource = 0;
    ASSERT_EQ(mixerGetLineInfoW(handle, &source, MIXER_GETLINEINFOF_SOURCE), MMSYSERR_NOERROR);
    EXPECT_EQ(std::u16string(source.szName), u"Microphone");
    EXPECT_EQ(source.dwComponentType, MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE);
    EXPECT_EQ(source.cControls, 2u);
    EXPECT_NE(source.dwLineID, destination.dwLineID);

    std::vector<MIXERCONTROLW> controls(2);
    MIXERLINECONTROLSW request = ControlsRequest(destination.dwLineID, 2);
    request.pamxctrl = controls.data();
    ASSERT_EQ(mixerGetLineControlsW(handle, &request, MIXER_GETLINECONTROLSF_ALL),
              MMSYSERR_NOERROR);
    EXPECT_EQ(controls[0].dwControlType, muteType);
    // No flags: the mute is neither uniform nor a list, so it has a value for each channel.
    EXPECT_EQ(controls[0].fdwControl, 0u);
    EXPECT_EQ(controls[1].dwControlType, mux);
    EXPECT_EQ(controls[1].fdwControl, MIXERCONTROL_CONTROLF_MULTIPLE);
    EXPECT_EQ(controls[1].cMultipleItems, 2u);

    // Two channels of two items give four texts, laid out channel by channel. Index 1 is item 1 of
    // channel 0 and index 3 is item 1 of channel 1, so both must read "Microphone".
    std::vector<MIXERCONTROLDETAILS_LISTTEXTW> texts(4);
    MIXERCONTROLDETAILS details = DetailsRequest(Mux(), 2, 2, sizeof(texts[0]));
    details.paDetails = texts.data();
    ASSERT_EQ(mixerGetControlDetailsW(handle, &details, MIXER_GETCONTROLDETAILSF_LISTTEXT),
              MMSYSERR_NOERROR);
    EXPECT_EQ(std::u16string(texts[1].szName), u"Microphone");
    EXPECT_EQ(std::u16string(texts[3].szName), u"Microphone");
}

TEST_F(simMixerTest, WritesOnlyTheChannelsItIsGiven) {
    std::array<DWORD, 2> values{0, 1};
    // One channel is passed for a mux that holds two, so the two values apply to channel 0 alone.
    MIXERCONTROLDETAILS details = DetailsRequest(Mux(), 1, 2, sizeof(DWORD));
    details.paDetails = values.data();

    ASSERT_EQ(mixerSetControlDetails(handle, &details, MIXER_SETCONTROLDETAILSF_VALUE),
              MMSYSERR_NOERROR);

    // Channel 0 moves from {1, 0} to {0, 1}, while channel 1 keeps its starting {1, 0}.
    EXPECT_EQ(Mux().Values(), (std::vector<DWORD>{0, 1, /**/ 1, 0}));
    EXPECT_EQ(Mux().SelectedItems(0), (std::vector<std::u16string>{u"Microphone"}));
    EXPECT_EQ(Mux().SelectedItems(1), (std::vector<std::u16string>{u"Line In"}));
}

// The mixer arms its faults as the sim's wave-in and process parts do; by
// default a fault lasts until cleared.
TEST_F(simMixerTest, FailCallFailsTheNthCallAndTheGivenNumberAfterItOrEveryOneByDefault) {
    std::array<DWORD, 2> values{1, 0};
    MIXERCONTROLDETAILS details = DetailsRequest(SourceMute(), 1, 0, sizeof(DWORD));
    details.paDetails = values.data();
    const auto write = [&] {
        return mixerSetControlDetails(handle, &details, MIXER_SETCONTROLDETAILSF_VALUE);
    };

    // The arguments are the first call to fail, how many fail, and the result they give. Calls are
    // counted from here: the first succeeds, the second and third return MMSYSERR_NOMEM, and the
    // fourth succeeds again.
    sim.FailCall(simMixerCall::SetValue, 2, 2, MMSYSERR_NOMEM);
    std::vector<MMRESULT> counted;
    for (int call = 0; call < 4; ++call) counted.push_back(write());
    EXPECT_EQ(counted, (std::vector<MMRESULT>{MMSYSERR_NOERROR, MMSYSERR_NOMEM, MMSYSERR_NOMEM,
                                              MMSYSERR_NOERROR}));

    // With no counts given, each call fails with MMSYSERR_ERROR, starting with the next one.
    sim.FailCall(simMixerCall::SetValue);
    std::vector<MMRESULT> lasting;
    for (int call = 0; call < 3; ++call) lasting.push_back(write());
    EXPECT_EQ(lasting, std::vector<MMRESULT>(3, MMSYSERR_ERROR));

    sim.ClearFaults();
    EXPECT_EQ(write(), MMSYSERR_NOERROR);
}

TEST_F(simMixerTest, LogsEveryCallWithItsValuesAndResult) {
    // Drops the entry for the mixerOpen made by the fixture, so the comparison below can list the
    // whole log.
    sim.Log().Clear();
    std::array<DWORD, 2> values{0, 0};
    MIXERCONTROLDETAILS details = DetailsRequest(SourceMute(), 1, 0, sizeof(DWORD));
    details.paDetails = values.data();

    mixerSetControlDetails(handle, &details, MIXER_SETCONTROLDETAILSF_VALUE);
    // Two channels do not fit the uniform mute, so this call is refused; its entry ends in 11,
    // which is MMSYSERR_INVALPARAM, and lists no values.
    details.cChannels = 2;
    mixerSetControlDetails(handle, &details, MIXER_SETCONTROLDETAILSF_VALUE);
    mixerClose(handle);
    // Keeps the destructor from closing the handle again.
    handle = nullptr;

    // The number is read from the sim's own object, so it is still available after the handle is
    // closed.
    const std::string control = std::to_string(SourceMute().Id());
    EXPECT_EQ(sim.Log().Entries(),
              (std::vector<std::string>{
                  "mixerSetControlDetails mixer=0 flags=0x0 cbStruct=24 control=" + control +
                      " channels=1 items=0 cbDetails=4 values=0 -> 0",
                  "mixerSetControlDetails mixer=0 flags=0x0 cbStruct=24 control=" + control +
                      " channels=2 items=0 cbDetails=4 -> 11",
                  "mixerClose mixer=0 -> 0"}));
}
}  // namespace
