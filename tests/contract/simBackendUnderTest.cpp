// The contract over the sim: one device that records the capture format,
// and its mixer with a two-item mux and a peak meter hearing the device on a
// two-channel destination, and source lines with a uniform mute and a
// per-channel volume.
#include "backendUnderTest.h"
#include "platform/platformServices.h"
#include "platform/sim/simMixer.h"
#include "platform/sim/simWaveIn.h"

namespace {
class simBackendUnderTest : public backendUnderTest {
public:
    simBackendUnderTest() {
        waveIn_.SetClock(simClock::Manual);
        waveIn_.AddDevice(u"Microphone");
        simMixerDevice& mixer = mixer_.AddMixer(0);
        mixer.Destination().MuteControl().ListControl(MIXERCONTROL_CONTROLTYPE_MUX, false,
                                                      {u"Line In", u"Microphone"}, {1});
        mixer.Destination().PeakMeterControl();
        mixer_.HearFrom(&waveIn_);
        mixer.AddSource(u"Microphone", MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, 2)
            .MuteControl(true)
            .VolumeControl(0, 65535);
        mixer.AddSource(u"Line In", MIXERLINE_COMPONENTTYPE_SRC_LINE, 2)
            .MuteControl(true)
            .VolumeControl(0, 65535);
    }

    void Install() override {
        platformServices::InstallWaveIn(&waveIn_);
        platformServices::InstallMixer(&mixer_);
    }
    void Uninstall() override {
        platformServices::InstallWaveIn(nullptr);
        platformServices::InstallMixer(nullptr);
    }
    UINT CaptureDevice() override { return 0; }
    UINT MixerWithLines() override { return 0; }
    bool ServesPeakMeter() const override { return true; }
    std::optional<UINT> LosableDevice() override { return waveIn_.AddDevice(u"Losable"); }
    void LoseDevice() override { waveIn_.RemoveDevice(waveIn_.GetNumDevs() - 1); }

private:
    simWaveIn waveIn_;
    simMixer mixer_;
};
}  // namespace

std::unique_ptr<backendUnderTest> MakeBackendUnderTest() {
    return std::make_unique<simBackendUnderTest>();
}
