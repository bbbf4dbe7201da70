#pragma once
#include "platform/platformServices.h"
#include "platform/sim/simMixer.h"

// A sim mixer serving the process for the life of a test.
class installedSimMixer {
public:
    installedSimMixer() { platformServices::InstallMixer(&sim); }
    ~installedSimMixer() { platformServices::InstallMixer(nullptr); }
    installedSimMixer(const installedSimMixer&) = delete;
    installedSimMixer& operator=(const installedSimMixer&) = delete;

    simMixer sim;
};
