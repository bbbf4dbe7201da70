#include "app/CSonavelDlg.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <climits>
#include <cstdio>
#include <optional>
#include <string>

#include "app/CAboutDlg.h"
#include "app/CLevelMeterCtrl.h"
#include "app/CSplashWnd.h"
#include "app/dialogUnits.h"
#include "app/quitSignals.h"
#include "app/settingsFile.h"
#include "capture/waveInDevice.h"
#include "capture/waveInDeviceList.h"
#include "mixer/mixerDevice.h"
#include "mixer/mixerLine.h"
#include "platform/engineError.h"
#include "platform/waveIn.h"

namespace {

enum class controlKind { defaultButton, button, comboBox, label, edit };

struct controlTemplate {
    int id;
    controlKind kind;
    const char* text;
    int x, y, width, height;  // dialog units
    int buddy = 0;            // a label's: the control it names
};

// Dialog 102, in template order, which is also the tab order. A combo box's
// height is that of its dropped list; the closed box is as tall as its field.
// The dialog is the template's 174 units tall plus the two-line status strip.
constexpr int dialogWidth = 228;
constexpr int dialogHeight = 193;
constexpr controlTemplate dialogTemplate[] = {
    {CSonavelDlg::IDC_EXIT, controlKind::defaultButton, "Exit", 171, 124, 50, 43},
    {CSonavelDlg::IDC_STARTSTOP, controlKind::button, "Start Recording", 6, 125, 154, 43},
    {CSonavelDlg::IDC_DEVICE, controlKind::comboBox, "", 52, 7, 169, 30},
    {-1, controlKind::label, "Device:", 7, 9, 25, 8, CSonavelDlg::IDC_DEVICE},
    {CSonavelDlg::IDC_LINE, controlKind::comboBox, "", 52, 25, 169, 30},
    {-1, controlKind::label, "Line:", 7, 27, 16, 8, CSonavelDlg::IDC_LINE},
    {-1, controlKind::label, "Bit Rate:", 7, 45, 35, 8, CSonavelDlg::IDC_BITRATE},
    {-1, controlKind::label, "Sample Rate:", 7, 63, 44, 8, CSonavelDlg::IDC_SAMPLERATE},
    {-1, controlKind::label, "Volume:", 7, 81, 26, 8, CSonavelDlg::IDC_VOLUME},
    {CSonavelDlg::IDC_PATH, controlKind::edit, "", 52, 97, 169, 14},
    {-1, controlKind::label, "Save mp3 to:", 7, 100, 44, 8, CSonavelDlg::IDC_PATH},
    {CSonavelDlg::IDC_VOLUME, controlKind::edit, "", 52, 78, 40, 14},
    {CSonavelDlg::IDC_SAMPLERATE, controlKind::comboBox, "", 52, 61, 104, 30},
    {CSonavelDlg::IDC_BITRATE, controlKind::comboBox, "", 52, 43, 74, 30},
    {-1, controlKind::label, "kbps", 130, 45, 16, 8},
    {-1, controlKind::label, "Hz", 159, 63, 9, 8},
};

// Beyond the template, in its free space: the level beside the Volume box,
// the take's figures between the Path box and the buttons, and the status
// strip below the buttons.
constexpr controlTemplate levelPlace = {CSonavelDlg::IDC_LEVEL, controlKind::label, "",
                                        98, 80, 123, 10};
constexpr controlTemplate takePlace = {CSonavelDlg::IDC_TAKE, controlKind::label, "",
                                       7, 113, 214, 9};
constexpr controlTemplate statusPlace = {CSonavelDlg::IDC_STATUS, controlKind::label, "",
                                         7, 172, 214, 18};

const QString noServerText = QStringLiteral("No sound server is running");

// Decimal units: "11.6 MB" from a megabyte on, "480 kB" below it, where a
// take at a low bit rate spends its first minutes. Cut rather than rounded,
// so the figure never runs ahead of the file.
QString SizeText(std::uint64_t bytes) {
    if (bytes < 1000000)
        return QStringLiteral("%1 kB").arg(bytes / 1000);
    const std::uint64_t tenths = bytes / 100000;
    return QStringLiteral("%1.%2 MB").arg(tenths / 10).arg(tenths % 10);
}

// "00:12:05 · 11.6 MB": whole seconds, cut like the size.
QString TakeFiguresText(const recordingControl::takeProgress& progress) {
    using namespace std::chrono;
    const auto seconds =
        std::max<long long>(duration_cast<std::chrono::seconds>(progress.elapsed).count(), 0);
    return QStringLiteral("%1:%2:%3 \u00b7 %4")
        .arg(seconds / 3600, 2, 10, QChar(u'0'))
        .arg(seconds / 60 % 60, 2, 10, QChar(u'0'))
        .arg(seconds % 60, 2, 10, QChar(u'0'))
        .arg(SizeText(progress.bytes));
}

// A label's text as a name for the control it labels: no colon, no
// mnemonic marker.
QString AccessibleNameOf(const QString& labelText) {
    QString name = labelText;
    name.remove(u'&');
    if (name.endsWith(u':'))
        name.chop(1);
    return name;
}

// The volume as typed: a whole number from 0 to 100, digits only, white
// space around them allowed.
std::optional<std::int32_t> WholeVolume(const QString& text) {
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    for (const QChar character : digits)
        if (character < u'0' || character > u'9')
            return std::nullopt;
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok);
    if (!ok || value > 100)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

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
        // The field shows what the user typed, never a guessed completion.
        list->setCompleter(nullptr);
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

// The entries of the Bit-rate list (kbps) and the Sample-rate list (Hz), in
// list order, and the entries the first run chooses.
constexpr std::int32_t bitRateTable[] = {8, 64, 96, 128, 196};
constexpr std::int32_t sampleRateTable[] = {11025, 22050, 44100};
constexpr std::int32_t firstRunBitRate = 128;
constexpr std::int32_t firstRunSampleRate = 44100;
constexpr std::int32_t firstRunVolume = 100;

template <std::size_t size>
QString PositionText(const std::int32_t (&table)[size], std::int32_t entry) {
    for (std::size_t position = 0; position < size; ++position)
        if (table[position] == entry)
            return QString::number(position);
    return QString();
}

std::optional<QString> ListPosition(const QComboBox* list) {
    if (list->currentIndex() == -1)
        return std::nullopt;
    return QString::number(list->currentIndex());
}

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

// Standard output is read by whoever started the program; each report is a
// line of its own, there at once.
void PrintReport(const char* text) {
    std::printf("%s\n", text);
    std::fflush(stdout);
}

void ReportError(const engineError& error) {
    PrintReport(error.what());
}

}  // namespace

