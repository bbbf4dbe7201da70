#pragma once
#include <QDateTime>
#include <QObject>

#include "app/session/takeSession.h"
#include "app/takes/takeIndex.h"

// Keeps the index of takes in step with the session, whichever front runs
// it: the take is listed, as recording, once it starts, and gets its final
// figures once its file is whole. The index is a convenience beside the
// take: failing to write it never touches the take itself.
class takeLog : public QObject {
    Q_OBJECT

public:
    explicit takeLog(takeSession& session, takeIndex index = takeIndex(), QObject* parent = nullptr);

private:
    void OnStateChanged(takeSession::state now);
    takeIndex::entry Take() const;

    takeSession& session;
    takeIndex index;
    // The running take's start, while one is listed as recording.
    QDateTime started;
};
