#pragma once
#include <QString>
#include <optional>

class CLevelMeterCtrl;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QAction;
class QPushButton;

// The main dialog's controls, made from its template (dialog 102) and placed
// in template units of the dialog's font, plus the level, the take's figures
// and the status strip in the template's free space. Every control carries
// its numeric identifier in the "controlId" property, for whoever reaches
// controls as a person does; the dialog itself keeps the pointers made here.
class dialogControls {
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
        // Beside the Bit-rate list's unit: the rate really recorded, when
        // the one chosen is not one the sample rate allows.
        IDC_BITRATENOTE = 1023,
        // Pause and resume the take, in the free space right of the
        // Sample-rate list, above Exit.
        IDC_PAUSE = 1024,
        // Beside the Path box: the desktop's file chooser for it.
        IDC_BROWSE = 1025,
        // Below the status strip once a take is saved: the take played,
        // and shown in its folder.
        IDC_PLAY = 1026,
        IDC_SHOWFOLDER = 1027,
        // Marks the take's time, right of the level, below Pause.
        IDC_MARK = 1028,
        // Right of them, under Exit: the window of all takes made.
        IDC_TAKES = 1029,
    };

    // Makes the controls as children of the dialog, in template order, and
    // sizes the dialog to hold them. Tab goes through them as they stand on
    // screen, top to bottom, then the buttons.
    explicit dialogControls(QDialog& dialog);

    QPushButton* exitButton = nullptr;
    QPushButton* startStopButton = nullptr;
    QComboBox* deviceList = nullptr;
    QComboBox* lineList = nullptr;
    QLineEdit* pathBox = nullptr;
    QLineEdit* volumeBox = nullptr;
    QComboBox* sampleRateList = nullptr;
    QComboBox* bitRateList = nullptr;
    CLevelMeterCtrl* levelControl = nullptr;
    QLabel* takeLabel = nullptr;
    QLabel* statusLabel = nullptr;
    QLabel* bitRateNote = nullptr;
    QPushButton* pauseButton = nullptr;
    QPushButton* browseButton = nullptr;
    QPushButton* playButton = nullptr;
    QPushButton* showFolderButton = nullptr;
    QPushButton* markButton = nullptr;
    // The sound's cleaning, chosen in the dialog's menu (the layout has no
    // room for them): the call's echo taken out, a room's noise reduced.
    QAction* echoCancelAction = nullptr;
    QAction* noiseReductionAction = nullptr;
    QPushButton* takesButton = nullptr;

    // The Bit-rate and Sample-rate lists get their tables' entries, none
    // selected; only the settings choose one.
    void FillRateLists();
    // Beside the Bit-rate list: the rate recorded, where the sample rate
    // does not allow the one listed.
    void ShowBitRateNote();
    // The buttons as a take's state has them, and the choices a take is
    // made of open only while none runs: what is shown is what is
    // recorded.
    void ShowTakeState(bool running, bool paused, bool stopping);
    // Play and Show in folder, for a saved take; hidden, the focus they
    // held goes to the Start/Stop button.
    void ShowSavedTake(bool saved);

    // A list's position as the settings store it; nothing when no entry is
    // selected.
    static std::optional<QString> ListPosition(const QComboBox& list);
    // Selects the entry at position, or none when there is no such entry.
    static void SelectPosition(QComboBox& list, int position);
    // The list's selection follows its field: text that is exactly an entry
    // selects it, any other text selects nothing and stays in the field.
    // True when an entry became selected.
    static bool FollowTypedText(QComboBox& list, const QString& text);
    // The list's drop-down is made as wide as its widest entry, so a long
    // device or line name is read whole there, never cut.
    static void FitDropDown(QComboBox& list);
};
