#pragma once
#include <QString>
#include <optional>

#include "platform/engineFault.h"

// Why a take did not start, or why it ended short: the fixed message as the
// user reads it, and under it, where known, why.
struct takeProblem {
    enum class kind {
        optionsBlank,   // "Options still blank!": see blank
        volumeInvalid,  // "Volume must be a whole number from 0 to 100."
        startFailed,    // the engine refused the start
        takeFault,      // the take could not go on
    };
    // The first choice left blank, as the dialog's lists stand top to bottom.
    enum class blankChoice { none, device, line, bitRate, sampleRate };

    kind what = kind::startFailed;
    QString text;
    QString reason;
    blankChoice blank = blankChoice::none;
    // The engine's fault, where the engine failed.
    std::optional<engineFault> fault;
};
