// The list of capture devices: which devices it lists, when it asks the
// platform, how names are matched, and how Refresh and ReleaseAll treat
// devices that are idle, capturing or gone.
#include "capture/waveInDeviceList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "patternReceiver.h"
#include "platform/engineError.h"
#include "simCaptureFixture.h"

namespace {
// Fixture for the device list: tests put devices straight into the sim, so the base's own device
// pointer stays null and each waveInDevice under test belongs to the list.
class waveInDeviceListTest : public simCaptureFixture {
protected:
    void TearDown() override {
        // Must come before the base teardown, which waits without limit for capture threads to end
        // and then uninstalls the services. A device still capturing in the list would keep that
        // wait from ending.
        list.ReleaseAll();
        simCaptureFixture::TearDown();
    }

    // Counts logged device-count queries, which stand for enumerations: the tests tell a cached
    // answer from a fresh one by this number.
    long Enumerations() const {
        const auto entries = log.Entries();
        return std::count_if(entries.begin(), entries.end(),
                             [](const std::string& entry) { return entry.rfind("waveInGetNumDevs", 0) == 0; });
    }

    // Goes through GetDevices, so the first call on an empty or released list also makes it
    // enumerate.
    std::vector<std::u16string> ListedNames() {
        std::vector<std::u16string> names;
        for (const waveInDevice* device : list.GetDevices()) names.emplace_back(device->caps.szPname);
        return names;
    }

    // Expects FindDevice to raise the list's one message.
    void ExpectNotFound(const WCHAR* name) {
        try {
            list.FindDevice(name);
            // Reached only if FindDevice returned. The failure is recorded without throwing, so
            // the handler below doesn't see it.
            ADD_FAILURE() << "FindDevice found a device";
        } catch (const engineError& error) {
            EXPECT_STREQ(error.what(), "Device not found.");
        }
    }

    waveInDeviceList list;
};

// The five devices get identifiers 0 to 4. Mono only and No formats lack the WAVE_FORMAT_4S16 bit
// (0x800), while 0xFFF contains it.
TEST_F(waveInDeviceListTest, ListsOnlyDevicesThatReadAndRecord44kStereo16InIdentifierOrder) {
    sim.AddDevice(u"Usable A");
    sim.AddDevice(u"Mono only", 0x00000400);  // 44.1 kHz mono 16-bit
    sim.AddDevice(u"Unreadable");
    sim.SetCapsFail(2);
    sim.AddDevice(u"No formats", 0);
    sim.AddDevice(u"Usable B", 0x00000FFF);

    const auto& devices = list.GetDevices();

    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0]->deviceId, 0u);
    EXPECT_EQ(devices[0]->mixer.mixerId, 0u);
    EXPECT_EQ(std::u16string(devices[0]->caps.szPname), u"Usable A");
    // The identifier is the platform's, not the position in the list: the three skipped devices
    // still count, so index 1 holds identifier 4.
    EXPECT_EQ(devices[1]->deviceId, 4u);
    EXPECT_EQ(devices[1]->mixer.mixerId, 4u);
    EXPECT_EQ(std::u16string(devices[1]->caps.szPname), u"Usable B");
    ExpectNotFound(u"Mono only");
    ExpectNotFound(u"Unreadable");
    ExpectNotFound(u"No formats");
}

TEST_F(waveInDeviceListTest, AsksThePlatformOnceUntilReleased) {
    sim.AddDevice(u"Microphone");
    list.GetDevices();
    list.GetDevices();
    list.FindDevice(u"Microphone");
    ExpectNotFound(nullptr);
    EXPECT_EQ(Enumerations(), 1);
}

// An empty result has to be remembered as a result. If emptiness meant "not asked yet", these
// three lookups would enumerate three times.
TEST_F(waveInDeviceListTest, WithNoDevicesStaysEnumeratedAndEmpty) {
    EXPECT_TRUE(list.GetDevices().empty());
    EXPECT_TRUE(list.GetDevices().empty());
    ExpectNotFound(u"Microphone");
    EXPECT_EQ(Enumerations(), 1);
}

