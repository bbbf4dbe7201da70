#pragma once
#include <QComboBox>
#include <QDateTime>
#include <QList>
#include <QUrl>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <optional>
#include <functional>

#include "app/dialog/CSonavelDlg.h"
#include "app/dialog/deviceLineLists.h"

// The main dialog with its message boxes caught instead of shown, and the
// controls reached by their identifiers as a person reaches them.
class dialogUnderTest : public CSonavelDlg {
public:
    QStringList messages;
    // What each message box said under its message, in the same order.
    QStringList reasons;
    QStringList questions;
    bool answer = false;  // to every question
    // The user takes their time: each question waits in pendingAnswer
    // until the test answers it.
    bool answerLater = false;
    std::function<void(bool yes)> pendingAnswer;
    // Runs while a question waits for its answer, as the event loop would.
    std::function<void()> whileAsking;
    // The question over an earlier take in the file: answered with this
    // when set, else Yes to answer is Replace and No is Cancel. A question
    // left to answer later waits in pendingFileAnswer too (pendingAnswer
    // gives Replace or Cancel).
    std::optional<dialogTake::fileAnswer> fileAnswer;
    std::function<void(dialogTake::fileAnswer answer)> pendingFileAnswer;
    // What the file chooser was opened on, and what it gives back (empty:
    // cancelled).
    QStringList chooserOpenedAt;
    QString chosenFile;
    // What the desktop was asked to open.
    QList<QUrl> opened;
    // The wall clock the Path's fields are filled from.
    QDateTime wallClock = QDateTime(QDate(2027, 3, 4), QTime(9, 5, 7));

    QWidget* Control(int id) const;
    QComboBox* List(int id) const { return qobject_cast<QComboBox*>(Control(id)); }
    QLineEdit* Box(int id) const { return qobject_cast<QLineEdit*>(Control(id)); }
    QPushButton* Button(int id) const { return qobject_cast<QPushButton*>(Control(id)); }
    QStringList Entries(int id) const;

    // A person picking an entry from a list.
    void Choose(int listId, int position);
    // A person clicking the Start/Stop button, and waiting for a stop to end.
    void ClickStartStop();
    QString Caption() const { return Button(IDC_STARTSTOP)->text(); }
    // Whether the take session's recording control holds an open MP3 file.
    bool HasWriter() { return Session().Control().HasWriter(); }
    // Whether the running take's source is away (gone or stalled).
    bool SourceAway() { return Session().Control().SourceAway(); }
    // Waits, as a person does, while a stop is under way.
    void WaitForTheStop();

    // Runs as the stop's pause begins, which then still lasts its full time.
    void DuringStopPause(std::function<void()> action);
    // The stop goes on at once after the device's stop.
    void NoStopPause();
    // The room the take's disk reports, from the next start on.
    void DiskHasRoom(std::uint64_t bytes) {
        Session().Control().SetDiskSpace([bytes] { return std::optional<std::uint64_t>(bytes); });
    }
    // A take's source away this long ends the take, from the next start on.
    void GiveUpOnSourcesAfter(std::chrono::seconds limit) { Session().Control().SetGapLimit(limit); }

    // The clock of the take and of the level warnings: it stands still
    // until a test moves it on, so what the dialog shows of time does not
    // depend on how fast the machine runs the test.
    void Pass(std::chrono::milliseconds time) { now += time; }
    std::chrono::steady_clock::time_point Now() const { return now; }

    dialogUnderTest();

    // What the status strip, the take's figures and the level meter show.
    QString Status() const;
    QString TakeFigures() const;

protected:
    void ShowMessageBox(const QString& text, const QString& reason) override {
        messages << text;
        reasons << reason;
    }
    void AskYesNo(const QString& text, std::function<void(bool yes)> answered) override {
        questions << text;
        if (whileAsking)
            whileAsking();
        if (answerLater)
            pendingAnswer = std::move(answered);
        else
            answered(answer);
    }

    void AskFile(const QString& text, std::function<void(dialogTake::fileAnswer answer)> answered) override {
        questions << text;
        if (whileAsking)
            whileAsking();
        const auto byYes = [answered](bool yes) {
            answered(yes ? dialogTake::fileAnswer::replace : dialogTake::fileAnswer::cancel);
        };
        if (answerLater) {
            pendingAnswer = byYes;
            pendingFileAnswer = std::move(answered);
        } else if (fileAnswer) {
            answered(*fileAnswer);
        } else {
            byYes(answer);
        }
    }
    QString ChooseFile(const QString& path) override {
        chooserOpenedAt << path;
        return chosenFile;
    }
    void OpenOnDesktop(const QUrl& url) override { opened << url; }
    QDateTime WallClock() const override { return wallClock; }

private:
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
};
