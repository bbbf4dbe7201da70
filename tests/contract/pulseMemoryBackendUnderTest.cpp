// The contract over the sound-server backend's mixer, on sources held in
// memory: a card with three ports, as only sound hardware offers them.
#include "backendUnderTest.h"
#include "platform/platformServices.h"
#include "platform/pulse/pulseMixer.h"
#include "tests/pulse/fakeSources.h"

namespace {
pulseSource Card() {
    pulseSource source;
    source.index = 7;
    source.name = "alsa_input.pci-0000_00_1f.3.analog-stereo";
    source.description = "Built-in Audio Analog Stereo";
    source.mute = true;
    source.volume = 40000;
    source.ports = {{"analog-input-mic", "Microphone", true},
                    {"analog-input-linein", "Line In", true},
                    {"analog-input-headset-mic", "Headset Microphone", false}};
    source.activePort = "analog-input-linein";
    return source;
}

class pulseMemoryBackendUnderTest : public backendUnderTest {
public:
    pulseMemoryBackendUnderTest() { sources_.sources = {Card()}; }

    void Install() override { platformServices::InstallMixer(&mixer_); }
    void Uninstall() override { platformServices::InstallMixer(nullptr); }
    UINT CaptureDevice() override { return 0; }
    UINT MixerWithLines() override { return 0; }

private:
    fakeSources sources_;
    pulseDeviceList devices_{sources_};
    pulseMixer mixer_{sources_, devices_};
};
}  // namespace

std::unique_ptr<backendUnderTest> MakeBackendUnderTest() {
    return std::make_unique<pulseMemoryBackendUnderTest>();
}
