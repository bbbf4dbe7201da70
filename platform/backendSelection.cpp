#include "platform/backendSelection.h"

#include <chrono>
#include <memory>

#include "platform/platformServices.h"
#include "platform/pulse/pulseBackend.h"
#include "platform/pulse/pulsePlayback.h"

namespace {

// A server that has not answered within this time is left to connect later,
// so a missing or stuck server delays start-up by at most this much.
constexpr std::chrono::milliseconds connectTimeout{2000};

// Present whenever the connection's mainloop can be made, with or without a
// server: one started later fills the device list.
bool InstallPulse() {
    // Lives for the rest of the run; at exit it uninstalls itself before the
    // connection ends.
    static std::unique_ptr<pulseBackend> backend;
    if (!backend) backend = pulseBackend::Start(connectTimeout);
    if (!backend) return false;
    backend->Install();
    // Playback keeps no connection between takes, so it needs no order
    // against the capture's at exit.
    static pulsePlayback playback;
    platformServices::InstallPlayback(&playback);
    return true;
}

// Always present: the platform's default services report no devices.
bool InstallNone() { return true; }

struct backendEntry {
    const char* name;
    bool (*install)();
};

// In order of preference.
constexpr backendEntry backends[] = {
    {"pulse", InstallPulse},
    {"none", InstallNone},
};

}  // namespace

const char* backendSelection::InstallPreferred() {
    for (const backendEntry& entry : backends)
        if (entry.install()) return entry.name;
    return "none";
}