CSonavelDlg::CSonavelDlg(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      control(waveInDeviceList::Shared()) {
    appIcon.addFile(QStringLiteral(":/icon128-48.png"));
    appIcon.addFile(QStringLiteral(":/icon128-32.png"));
    appIcon.addFile(QStringLiteral(":/icon128-16.png"));
    setWindowTitle(QStringLiteral("Sonavel"));
    setFont(dialogUnits::DialogFont());
    BuildControls();
    connect(startStopButton, &QPushButton::clicked, this, &CSonavelDlg::OnStartStop);
    connect(deviceList, &QComboBox::activated, this, &CSonavelDlg::OnDeviceSelected);
    connect(lineList, &QComboBox::activated, this, &CSonavelDlg::OnLineSelected);
    for (QComboBox* list : {deviceList, lineList, bitRateList, sampleRateList})
        connect(list->lineEdit(), &QLineEdit::textEdited, this,
                [this, list](const QString& text) { OnListTextEdited(list, text); });
    connect(qApp, &QGuiApplication::commitDataRequest, this, &CSonavelDlg::OnSessionSave);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &CSonavelDlg::OnSessionEnd);
    takeCheck = new QTimer(this);
    takeCheck->setInterval(1000);
    // Never early, so each tick shows the next whole second of the take.
    takeCheck->setTimerType(Qt::PreciseTimer);
    connect(takeCheck, &QTimer::timeout, this, &CSonavelDlg::OnTakeCheck);
    connect(takeCheck, &QTimer::timeout, this, &CSonavelDlg::ShowTakeFigures);
    connect(takeCheck, &QTimer::timeout, this, &CSonavelDlg::CheckDeviceSet);
    takeCheck->start();
    meterTimer = new QTimer(this);
    meterTimer->setInterval(meterIntervalMs);
    connect(meterTimer, &QTimer::timeout, this, &CSonavelDlg::OnMeterTick);
}

