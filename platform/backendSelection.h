#pragma once

// The backends the application can use, in order of preference: a sound
// server (PulseAudio, or PipeWire through pipewire-pulse), else none (no
// devices). The sound-server backend is present even while no server
// answers, waiting for one; "none" is left for when its client library cannot
// run at all.
class backendSelection {
public:
    // Installs the first backend that is present, for the rest of the run,
    // and returns its name ("pulse" or "none"). Waits a bounded time.
    static const char* InstallPreferred();
};
