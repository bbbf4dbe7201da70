#pragma once
#include <QDialog>
#include <QIcon>
#include <QString>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "monitor/levelMeter.h"
#include "monitor/levelWatch.h"
#include "platform/mmTypes.h"
#include "recording/recordingControl.h"

class CLevelMeterCtrl;
class dialogUnits;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

// The main dialog: the user picks a capture device, one of its input lines,
// a bit rate, a sample rate, a volume and the MP3 file, and starts and stops
// a recording with one button. The choices live in the settings file between
// runs. Every control carries its numeric identifier in the "controlId"
// property.
class CSonavelDlg : public QDialog {
    Q_OBJECT

public:
    enum controlId : int {
        IDC_EXIT = 1,
        IDC_STARTSTOP = 1000,
        IDC_DEVICE = 1001,
        IDC_LINE = 1002,
        IDC_PATH = 1012,
        IDC_VOLUME = 1013,
        IDC_SAMPLERATE = 1014,
        IDC_BITRATE = 1015,
        // Beyond the template: the input level beside the Volume box, the
        // take's time and size above the buttons, and the status strip at
        // the bottom.
        IDC_LEVEL = 1020,
        IDC_TAKE = 1021,
        IDC_STATUS = 1022,
    };
    // How often the input level is read while the dialog is on screen: 20
    // times a second moves smoothly to the eye, and each read is a wake-up
    // of the whole program.
    static constexpr int meterIntervalMs = 50;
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
    // Termination signals (as the platform's terminate, interrupt and hang-up
    // ask): a recording is stopped and its file completed, then the dialog
    // closes as the close box closes it, settings saved.
    void OnQuitSignal();
    // Runs the dialog as the program's main window until it closes, ending it
    // on a termination signal as OnQuitSignal does.
    int RunAsMainWindow();
    void OnDeviceSelected();
    void OnLineSelected();
    void OnSysCommand(unsigned commandId);

    void CreateDefaultSettings();
    bool LoadSettings();
    void SaveSettings();

    QIcon appIcon;
    bool recording = false;
    std::vector<QString> deviceNames;
    std::vector<QString> lineNames;
    std::vector<std::int32_t> bitRates;
    std::vector<std::int32_t> sampleRates;
    QString selectedDevice;
    QString selectedLine;
    QString outputPath;
    std::int32_t volume = 0;

protected:
    // Every message box of the dialog goes through here (an OK box).
    virtual void ShowMessageBox(const QString& text);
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
    // One stored value: its name, its text on the first run, how a loaded
    // text is applied and what a save stores (nothing keeps the value on
    // disk as it is).
    struct settingValue {
        const char* name;
        QString (*firstRunDefault)();
        void (CSonavelDlg::*apply)(const QString& text);
        std::optional<QString> (CSonavelDlg::*current)() const;
    };
    static const std::vector<settingValue>& SettingValues();

    void BuildControls();
    void BuildMonitorControls(const dialogUnits& units);
    void OnInitDialog();
    void FillLists();
    void ListLinesOfSelectedDevice();
    void ApplyDevicePosition(const QString& text);
    void ApplyLinePosition(const QString& text);
    void ApplyVolume(const QString& text);
    void ApplySampleRatePosition(const QString& text);
    void ApplyBitRatePosition(const QString& text);
    void ApplyPath(const QString& text);
    std::optional<QString> DevicePosition() const;
    std::optional<QString> LinePosition() const;
    std::optional<QString> VolumeText() const;
    std::optional<QString> SampleRatePosition() const;
    std::optional<QString> BitRatePosition() const;
    std::optional<QString> PathText() const;
    void OnListTextEdited(QComboBox* list, const QString& text);
    bool AnyListBlank() const;
    bool MayReplace(const QString& path);
    recordingRequest Request() const;
    void StartRecording();
    void StopWhileBusy();
    void StopRecording();
    void ShowRecordingState();
    void OnTakeCheck();
    void ReportTakeFault();
    void ShowTakeFigures();
    void StartMeter();
    void StopMeter();
    void OnMeterTick();
    bool WatchApplies() const;
    void ShowWarning(levelWatch::warning warning);
    void ShowStatus();
    void CheckDeviceSet();
    void RefillDeviceList();
    void RestoreLineSelection();
    void CloseModalBoxes();
    void OnSessionSave();
    void OnSessionEnd();

    QPushButton* exitButton = nullptr;
    QPushButton* startStopButton = nullptr;
    QComboBox* deviceList = nullptr;
    QComboBox* lineList = nullptr;
    QLineEdit* pathBox = nullptr;
    QLineEdit* volumeBox = nullptr;
    QComboBox* sampleRateList = nullptr;
    QComboBox* bitRateList = nullptr;
    QMenu* systemMenu = nullptr;
    bool initialised = false;
    // True while the button's stop runs: input that arrives meanwhile is
    // dropped, not queued for afterwards.
    bool droppingInput = false;
    // A termination signal came during a stop; the dialog closes after it.
    bool closeAfterStop = false;
    // Asks the recording control once a second whether the take can go on,
    // shows its time and size, and looks for devices that came or went.
    QTimer* takeCheck = nullptr;

    CLevelMeterCtrl* levelControl = nullptr;
    QLabel* takeLabel = nullptr;
    QLabel* statusLabel = nullptr;
    // Reads the level while the dialog is on screen and not minimised.
    QTimer* meterTimer = nullptr;
    // Open on the selected device while the meter runs.
    std::unique_ptr<levelMeter> meter;
    QString meterDevice;
    levelWatch watch;
    QString warningText;
    // What the running take was started on: its warnings are about that
    // device, and name that line.
    QString recordingDeviceName;
    QString recordingLineName;
    // The device whose lines the Line list holds.
    QString linesListedFor;
    DWORD knownDeviceChanges = 0;
    bool serverAnswering = true;
};
