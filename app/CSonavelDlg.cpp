#include "app/CSonavelDlg.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStringEncoder>
#include <cstdio>
#include <string>

#include "app/CAboutDlg.h"
#include "app/CSplashWnd.h"
#include "app/dialogUnits.h"
#include "app/settingsFile.h"
#include "capture/waveInDevice.h"
#include "capture/waveInDeviceList.h"
#include "encoding/mp3Writer.h"
#include "mixer/mixerDevice.h"
#include "mixer/mixerLine.h"
#include "platform/engineError.h"
#include "platform/process.h"

std::unique_ptr<mp3Writer> CSonavelDlg::activeWriter;

namespace {

enum class controlKind { defaultButton, button, comboBox, label, edit };

struct controlTemplate {
    int id;
    controlKind kind;
    const char* text;
    int x, y, width, height;  // dialog units
};

// Dialog 102, in template order, which is also the tab order. A combo box's
// height is that of its dropped list; the closed box is as tall as its field.
constexpr int dialogWidth = 228;
constexpr int dialogHeight = 174;
constexpr controlTemplate dialogTemplate[] = {
    {CSonavelDlg::IDC_EXIT, controlKind::defaultButton, "Exit", 171, 124, 50, 43},
    {CSonavelDlg::IDC_STARTSTOP, controlKind::button, "Start Recording", 6, 125, 154, 43},
    {CSonavelDlg::IDC_DEVICE, controlKind::comboBox, "", 52, 7, 169, 30},
    {-1, controlKind::label, "Device:", 7, 9, 25, 8},
    {CSonavelDlg::IDC_LINE, controlKind::comboBox, "", 52, 25, 169, 30},
    {-1, controlKind::label, "Line:", 7, 27, 16, 8},
    {-1, controlKind::label, "Bit Rate:", 7, 45, 35, 8},
    {-1, controlKind::label, "Sample Rate:", 7, 63, 44, 8},
    {-1, controlKind::label, "Volume:", 7, 81, 26, 8},
    {CSonavelDlg::IDC_PATH, controlKind::edit, "", 52, 97, 169, 14},
    {-1, controlKind::label, "Save mp3 to:", 7, 100, 44, 8},
    {CSonavelDlg::IDC_VOLUME, controlKind::edit, "", 52, 78, 40, 14},
    {CSonavelDlg::IDC_SAMPLERATE, controlKind::comboBox, "", 52, 61, 104, 30},
    {CSonavelDlg::IDC_BITRATE, controlKind::comboBox, "", 52, 43, 74, 30},
    {-1, controlKind::label, "kbps", 130, 45, 16, 8},
    {-1, controlKind::label, "Hz", 159, 63, 9, 8},
};

const QString aboutMenuText = QStringLiteral("&About Sonavel...");  // string 101

QWidget* CreateControl(const controlTemplate& entry, QWidget* parent) {
    const QString text = QString::fromUtf8(entry.text);
    switch (entry.kind) {
    case controlKind::defaultButton: {
        auto* button = new QPushButton(text, parent);
        button->setDefault(true);
        return button;
    }
    case controlKind::button:
        return new QPushButton(text, parent);
    case controlKind::comboBox: {
        auto* list = new QComboBox(parent);
        list->setEditable(true);
        // Typed text never becomes an entry: a position is always an index
        // into the sequence behind the list.
        list->setInsertPolicy(QComboBox::NoInsert);
        list->setDuplicatesEnabled(true);
        return list;
    }
    case controlKind::label: {
        auto* label = new QLabel(text, parent);
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    case controlKind::edit:
        return new QLineEdit(parent);
    }
    return nullptr;
}

QRect ControlRect(const controlTemplate& entry, const dialogUnits& units, const QWidget& control) {
    QRect rect = units.ToPixels(entry.x, entry.y, entry.width, entry.height);
    if (entry.kind == controlKind::comboBox)
        rect.setHeight(qMin(rect.height(), control.sizeHint().height()));
    return rect;
}

QString DefaultOutputPath() { return QDir::homePath() + QStringLiteral("/stream.mp3"); }

// A name as the platform reports it, in a fixed array, read up to its
// terminating zero and never past the array.
template <std::size_t size>
QString FixedName(const WCHAR (&name)[size]) {
    qsizetype length = 0;
    while (length < qsizetype(size) && name[length] != 0)
        ++length;
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(name), length);
}

// A name as the engine takes it: terminated UTF-16.
const WCHAR* EngineName(const QString& name) {
    return reinterpret_cast<const WCHAR*>(name.utf16());
}

void ReportError(const engineError& error) {
    std::printf("%s\n", error.what());
    std::fflush(stdout);
}

// The MP3 path in the file system's encoding. Text that has no UTF-8 form
// (a lone surrogate) or holds a zero would name another file, so it names
// none.
std::string FileSystemPath(const QString& path) {
    QStringEncoder toUtf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    const QByteArray bytes = toUtf8.encode(path);
    if (toUtf8.hasError() || bytes.contains('\0'))
        throw engineError("Can't create MP3 file.");
    return bytes.toStdString();
}

}  // namespace

