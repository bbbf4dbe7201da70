#pragma once
#include <QDialog>
#include <QIcon>
#include <QString>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/dialog/dialogControls.h"
#include "recording/recordingControl.h"

class deviceLineLists;
class inputMonitor;
class settingsTable;
class sleepInhibitor;
class QMenu;
class QTimer;

// The main dialog: the user picks a capture device, one of its input lines,
// a bit rate, a sample rate, a volume and the MP3 file, and starts and stops
// a recording with one button. The choices live in the settings file between
// runs. The dialog wires its rooms together (the controls, the Device and
// Line lists, the input monitor, the settings table) and keeps Start/Stop
// and quitting itself.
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
    // Ends a recording still running before the dialog closes.
    void done(int result) override;

    void OnStartStop();
    // The Pause button: pauses the take, or resumes the paused one.
    void OnPauseResume();
    bool IsPaused() const { return control.IsPaused(); }
    // True while a stop holds the dialog; commands wait until it is over.
    bool IsBusy() const { return droppingInput; }
    std::optional<recordingControl::takeProgress> TakeProgress() const { return control.TakeProgress(); }
    // Termination signals (as the platform's terminate, interrupt and hang-up
    // ask): a recording is stopped and its file completed, then the dialog
    // closes as the close box closes it, settings saved.
    void OnQuitSignal();
    // Runs the dialog as the program's main window until it closes, ending it
    // on a termination signal as OnQuitSignal does.
    int RunAsMainWindow();
    void OnSysCommand(unsigned commandId);

    void CreateDefaultSettings();
    bool LoadSettings();
    void SaveSettings();

    const QIcon& AppIcon() const { return appIcon; }
    bool IsRecording() const { return recording; }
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
    // A question with Yes and No, No the default; true for Yes.
    virtual bool AskYesNo(const QString& text);
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The time of a level read, for the silence and clipping warnings.
    virtual std::chrono::steady_clock::time_point WatchTime() const;

    // Starts and stops the recordings the button asks for.
    recordingControl control;

private:
    void OnInitDialog();
    void FillRateLists();
    settingsTable SettingsTable();
    bool OptionsChosen();
    bool AnyListBlank() const;
    QString BlankListReason() const;
    void ShowBitRateNote();
    bool MayReplace(const QString& path);
    recordingRequest Request() const;
    void StartRecording();
    void StopWhileBusy();
    void StopRecording();
    void ShowRecordingState();
    void ShowPauseState();
    void OnTakeCheck();
    void ReportTakeFault();
    void ShowTakeFigures();
    // The meter reads the chosen device while the dialog is on screen and
    // not minimised.
    void RestartMeter();
    void ShowStatus();
    void CloseModalBoxes();
    void OnSessionSave();
    void OnSessionEnd();

    QIcon appIcon;
    bool recording = false;
    std::vector<std::int32_t> bitRates;
    std::vector<std::int32_t> sampleRates;
    std::int32_t volume = 0;
    QString outputPath;

    std::unique_ptr<dialogControls> controls;
    deviceLineLists* lists = nullptr;
    inputMonitor* monitor = nullptr;
    QMenu* systemMenu = nullptr;
    // Holds off sleep from a take's start to its stop.
    sleepInhibitor* inhibitor = nullptr;
    bool initialised = false;
    bool initialising = false;
    // A termination signal came while the dialog initialised itself.
    bool quitDuringInit = false;
    // True while the button's stop runs: input that arrives meanwhile is
    // dropped, not queued for afterwards.
    bool droppingInput = false;
    // A termination signal came during a stop; the dialog closes after it.
    bool closeAfterStop = false;
    // Asks the recording control once a second whether the take can go on,
    // and shows its time and size.
    QTimer* takeCheck = nullptr;
    // What the take (running, or the last one) lost for want of a file
    // written fast enough; empty when nothing.
    QString lostSoundText;
    // What the running take says of its input and its disk: the source away
    // or back, the disk nearly full; empty when nothing. inputAway while the
    // source is away, when the input's own warnings say nothing useful.
    QString takeNotice;
    bool inputAway = false;
    // The device the take records from, as the Device list names it.
    QString takeDevice;
    // The bit rate the last take that started really records at, where it
    // differs from the one listed.
    std::optional<std::int32_t> takeBitRate;
};
