// The sim's program devices as the engine's device list sees them: after
// the call device, in the order and under the names and keys the
// sound-server backend gives them, as programs play, fall quiet, quit and
// are recorded.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "capture/waveInDeviceList.h"
#include "platform/call/callDevice.h"
#include "platform/captureFormat.h"
#include "platform/platformServices.h"
#include "platform/program/programList.h"
#include "platform/sim/simWaveIn.h"
#include "platform/waveIn.h"

namespace {
const playingProgram firefox{"Firefox", "firefox"};
const playingProgram firefoxEsr{"Firefox", "firefox-esr"};
const playingProgram player{"mpv", "mpv"};

class simProgramListTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim.SetClock(simClock::Manual);
        sim.AddDevice(u"Desk Mic");
        sim.AddCallDevice(simSource::Silence(), simSource::Silence(), 44100, [] { return callLine::mixed; });
        platformServices::InstallWaveIn(&sim);
    }
    void TearDown() override {
        list.ReleaseAll();
        platformServices::InstallWaveIn(nullptr);
    }

    // The names after the call device, as a fresh enumeration lists them.
    std::vector<std::u16string> Programs() {
        list.Refresh();
        std::vector<std::u16string> names;
        for (const waveInDevice* device : list.GetDevices()) names.emplace_back(device->caps.szPname);
        EXPECT_GE(names.size(), 2u);
        EXPECT_EQ(names[0], u"Desk Mic");
        EXPECT_EQ(names[1], u"Microphone and speakers");
        return {names.begin() + 2, names.end()};
    }

    std::string KeyOf(UINT deviceId) {
        std::string key;
        EXPECT_EQ(waveInGetDeviceKey(deviceId, &key), MMSYSERR_NOERROR);
        return key;
    }

    simWaveIn sim;
    waveInDeviceList list;
};

// A program plays several streams on several sinks: it is one device, keyed
// by its identity, not by any stream.
TEST_F(simProgramListTest, EachProgramThatPlaysIsOneDeviceAfterTheCallDeviceKeyedByItsIdentity) {
    sim.PlayProgram(firefox, simSource::Tone(700), 0);
    sim.PlayProgram(player, simSource::Tone(1300), 1);
    sim.PlayProgram(firefox, simSource::Tone(900), 1);
    EXPECT_EQ(Programs(), (std::vector<std::u16string>{u"Firefox", u"mpv"}));
    EXPECT_EQ(KeyOf(1), callDevice::key);
    EXPECT_EQ(KeyOf(2), programList::Key(firefox));
    EXPECT_EQ(KeyOf(3), programList::Key(player));
    std::string description;
    ASSERT_EQ(waveInGetDeviceDescription(3, &description), MMSYSERR_NOERROR);
    EXPECT_EQ(description, "mpv");
}

// Two programs of one name (two builds of a browser) are told apart as the
// backend tells sources apart, by name and by key.
TEST_F(simProgramListTest, TwinsAreToldApartByNameAndKey) {
    sim.PlayProgram(firefox, simSource::Tone(700));
    sim.PlayProgram(firefoxEsr, simSource::Tone(1300));
    EXPECT_EQ(Programs(), (std::vector<std::u16string>{u"Firefox", u"Firefox 2"}));
    EXPECT_NE(KeyOf(2), KeyOf(3));
    EXPECT_EQ(KeyOf(3), programList::Key(firefoxEsr));
}

// A program's meter hears that program alone, whether or not it is
// recorded, and silence while it plays nothing.
TEST_F(simProgramListTest, AProgramsMeterHearsThatProgramAlone) {
    const std::uint32_t stream = sim.PlayProgram(firefox, simSource::Tone(700, 0.5));
    sim.PlayProgram(player, simSource::Tone(1300, 0.25));
    std::array<LONG, 2> firefoxPeaks{}, playerPeaks{};
    sim.Advance(4410);
    ASSERT_TRUE(sim.TakePeaks(2, firefoxPeaks));
    ASSERT_TRUE(sim.TakePeaks(3, playerPeaks));
    for (std::size_t channel = 0; channel < 2; ++channel) {
        EXPECT_NEAR(firefoxPeaks[channel], 16384, 200);
        EXPECT_NEAR(playerPeaks[channel], 8192, 200);
    }
    sim.EndProgramStream(stream);
    sim.Advance(4410);
    ASSERT_TRUE(sim.TakePeaks(2, firefoxPeaks)) << "listed while it runs";
    EXPECT_EQ(firefoxPeaks, (std::array<LONG, 2>{0, 0}));
}

// Between its sounds a program has no stream: it stays listed, in its
// place, while it runs or while a handle records it; a program that quits
// leaves; each change is a device change.
TEST_F(simProgramListTest, AProgramBetweenItsSoundsKeepsItsPlaceWhileItRunsOrIsRecorded) {
    std::uint32_t firefoxStream = 0;
    HWAVEIN recording = nullptr;
    struct stepCase {
        const char* name;
        std::function<void()> step;
        std::vector<std::u16string> programs;
    };
    const stepCase steps[] = {
        {"both play",
         [&] {
             firefoxStream = sim.PlayProgram(firefox, simSource::Tone(700));
             sim.PlayProgram(player, simSource::Tone(1300));
         },
         {u"Firefox", u"mpv"}},
        {"the first is quiet but runs", [&] { sim.EndProgramStream(firefoxStream); }, {u"Firefox", u"mpv"}},
        {"it plays again, after the other's stream",
         [&] { firefoxStream = sim.PlayProgram(firefox, simSource::Tone(700)); }, {u"Firefox", u"mpv"}},
        {"it quits", [&] { sim.QuitProgram(firefox); }, {u"mpv"}},
        {"the other is recorded and quits",
         [&] {
             const WAVEFORMATEX format = captureFormat::Record();
             ASSERT_EQ(waveInOpen(&recording, 2, &format, 0, 0, 0), MMSYSERR_NOERROR);
             sim.QuitProgram(player);
         },
         {u"mpv"}},
        {"no longer recorded", [&] { EXPECT_EQ(waveInClose(recording), MMSYSERR_NOERROR); }, {}},
    };
    for (const stepCase& step : steps) {
        SCOPED_TRACE(step.name);
        const std::vector<std::u16string> before = Programs();
        const DWORD changes = waveInGetDeviceChangeCount();
        step.step();
        EXPECT_EQ(Programs(), step.programs);
        EXPECT_EQ(waveInGetDeviceChangeCount() != changes, before != step.programs);
    }
}
}  // namespace
