#pragma once

// The backends the application can use, in order of preference: a sound
// server (PulseAudio, or PipeWire through pipewire-pulse), else none (no
// devices). A backend that finds no server is "not present", not an error.
class backendSelection {
public:
    // Installs the first backend that is present, for the rest of the run,
    // and returns its name ("pulse" or "none"). Waits a bounded time.
    static const char* InstallPreferred();
};
