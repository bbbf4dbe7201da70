#pragma once
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

// One take played through the sound server's default output: decoded by
// libmpg123 on a thread of its own, whose blocking writes the output paces,
// so the event loop only reads where it has got to. A pause and a seek throw
// away what the server still holds, so they are heard at once.
class takePlayer : public QObject {
    Q_OBJECT

public:
    explicit takePlayer(QObject* parent = nullptr);
    ~takePlayer() override;

    // Plays path from its beginning, ending what played before. False, with
    // why, when the file cannot be decoded or no output opens.
    bool Play(const QString& path, QString* why = nullptr);
    void Pause();
    void Resume();
    void Seek(double seconds);
    void Stop();

    bool Active() const;
    bool Paused() const;
    const QString& Path() const { return path; }
    // Seconds into the take of what is heard now, and its whole length.
    double Position() const;
    double Length() const;

signals:
    void positionChanged(double seconds);
    // The take was played to its end, or its output failed (why not empty).
    void ended(const QString& why);

private:
    class worker;
    void Follow();

    std::unique_ptr<worker> running;
    QString path;
    QTimer follower;
};