CSonavelDlg::~CSonavelDlg() {
    // The recording ends before the settings are saved, so the file is
    // complete and no capture thread outlives its writer.
    if (control.IsRecording())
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
    for (const controlTemplate& entry : dialogTemplate) {
        if (!entry.buddy)
            continue;
        QWidget* named = find(entry.buddy);
        for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (label->text() != QString::fromUtf8(entry.text))
                continue;
            label->setBuddy(named);
            named->setAccessibleName(AccessibleNameOf(label->text()));
        }
    }
    connect(exitButton, &QPushButton::clicked, this, &QDialog::accept);
    BuildMonitorControls(units);
    setFixedSize(units.ToPixels(dialogWidth, dialogHeight));
}

void CSonavelDlg::BuildMonitorControls(const dialogUnits& units) {
    levelControl = new CLevelMeterCtrl(this);
    takeLabel = new QLabel(this);
    statusLabel = new QLabel(this);
    const std::pair<QWidget*, const controlTemplate*> places[] = {
        {levelControl, &levelPlace}, {takeLabel, &takePlace}, {statusLabel, &statusPlace}};
    for (const auto& [control, place] : places) {
        control->setProperty("controlId", place->id);
        control->setGeometry(units.ToPixels(place->x, place->y, place->width, place->height));
    }
    takeLabel->setTextFormat(Qt::PlainText);
    statusLabel->setTextFormat(Qt::PlainText);
    // Two lines: a warning names the line, whose name may be long.
    statusLabel->setWordWrap(true);
    statusLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    takeLabel->setAccessibleName(QStringLiteral("Take"));
}

void CSonavelDlg::setVisible(bool visible) {
    if (visible && !initialised) {
        initialised = true;
        OnInitDialog();
    }
    QDialog::setVisible(visible);
}

void CSonavelDlg::OnInitDialog() {
    systemMenu = new QMenu(this);
    systemMenu->addAction(aboutMenuText, this, [this] { OnSysCommand(IDM_ABOUTBOX); });
    setWindowIcon(appIcon);
    outputPath = DefaultOutputPath();
    volume = firstRunVolume;
    CreateDefaultSettings();
    recording = false;
    knownDeviceChanges = waveInGetDeviceChangeCount();
    serverAnswering = waveInServerAnswering();
    FillLists();
    if (!LoadSettings())
        ShowMessageBox(QStringLiteral("Error! Cannot find settings."));
    volumeBox->setText(QString::number(volume));
    pathBox->setText(outputPath);
    ShowStatus();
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
    bitRates.assign(std::begin(bitRateTable), std::end(bitRateTable));
    for (const std::int32_t bitRate : bitRates)
        bitRateList->addItem(QString::number(bitRate));
    sampleRates.assign(std::begin(sampleRateTable), std::end(sampleRateTable));
    for (const std::int32_t sampleRate : sampleRates)
        sampleRateList->addItem(QString::number(sampleRate));
    // A list starts without a selection; only the settings choose one.
    deviceList->setCurrentIndex(-1);
    bitRateList->setCurrentIndex(-1);
    sampleRateList->setCurrentIndex(-1);
}

void CSonavelDlg::OnDeviceSelected() {
    ListLinesOfSelectedDevice();
    StartMeter();
}