CSonavelDlg::CSonavelDlg(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {
    appIcon.addFile(QStringLiteral(":/icon128-48.png"));
    appIcon.addFile(QStringLiteral(":/icon128-32.png"));
    appIcon.addFile(QStringLiteral(":/icon128-16.png"));
    setWindowTitle(QStringLiteral("Sonavel"));
    setFont(dialogUnits::DialogFont());
    BuildControls();
    connect(startStopButton, &QPushButton::clicked, this, &CSonavelDlg::OnStartStop);
    connect(deviceList, &QComboBox::activated, this, &CSonavelDlg::OnDeviceSelected);
    connect(lineList, &QComboBox::activated, this, &CSonavelDlg::OnLineSelected);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &CSonavelDlg::OnSessionEnd);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &CSonavelDlg::OnSessionEnd);
}

CSonavelDlg::~CSonavelDlg() {
    // The recording ends before the settings are saved, so the file is
    // complete and no capture thread outlives its writer.
    if (recording)
        StopRecording();
    if (initialised)
        SaveSettings();
}

void CSonavelDlg::BuildControls() {
    dialogUnits units(font());
    for (const controlTemplate& entry : dialogTemplate)
        if (entry.kind == controlKind::label)
            units.FitText(QString::fromUtf8(entry.text), entry.width);
    QWidget* previous = nullptr;
    for (const controlTemplate& entry : dialogTemplate) {
        QWidget* control = CreateControl(entry, this);
        control->setProperty("controlId", entry.id);
        control->setGeometry(ControlRect(entry, units, *control));
        if (control->focusPolicy() != Qt::NoFocus) {
            if (previous)
                setTabOrder(previous, control);
            previous = control;
        }
    }
    const auto find = [this](int id) {
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->property("controlId").toInt() == id)
                return child;
        return static_cast<QWidget*>(nullptr);
    };
    exitButton = static_cast<QPushButton*>(find(IDC_EXIT));
    startStopButton = static_cast<QPushButton*>(find(IDC_STARTSTOP));
    deviceList = static_cast<QComboBox*>(find(IDC_DEVICE));
    lineList = static_cast<QComboBox*>(find(IDC_LINE));
    pathBox = static_cast<QLineEdit*>(find(IDC_PATH));
    sampleRateList = static_cast<QComboBox*>(find(IDC_SAMPLERATE));
    bitRateList = static_cast<QComboBox*>(find(IDC_BITRATE));
    volumeBox = static_cast<QLineEdit*>(find(IDC_VOLUME));
    connect(exitButton, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(units.ToPixels(dialogWidth, dialogHeight));
}

void CSonavelDlg::setVisible(bool visible) {
    if (visible && !initialised) {
        initialised = true;
        OnInitDialog();
    }
    QDialog::setVisible(visible);
}

void CSonavelDlg::OnInitDialog() {
    if (!aboutMenuText.isEmpty()) {
        systemMenu = new QMenu(this);
        systemMenu->addAction(aboutMenuText, this, [this] { OnSysCommand(IDM_ABOUTBOX); });
    }
    setWindowIcon(appIcon);
    outputPath = DefaultOutputPath();
    volume = 100;
    CreateDefaultSettings();
    recording = false;
    FillLists();
    if (!LoadSettings())
        ShowMessageBox(QStringLiteral("Error! Cannot find settings."));
    volumeBox->setText(QString::number(volume));
    pathBox->setText(outputPath);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    CSplashWnd::splashEnabled = true;
    CSplashWnd::ShowSplash(this);
}