TEST_F(waveInDeviceListTest, ANullNameEnumeratesFirstThenIsNotFound) {
    sim.AddDevice(u"Microphone");
    ExpectNotFound(nullptr);
    // Checked before GetDevices runs, so the one enumeration can only come from the lookup with
    // the null name.
    EXPECT_EQ(Enumerations(), 1);
    EXPECT_EQ(list.GetDevices().size(), 1u);
}

// One lookup case. The label becomes part of the test's name, so it must be unique and made of
// letters and digits.
struct lookup {
    const char* label;
    const char16_t* name;
    int deviceId;  // -1: not found
};

// GoogleTest finds this by argument type and prints the label; otherwise it would dump the
// struct's raw bytes.
void PrintTo(const lookup& c, std::ostream* out) { *out << c.label; }

class findDeviceTest : public waveInDeviceListTest, public ::testing::WithParamInterface<lookup> {};

// The identifiers here are 0 for Line In, 1 and 2 for the two equal names, and 3 for the
// upper-case one, so "Microphone" must give 1.
TEST_P(findDeviceTest, MatchesTheWholeNameCaseIncludedAndTakesTheLowestIdentifier) {
    sim.AddDevice(u"Line In");
    sim.AddDevice(u"Microphone");
    sim.AddDevice(u"Microphone");
    sim.AddDevice(u"MICROPHONE");
    const lookup& wanted = GetParam();

    if (wanted.deviceId < 0) {
        ExpectNotFound(wanted.name);
    } else {
        EXPECT_EQ(list.FindDevice(wanted.name)->deviceId, static_cast<std::uint32_t>(wanted.deviceId));
    }
}

