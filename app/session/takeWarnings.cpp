#include "app/session/takeWarnings.h"

#include "app/session/takeText.h"

void takeWarnings::Begin(const QString& lineName, bool call) {
    line = lineName;
    isCall = call;
    Resume();
}

void takeWarnings::Resume() {
    watch.Reset();
    callWatch.Reset();
}

QString takeWarnings::Feed(const peakLevels& levels, std::chrono::steady_clock::time_point at) {
    if (isCall)
        return CallWarningText(callWatch.Feed(levels, at));
    return WarningText(watch.Feed(levels, at), line);
}
