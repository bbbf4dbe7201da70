#pragma once
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>

// Keeps the machine from sleeping while a take runs, paused or not: a
// logind inhibitor lock ("sleep:idle", mode "block", why "Recording to
// <file>"), held from Hold to Release. logind hands the lock over as a file
// descriptor, and the lock lasts while that descriptor is open.
//
// The lock is asked for without waiting: a take never waits for the
// system bus. Without a system bus or logind the take records all the same
// and nothing is said.
class sleepInhibitor : public QObject {
    Q_OBJECT

public:
    explicit sleepInhibitor(QObject* parent = nullptr);
    // Releases the lock still held.
    ~sleepInhibitor() override;

    // Asks for the lock for a take recording to file. Held or asked for
    // already: nothing changes.
    void Hold(const QString& file);
    // Gives the lock up, or, while it is still being asked for, gives it up
    // as soon as it comes.
    void Release();
    // Whether the lock is in hand now.
    bool Held() const { return lock.isValid(); }

private:
    void OnAnswer(class QDBusPendingCallWatcher* answer);

    QDBusUnixFileDescriptor lock;
    // The answer awaited; null when none is.
    QDBusPendingCallWatcher* asking = nullptr;
    // The take still wants the lock the pending answer brings.
    bool wanted = false;
};
