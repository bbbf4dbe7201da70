// The engine's preparation of an input line (Unmute, SetVolume, Select)
// against the private server, judged by what the server's own tool reports.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "mixer/mixerDevice.h"
#include "pulseServerFixture.h"
#include "pulseTestServer.h"

namespace {

// Each test starts from a source that is muted and at volume 20000, works on it through a
// mixerDevice, and then asks pactl what the server holds, so a setting that never left this
// process fails. SetUp writes the starting state before it opens the device, and TearDown lets go
// of the device before it restores the source. ChannelVolumes and Muted are the only readers of
// the outcome.
const std::u16string mic = u"Sonavel Test Microphone";

// The volume of every channel of the source, as pactl reports it.
std::vector<unsigned long> ChannelVolumes(const char* source) {
    const std::string report = pulseTestServer::Pactl({"get-source-volume", source});
    // Takes the raw figure between a colon and a slash: "front-left: 20000 / 31% / -30.93 dB"
    // gives 20000, one match for each channel, and leaves the percentage and the decibels alone.
    const std::regex level(R"(: (\d+) /)");
    std::vector<unsigned long> volumes;
    for (std::sregex_iterator it(report.begin(), report.end(), level), end; it != end; ++it)
        volumes.push_back(std::stoul((*it)[1]));
    return volumes;
}

std::string Muted(const char* source) {
    // The reply is handed on untrimmed, so comparisons must include its newline.
    return pulseTestServer::Pactl({"get-source-mute", source});
}

class pulseMixerServerTest : public pulseServerFixture {
protected:
    void SetUp() override {
        pulseServerFixture::SetUp();
        pulseTestServer::Pactl({"set-source-mute", pulseTestServer::micName, "1"});
        // 20000 is none of the volumes the tests set (0, 32768, 65536), so a write that does
        // nothing shows.
        pulseTestServer::Pactl({"set-source-volume", pulseTestServer::micName, "20000"});
        device = std::make_unique<mixerDevice>(DeviceNamed(mic));
        device->Open();
    }
    void TearDown() override {
        // Destroyed here, since the member would otherwise outlive the base class's TearDown.
        device.reset();
        pulseTestServer::Pactl({"set-source-mute", pulseTestServer::micName, "0"});
        pulseTestServer::Pactl({"set-source-volume", pulseTestServer::micName, "65536"});
        pulseServerFixture::TearDown();
    }

    std::unique_ptr<mixerDevice> device;
};

TEST_F(pulseMixerServerTest, SourceWithoutPortsHasOneLineNamedAfterIt) {
    ASSERT_EQ(device->lines.size(), 1u);
    EXPECT_EQ(std::u16string(device->lines[0]->info.szName), mic);
}

TEST_F(pulseMixerServerTest, UnmuteClearsTheSourcesMute) {
    ASSERT_EQ(Muted(pulseTestServer::micName), "Mute: yes\n");
    device->FindLine(mic.c_str())->Unmute();
    EXPECT_EQ(Muted(pulseTestServer::micName), "Mute: no\n");
}

// The percentage given to SetVolume and the raw volume expected of both channels: 50 gives 65536 *
// 50 / 100 = 32768.
class VolumeSettings : public pulseMixerServerTest,
                       public ::testing::WithParamInterface<std::pair<unsigned, unsigned long>> {};

TEST_P(VolumeSettings, SetEveryChannelOfTheSource) {
    device->FindLine(mic.c_str())->SetVolume(GetParam().first);
    EXPECT_EQ(ChannelVolumes(pulseTestServer::micName),
              (std::vector<unsigned long>{GetParam().second, GetParam().second}));
}

// 65536 is the server's 100 %.
INSTANTIATE_TEST_SUITE_P(Percent, VolumeSettings,
                         ::testing::Values(std::pair{0u, 0ul}, std::pair{50u, 32768ul},
                                           std::pair{100u, 65536ul}),
                         [](const auto& info) { return std::to_string(info.param.first) + "Percent"; });

TEST_F(pulseMixerServerTest, SelectOfTheOnlyLineLeavesTheSourceAsItWas) {
    device->FindLine(mic.c_str())->Select();
    EXPECT_EQ(Muted(pulseTestServer::micName), "Mute: yes\n");
    EXPECT_EQ(ChannelVolumes(pulseTestServer::micName), (std::vector<unsigned long>{20000, 20000}));
    EXPECT_EQ(pulseTestServer::Pactl({"get-default-source"}),
              std::string(pulseTestServer::micName) + "\n");
}

TEST_F(pulseMixerServerTest, PreparationInTheRecordingOrderLeavesTheLineReady) {
    mixerLine* line = device->FindLine(mic.c_str());
    line->Unmute();
    line->SetVolume(50);
    line->Select();
    // Closed before the checks, which therefore show that the settings outlast the open mixer.
    device->Close();
    EXPECT_EQ(Muted(pulseTestServer::micName), "Mute: no\n");
    EXPECT_EQ(ChannelVolumes(pulseTestServer::micName), (std::vector<unsigned long>{32768, 32768}));
}

}  // namespace