void CSonavelDlg::FillLists() {
    for (const waveInDevice* device : waveInDeviceList::Shared().GetDevices()) {
        const QString name = FixedName(device->caps.szPname);
        deviceList->addItem(name);
        deviceNames.push_back(name);
    }
    bitRates = {8, 64, 96, 128, 196};
    for (const std::int32_t bitRate : bitRates)
        bitRateList->addItem(QString::number(bitRate));
    sampleRates = {11025, 22050, 44100};
    for (const std::int32_t sampleRate : sampleRates)
        sampleRateList->addItem(QString::number(sampleRate));
    // A list starts without a selection; only the settings choose one.
    deviceList->setCurrentIndex(-1);
    bitRateList->setCurrentIndex(-1);
    sampleRateList->setCurrentIndex(-1);
}

void CSonavelDlg::OnDeviceSelected() {
    const int position = deviceList->currentIndex();
    if (position < 0)
        return;
    selectedDevice = deviceNames[position];
    try {
        waveInDevice* device = waveInDeviceList::Shared().FindDevice(EngineName(selectedDevice));
        device->mixer.Open();
        lineList->clear();
        lineNames.clear();
        for (const auto& line : device->mixer.lines) {
            const QString name = FixedName(line->info.szName);
            lineList->addItem(name);
            lineNames.push_back(name);
        }
        lineList->setCurrentIndex(-1);
        device->mixer.Close();
    } catch (const engineError& error) {
        ReportError(error);
    }
}

void CSonavelDlg::OnLineSelected() {
    const int position = lineList->currentIndex();
    if (position < 0)
        return;
    selectedLine = lineNames[position];
}

