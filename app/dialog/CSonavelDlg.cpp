#include "app/dialog/CSonavelDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>
#include <climits>
#include <optional>
#include <string>

#include "app/dialog/CAboutDlg.h"
#include "app/dialog/CSplashWnd.h"
#include "app/choiceTables.h"
#include "app/dialog/deviceLineLists.h"
#include "app/dialog/dialogSettings.h"
#include "app/dialog/dialogUnits.h"
#include "app/session/engineText.h"
#include "app/dialog/inputMonitor.h"
#include "app/quitSignals.h"
#include "app/settingsFile.h"
#include "app/settingsTable.h"
#include "app/session/sleepInhibitor.h"
#include "app/session/takeText.h"
#include "capture/waveInDeviceList.h"
#include "platform/engineError.h"
#include "platform/waveIn.h"

namespace {

const QString noServerText = QStringLiteral("No sound server is running");
const QString aboutMenuText = QStringLiteral("&About Sonavel...");  // string 101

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
    controls = std::make_unique<dialogControls>(*this);
    lists = new deviceLineLists(waveInDeviceList::Shared(), *controls->deviceList,
                                *controls->lineList, this);
    monitor = new inputMonitor(waveInDeviceList::Shared(), *controls->levelControl,
                               [this] { return WatchTime(); }, this);
    connect(controls->exitButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(controls->startStopButton, &QPushButton::clicked, this, &CSonavelDlg::OnStartStop);
    connect(controls->pauseButton, &QPushButton::clicked, this, &CSonavelDlg::OnPauseResume);
    for (QComboBox* list : {controls->bitRateList, controls->sampleRateList})
        connect(list->lineEdit(), &QLineEdit::textEdited, this,
                [list](const QString& text) { dialogControls::FollowTypedText(*list, text); });
    connect(lists, &deviceLineLists::deviceChanged, this, &CSonavelDlg::RestartMeter);
    connect(lists, &deviceLineLists::serverAnsweringChanged, this, &CSonavelDlg::ShowStatus);
    connect(lists, &deviceLineLists::noticeChanged, this, &CSonavelDlg::ShowStatus);
    for (QComboBox* list : {controls->bitRateList, controls->sampleRateList})
        connect(list, &QComboBox::currentIndexChanged, this, &CSonavelDlg::ShowBitRateNote);
    connect(monitor, &inputMonitor::warningChanged, this, &CSonavelDlg::ShowStatus);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &CSonavelDlg::OnSessionSave);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &CSonavelDlg::OnSessionEnd);
    inhibitor = new sleepInhibitor(this);
    takeCheck = new QTimer(this);
    takeCheck->setInterval(1000);
    // Never early, so each tick shows the next whole second of the take.
    takeCheck->setTimerType(Qt::PreciseTimer);
    connect(takeCheck, &QTimer::timeout, this, &CSonavelDlg::OnTakeCheck);
    connect(takeCheck, &QTimer::timeout, this, &CSonavelDlg::ShowTakeFigures);
    takeCheck->start();
}

CSonavelDlg::~CSonavelDlg() {
    // The recording ends before the settings are saved, so the file is
    // complete and no capture thread outlives its writer.
    if (control.IsRecording())
        StopRecording();
    if (initialised)
        SaveSettings();
}

