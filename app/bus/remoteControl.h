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
// stays the dialog's choice, so a start goes through the dialog's checks;
// a file holding an earlier take is never replaced from here, the new take
// goes beside it. The session bus lets only its own user's programs call.
//
// A panel or a script that shows the take reads its properties instead of
// polling Status: each change comes as org.freedesktop.DBus.Properties'
// PropertiesChanged, the figures once a second while a take runs.
class remoteControl : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.halvick.Sonavel")
    // idle, recording, paused or stopping.
    Q_PROPERTY(QString State READ State)
    // The running take's file and figures (the pauses left out); empty and
    // 0 with no take running.
    Q_PROPERTY(QString File READ File)
    Q_PROPERTY(qlonglong Seconds READ Seconds)
    Q_PROPERTY(qulonglong Bytes READ Bytes)
    // The take that ended last: "file", "seconds", "bytes"; empty before
    // the first has ended.
    Q_PROPERTY(QVariantMap LastTake READ LastTake)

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

    QString State() const;
    QString File() const;
    qlonglong Seconds() const;
    qulonglong Bytes() const;
    QVariantMap LastTake() const;

    // Each command answers with one string, named "state" on the bus.
public slots:
    Q_SCRIPTABLE void Toggle(QString& state);
    Q_SCRIPTABLE void Start(QString& state);
    // Answers once the take's file is whole.
    Q_SCRIPTABLE void Stop(QString& state);
    Q_SCRIPTABLE void Pause(QString& state);
    Q_SCRIPTABLE void Resume(QString& state);
    // Marks the running take's time now, as the dialog's Mark button does.
    Q_SCRIPTABLE void Mark(QString& state);
    // "state": idle, recording or paused; with a take, "file", "seconds"
    // (recorded, the pauses left out) and "bytes"; idle after a take,
    // "lastTake" as the property has it.
    Q_SCRIPTABLE void Status(QVariantMap& status);
    // Brings the dialog forward, for a second start of the program.
    Q_SCRIPTABLE void Raise();
    // Shows the dialog's Takes window and brings it forward.
    Q_SCRIPTABLE void ShowTakes();

private:
    QString StartTake();
    QString StopTake();
    bool Busy();
    void AnswerWhenIdle();
    void OnStateChanged();
    void KeepLastTake();
    void AnnounceChanges();
    QVariantMap Properties() const;
    QString LeavePaused(bool paused);
    bool Refuse(const QString& name, const QString& why);

    takeSession& session;
    CSonavelDlg& dialog;
    bool published = false;
    // Stops whose callers wait for the file to be whole.
    std::vector<std::pair<QDBusConnection, QDBusMessage>> stopsAnswered;
    QVariantMap lastTake;
    // The properties as last announced.
    QVariantMap announced;
};
