#include "app/dialog/CSonavelDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <utility>

#include "app/choiceTables.h"
#include "app/dialog/CAboutDlg.h"
#include "app/dialog/CSplashWnd.h"
#include "app/dialog/deviceLineLists.h"
#include "app/dialog/dialogBoxes.h"
#include "app/dialog/dialogSettings.h"
#include "app/dialog/dialogTake.h"
#include "app/dialog/dialogUnits.h"
#include "app/dialog/fileManager.h"
#include "app/dialog/inputMonitor.h"
#include "app/dialog/statusStrip.h"
#include "app/quitSignals.h"
#include "app/takes/takesWindow.h"
#include "capture/waveInDeviceList.h"
#include "platform/call/callDevice.h"

CSonavelDlg::CSonavelDlg(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {
    appIcon.addFile(QStringLiteral(":/icon128-48.png"));
    appIcon.addFile(QStringLiteral(":/icon128-32.png"));
    appIcon.addFile(QStringLiteral(":/icon128-16.png"));
    setWindowTitle(QStringLiteral("Sonavel"));
    setFont(dialogUnits::DialogFont());
    session = new takeSession(waveInDeviceList::Shared(), this);
    controls = std::make_unique<dialogControls>(*this);
    lists = new deviceLineLists(waveInDeviceList::Shared(), *controls->deviceList, *controls->lineList, this);
    monitor = new inputMonitor(waveInDeviceList::Shared(), *controls->levelControl, *session, this);
    strip = std::make_unique<statusStrip>(*controls->statusLabel, *controls->takeLabel, *lists);
    const dialogTake::prompts boxes{
        [this](const QString& text, const QString& reason) { ShowMessageBox(text, reason); },
        [this](const QString& text, std::function<void(dialogTake::fileAnswer)> answered) {
            AskFile(text, std::move(answered));
        },
        [this] { return WallClock(); }};
    take = std::make_unique<dialogTake>(*session, *controls, *lists, boxes, volume, outputPath);
    connect(controls->exitButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(controls->startStopButton, &QPushButton::clicked, this, &CSonavelDlg::OnStartStop);
    connect(controls->pauseButton, &QPushButton::clicked, this, &CSonavelDlg::OnPauseResume);
    connect(controls->browseButton, &QPushButton::clicked, this, &CSonavelDlg::OnBrowse);
    connect(controls->playButton, &QPushButton::clicked, this, &CSonavelDlg::OnPlay);
    connect(controls->showFolderButton, &QPushButton::clicked, this, &CSonavelDlg::OnShowInFolder);
    connect(controls->markButton, &QPushButton::clicked, session, &takeSession::Mark);
    connect(controls->takesButton, &QPushButton::clicked, this, &CSonavelDlg::OnTakes);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this), &QShortcut::activated, this,
            &CSonavelDlg::OnTakes);
    for (QComboBox* list : {controls->bitRateList, controls->sampleRateList}) {
        connect(list->lineEdit(), &QLineEdit::textEdited, this,
                [list](const QString& text) { dialogControls::FollowTypedText(*list, text); });
        connect(list, &QComboBox::currentIndexChanged, this, [this] { controls->ShowBitRateNote(); });
    }
    connect(lists, &deviceLineLists::deviceChanged, this, &CSonavelDlg::FollowMeter);
    // Only the call device's meter hears by line; any other's reads its
    // device whatever line is chosen, and is left open.
    connect(lists, &deviceLineLists::lineChanged, this, [this] {
        if (lists->SelectedKey() == callDevice::key)
            FollowMeter();
    });
    connect(lists, &deviceLineLists::serverAnsweringChanged, this, [this] { strip->Show(); });
    connect(lists, &deviceLineLists::noticeChanged, this, [this] { strip->Show(); });
    connect(session, &takeSession::stateChanged, this, &CSonavelDlg::RenderState);
    connect(session, &takeSession::figuresChanged, this, [this] { strip->ShowTake(*session); });
    connect(session, &takeSession::warningChanged, this, [this](const QString& text) {
        strip->SetWarning(text);
        strip->Show();
    });
    connect(session, &takeSession::failed, this, [this](const takeProblem& problem) {
        if (!quitWhenIdle)
            take->ReportFailure(problem);
    });
    connect(qApp, &QGuiApplication::commitDataRequest, this, &CSonavelDlg::OnSessionSave);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &CSonavelDlg::OnSessionEnd);
}

// The take ends before the settings are saved, so the file is complete and
// no capture thread outlives its writer.
CSonavelDlg::~CSonavelDlg() {
    session->disconnect(this);
    session->StopNow();
    if (shown == takeSession::state::stopping)
        QApplication::restoreOverrideCursor();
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
    // A quit signal answered during the initialisation (the splash's show
    // runs the event loop) closes the dialog once it is up, not before.
    if (initialise && quitDuringInit)
        QMetaObject::invokeMethod(this, &CSonavelDlg::QuitAfterTake, Qt::QueuedConnection);
    else if (visible && std::exchange(startWhenShown, false))
        QMetaObject::invokeMethod(
            this, [this] { StartTake(startWhenShownEarlier); }, Qt::QueuedConnection);
}

