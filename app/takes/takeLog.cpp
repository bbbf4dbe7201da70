/*
 * Lists a take when the session starts recording and rewrites its entry once the session is idle.
 * The member started holds the start time and also tells that a take is listed, so a second change
 * to recording before idle adds nothing.
 */
#include "app/takes/takeLog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <chrono>

takeLog::takeLog(takeSession& session, takeIndex index, QObject* parent)
    : QObject(parent ? parent : &session), session(session), index(std::move(index)) {
    connect(&session, &takeSession::stateChanged, this, &takeLog::OnStateChanged);
}

void takeLog::OnStateChanged(takeSession::state now) {
    if (now == takeSession::state::recording && !started.isValid()) {
        started = QDateTime::currentDateTime();
        takeIndex::entry take = Take();
        take.recordingPid = QCoreApplication::applicationPid();
        index.Add(take);
    } else if (now == takeSession::state::idle && started.isValid()) {
        // Take() leaves recordingPid at 0, which marks the take as ended. It also reads started,
        // so that is cleared afterwards.
        index.Update(Take());
        started = QDateTime();
    }
}

takeIndex::entry takeLog::Take() const {
    takeIndex::entry take;
    take.path = QFileInfo(session.Path()).absoluteFilePath();
    take.started = started;
    take.device = session.DeviceName();
    take.line = session.LineName();
    if (const auto progress = session.Progress()) {
        take.seconds = std::chrono::duration_cast<std::chrono::seconds>(progress->elapsed).count();
        take.bytes = qint64(progress->bytes);
        take.gaps = progress->gaps;
        take.clippedMs = progress->clipped.count();
    }
    for (const std::chrono::milliseconds mark : session.Marks())
        take.marks.append(double(mark.count()) / 1000);
    // Without a byte count from the session, the size on disk stands in.
    if (take.bytes == 0)
        take.bytes = QFileInfo(take.path).size();
    return take;
}