void CSonavelDlg::setVisible(bool visible) {
    const bool initialise = visible && !initialised;
    if (initialise) {
        initialised = true;
        initialising = true;
        OnInitDialog();
        initialising = false;
    }
    QDialog::setVisible(visible);
    // A quit signal answered during the initialisation (in its box) closes
    // the dialog once its own loop runs; closed before, it would show again.
    if (initialise && quitDuringInit)
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

void CSonavelDlg::OnInitDialog() {
    systemMenu = new QMenu(this);
    systemMenu->addAction(aboutMenuText, this, [this] { OnSysCommand(IDM_ABOUTBOX); });
    setWindowIcon(appIcon);
    outputPath = DefaultOutputPath();
    volume = choiceTables::firstRunVolume;
    CreateDefaultSettings();
    recording = false;
    lists->Fill();
    FillRateLists();
    if (!LoadSettings())
        ShowMessageBox(QStringLiteral("Error! Cannot find settings."),
                       SettingsTable().LoadFailureReason());
    controls->volumeBox->setText(QString::number(volume));
    controls->pathBox->setText(outputPath);
    ShowStatus();
    ShowBitRateNote();
    // The button a new user is after; Exit, first in the template, would
    // take a Space meant to start.
    controls->startStopButton->setFocus(Qt::OtherFocusReason);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    CSplashWnd::splashEnabled = true;
    CSplashWnd::ShowSplash(this);
}

void CSonavelDlg::FillRateLists() {
    bitRates.assign(std::begin(choiceTables::bitRates), std::end(choiceTables::bitRates));
    for (const std::int32_t bitRate : bitRates)
        controls->bitRateList->addItem(QString::number(bitRate));
    sampleRates.assign(std::begin(choiceTables::sampleRates), std::end(choiceTables::sampleRates));
    for (const std::int32_t sampleRate : sampleRates)
        controls->sampleRateList->addItem(QString::number(sampleRate));
    // A list starts without a selection; only the settings choose one.
    controls->bitRateList->setCurrentIndex(-1);
    controls->sampleRateList->setCurrentIndex(-1);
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

void CSonavelDlg::ShowMessageBox(const QString& text, const QString& reason) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Sonavel"), text, QMessageBox::Ok, this);
    box.setInformativeText(reason);
    // A box only as wide as a short text gets a title bar too narrow for
    // its title, which the window manager then cuts.
    if (auto* layout = qobject_cast<QGridLayout*>(box.layout())) {
        const int titleRoom = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"))
                                  .horizontalAdvance(box.windowTitle()) +
                              12 * fontMetrics().averageCharWidth() + 120;
        layout->addItem(new QSpacerItem(titleRoom, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                        layout->rowCount(), 0, 1, layout->columnCount());
    }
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
    if (initialising) {
        quitDuringInit = true;
        return;
    }
    reject();
}

// A box or menu left open would keep the program waiting for a person who
// asked it to end; each box gives its refusing answer, a menu chooses
// nothing.
void CSonavelDlg::CloseModalBoxes() {
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        if (QApplication::activePopupWidget() == popup)
            break;
    }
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

settingsTable CSonavelDlg::SettingsTable() {
    return DialogSettings(*controls, *lists, volume, outputPath);
}

void CSonavelDlg::CreateDefaultSettings() { SettingsTable().CreateDefaults(); }

bool CSonavelDlg::LoadSettings() { return SettingsTable().Load(); }

void CSonavelDlg::SaveSettings() { SettingsTable().Save(); }

// ---- The Start/Stop button ----

void CSonavelDlg::OnStartStop() {
    if (control.IsRecording()) {
        StopWhileBusy();
        return;
    }
    if (!OptionsChosen())
        return;
    const std::optional<std::int32_t> typedVolume = WholeVolume(controls->volumeBox->text());
    if (!typedVolume) {
        ShowMessageBox(QStringLiteral("Volume must be a whole number from 0 to 100."));
        return;
    }
    const QString typedPath = controls->pathBox->text();
    // While the question waits for its answer the device set may move on.
    if (!MayReplace(typedPath) || !OptionsChosen())
        return;
    volume = *typedVolume;
    outputPath = typedPath;
    StartRecording();
}

bool CSonavelDlg::MayReplace(const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile() || file.size() == 0)
        return true;
    return AskYesNo(file.fileName() + QStringLiteral(" already exists. Replace it?"));
}

// The engine is handed names of the device set it enumerates now, so the
// lists catch up with it first.
bool CSonavelDlg::OptionsChosen() {
    lists->CatchUp();
    if (!AnyListBlank())
        return true;
    ShowMessageBox(QStringLiteral("Options still blank!"), BlankListReason());
    return false;
}

bool CSonavelDlg::AnyListBlank() const {
    return controls->bitRateList->currentIndex() < 0 ||
           controls->sampleRateList->currentIndex() < 0 || lists->AnyBlank();
}

// The first blank list as they stand on screen.
QString CSonavelDlg::BlankListReason() const {
    if (!lists->ChosenDevice())
        return lists->Notice().isEmpty() ? QStringLiteral("Choose a device.")
                                         : lists->Notice() + QStringLiteral(": choose a device.");
    if (controls->lineList->currentIndex() < 0)
        return QStringLiteral("Choose a line for %1.").arg(*lists->ChosenDevice());
    if (controls->bitRateList->currentIndex() < 0)
        return QStringLiteral("Choose a bit rate.");
    return QStringLiteral("Choose a sample rate.");
}

recordingRequest CSonavelDlg::Request() const {
    recordingRequest request;
    request.device = lists->SelectedDevice().toStdU16String();
    request.line = lists->SelectedLine().toStdU16String();
    request.volume = static_cast<std::uint32_t>(volume);
    request.bitRate = static_cast<std::uint32_t>(bitRates[controls->bitRateList->currentIndex()]);
    request.sampleRate = static_cast<std::uint32_t>(sampleRates[controls->sampleRateList->currentIndex()]);
    request.path = outputPath.toStdU16String();
    return request;
}

void CSonavelDlg::StartRecording() {
    try {
        const recordingRequest request = Request();
        control.Start(request);
        // The figures name the rate recorded where it is not the one listed.
        const auto listed = std::int32_t(request.bitRate);
        const std::int32_t recorded = RecordedBitRate(listed, std::int32_t(request.sampleRate));
        takeBitRate = recorded == listed ? std::nullopt : std::optional(recorded);
        inhibitor->Hold(outputPath);
        monitor->WatchTake(lists->SelectedDevice(), lists->SelectedLine());
        takeDevice = lists->SelectedDevice();
        takeCheck->start();  // the figures' seconds count from here
    } catch (const engineError& error) {
        PrintReport(error.what());
        const QString text = QString::fromUtf8(error.what());
        ShowMessageBox(text, StartFailureReason(error.Kind(), lists->SelectedDevice(),
                                                lists->SelectedLine(), outputPath));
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
    lists->HoldPoll(true);
    monitor->EndWatch();
    qApp->installEventFilter(this);
    // The button stays enabled, since a disabled one would pass the focus
    // on into the Device box: the input dropped meanwhile is what keeps it
    // from being pressed, and the wait cursor says why.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    StopRecording();
    QCoreApplication::processEvents();
    QApplication::restoreOverrideCursor();
    qApp->removeEventFilter(this);
    lists->HoldPoll(false);
    droppingInput = false;
    // The stop released the engine's devices; the next enumeration is made
    // now, with the lists, so their names keep standing for their devices.
    lists->CatchUp();
    if (closeAfterStop) {
        reject();
        return;
    }
    ReportTakeFault();
}

// A take that fails (a full disk, a source away too long) goes on only in
// name: it is stopped at once, so the file keeps everything before the
// failure. A source that goes away is waited for meanwhile.
void CSonavelDlg::OnTakeCheck() {
    if (droppingInput)
        return;
    control.FinishLateTake();
    control.CheckTake();
    if (!control.IsRecording() || !control.TakeFault())
        return;
    StopWhileBusy();
}

// A device that stops because the whole server went is told as that.
void CSonavelDlg::ReportTakeFault() {
    const std::optional<recordingControl::takeFault> fault = control.TakeFault();
    if (!fault)
        return;
    QString text = QString::fromLocal8Bit(fault->text);
    QString reason = QStringLiteral("The take up to then is in %1.").arg(outputPath);
    if (fault->kind == engineFault::deviceStopped) {
        if (!waveInServerAnswering())
            text = QStringLiteral("The sound server stopped.");
        else if (!lists->Notice().isEmpty())
            reason = lists->Notice() + QStringLiteral(". ") + reason;
    }
    PrintReport(text.toLocal8Bit().constData());
    ShowMessageBox(text, reason);
}

void CSonavelDlg::StopRecording() {
    control.Stop();
    inhibitor->Release();
    monitor->EndWatch();
    ShowRecordingState();
    monitor->ClearWarning();
    ShowTakeFigures();
}

void CSonavelDlg::ShowRecordingState() {
    recording = control.IsRecording();
    controls->startStopButton->setText(recording ? QStringLiteral("Stop Recording")
                                                 : QStringLiteral("Start Recording"));
    ShowPauseState();
}

// ---- Pause and resume ----

void CSonavelDlg::OnPauseResume() {
    if (droppingInput)
        return;
    control.IsPaused() ? control.ResumeTake() : control.PauseTake();
    ShowPauseState();
    ShowTakeFigures();
}

void CSonavelDlg::ShowPauseState() {
    QPushButton* button = controls->pauseButton;
    // Disabling the button moves the focus on; a keyboard user who stopped
    // from it finds the Start/Stop button instead.
    if (!control.IsRecording() && button->hasFocus())
        controls->startStopButton->setFocus(Qt::OtherFocusReason);
    button->setEnabled(control.IsRecording());
    button->setText(control.IsPaused() ? QStringLiteral("&Resume") : QStringLiteral("&Pause"));
}

// ---- The input level, the take's figures and the status strip ----

void CSonavelDlg::ShowTakeFigures() {
    const std::optional<recordingControl::takeProgress> progress = control.TakeProgress();
    const QString text = progress ? TakeFiguresText(*progress, takeBitRate) : QString();
    if (text != controls->takeLabel->text())
        controls->takeLabel->setText(text);
    const QString lost = progress ? LostSoundText(progress->lost) : QString();
    QStringList notices;
    if (progress)
        notices << InputText(*progress, takeDevice) << DiskWarningText(*progress);
    notices.removeAll(QString());
    const QString notice = notices.join(u'\n');
    const bool away = progress && progress->inputLostAt && !progress->ended;
    if (lost == lostSoundText && notice == takeNotice && away == inputAway)
        return;
    lostSoundText = lost;
    takeNotice = notice;
    inputAway = away;
    ShowStatus();
}

// Showing and restoring may come together; the meter opens once.
void CSonavelDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!monitor->Running())
        RestartMeter();
}

