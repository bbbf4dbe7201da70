#pragma once
#include "mixer/mixerDevice.h"

// A device's mixer held open for one scope: opened at construction (which
// raises what Open raises) and closed on every way out, an error included.
class openMixer {
public:
    explicit openMixer(mixerDevice& mixer) : mixer(mixer) { mixer.Open(); }
    ~openMixer() { mixer.Close(); }
    openMixer(const openMixer&) = delete;
    openMixer& operator=(const openMixer&) = delete;

private:
    mixerDevice& mixer;
};
