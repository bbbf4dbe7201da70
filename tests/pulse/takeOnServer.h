#pragma once
#include <filesystem>
#include <string>

#include "platform/process.h"
#include "recording/recordingControl.h"

// A take on the private server as the tests make it: a source without ports
// has one line, named as it.
inline void StartTakeOn(recordingControl& control, const std::u16string& device, const std::string& take) {
    recordingRequest request;
    request.device = device;
    request.line = device;
    request.path = std::filesystem::path(take).u16string();
    control.Start(request);
}

// The take goes on for seconds, checked once a second as the session does.
inline void RecordTakeFor(recordingControl& control, int seconds) {
    for (int second = 0; second < seconds; ++second) {
        Sleep(1000);
        control.CheckTake();
    }
}
