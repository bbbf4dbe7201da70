#pragma once
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <vector>

class CSonavelDlg;
class takeSession;

// The running program's take, driven from outside over the session bus:
// the program's own command line (--toggle, --start, --stop, --pause,
// --resume, --mark, --status), a desktop's shortcut, a script. Each command drives
// the take session as the dialog's buttons do and answers with the state it
// leaves ("idle", "recording", "paused"), or fails with a reason; none waits
// for a person. No command takes an argument: what a take records and where
// stays the dialog's choice, so a start goes through the dialog's checks
// and question. The session bus lets only its own user's programs call.
class remoteControl : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.halvick.Sonavel")

public:
    // The program's reverse-domain id, its AppStream id: the well-known
    // name, and the interface; the object lives at the matching path.
    static const QString serviceName;
    static const QString objectPath;
    static const QString interfaceName;

    remoteControl(takeSession& session, CSonavelDlg& dialog);
    // Gives the name up: a later dialog may take it.
    ~remoteControl() override;

    // Puts this object on the session bus and takes the well-known name.
    // False when another program holds the name (a dialog already runs) or
    // there is no session bus; the dialog then runs without it.
    bool Publish();

public slots:
    Q_SCRIPTABLE QString Toggle();
    Q_SCRIPTABLE QString Start();
    // Answers once the take's file is whole.
    Q_SCRIPTABLE QString Stop();
    Q_SCRIPTABLE QString Pause();
    Q_SCRIPTABLE QString Resume();
    // Marks the running take's time now, as the dialog's Mark button does.
    Q_SCRIPTABLE QString Mark();
    // "state": idle, recording or paused; with a take, "file", "seconds"
    // (recorded, the pauses left out) and "bytes".
    Q_SCRIPTABLE QVariantMap Status();
    // Brings the dialog forward, for a second start of the program.
    Q_SCRIPTABLE void Raise();

private:
    bool Busy();
    void AnswerWhenIdle();
    void OnStateChanged();
    QString LeavePaused(bool paused);
    bool Refuse(const QString& name, const QString& why);
    QString State() const;

    takeSession& session;
    CSonavelDlg& dialog;
    bool published = false;
    // Stops whose callers wait for the file to be whole.
    std::vector<std::pair<QDBusConnection, QDBusMessage>> stopsAnswered;
};