void CSonavelDlg::hideEvent(QHideEvent* event) {
    monitor->Stop();
    QDialog::hideEvent(event);
}

void CSonavelDlg::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    if (isMinimized())
        monitor->Stop();
    else if (!monitor->Running())
        RestartMeter();
}

std::chrono::steady_clock::time_point CSonavelDlg::WatchTime() const {
    return std::chrono::steady_clock::now();
}

void CSonavelDlg::RestartMeter() {
    const std::optional<QString> device = lists->ChosenDevice();
    if (!initialised || !isVisible() || isMinimized() || !device) {
        monitor->Stop();
        return;
    }
    monitor->Start(*device);
}

// The strip says the most pressing thing: the take's input away or back and
// its disk nearly full, else no server, else sound the take lost and the
// input's warning, over two lines. A text longer than that (a
// line name near its full length) is cut at the strip's edge; the whole
// text is its tooltip and its accessible name. Lost sound stays in the
// strip after the take, until the next one starts.
void CSonavelDlg::ShowStatus() {
    QLabel* statusLabel = controls->statusLabel;
    QStringList parts{takeNotice, lostSoundText, inputAway ? QString() : monitor->WarningText()};
    parts.removeAll(QString());
    QString text = lists->ServerAnswering() || inputAway ? parts.join(u'\n') : noServerText;
    if (text.isEmpty())
        text = lists->Notice();
    const QRect room = statusLabel->contentsRect();
    const QRect needed = statusLabel->fontMetrics().boundingRect(
        QRect(room.topLeft(), QSize(room.width(), INT_MAX / 2)), Qt::TextWordWrap, text);
    statusLabel->setText(text);
    statusLabel->setToolTip(needed.height() > room.height() ? text : QString());
    statusLabel->setAccessibleName(text);
}

// Beside the Bit-rate list: the rate recorded, where the sample rate does
// not allow the one listed.
void CSonavelDlg::ShowBitRateNote() {
    const int bitRate = controls->bitRateList->currentIndex();
    const int sampleRate = controls->sampleRateList->currentIndex();
    const QString note = bitRate < 0 || sampleRate < 0 || bitRates.empty() || sampleRates.empty()
                             ? QString()
                             : BitRateNote(bitRates[bitRate], sampleRates[sampleRate]);
    controls->bitRateNote->setText(note);
    controls->bitRateNote->setAccessibleName(note);
}
