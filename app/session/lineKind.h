#pragma once
#include <QString>

class waveInDevice;

// What a device's chosen line records, which the meter's bars and the
// warnings are named after: one input, a call's microphone beside the
// speakers or beside one program, or one program alone. Told by the
// device's key and by what the backend says it records, never by the
// words of the line's name, which a program's own name can take.
struct lineKind {
    enum class of { input, callSpeakers, callProgram, program };

    of kind = of::input;
    // The program's whole name, as its own device is listed (control
    // characters shown, PrintableName): for the last two kinds only.
    QString program;

    // As the device records now: on the call device, the line its mixer
    // selects.
    static lineKind Of(const waveInDevice& device);
    bool IsCall() const { return kind == of::callSpeakers || kind == of::callProgram; }
    bool operator==(const lineKind&) const = default;
};
