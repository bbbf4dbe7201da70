// The contract over the sound-server backend's mixer, on sources held in
// memory: a card with three ports, as only sound hardware offers them.
#include "backendUnderTest.h"
#include "platform/platformServices.h"
#include "platform/pulse/pulseMixer.h"
#include "tests/pulse/fakeSources.h"

namespace {
class pulseMemoryBackendUnderTest : public backendUnderTest {
public:
    pulseMemoryBackendUnderTest() { sources_.sources = {Card()}; }

    void Install() override { platformServices::InstallMixer(&mixer_); }
    void Uninstall() override { platformServices::InstallMixer(nullptr); }
    UINT CaptureDevice() override { return 0; }
    UINT MixerWithLines() override { return 0; }
    bool ServesPeakMeter() const override { return true; }

private:
    fakeSources sources_;
    pulseDeviceList devices_{sources_};
    pulseMixer mixer_{sources_, devices_};
};
}  // namespace

std::unique_ptr<backendUnderTest> MakeBackendUnderTest() {
    return std::make_unique<pulseMemoryBackendUnderTest>();
}
