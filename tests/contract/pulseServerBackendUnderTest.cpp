// The contract over the sound-server backend connected to the private
// server: its test microphone is the device, and the device's mixer.
#include <chrono>
#include <string>

#include "backendUnderTest.h"
#include "platform/pulse/pulseBackend.h"
#include "platform/waveIn.h"
#include "tests/pulse/pulseTestServer.h"

namespace {
// Runs the contract against a live sound server, reached through a backend that Install connects
// and Uninstall destroys. Devices are found by name among the wave-in devices, so Install must
// come before the id queries. The mixer is named by the same id as the capture device.
class pulseServerBackendUnderTest : public backendUnderTest {
public:
    void Install() override {
        backend_ = pulseBackend::Connect(std::chrono::seconds(5));
        if (!backend_) throw std::runtime_error("no server at PULSE_SERVER");
        backend_->Install();
    }
    void Uninstall() override {
        // The backend goes first, so a losable source still loaded is removed only after its user
        // is gone.
        backend_.reset();
        LoseDevice();
    }
    UINT CaptureDevice() override { return Named(pulseTestServer::micDescription); }
    UINT MixerWithLines() override { return Named(pulseTestServer::micDescription); }
    bool ServesPeakMeter() const override { return true; }

    std::optional<UINT> LosableDevice() override {
        losable_ = pulseTestServer::LoadModule(
            pulseTestServer::VirtualSource("sonavel_losable", "Sonavel Losable Source"));
        return Named("Sonavel Losable Source");
    }
    void LoseDevice() override {
        if (losable_) pulseTestServer::UnloadModule(*losable_);
        // Forgetting the module lets Uninstall call this again after a test has already lost the
        // device.
        losable_.reset();
    }

private:
    static UINT Named(const std::string& wanted) {
        // Widens char by char, which is right only for ASCII names.
        const std::u16string name(wanted.begin(), wanted.end());
        const UINT count = waveInGetNumDevs();
        for (UINT id = 0; id < count; ++id) {
            WAVEINCAPSW caps{};
            if (waveInGetDevCapsW(id, &caps, WAVEINCAPSW_SIZE) == MMSYSERR_NOERROR &&
                name == caps.szPname)
                return id;
        }
        throw std::runtime_error("the private server has no source " + wanted);
    }

    std::unique_ptr<pulseBackend> backend_;
    std::optional<unsigned> losable_;
};
}  // namespace

std::unique_ptr<backendUnderTest> MakeBackendUnderTest() {
    return std::make_unique<pulseServerBackendUnderTest>();
}
