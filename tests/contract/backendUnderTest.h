#pragma once
#include <memory>
#include <optional>

#include "platform/mmTypes.h"

// One backend as the shared contract tests see it. Each test program of this
// folder is built with exactly one definition of MakeBackendUnderTest, so the
// same cases run over every backend that can serve them.
class backendUnderTest {
public:
    virtual ~backendUnderTest() = default;

    // Makes the backend the process's wave-in and mixer services for one test;
    // Uninstall restores the defaults.
    virtual void Install() = 0;
    virtual void Uninstall() = 0;

    // A wave-in device that records the capture format.
    virtual UINT CaptureDevice() = 0;
    // A mixer whose wave-in destination has a list control with at least one
    // item, and whose first source line has a mute and a volume control.
    virtual UINT MixerWithLines() = 0;
    // Whether that mixer's wave-in destination has a peak meter; a backend
    // without one must say so when asked for it.
    virtual bool ServesPeakMeter() const { return false; }

    // A wave-in device of its own that LoseDevice takes away while it is
    // open; nothing from a backend that cannot script that.
    virtual std::optional<UINT> LosableDevice() { return std::nullopt; }
    virtual void LoseDevice() {}
};

std::unique_ptr<backendUnderTest> MakeBackendUnderTest();