void CSonavelDlg::OnSysCommand(unsigned commandId) {
    if ((commandId & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about(this);
        about.exec();
    }
    // Other commands belong to the window manager, which handles them itself.
}

void CSonavelDlg::contextMenuEvent(QContextMenuEvent* event) {
    if (systemMenu)
        systemMenu->exec(event->globalPos());
}

void CSonavelDlg::ShowMessageBox(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Sonavel"), text, QMessageBox::Ok, this);
    box.exec();
}

void CSonavelDlg::done(int result) {
    if (recording)
        StopRecording();
    QDialog::done(result);
}

// The session may end the process without destroying the dialog, so the
// recording ends and the settings are kept here already.
void CSonavelDlg::OnSessionEnd() {
    if (recording)
        StopRecording();
    if (initialised)
        SaveSettings();
}

// ---- The settings store ----

void CSonavelDlg::CreateDefaultSettings() {
    // Settings that exist but cannot be read are left as they are, never
    // replaced by the defaults; like a folder that cannot be written, they
    // show later as a failed load.
    const settingsFile store;
    if (store.Present())
        return;
    store.Write({{QStringLiteral("DEVICE"), QStringLiteral("0")},
                 {QStringLiteral("LINE"), QStringLiteral("0")},
                 {QStringLiteral("VOLUME"), QStringLiteral("100")},
                 {QStringLiteral("SAMPLE_RATE"), QStringLiteral("2")},
                 {QStringLiteral("BITRATE"), QStringLiteral("3")},
                 {QStringLiteral("FILE"), DefaultOutputPath()}});
}

bool CSonavelDlg::LoadSettings() {
    const settingsFile store;
    if (!store.Exists())
        return false;
    bool result = true;
    QString text;
    const auto read = [&](const char* name) {
        const bool found = store.Read(QString::fromLatin1(name), text);
        result = result && found;
        return found;
    };
    if (read("DEVICE"))
        ApplyDevicePosition(text);
    if (read("LINE"))
        ApplyLinePosition(text);
    if (read("VOLUME"))
        volume = settingsFile::ToNumber(text);
    const auto applyPosition = [&text](QComboBox* list) {
        const int position = settingsFile::ToNumber(text);
        list->setCurrentIndex(position >= 0 && position < list->count() ? position : -1);
    };
    if (read("SAMPLE_RATE"))
        applyPosition(sampleRateList);
    if (read("BITRATE"))
        applyPosition(bitRateList);
    if (read("FILE"))
        outputPath = text;
    return result;
}

void CSonavelDlg::ApplyDevicePosition(const QString& text) {
    const int position = settingsFile::ToNumber(text);
    if (position < 0 || position >= int(deviceNames.size())) {
        deviceList->setCurrentIndex(-1);
        return;
    }
    deviceList->setCurrentIndex(position);
    selectedDevice = deviceNames[position];
}

void CSonavelDlg::ApplyLinePosition(const QString& text) {
    OnDeviceSelected();
    const int position = settingsFile::ToNumber(text);
    if (position < 0 || position >= int(lineNames.size())) {
        lineList->setCurrentIndex(-1);
        return;
    }
    lineList->setCurrentIndex(position);
    selectedLine = lineNames[position];
}

void CSonavelDlg::SaveSettings() {
    const settingsFile store;
    if (!store.Exists())
        return;
    std::vector<std::pair<QString, QString>> values;
    const auto savePosition = [&values](const char* name, const QComboBox* list) {
        if (list->currentIndex() != -1)
            values.emplace_back(QString::fromLatin1(name), QString::number(list->currentIndex()));
    };
    savePosition("BITRATE", bitRateList);
    savePosition("DEVICE", deviceList);
    savePosition("LINE", lineList);
    savePosition("SAMPLE_RATE", sampleRateList);
    values.emplace_back(QStringLiteral("VOLUME"), volumeBox->text());
    values.emplace_back(QStringLiteral("FILE"), pathBox->text());
    store.Write(values);
}

// ---- The recording control ----

void CSonavelDlg::OnStartStop() {
    const int bitRatePosition = bitRateList->currentIndex();
    const int sampleRatePosition = sampleRateList->currentIndex();
    if (bitRatePosition < 0 || sampleRatePosition < 0 || deviceList->currentIndex() < 0 ||
        lineList->currentIndex() < 0) {
        ShowMessageBox(QStringLiteral("Options still blank!"));
        return;
    }
    const auto bitRate = static_cast<std::uint32_t>(bitRates[bitRatePosition]);
    const auto sampleRate = static_cast<std::uint32_t>(sampleRates[sampleRatePosition]);
    if (recording) {
        StopRecording();
        return;
    }
    waveInDevice* device = nullptr;
    try {
        device = waveInDeviceList::Shared().FindDevice(EngineName(selectedDevice));
    } catch (const engineError& error) {
        ReportError(error);
        return;
    }
    StartRecording(*device, bitRate, sampleRate);
}

void CSonavelDlg::StartRecording(waveInDevice& device, std::uint32_t bitRate,
                                 std::uint32_t sampleRate) {
    recordingDevice = &device;
    try {
        PrepareLine(device);
        const std::string path = FileSystemPath(outputPath);
        activeWriter = std::make_unique<mp3Writer>(bitRate, path.c_str(), sampleRate);
        std::lock_guard guard(device.lock);
        device.Start(activeWriter.get());
    } catch (const engineError& error) {
        // What was done before the error stays; the next click stops it.
        ReportError(error);
    }
    recording = true;
    startStopButton->setText(QStringLiteral("Stop Recording"));
}

void CSonavelDlg::PrepareLine(waveInDevice& device) {
    device.mixer.Open();
    mixerLine* line = device.mixer.FindLine(EngineName(selectedLine));
    line->Unmute();
    // The line takes the percentage as unsigned: a negative volume read from
    // the settings arrives above 100 and so means full scale.
    line->SetVolume(static_cast<std::uint32_t>(volume));
    line->Select();
    device.mixer.Close();
}

void CSonavelDlg::StopRecording() {
    // The device that was started stops first: once Stop returns it delivers
    // nothing more, and only then may its writer go.
    if (recordingDevice)
        recordingDevice->Stop();
    Sleep(2000);
    activeWriter.reset();
    waveInDeviceList::Shared().ReleaseAll();
    recordingDevice = nullptr;
    recording = false;
    startStopButton->setText(QStringLiteral("Start Recording"));
}