void CSonavelDlg::OnInitDialog() {
    systemMenu = new QMenu(this);
    QAction* about =
        systemMenu->addAction(tr("&About Sonavel..."), this, [this] { OnSysCommand(IDM_ABOUTBOX); });
    // The menu opens from the keyboard too (Shift+F10 wherever the focus is,
    // the Menu key where the control has no menu of its own), and About
    // has a key of its own; the dialog holds the action so its key works
    // while the menu is closed.
    about->setShortcut(QKeySequence(Qt::Key_F1));
    systemMenu->addSeparator();
    systemMenu->addAction(controls->echoCancelAction);
    systemMenu->addAction(controls->noiseReductionAction);
    addAction(about);
    new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this, [this] { ShowSystemMenu(); });
    setWindowIcon(appIcon);
    outputPath = DefaultOutputPath();
    volume = choiceTables::firstRunVolume;
    CreateDefaultSettings();
    lists->Fill();
    controls->FillRateLists();
    if (!LoadSettings())
        ShowMessageBox(tr("Error! Cannot find settings."), SettingsTable().LoadFailureReason());
    controls->volumeBox->setText(QString::number(volume));
    controls->pathBox->setText(outputPath);
    strip->Show();
    controls->ShowBitRateNote();
    // The button a new user is after; Exit, first in the template, would
    // take a Space meant to start.
    controls->startStopButton->setFocus(Qt::OtherFocusReason);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // A take asked for by then starts as soon as the dialog is up, unhidden;
    // so does a program the session bus started for a caller (it says so in
    // DBUS_STARTER_BUS_TYPE), whose call waits for the dialog.
    CSplashWnd::splashEnabled = true;
    if (!startWhenShown && !qEnvironmentVariableIsSet("DBUS_STARTER_BUS_TYPE"))
        CSplashWnd::ShowSplash(this);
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

// Under the control that has the focus, as a context menu opened by a key
// appears.
void CSonavelDlg::ShowSystemMenu() {
    const QWidget* anchor = focusWidget() ? focusWidget() : this;
    if (systemMenu)
        systemMenu->exec(anchor->mapToGlobal(anchor->rect().center()));
}

void CSonavelDlg::ShowMessageBox(const QString& text, const QString& reason) {
    dialogBoxes::Show(*this, text, reason);
}

void CSonavelDlg::AskYesNo(const QString& text, std::function<void(bool yes)> answered) {
    dialogBoxes::Ask(*this, text, std::move(answered));
}

void CSonavelDlg::AskFile(const QString& text, std::function<void(dialogTake::fileAnswer answer)> answered) {
    dialogBoxes::AskFile(*this, text, std::move(answered));
}

// Qt's own chooser stands in where the desktop offers none (a portal, where
// the platform theme uses one, is the desktop's). The start asks about an
// earlier take itself, with Keep both, so the chooser does not.
QString CSonavelDlg::ChooseFile(const QString& path) {
    const QFileInfo file(path);
    QFileDialog chooser(this, tr("Save the take as"), file.path(), tr("MP3 files (*.mp3);;All files (*)"));
    chooser.selectFile(file.fileName());
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setDefaultSuffix(QStringLiteral("mp3"));
    chooser.setOption(QFileDialog::DontConfirmOverwrite);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return QString();
    return chooser.selectedFiles().constFirst();
}

void CSonavelDlg::OpenOnDesktop(const QUrl& url) { QDesktopServices::openUrl(url); }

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

// Input during the stop is dropped; a window that holds a take asks before
// it closes, and closes once the take is whole.
void CSonavelDlg::done(int result) {
    if (session->State() == takeSession::state::stopping || Asking())
        return;
    if (!session->Running()) {
        QDialog::done(result);
        return;
    }
    asking = true;
    AskYesNo(tr("Stop recording and quit?"), [this](bool yes) {
        asking = false;
        if (yes)
            QuitAfterTake();
    });
}

int CSonavelDlg::RunAsMainWindow() {
    quitSignals termination;
    connect(&termination, &quitSignals::received, this, &CSonavelDlg::OnQuitSignal);
    return exec();
}

void CSonavelDlg::OnQuitSignal() {
    dialogBoxes::CloseAll(*this);
    asking = false;
    if (initialising)
        quitDuringInit = true;
    else
        QuitAfterTake();
}

void CSonavelDlg::QuitAfterTake() {
    quitWhenIdle = true;
    session->Stop();
    if (session->State() == takeSession::state::idle)
        QDialog::done(QDialog::Rejected);
}

