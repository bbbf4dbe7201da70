#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "encoding/takeTags.h"
#include "processing/soundCleaning.h"

// What one recording is made of, as the user chose it.
struct recordingRequest {
    std::u16string device;       // the capture device's name
    std::u16string line;         // the input line's name on that device
    std::uint32_t volume = 100;  // percent
    std::uint32_t bitRate = 128;      // kbps
    std::uint32_t sampleRate = 44100; // Hz
    std::u16string path;         // the MP3 file
    // What the file's tag says; without it the file holds frames only.
    std::optional<takeTags> tags;
    // Asked of devices that can clean their sound; others record as they
    // hear. A call's echo is cancelled unless the user says otherwise.
    soundCleaning cleaning{.echoCancel = true};
};