void CSonavelDlg::ListLinesOfSelectedDevice() {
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
        linesListedFor = selectedDevice;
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

bool CSonavelDlg::AskYesNo(const QString& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Sonavel"), text,
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// Enter in a field ends the editing of that field, not the dialog; a button
// with the focus takes Enter itself.
void CSonavelDlg::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !qobject_cast<QPushButton*>(focusWidget())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CSonavelDlg::eventFilter(QObject* watched, QEvent* event) {
    if (droppingInput) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CSonavelDlg::done(int result) {
    // A stop already under way (a click, or a failed take) finishes on its own
    // before the dialog's loop returns.
    if (control.IsRecording() && !droppingInput)
        StopRecording();
    QDialog::done(result);
}

int CSonavelDlg::RunAsMainWindow() {
    quitSignals termination;
    connect(&termination, &quitSignals::received, this, &CSonavelDlg::OnQuitSignal);
    return exec();
}

void CSonavelDlg::OnQuitSignal() {
    if (droppingInput) {
        closeAfterStop = true;
        return;
    }
    CloseModalBoxes();
    reject();
}

// A box left open would keep the program waiting for a person who asked it
// to end; each box gives its refusing answer.
void CSonavelDlg::CloseModalBoxes() {
    while (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        if (box == this)
            return;
        box->reject();
        if (QApplication::activeModalWidget() == box)
            return;
    }
}

// The session manager asks before a logout, which the user may still cancel:
// the take goes on.
void CSonavelDlg::OnSessionSave() {
    if (initialised)
        SaveSettings();
}

// The process may end without destroying the dialog, so the recording ends
// and the settings are kept here already.
void CSonavelDlg::OnSessionEnd() {
    if (control.IsRecording())
        StopRecording();
    if (initialised)
        SaveSettings();
}

// ---- The settings store ----

const std::vector<CSonavelDlg::settingValue>& CSonavelDlg::SettingValues() {
    // In the order of creation and loading: the line is applied after the
    // device it belongs to.
    static const std::vector<settingValue> values = {
        {"DEVICE", [] { return QStringLiteral("0"); }, &CSonavelDlg::ApplyDevicePosition,
         &CSonavelDlg::DevicePosition},
        {"LINE", [] { return QStringLiteral("0"); }, &CSonavelDlg::ApplyLinePosition,
         &CSonavelDlg::LinePosition},
        {"VOLUME", [] { return QString::number(firstRunVolume); }, &CSonavelDlg::ApplyVolume,
         &CSonavelDlg::VolumeText},
        {"SAMPLE_RATE", [] { return PositionText(sampleRateTable, firstRunSampleRate); },
         &CSonavelDlg::ApplySampleRatePosition, &CSonavelDlg::SampleRatePosition},
        {"BITRATE", [] { return PositionText(bitRateTable, firstRunBitRate); },
         &CSonavelDlg::ApplyBitRatePosition, &CSonavelDlg::BitRatePosition},
        {"FILE", &DefaultOutputPath, &CSonavelDlg::ApplyPath, &CSonavelDlg::PathText},
    };
    return values;
}

void CSonavelDlg::CreateDefaultSettings() {
    // Settings that exist but cannot be read are left as they are, never
    // replaced by the defaults; like a folder that cannot be written, they
    // show later as a failed load.
    const settingsFile store;
    if (store.Present())
        return;
    std::vector<std::pair<QString, QString>> values;
    for (const settingValue& value : SettingValues())
        values.emplace_back(QString::fromLatin1(value.name), value.firstRunDefault());
    store.Write(values);
}

bool CSonavelDlg::LoadSettings() {
    const settingsFile store;
    if (!store.Exists())
        return false;
    bool result = true;
    for (const settingValue& value : SettingValues()) {
        QString text;
        if (store.Read(QString::fromLatin1(value.name), text))
            (this->*value.apply)(text);
        else
            result = false;
    }
    return result;
}

void CSonavelDlg::SaveSettings() {
    const settingsFile store;
    if (!store.Exists())
        return;
    std::vector<std::pair<QString, QString>> values;
    for (const settingValue& value : SettingValues()) {
        if (const std::optional<QString> text = (this->*value.current)())
            values.emplace_back(QString::fromLatin1(value.name), *text);
    }
    store.Write(values);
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
    ListLinesOfSelectedDevice();
    const int position = settingsFile::ToNumber(text);
    if (position < 0 || position >= int(lineNames.size())) {
        lineList->setCurrentIndex(-1);
        return;
    }
    lineList->setCurrentIndex(position);
    selectedLine = lineNames[position];
}

void CSonavelDlg::ApplyVolume(const QString& text) { volume = settingsFile::ToNumber(text); }

void CSonavelDlg::ApplySampleRatePosition(const QString& text) {
    const int position = settingsFile::ToNumber(text);
    sampleRateList->setCurrentIndex(position >= 0 && position < sampleRateList->count() ? position : -1);
}

void CSonavelDlg::ApplyBitRatePosition(const QString& text) {
    const int position = settingsFile::ToNumber(text);
    bitRateList->setCurrentIndex(position >= 0 && position < bitRateList->count() ? position : -1);
}

void CSonavelDlg::ApplyPath(const QString& text) { outputPath = text; }

std::optional<QString> CSonavelDlg::DevicePosition() const { return ListPosition(deviceList); }
std::optional<QString> CSonavelDlg::LinePosition() const { return ListPosition(lineList); }
std::optional<QString> CSonavelDlg::VolumeText() const { return volumeBox->text(); }
std::optional<QString> CSonavelDlg::SampleRatePosition() const { return ListPosition(sampleRateList); }
std::optional<QString> CSonavelDlg::BitRatePosition() const { return ListPosition(bitRateList); }
std::optional<QString> CSonavelDlg::PathText() const { return pathBox->text(); }

// ---- The Start/Stop button ----

void CSonavelDlg::OnStartStop() {
    if (control.IsRecording()) {
        StopWhileBusy();
        return;
    }
    if (AnyListBlank()) {
        ShowMessageBox(QStringLiteral("Options still blank!"));
        return;
    }
    const std::optional<std::int32_t> typedVolume = WholeVolume(volumeBox->text());
    if (!typedVolume) {
        ShowMessageBox(QStringLiteral("Volume must be a whole number from 0 to 100."));
        return;
    }
    const QString typedPath = pathBox->text();
    if (!MayReplace(typedPath))
        return;
    volume = *typedVolume;
    outputPath = typedPath;
    StartRecording();
}

// The list's selection follows its field: text that is exactly an entry
// selects it, any other text selects nothing.
void CSonavelDlg::OnListTextEdited(QComboBox* list, const QString& text) {
    const int match = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (match == list->currentIndex())
        return;
    if (match < 0) {
        const int cursor = list->lineEdit()->cursorPosition();
        list->setCurrentIndex(-1);  // this empties the field, which keeps the text
        list->setEditText(text);
        list->lineEdit()->setCursorPosition(cursor);
        return;
    }
    list->setCurrentIndex(match);
    if (list == deviceList)
        OnDeviceSelected();
    else if (list == lineList)
        OnLineSelected();
}

bool CSonavelDlg::MayReplace(const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile() || file.size() == 0)
        return true;
    return AskYesNo(file.fileName() + QStringLiteral(" already exists. Replace it?"));
}

bool CSonavelDlg::AnyListBlank() const {
    return bitRateList->currentIndex() < 0 || sampleRateList->currentIndex() < 0 ||
           deviceList->currentIndex() < 0 || lineList->currentIndex() < 0;
}

recordingRequest CSonavelDlg::Request() const {
    recordingRequest request;
    request.device = selectedDevice.toStdU16String();
    request.line = selectedLine.toStdU16String();
    request.volume = static_cast<std::uint32_t>(volume);
    request.bitRate = static_cast<std::uint32_t>(bitRates[bitRateList->currentIndex()]);
    request.sampleRate = static_cast<std::uint32_t>(sampleRates[sampleRateList->currentIndex()]);
    request.path = outputPath.toStdU16String();
    return request;
}

void CSonavelDlg::StartRecording() {
    try {
        control.Start(Request());
        recordingDeviceName = selectedDevice;
        recordingLineName = selectedLine;
        watch.Reset();
        takeCheck->start();  // the figures' seconds count from here
    } catch (const engineError& error) {
        ReportError(error);
        ShowMessageBox(QString::fromUtf8(error.what()));
    }
    ShowRecordingState();
    ShowTakeFigures();
}

// The stop holds the user-interface thread for the stop pause. Clicks and
// keys made meanwhile wait in the window system's queue; delivered
// afterwards they would start a new take over the one just finished, so
// they are taken out of the queue and dropped before the button comes back.
void CSonavelDlg::StopWhileBusy() {
    droppingInput = true;
    qApp->installEventFilter(this);
    // Disabling the button moves the focus on; a keyboard user who stopped
    // with it finds it there again afterwards.
    const bool buttonHadFocus = startStopButton->hasFocus();
    startStopButton->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    StopRecording();
    QCoreApplication::processEvents();
    QApplication::restoreOverrideCursor();
    startStopButton->setEnabled(true);
    if (buttonHadFocus)
        startStopButton->setFocus(Qt::OtherFocusReason);
    qApp->removeEventFilter(this);
    droppingInput = false;
    if (closeAfterStop) {
        reject();
        return;
    }
    ReportTakeFault();
}

// A take that fails (a full disk, a device unplugged) goes on only in name:
// it is stopped at once, so the file keeps everything before the failure.
void CSonavelDlg::OnTakeCheck() {
    if (droppingInput || !control.IsRecording() || !control.TakeFault())
        return;
    StopWhileBusy();
}

void CSonavelDlg::ReportTakeFault() {
    const std::optional<std::string> fault = control.TakeFault();
    if (!fault)
        return;
    PrintReport(fault->c_str());
    ShowMessageBox(QString::fromLocal8Bit(*fault));
}

void CSonavelDlg::StopRecording() {
    control.Stop();
    ShowRecordingState();
    ShowWarning(levelWatch::warning::none);
    ShowTakeFigures();
}

void CSonavelDlg::ShowRecordingState() {
    recording = control.IsRecording();
    startStopButton->setText(recording ? QStringLiteral("Stop Recording") : QStringLiteral("Start Recording"));
}

// ---- The input level, the take's figures and the status strip ----

void CSonavelDlg::ShowTakeFigures() {
    const std::optional<recordingControl::takeProgress> progress = control.TakeProgress();
    const QString text = progress ? TakeFiguresText(*progress) : QString();
    if (text != takeLabel->text())
        takeLabel->setText(text);
}

// Showing and restoring may come together; the meter opens once.
void CSonavelDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!meter)
        StartMeter();
}

