#pragma once
#include <QDialog>
#include <QIcon>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class mp3Writer;
class waveInDevice;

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
    };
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
    void OnDeviceSelected();
    void OnLineSelected();
    void OnSysCommand(unsigned commandId);

    void CreateDefaultSettings();
    bool LoadSettings();
    void SaveSettings();

    // The writer of the recording in progress, for the whole process; null
    // while no recording has a writer.
    static std::unique_ptr<mp3Writer> activeWriter;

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
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void BuildControls();
    void OnInitDialog();
    void FillLists();
    void ApplyDevicePosition(const QString& text);
    void ApplyLinePosition(const QString& text);
    void StartRecording(waveInDevice& device, std::uint32_t bitRate, std::uint32_t sampleRate);
    void PrepareLine(waveInDevice& device);
    void StopRecording();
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
    // The device the running recording was started on; it is the one the
    // stop sequence stops, whatever the Device list shows by then.
    waveInDevice* recordingDevice = nullptr;
    bool initialised = false;
};