INSTANTIATE_TEST_SUITE_P(Names, findDeviceTest,
                         ::testing::Values(lookup{"LineIn", u"Line In", 0},
                                           lookup{"FirstOfTwoMicrophones", u"Microphone", 1},
                                           lookup{"UpperCaseMicrophone", u"MICROPHONE", 3},
                                           lookup{"LowerCaseIsNotFound", u"microphone", -1},
                                           lookup{"PrefixIsNotFound", u"Micro", -1},
                                           lookup{"TrailingSpaceIsNotFound", u"Microphone ", -1},
                                           lookup{"EmptyIsNotFound", u"", -1}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(waveInDeviceListTest, ANameWithoutItsTerminatingZeroIsCutInsideTheRecord) {
    WAVEINCAPSW caps{};
    // Fills all 32 units, leaving no room for a zero. The listed copy must keep 31 of them and end
    // in a zero at index 31.
    std::fill(std::begin(caps.szPname), std::end(caps.szPname), u'x');
    caps.dwFormats = WAVE_FORMAT_4S16;
    sim.AddDevice(caps);

    const std::u16string firstUnits(31, u'x');
    const waveInDevice* device = list.FindDevice(firstUnits.c_str());

    EXPECT_EQ(device->caps.szPname[31], 0);
    // dwFormats directly follows the name in the record, so this shows that ending the name did
    // not spill into it.
    EXPECT_EQ(device->caps.dwFormats, WAVE_FORMAT_4S16);
}

TEST_F(waveInDeviceListTest, ReleaseAllOnAnEmptyListAsksNothing) {
    list.ReleaseAll();
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(waveInDeviceListTest, AfterReleaseAllTheNextLookupSeesDevicesAddedAndRemovedMeanwhile) {
    sim.AddDevice(u"Microphone");
    sim.AddDevice(u"Line In");
    EXPECT_EQ(ListedNames(), (std::vector<std::u16string>{u"Microphone", u"Line In"}));

    sim.AddDevice(u"Headset");
    sim.RemoveDevice(0);
    // Still the old names: without a release the list answers from its first enumeration.
    EXPECT_EQ(ListedNames(), (std::vector<std::u16string>{u"Microphone", u"Line In"}));

    list.ReleaseAll();
    // Headset was added as identifier 2 and moved down to 1 when device 0 was removed.
    EXPECT_EQ(list.FindDevice(u"Headset")->deviceId, 1u);
    EXPECT_EQ(ListedNames(), (std::vector<std::u16string>{u"Line In", u"Headset"}));
    EXPECT_EQ(Enumerations(), 2);
}

TEST_F(waveInDeviceListTest, ReleaseAllStopsACapturingDeviceAfterItsLastBuffersAreHandedOver) {
    sim.AddDevice(u"Microphone");
    sim.SetClock(simClock::Manual);
    patternReceiver receiver;
    waveInDevice* device = list.FindDevice(u"Microphone");
    device->Start(&receiver);
    sim.Advance(1000);

    list.ReleaseAll();

    // 1000 frames of 4 bytes are far less than a full buffer, so these bytes arrive only because
    // stopping hands over the part-filled one.
    EXPECT_EQ(receiver.bytes, 4000u);
    EXPECT_EQ(receiver.breaks, 0u);
    EXPECT_EQ(sim.OpenHandles(), 0u);
    EXPECT_EQ(process.LiveAllocations(), 0u);
    // The order matters: GetDevices makes the released list enumerate again, and only then is the
    // count 2.
    EXPECT_TRUE(list.GetDevices().size() == 1 && Enumerations() == 2);
}

TEST_F(waveInDeviceListTest, RefreshListsTheDevicesAsTheyAreNow) {
    sim.AddDevice(u"Microphone");
    sim.AddDevice(u"Line In");
    // The names are dropped; the call is there to fill the list, so that Refresh has old entries
    // to replace.
    ListedNames();

    sim.AddDevice(u"Headset");
    sim.RemoveDevice(0);
    list.Refresh();

    EXPECT_EQ(ListedNames(), (std::vector<std::u16string>{u"Line In", u"Headset"}));
    EXPECT_EQ(list.FindDevice(u"Headset")->deviceId, 1u);
    ExpectNotFound(u"Microphone");
    EXPECT_EQ(Enumerations(), 2);
}

// The device that captures is held by whoever started it: a refresh that
// destroyed it would leave that pointer dangling, and a refresh that stopped
// it would end the take.
TEST_F(waveInDeviceListTest, RefreshKeepsACapturingDeviceAliveAndRunningUntilReleaseAll) {
    sim.AddDevice(u"Microphone");
    sim.AddDevice(u"Line In");
    sim.SetClock(simClock::Manual);
    patternReceiver receiver;
    waveInDevice* capturing = list.FindDevice(u"Microphone");
    capturing->Start(&receiver);

    sim.RemoveDevice(1);
    list.Refresh();
    sim.Advance(1000);

    EXPECT_EQ(ListedNames(), (std::vector<std::u16string>{u"Microphone"}));
    EXPECT_NE(list.FindDevice(u"Microphone"), capturing);  // listed anew
    // The one open handle belongs to the old object; the newly listed device for the same
    // microphone has not been started.
    EXPECT_EQ(sim.OpenHandles(), 1u);
    capturing->Stop();  // still a live object
    EXPECT_EQ(receiver.bytes, 4000u);
    EXPECT_EQ(receiver.breaks, 0u);

    list.ReleaseAll();
    EXPECT_EQ(sim.OpenHandles(), 0u);
    EXPECT_EQ(process.LiveAllocations(), 0u);
}

TEST_F(waveInDeviceListTest, ReleaseAllEndsADeviceThatLeftTheListWhileCapturing) {
    sim.AddDevice(u"Microphone");
    sim.SetClock(simClock::Manual);
    patternReceiver receiver;
    list.FindDevice(u"Microphone")->Start(&receiver);
    sim.Advance(1000);

    sim.RemoveDevice(0);
    list.Refresh();
    EXPECT_TRUE(ListedNames().empty());

    // The device is no longer listed but must still be ended here, while the receiver exists: that
    // local is gone before TearDown runs.
    list.ReleaseAll();
    EXPECT_EQ(sim.OpenHandles(), 0u);
    EXPECT_EQ(process.LiveAllocations(), 0u);
}
}  // namespace