void CSonavelDlg::hideEvent(QHideEvent* event) {
    StopMeter();
    QDialog::hideEvent(event);
}

void CSonavelDlg::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    if (isMinimized())
        StopMeter();
    else if (!meter)
        StartMeter();
}

std::chrono::steady_clock::time_point CSonavelDlg::WatchTime() const {
    return std::chrono::steady_clock::now();
}

// The meter holds a mixer handle of its own while the selected device's
// level is on screen; a hidden or minimised dialog reads nothing.
void CSonavelDlg::StartMeter() {
    StopMeter();
    if (!initialised || !isVisible() || isMinimized() || deviceList->currentIndex() < 0)
        return;
    const QString name = deviceNames[deviceList->currentIndex()];
    UINT deviceId = 0;
    try {
        deviceId = waveInDeviceList::Shared().FindDevice(EngineName(name))->deviceId;
    } catch (const engineError&) {
        return;  // the device list catches up at its next check
    }
    meter = std::make_unique<levelMeter>(deviceId);
    if (meter->Open() != levelMeter::status::running) {
        meter.reset();
        return;
    }
    meterDevice = name;
    // The first read covers only what the meter heard since it opened.
    watch.Reset();
    meterTimer->start();
}

void CSonavelDlg::StopMeter() {
    meterTimer->stop();
    meter.reset();
    meterDevice.clear();
    levelControl->Clear();
}

