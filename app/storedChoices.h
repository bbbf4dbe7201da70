#pragma once
#include <QString>
#include <cstdint>
#include <optional>

// The dialog's stored choices as a take made without the dialog uses them:
// read from the settings file, never written. A value that is missing (no
// file yet: the first run) is the first run's.
class storedChoices {
public:
    // The file at its default place unless a path is given.
    static storedChoices Read(std::optional<QString> path = std::nullopt);

    // Positions in the Device list and in that device's lines, as stored.
    int devicePosition = 0;
    int linePosition = 0;
    // The volume as the dialog loads it; it may lie outside 0 to 100.
    int volume = 0;
    std::int32_t bitRate = 0;     // kbps; 0 when the stored position names none
    std::int32_t sampleRate = 0;  // Hz; 0 likewise
};
