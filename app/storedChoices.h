#pragma once
#include <QString>
#include <cstdint>
#include <optional>

#include "app/storedInput.h"

// The dialog's stored choices as a take made without the dialog uses them:
// read from the settings file, never written. A value that is missing (no
// file yet: the first run) is the first run's.
class storedChoices {
public:
    // The file at its default place unless a path is given.
    static storedChoices Read(std::optional<QString> path = std::nullopt);

    // The device and its line, chosen by the dialog's rule.
    storedInput input;
    // The volume as the dialog loads it; it may lie outside 0 to 100.
    int volume = 0;
    std::int32_t bitRate = 0;     // kbps; 0 when the stored position names none
    std::int32_t sampleRate = 0;  // Hz; 0 likewise
    bool echoCancel = true;
    bool noiseReduction = false;
};
