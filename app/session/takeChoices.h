#pragma once
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

// What a take is to be made of, as a front gathered it: the dialog from its
// lists and boxes, the command line from its options and the stored
// settings. A blank is what no one chose.
struct takeChoices {
    // The device as shown, and its lasting key, which wins where there is
    // one: the shown name may have passed to a twin since.
    QString device;
    std::string deviceKey;
    QString line;
    // Nothing when what was typed is no whole number.
    std::optional<int> volume;
    std::int32_t bitRate = 0;     // kbps; 0 when none is chosen
    std::int32_t sampleRate = 0;  // Hz; 0 likewise
    QString path;
    // What is taken out of the microphone's sound, on devices that can.
    bool echoCancel = true;
    bool noiseReduction = false;
};
