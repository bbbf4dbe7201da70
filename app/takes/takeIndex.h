#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

// The takes this program made, newest first, kept in a small file of the
// user's data folder ($XDG_DATA_HOME/Halvick/Sonavel/takes.json) so the
// Takes window and --list-takes find them after the program has ended.
// Every change reads the file afresh and writes it whole under a lock file,
// so a dialog and a command-line take never lose each other's entries; the
// write replaces the file in one rename, so a program that dies in the
// middle leaves the previous index whole.
class takeIndex {
public:
    struct entry {
        QString path;  // absolute
        QDateTime started;
        qint64 seconds = 0;  // recorded, the pauses left out
        qint64 bytes = 0;
        QString device;
        QString line;
        int gaps = 0;
        qint64 clippedMs = 0;  // how long it clipped
        QList<double> marks;  // seconds into the take
        // The program that records it, while it records; 0 once ended.
        qint64 recordingPid = 0;

        // Recorded now by a program still running.
        bool Recording() const;
        // Its file was moved or deleted elsewhere.
        bool Missing() const;
    };

    // The user's index; a test gives a file of its own.
    explicit takeIndex(QString file = DefaultFile());
    static QString DefaultFile();
    // The index's file: its folder is where a change shows.
    const QString& File() const { return file; }

    // The entries as the file holds them now. A file that is not there is
    // an empty index; one that cannot be read is too, and why is told.
    std::vector<entry> Read(QString* why = nullptr) const;
    // Reads, lets change alter the entries, and writes them back, newest
    // first. False, with why, when the index could not be written; it is
    // then as it was.
    bool Change(const std::function<void(std::vector<entry>&)>& change, QString* why = nullptr) const;

    // The usual changes, by the take's file.
    bool Add(const entry& take, QString* why = nullptr) const;
    bool Update(const entry& take, QString* why = nullptr) const;
    bool Drop(const QString& path, QString* why = nullptr) const;
    bool Rename(const QString& from, const QString& to, QString* why = nullptr) const;

private:
    QString file;
};
