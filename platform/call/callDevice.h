#pragma once
#include <string>

// The device that records a call: the sound server's default source (the
// microphone) with the monitor of its default sink (the speakers). A backend
// lists it under this name and key after its real devices; the dialog knows
// it by its key, which no server's source name takes (they hold no spaces),
// to name the meter's bars and the warnings after the two sides.
struct callDevice {
    static constexpr const char* name = "Microphone and speakers";
    static constexpr const char* key = "Microphone and speakers (call)";
    // The lines of its mixer.
    static constexpr const char* mixedLine = "Microphone and speakers";
    static constexpr const char* splitLine = "Microphone left, speakers right";
    // Its lines with one program in place of the speakers, after those two.
    static std::string ProgramMixedLine(const std::string& program) {
        return "Microphone and " + program;
    }
    static std::string ProgramSplitLine(const std::string& program) {
        return "Microphone left, " + program + " right";
    }
};
