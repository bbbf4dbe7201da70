#pragma once
#include <QDateTime>
#include <QDialog>
#include <QIcon>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/dialog/dialogControls.h"
#include "app/dialog/dialogTake.h"
#include "app/session/takeSession.h"

class deviceLineLists;
class inputMonitor;
class settingsTable;
class statusStrip;
class takesWindow;
class QMenu;

// The main dialog: the user picks a capture device, one of its input lines,
// a bit rate, a sample rate, a volume and the MP3 file, and starts and stops
// a take with one button. It is a front over the take session, which does
// the recording; the dialog gathers the choices, asks what needs asking,
// and renders the session's state in one place. The choices live in the
// settings file between runs.
class CSonavelDlg : public QDialog {
    Q_OBJECT

public:
    using controlId = dialogControls::controlId;
    using enum dialogControls::controlId;
    // The context menu's About command; identifiers 16 to 31 all reach it.
    static constexpr unsigned IDM_ABOUTBOX = 16;

    explicit CSonavelDlg(QWidget* parent = nullptr);
    ~CSonavelDlg() override;

    // The dialog initialises itself just before it is first shown, so a
    // subclass's message-box hook is already in place.
    void setVisible(bool visible) override;
    // Exit, Escape and the close box: during a take they ask first.
    void done(int result) override;

    void OnStartStop();
    // The Pause button: pauses the take, or resumes the paused one.
    void OnPauseResume();
    // A start as the button makes it, for a front outside the dialog: it
    // never waits for an answer, and says whether the take runs, was
    // refused (the dialog says why), or waits for the user's answer. The
    // bus and the desktop's shortcut have nobody to ask, so they keep an
    // earlier take beside the new one.
    dialogTake::outcome StartTake(dialogTake::earlierTake earlier = dialogTake::earlierTake::ask);
    // Browse...: the file chooser's answer goes into the Path box.
    void OnBrowse();
    // The saved take, played by the desktop's player or shown in its folder.
    void OnPlay();
    void OnShowInFolder();
    // The Takes window (the Takes button, Ctrl+T, --takes): made at its
    // first use, then shown and brought forward.
    void OnTakes();
    takesWindow* Takes() const { return takes; }
    // Termination signals: a take is stopped with a whole file, then the
    // dialog closes as the close box closes it, settings saved.
    void OnQuitSignal();
    // Runs the dialog as the program's main window until it closes, ending it
    // on a termination signal as OnQuitSignal does.
    int RunAsMainWindow();
    void OnSysCommand(unsigned commandId);

    void CreateDefaultSettings();
    bool LoadSettings();
    void SaveSettings();

    takeSession& Session() { return *session; }
    const takeSession& Session() const { return *session; }
    const QIcon& AppIcon() const { return appIcon; }
    bool IsRecording() const { return session->State() != takeSession::state::idle; }
    bool IsPaused() const { return session->State() == takeSession::state::paused; }
    // The volume and the path a take uses: the stored ones until a start
    // reads the boxes.
    std::int32_t Volume() const { return volume; }
    const QString& OutputPath() const { return outputPath; }
    const deviceLineLists& Lists() const { return *lists; }
    deviceLineLists& Lists() { return *lists; }

protected:
    // Every message box of the dialog goes through here (an OK box): the
    // message as it stands, and under it why, when that is known.
    virtual void ShowMessageBox(const QString& text, const QString& reason = QString());
    // A question with Yes and No, No the default; answered with true for Yes.
    virtual void AskYesNo(const QString& text, std::function<void(bool yes)> answered);
    // The question over an earlier take: Replace, Keep both or Cancel.
    virtual void AskFile(const QString& text, std::function<void(dialogTake::fileAnswer answer)> answered);
    // The desktop's file chooser for the take's file, starting at path;
    // empty when it was cancelled.
    virtual QString ChooseFile(const QString& path);
    // The desktop's own handler for a file or a folder.
    virtual void OpenOnDesktop(const QUrl& url);
    // The wall clock a Path's date and time fields are filled from.
    virtual QDateTime WallClock() const { return QDateTime::currentDateTime(); }
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void OnInitDialog();
    void ShowSystemMenu();
    settingsTable SettingsTable();
    bool Asking() const;
    void RenderState(takeSession::state now);
    void ShowSavedTake(const QString& path);
    void FollowMeter();
    void QuitAfterTake();
    void OnSessionSave();
    void OnSessionEnd();

    QIcon appIcon;
    std::int32_t volume = 0;
    QString outputPath;

    takeSession* session = nullptr;
    takesWindow* takes = nullptr;
    std::unique_ptr<dialogControls> controls;
    deviceLineLists* lists = nullptr;
    inputMonitor* monitor = nullptr;
    std::unique_ptr<statusStrip> strip;
    std::unique_ptr<dialogTake> take;
    QMenu* systemMenu = nullptr;
    bool initialised = false;
    bool initialising = false;
    // A termination signal came while the dialog initialised itself.
    bool quitDuringInit = false;
    // A take was asked for before the dialog was on screen.
    bool startWhenShown = false;
    dialogTake::earlierTake startWhenShownEarlier = dialogTake::earlierTake::ask;
    // Whether to stop and quit waits for its answer: the buttons do nothing
    // meanwhile.
    bool asking = false;
    // The dialog closes once the take has stopped.
    bool quitWhenIdle = false;
    // The state last rendered; while it is stopping, the wait cursor shows.
    takeSession::state shown = takeSession::state::idle;
};
