#pragma once
#include <QString>
#include <chrono>

#include "app/session/lineKind.h"
#include "monitor/callLevelWatch.h"
#include "monitor/levelWatch.h"
#include "monitor/peakLevels.h"

// What a take's level reads say: its input silent or clipping, in the words
// of the line it records, for a call the side at fault, and for a program
// the program by name. Reads are timed by the caller's clock.
class takeWarnings {
public:
    // A take on lineName, recording what kind says, begins; nothing is
    // warned of.
    void Begin(const QString& lineName, const lineKind& kind);
    // Reads resume after a gap in them (the meter closed and opened again):
    // the first read does not cover all of it.
    void Resume();
    // The warning after this read, or empty.
    QString Feed(const peakLevels& levels, std::chrono::steady_clock::time_point at);

private:
    levelWatch watch;
    callLevelWatch callWatch;
    QString line;
    lineKind recorded;
};
