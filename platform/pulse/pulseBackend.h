#pragma once
#include <chrono>
#include <memory>

#include "platform/pulse/pulseDeviceList.h"
#include "platform/pulse/pulseMixer.h"
#include "platform/pulse/pulseServer.h"
#include "platform/pulse/pulseWaveIn.h"

// The sound-server backend whole: one connection, the devices it lists, and
// the wave-in and mixer services over them.
class pulseBackend {
public:
    // A backend connected to the server the environment names; null when no
    // server is ready within timeout (a missing server is not an error).
    static std::unique_ptr<pulseBackend> Connect(std::chrono::milliseconds timeout);

    // Uninstalls itself if it is still installed, then ends every capture and
    // the connection.
    ~pulseBackend();
    pulseBackend(const pulseBackend&) = delete;
    pulseBackend& operator=(const pulseBackend&) = delete;

    // Makes this backend the process's wave-in and mixer services.
    void Install();

private:
    pulseBackend() = default;

    pulseServer server_;
    pulseDeviceList devices_{server_};
    pulseWaveIn waveIn_{server_, devices_};
    pulseMixer mixer_{server_, devices_};
};
