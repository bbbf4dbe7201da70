/*
 * Passes each level read to the watch that suits what the take records and words its answer; Begin
 * comes first, as Feed goes by the line and kind it stores.
 */
#include "app/session/takeWarnings.h"

#include "app/session/takeText.h"

void takeWarnings::Begin(const QString& lineName, const lineKind& kind) {
    line = lineName;
    recorded = kind;
    Resume();
}

void takeWarnings::Resume() {
    watch.Reset();
    callWatch.Reset();
}

QString takeWarnings::Feed(const peakLevels& levels, std::chrono::steady_clock::time_point at) {
    if (recorded.IsCall())
        return CallWarningText(callWatch.Feed(levels, at), recorded.program);
    if (recorded.kind == lineKind::of::program)
        return ProgramWarningText(watch.Feed(levels, at), recorded.program);
    return WarningText(watch.Feed(levels, at), line);
}