void CSonavelDlg::OnMeterTick() {
    if (!meter)
        return;
    const peakLevels levels = meter->Read();
    levelControl->ShowLevels(levels);
    if (WatchApplies())
        ShowWarning(watch.Feed(levels, WatchTime()));
}

// Warnings are about the take: the device it records, while it records.
bool CSonavelDlg::WatchApplies() const {
    return control.IsRecording() && !droppingInput && meter && meterDevice == recordingDeviceName;
}

void CSonavelDlg::ShowWarning(levelWatch::warning warning) {
    QString text;
    if (warning == levelWatch::warning::silence)
        text = QStringLiteral("No sound from %1: check the input and the volume")
                   .arg(recordingLineName);
    else if (warning == levelWatch::warning::clipping)
        text = QStringLiteral("The input is clipping: lower the volume");
    if (text == warningText)
        return;
    warningText = text;
    ShowStatus();
}

// The strip says the most pressing thing: no server, else a warning, over
// two lines. A text longer than that (a line name near its full length) is
// cut at the strip's edge; the whole text is its tooltip and its
// accessible name.
void CSonavelDlg::ShowStatus() {
    const QString text = serverAnswering ? warningText : noServerText;
    const QRect room = statusLabel->contentsRect();
    const QRect needed = statusLabel->fontMetrics().boundingRect(
        QRect(room.topLeft(), QSize(room.width(), INT_MAX / 2)), Qt::TextWordWrap, text);
    statusLabel->setText(text);
    statusLabel->setToolTip(needed.height() > room.height() ? text : QString());
    statusLabel->setAccessibleName(text);
}

