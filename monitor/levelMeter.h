#pragma once
#include "monitor/peakLevels.h"
#include "platform/mixer.h"

// The live input level of one capture device: the peak meter of its mixer's
// wave-in destination (platform/mixer.h), read through a mixer handle of its
// own. That handle is held from Open to Close, apart from the short openings
// of the device's mixerDevice, which it neither takes part in nor disturbs.
//
//   levelMeter meter(deviceId);
//   if (meter.Open() == levelMeter::status::running)
//       ... every 40 ms or so: peakLevels levels = meter.Read(); ...
//   meter.Close();  // or let it go out of scope
//
// Read is cheap: no allocation, one platform call that answers from what the
// backend holds. All calls come from one thread, the one that calls the
// mixer (the user-interface thread).
class levelMeter {
public:
    enum class status {
        closed,   // not opened yet, or closed
        running,  // open on a meter: Read gives its peaks
        noMeter,  // the device's mixer cannot be opened or has no meter
    };

    explicit levelMeter(UINT deviceId) : deviceId_(deviceId) {}
    ~levelMeter() { Close(); }
    levelMeter(const levelMeter&) = delete;
    levelMeter& operator=(const levelMeter&) = delete;

    // Opens the mixer and finds the meter. Running: it holds the handle
    // until Close. No meter: it holds nothing, and a later Open tries again.
    // Running already: changes nothing.
    status Open();
    // The peaks since the previous read, at most two channels. No channels
    // when not running or when the backend refuses the read; the meter stays
    // open, as a refusal may pass.
    peakLevels Read();
    void Close();
    status Status() const { return status_; }

private:
    bool FindMeter();

    UINT deviceId_;
    HMIXER handle_ = nullptr;
    DWORD meterId_ = 0;
    DWORD channels_ = 0;
    status status_ = status::closed;
};
