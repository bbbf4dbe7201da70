// The device set as the dialog polls it, through the platform's functions:
// the sim's devices come and go and its server goes down and comes back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/captureFormat.h"
#include "platform/platformServices.h"
#include "platform/sim/simWaveIn.h"
#include "platform/waveIn.h"

namespace {

// Each fixture test runs against a fresh simulated backend holding two devices, "Microphone" at id
// 0 and "Line In" at id 1, which the free waveIn functions reach once it is installed. The
// parameterized cases apply one change to it and look at whether the device change count moved. A
// longer test follows one server outage from start to end, and the last test runs with no
// simulator installed. TearDown uninstalls the backend while the sim member still exists, so the
// platform is not left pointing at a destroyed object.
class simDeviceChange : public ::testing::Test {
protected:
    void SetUp() override {
        sim.SetClock(simClock::Manual);
        sim.AddDevice(u"Microphone");
        sim.AddDevice(u"Line In");
        platformServices::InstallWaveIn(&sim);
    }
    void TearDown() override { platformServices::InstallWaveIn(nullptr); }

    simWaveIn sim;
};

struct changeCase {
    const char* label;
    std::function<void(simWaveIn&)> change;
    // True when the count must differ after the change; by how much is not checked.
    bool moves;
};

// GoogleTest finds this by argument-dependent lookup and prints the label in place of the struct's
// raw bytes.
void PrintTo(const changeCase& c, std::ostream* out) { *out << c.label; }

class simDeviceChangeCount : public simDeviceChange,
                             public ::testing::WithParamInterface<changeCase> {};

TEST_P(simDeviceChangeCount, MovesOnOnlyWhenTheDeviceSetChanges) {
    // Read after SetUp, so adding the two starting devices does not count as a move.
    const DWORD before = waveInGetDeviceChangeCount();
    GetParam().change(sim);
    EXPECT_EQ(waveInGetDeviceChangeCount() != before, GetParam().moves);
}

INSTANTIATE_TEST_SUITE_P(
    , simDeviceChangeCount,
    ::testing::Values(
        changeCase{"AddingADevice", [](simWaveIn& s) { s.AddDevice(u"USB Headset"); }, true},
        changeCase{"RemovingADevice", [](simWaveIn& s) { s.RemoveDevice(0); }, true},
        changeCase{"RemovingOneThatIsNotListed", [](simWaveIn& s) { s.RemoveDevice(2); }, false},
        changeCase{"RemovingTheLastAndAddingItAgain",
                   [](simWaveIn& s) {
                       // The list ends up as it began, yet the count must differ: a poller
                       // comparing names alone would miss the swap.
                       s.RemoveDevice(1);
                       s.AddDevice(u"Line In");
                   },
                   true},
        changeCase{"TheServerGoingDown", [](simWaveIn& s) { s.SetServerAnswering(false); }, true},
        changeCase{"TheServerAnsweringAsItDid", [](simWaveIn& s) { s.SetServerAnswering(true); }, false},
        changeCase{"CapabilitiesFailingToRead", [](simWaveIn& s) { s.SetCapsFail(0); }, false},
        changeCase{"AnotherSource", [](simWaveIn& s) { s.SetSource(simSource::Silence()); }, false},
        changeCase{"AnEnumeration", [](simWaveIn&) { waveInGetNumDevs(); }, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(simDeviceChange, WhileTheServerIsDownNoDeviceIsListedOrOpenedUntilItComesBack) {
    const DWORD up = waveInGetDeviceChangeCount();
    ASSERT_TRUE(waveInServerAnswering());

    sim.SetServerAnswering(false);
    const DWORD down = waveInGetDeviceChangeCount();
    EXPECT_FALSE(waveInServerAnswering());
    EXPECT_EQ(waveInGetNumDevs(), 0u);
    WAVEINCAPSW caps{};
    EXPECT_EQ(waveInGetDevCapsW(0, &caps, WAVEINCAPSW_SIZE), MMSYSERR_BADDEVICEID);
    // Starts null so the check below shows that a failed open hands out no handle.
    HWAVEIN handle = nullptr;
    const WAVEFORMATEX format = captureFormat::Record();
    EXPECT_EQ(waveInOpen(&handle, 0, &format, 0, 0, 0), MMSYSERR_BADDEVICEID);
    EXPECT_EQ(handle, nullptr);

    sim.SetServerAnswering(true);
    EXPECT_TRUE(waveInServerAnswering());
    EXPECT_NE(waveInGetDeviceChangeCount(), down);
    // Returning to the earlier value would hide the whole outage from a poller that last looked
    // before it.
    EXPECT_NE(waveInGetDeviceChangeCount(), up);
    EXPECT_EQ(waveInGetNumDevs(), 2u);
    // Id 1 is "Line In" again, so the devices kept their order through the outage.
    EXPECT_EQ(waveInGetDevCapsW(1, &caps, WAVEINCAPSW_SIZE), MMSYSERR_NOERROR);
    EXPECT_EQ(std::u16string(caps.szPname), u"Line In");
}

TEST(noServer, TheBackendOfNoServerSaysSoAndNeverChanges) {
    platformServices::InstallWaveIn(nullptr);
    const DWORD count = waveInGetDeviceChangeCount();
    EXPECT_FALSE(waveInServerAnswering());
    EXPECT_EQ(waveInGetNumDevs(), 0u);
    EXPECT_EQ(waveInGetDeviceChangeCount(), count);
}

}  // namespace