// Once a second: a server that stopped or started answering, or a device
// set that changed, shows in the lists without a restart.
void CSonavelDlg::CheckDeviceSet() {
    if (!initialised || droppingInput)
        return;
    const bool answering = waveInServerAnswering();
    if (answering != serverAnswering) {
        serverAnswering = answering;
        ShowStatus();
    }
    const DWORD changes = waveInGetDeviceChangeCount();
    if (changes == knownDeviceChanges)
        return;
    knownDeviceChanges = changes;
    waveInDeviceList::Shared().Refresh();
    RefillDeviceList();
}

// The selection is kept by name. A selected device that has gone leaves the
// Device and Line lists blank, as a missing device does at start; when it
// comes back it is selected again, with its line.
void CSonavelDlg::RefillDeviceList() {
    std::vector<QString> names;
    for (const waveInDevice* device : waveInDeviceList::Shared().GetDevices())
        names.push_back(FixedName(device->caps.szPname));
    if (names != deviceNames) {
        const bool wasSelected = deviceList->currentIndex() >= 0;
        deviceList->clear();
        deviceNames = names;
        for (const QString& name : deviceNames)
            deviceList->addItem(name);
        const auto kept = std::find(deviceNames.begin(), deviceNames.end(), selectedDevice);
        const int position = int(kept - deviceNames.begin());
        if (kept == deviceNames.end()) {
            deviceList->setCurrentIndex(-1);
            lineList->clear();
            lineNames.clear();
            linesListedFor.clear();
        } else if (linesListedFor == selectedDevice) {
            deviceList->setCurrentIndex(wasSelected ? position : -1);
        } else {
            deviceList->setCurrentIndex(position);
            ListLinesOfSelectedDevice();
            RestoreLineSelection();
        }
    }
    // Identifiers may have moved with the set.
    StartMeter();
}

void CSonavelDlg::RestoreLineSelection() {
    const auto line = std::find(lineNames.begin(), lineNames.end(), selectedLine);
    if (line != lineNames.end())
        lineList->setCurrentIndex(int(line - lineNames.begin()));
}
