// The device set following the private server: sources that come and go
// move the change count, and the next enumeration lists them as they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "platform/waveIn.h"
#include "pulseServerFixture.h"
#include "pulseTestServer.h"
#include "tests/support/waitUntil.h"

namespace {

using namespace std::chrono_literals;

class pulseDeviceChangeTest : public pulseServerFixture {
protected:
    static bool Listed(const std::u16string& name) {
        const auto names = DeviceNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    static bool MovesOnFrom(DWORD count) {
        return WaitUntil([count] { return waveInGetDeviceChangeCount() != count; }, 10s);
    }
};

TEST_F(pulseDeviceChangeTest, ASourceAddedOrRemovedMovesTheCountAndTheList) {
    ASSERT_TRUE(waveInServerAnswering());
    const DWORD before = waveInGetDeviceChangeCount();
    loadedModule plugged(pulseTestServer::VirtualSource("sonavel_plugged", "Sonavel Plugged"));
    EXPECT_TRUE(MovesOnFrom(before));
    EXPECT_TRUE(Listed(u"Sonavel Plugged"));

    const DWORD added = waveInGetDeviceChangeCount();
    plugged.Unload();
    EXPECT_TRUE(MovesOnFrom(added));
    EXPECT_FALSE(Listed(u"Sonavel Plugged"));
}

// A sink brings its monitor with it, which is a source like any other.
TEST_F(pulseDeviceChangeTest, ASinkAddedBringsItsMonitor) {
    const DWORD before = waveInGetDeviceChangeCount();
    loadedModule sink({"module-null-sink", "sink_name=sonavel_second",
                       "sink_properties='device.description=\"Second Sink\"'"});
    EXPECT_TRUE(MovesOnFrom(before));
    EXPECT_TRUE(Listed(u"Monitor of Second Sink"));
}

// A source's own changes, such as the volume and mute our mixer writes, list
// the same devices: the count stays, or the dialog would enumerate afresh at
// every volume change.
TEST_F(pulseDeviceChangeTest, ChangesToASourceLeaveTheCount) {
    waveInGetNumDevs();
    const DWORD before = waveInGetDeviceChangeCount();
    pulseTestServer::Pactl({"set-source-volume", pulseTestServer::micName, "50%"});
    pulseTestServer::Pactl({"set-source-mute", pulseTestServer::micName, "1"});
    pulseTestServer::Pactl({"set-source-mute", pulseTestServer::micName, "0"});
    pulseTestServer::Pactl({"set-source-volume", pulseTestServer::micName, "100%"});
    // The server sends its events before it answers a later request, so
    // once this enumeration is back every event has been seen.
    waveInGetNumDevs();
    EXPECT_EQ(waveInGetDeviceChangeCount(), before);
}

}  // namespace