// The session manager asks before a logout, which the user may still cancel:
// the take goes on.
void CSonavelDlg::OnSessionSave() {
    if (initialised)
        SaveSettings();
}

// The process may end without destroying the dialog, so the take ends and
// the settings are kept here already.
void CSonavelDlg::OnSessionEnd() {
    session->StopNow();
    if (initialised)
        SaveSettings();
}

settingsTable CSonavelDlg::SettingsTable() { return DialogSettings(*controls, *lists, volume, outputPath); }

void CSonavelDlg::CreateDefaultSettings() { SettingsTable().CreateDefaults(); }

bool CSonavelDlg::LoadSettings() { return SettingsTable().Load(); }

void CSonavelDlg::SaveSettings() { SettingsTable().Save(); }

// ---- The take ----

void CSonavelDlg::OnStartStop() {
    if (session->State() == takeSession::state::stopping || Asking())
        return;
    if (session->Running())
        session->Stop();
    else
        take->Start();
}

// A start asked for before the dialog is on screen (the program's own
// start, whose splash runs the event loop) waits for it: a question has
// nothing to stand over before.
dialogTake::outcome CSonavelDlg::StartTake(dialogTake::earlierTake earlier) {
    if (!isVisible() || initialising) {
        startWhenShown = true;
        startWhenShownEarlier = earlier;
        return dialogTake::outcome::asking;
    }
    return Asking() ? dialogTake::outcome::refused : take->Start(earlier);
}

// A Path with date fields opens the chooser in its folder, which holds the
// takes it names.
void CSonavelDlg::OnBrowse() {
    if (session->State() != takeSession::state::idle || Asking())
        return;
    const QString chosen = ChooseFile(controls->pathBox->text());
    if (!chosen.isEmpty())
        controls->pathBox->setText(chosen);
}

void CSonavelDlg::OnPlay() { OpenOnDesktop(QUrl::fromLocalFile(session->Path())); }

void CSonavelDlg::OnShowInFolder() {
    fileManager::ShowItem(session->Path(), *this, [this](const QUrl& folder) { OpenOnDesktop(folder); });
}

void CSonavelDlg::OnTakes() {
    if (!takes)
        takes = new takesWindow(takeIndex(), this);
    takes->setWindowState((takes->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    takes->show();
    takes->raise();
    takes->activateWindow();
}

bool CSonavelDlg::Asking() const { return asking || take->Asking(); }

void CSonavelDlg::OnPauseResume() {
    if (session->State() == takeSession::state::paused)
        session->Resume();
    else
        session->Pause();
}

// Every change of the session's state shows here, and only here.
void CSonavelDlg::RenderState(takeSession::state now) {
    const bool stopping = now == takeSession::state::stopping;
    controls->ShowTakeState(session->Running(), now == takeSession::state::paused, stopping);
    // The button stays enabled, since a disabled one would pass the focus
    // on: the stop drops what it is asked meanwhile, and the cursor says so.
    const bool wasStopping = shown == takeSession::state::stopping;
    if (stopping != wasStopping)
        stopping ? QApplication::setOverrideCursor(Qt::WaitCursor) : QApplication::restoreOverrideCursor();
    const bool stopped = wasStopping && now == takeSession::state::idle;
    shown = now;
    if (now == takeSession::state::starting || now == takeSession::state::recording)
        ShowSavedTake(QString());
    else if (stopped)
        ShowSavedTake(session->Path());
    if (stopped) {
        // The stop released the engine's devices; the next enumeration is
        // made now, with the lists, so their names keep standing for their
        // devices.
        lists->CatchUp();
        if (quitWhenIdle)
            QDialog::done(QDialog::Rejected);
    }
    // The meter moves to the take's own reads and back; a start refused
    // leaves it as it was.
    if (now == takeSession::state::recording || stopping || stopped)
        FollowMeter();
}

// A take whose file went while it was written has nothing at hand to show.
void CSonavelDlg::ShowSavedTake(const QString& path) {
    const bool saved = !path.isEmpty() && QFileInfo(path).isFile();
    strip->SetSaved(saved ? path : QString());
    controls->ShowSavedTake(saved);
    strip->Show();
}

// ---- The meter reads while the dialog is on screen and not minimised ----

void CSonavelDlg::FollowMeter() {
    const bool onScreen = initialised && isVisible() && !isMinimized();
    monitor->Follow(onScreen, lists->ChosenDevice().value_or(QString()), lists->LineName().value_or(QString()));
}

void CSonavelDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!monitor->Running())
        FollowMeter();
}

void CSonavelDlg::hideEvent(QHideEvent* event) {
    monitor->Follow(false, QString());
    QDialog::hideEvent(event);
}

void CSonavelDlg::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    if (isMinimized())
        monitor->Follow(false, QString());
    else if (!monitor->Running())
        FollowMeter();
}
