/*
 * Shows the indexed takes as a tree, with marks as child rows, and plays, renames, trashes or
 * drops the selected one. Reload reads the index into takes, Fill builds the rows, Select restores
 * the selection and ShowSelection sets the buttons; folder changes and window activation reach
 * Reload through a short timer. Top-level rows and takes share one order, which Selected() relies
 * on to find a row's entry. The pointer it returns lasts until the next Reload. Rename and trash
 * touch the file first, then the index.
 */
#include "app/takes/takesWindow.h"

#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QHideEvent>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>

#include "app/dialog/fileManager.h"
#include "app/session/takeText.h"
#include "app/takes/takeHealth.h"
#include "app/takes/takePlayer.h"

namespace {

// The index is written by one rename; the events of a change come within a
// few milliseconds of each other.
constexpr int reloadDelayMs = 50;
// The seek bar's steps: tenths of a second, so a keyboard step is fine
// enough and a two-hour take still fits an int many times over.
constexpr int stepsPerSecond = 10;

// Negative times become 0 and fractions go to the nearest second: 12.6 becomes 13.
QString Clock(double seconds) {
    return ClockText(std::chrono::seconds(std::llround(std::max(0.0, seconds))));
}

QString DeviceText(const takeIndex::entry& take) {
    return take.line.isEmpty() ? take.device : take.device + QStringLiteral(" / ") + take.line;
}

}  // namespace

takesWindow::takesWindow(takeIndex index, QWidget* parent)
    : QDialog(parent, Qt::Window), index(std::move(index)) {
    setWindowTitle(tr("Takes"));
    // Player and controls must exist before the first Reload, which ends in ShowSelection and asks
    // both.
    player = new takePlayer(this);
    MakeControls();
    reloadSoon.setSingleShot(true);
    reloadSoon.setInterval(reloadDelayMs);
    connect(&reloadSoon, &QTimer::timeout, this, &takesWindow::Reload);
    // The folder, not the file: the index is replaced by a rename, which a
    // watch on the file itself would lose.
    const QString folder = QFileInfo(this->index.File()).absolutePath();
    // A folder that does not exist cannot be watched, so it is made first.
    QDir().mkpath(folder);
    watcher = new QFileSystemWatcher({folder}, this);
    // Starting the timer again while it runs begins its wait anew, so a burst of events ends in
    // one Reload.
    connect(watcher, &QFileSystemWatcher::directoryChanged, &reloadSoon, qOverload<>(&QTimer::start));
    connect(player, &takePlayer::positionChanged, this, &takesWindow::ShowPlayback);
    connect(player, &takePlayer::ended, this, &takesWindow::OnPlaybackEnded);
    Reload();
}

takesWindow::~takesWindow() = default;

void takesWindow::MakeControls() {
    list = new QTreeWidget(this);
    list->setColumnCount(columnCount);
    // The labels stand in the order in which Fill gives a row's strings.
    list->setHeaderLabels({tr("Name"), tr("Recorded"), tr("Length"), tr("Size"), tr("Device"), tr("Health")});
    // A take's marks are its rows' children: played from where they stand.
    list->setRootIsDecorated(true);
    // Spares the view measuring each row, which holds as long as the rows are one line of plain
    // text.
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setAccessibleName(tr("Takes"));
    list->header()->setStretchLastSection(true);
    list->header()->resizeSection(nameColumn, 220);
    list->header()->resizeSection(startedColumn, 150);
    list->header()->resizeSection(deviceColumn, 200);
    connect(list, &QTreeWidget::itemSelectionChanged, this, &takesWindow::ShowSelection);
    // Fill adds the marks in order, so a child's index is also its index in the take's marks.
    connect(list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        if (item && item->parent())
            PlayFromMark(item->parent()->indexOfChild(item));
        else
            OnPlayPause();
    });

    playButton = new QPushButton(tr("&Play"), this);
    seekBar = new QSlider(Qt::Horizontal, this);
    seekBar->setAccessibleName(tr("Position"));
    // In slider steps: 100 for a page of ten seconds, 50 for a single step of five.
    seekBar->setPageStep(10 * stepsPerSecond);
    seekBar->setSingleStep(5 * stepsPerSecond);
    timeLabel = new QLabel(this);
    timeLabel->setTextFormat(Qt::PlainText);
    connect(playButton, &QPushButton::clicked, this, &takesWindow::OnPlayPause);
    connect(seekBar, &QSlider::sliderReleased, this, &takesWindow::SeekToSlider);
    // A key or a click beside the handle moves the bar after this signal.
    connect(seekBar, &QSlider::actionTriggered, this, [this](int action) {
        // A drag is left to sliderReleased, so it ends in one seek instead of one at every move.
        if (action != QAbstractSlider::SliderMove)
            QTimer::singleShot(0, this, &takesWindow::SeekToSlider);
    });
    auto* playRow = new QHBoxLayout;
    playRow->addWidget(playButton);
    playRow->addWidget(seekBar, 1);
    playRow->addWidget(timeLabel);

    folderButton = new QPushButton(tr("Show in &folder"), this);
    renameButton = new QPushButton(tr("&Rename\u2026"), this);
    trashButton = new QPushButton(tr("Move to &trash"), this);
    dropButton = new QPushButton(tr("&Drop from list"), this);
    auto* closeButton = new QPushButton(tr("Close"), this);
    connect(folderButton, &QPushButton::clicked, this, &takesWindow::OnShowInFolder);
    connect(renameButton, &QPushButton::clicked, this, &takesWindow::OnRename);
    connect(trashButton, &QPushButton::clicked, this, &takesWindow::OnTrash);
    connect(dropButton, &QPushButton::clicked, this, &takesWindow::OnDrop);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    // Enter on a row plays it; no button takes Enter from the list.
    for (QPushButton* button : {playButton, folderButton, renameButton, trashButton, dropButton, closeButton})
        button->setAutoDefault(false);
    // Bound to the list's own focus, so the key does nothing while another control has it.
    auto* rename = new QShortcut(QKeySequence(Qt::Key_F2), list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(rename, &QShortcut::activated, this, &takesWindow::OnRename);
    auto* remove = new QShortcut(QKeySequence::Delete, list, nullptr, nullptr, Qt::WidgetShortcut);
    // ShowSelection enables at most one of the two: Delete drops a missing take, trashes a present
    // one and leaves one being recorded alone.
    connect(remove, &QShortcut::activated, this, [this] {
        if (dropButton->isEnabled())
            OnDrop();
        else if (trashButton->isEnabled())
            OnTrash();
    });
    auto* buttonRow = new QHBoxLayout;
    for (QPushButton* button : {folderButton, renameButton, trashButton, dropButton})
        buttonRow->addWidget(button);
    buttonRow->addStretch(1);
    buttonRow->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list, 1);
    layout->addLayout(playRow);
    layout->addLayout(buttonRow);
    resize(900, 420);
}

void takesWindow::Reload() {
    // Kept as a path, because a row number may mean another take after the reload.
    const QString selected = SelectedPath();
    QString why;
    std::vector<takeIndex::entry> read = index.Read(&why);
    if (!why.isEmpty())
        return;  // an unreadable index keeps the list as it was shown
    // Pointers got from Selected() before this are no longer valid. Fill must follow at once, so
    // that rows and entries match again.
    takes = std::move(read);
    Fill(takes);
    Select(selected);
    // Called outright, so the buttons are also right when the list is empty and Select picks no
    // row.
    ShowSelection();
}

void takesWindow::Fill(const std::vector<takeIndex::entry>& shown) {
    // The rows are built outside the tree and handed over in one call; from then on the tree owns
    // them.
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(shown.size()));
    for (const takeIndex::entry& take : shown) {
        auto* item = new QTreeWidgetItem(
            QStringList{QFileInfo(take.path).fileName(), take.started.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                        Clock(double(take.seconds)), SizeText(std::uint64_t(take.bytes)), DeviceText(take),
                        takeHealth::Text(take)});
        item->setToolTip(nameColumn, take.path);
        item->setTextAlignment(lengthColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(sizeColumn, Qt::AlignRight | Qt::AlignVCenter);
        // Counted from 0 but shown from 1, so child 0 is "Mark 1". The empty second string puts
        // the time under Length.
        for (qsizetype mark = 0; mark < take.marks.size(); ++mark) {
            auto* markItem =
                new QTreeWidgetItem(item, QStringList{tr("Mark %1").arg(mark + 1), QString(), Clock(take.marks[mark])});
            markItem->setTextAlignment(lengthColumn, Qt::AlignRight | Qt::AlignVCenter);
        }
        items.append(item);
    }
    list->clear();
    list->addTopLevelItems(items);
}

QString takesWindow::SelectedPath() const {
    const takeIndex::entry* take = Selected();
    return take ? take->path : QString();
}

const takeIndex::entry* takesWindow::Selected() const {
    const QTreeWidgetItem* item = list->currentItem();
    // The current row can be unselected; without this check the buttons would act on a row that is
    // not highlighted.
    if (!item || !item->isSelected())
        return nullptr;
    if (item->parent())
        item = item->parent();  // a mark stands for its take
    // The cast is there for the parameter type; the item is only looked up.
    const int row = list->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
    // A row with no entry in takes gives null instead of reading past the end.
    return row >= 0 && std::size_t(row) < takes.size() ? &takes[std::size_t(row)] : nullptr;
}

void takesWindow::Select(const QString& path) {
    // Selecting a row also makes it current, as Selected() requires. With no match, such as after
    // a drop, the choice falls to the first row.
    for (std::size_t row = 0; row < takes.size(); ++row)
        if (takes[row].path == path) {
            list->setCurrentItem(list->topLevelItem(int(row)));
            return;
        }
    // The newest, so the keys act on a take from the start.
    if (!takes.empty())
        list->setCurrentItem(list->topLevelItem(0));
}

// A take being recorded is only shown; a missing one can only be dropped.
void takesWindow::ShowSelection() {
    const takeIndex::entry* take = Selected();
    const bool recording = take && take->Recording();
    // Recording is asked first, so a take in progress is not offered for dropping even when its
    // file is not found. At most one of recording, missing and ready is true.
    const bool missing = take && !recording && take->Missing();
    const bool ready = take && !recording && !missing;
    folderButton->setEnabled(take && !missing);
    renameButton->setEnabled(ready);
    trashButton->setEnabled(ready);
    dropButton->setEnabled(missing);
    // Keeps the button usable for pausing when the playing take's file has been deleted and ready
    // is therefore false.
    const bool playing = player->Active() && take && player->Path() == take->path;
    playButton->setEnabled(ready || playing);
    ShowPlayback();
}

void takesWindow::ShowPlayback() {
    const bool active = player->Active();
    playButton->setText(active && !player->Paused() ? tr("&Pause") : tr("&Play"));
    seekBar->setEnabled(active);
    // Also reached after a stop, so the bar and the time do not keep the last take's place.
    if (!active) {
        seekBar->setValue(0);
        timeLabel->clear();
        return;
    }
    // The maximum goes before the value, which the slider would otherwise clamp to the old range.
    // A take of 90 s gives 900 steps, and 12.34 s stand at step 123.
    seekBar->setMaximum(int(player->Length() * stepsPerSecond));
    // While the user drags the handle, playback must not pull it back; the time goes on.
    if (!seekBar->isSliderDown())
        seekBar->setValue(int(player->Position() * stepsPerSecond));
    timeLabel->setText(Clock(player->Position()) + QStringLiteral(" / ") + Clock(player->Length()));
}

void takesWindow::SeekToSlider() {
    player->Seek(double(seekBar->sliderPosition()) / stepsPerSecond);
    // The player reports the asked position at once, so the time jumps without waiting for the
    // decoding thread.
    ShowPlayback();
}

void takesWindow::OnPlayPause() {
    const takeIndex::entry* take = Selected();
    // With nothing selected, the button still pauses or resumes what plays. With another take
    // selected, the branch below starts that one, and Play ends the former.
    if (player->Active() && (!take || player->Path() == take->path)) {
        if (player->Paused())
            player->Resume();
        else
            player->Pause();
    } else if (take && !take->Recording() && !take->Missing()) {
        QString why;
        if (!player->Play(take->path, &why))
            ShowMessage(tr("The take cannot be played."), why);
    }
    // Looks the selection up afresh, as a message box runs the event loop and a Reload may have
    // replaced the entries.
    ShowSelection();
}

// The take of the mark selected, from the mark's time on.
void takesWindow::PlayFromMark(int mark) {
    const takeIndex::entry* take = Selected();
    if (!take || mark < 0 || mark >= take->marks.size() || take->Recording() || take->Missing())
        return;
    QString why;
    // Another take, or none playing, is opened first; the same take keeps its decoder and just
    // moves.
    if (player->Path() != take->path || !player->Active()) {
        if (!player->Play(take->path, &why)) {
            ShowMessage(tr("The take cannot be played."), why);
            return;
        }
    } else if (player->Paused()) {
        player->Resume();
    }
    // Last, because Seek does nothing until a take is running.
    player->Seek(take->marks[mark]);
    ShowSelection();
}

// The player has already stopped itself when this arrives, so only the display is left to bring up
// to date.
void takesWindow::OnPlaybackEnded(const QString& why) {
    if (!why.isEmpty())
        ShowMessage(tr("Playback stopped."), why);
    ShowSelection();
}

void takesWindow::OnShowInFolder() {
    if (const takeIndex::entry* take = Selected())
        fileManager::ShowItem(take->path, *this, [this](const QUrl& folder) { OpenOnDesktop(folder); });
}

void takesWindow::OnRename() {
    const takeIndex::entry* take = Selected();
    // F2 comes here without the button, so the button's state is checked again.
    if (!take || !renameButton->isEnabled())
        return;
    // Copies what is needed from the entry: the name dialog runs the event loop, where a Reload
    // can replace takes and leave the pointer dangling.
    const QFileInfo from(take->path);
    QString name = AskName(from.fileName()).trimmed();
    // A cancelled dialog gives an empty name too, so both end here without a message.
    if (name.isEmpty() || name == from.fileName())
        return;
    // A "/" would move the take to another folder, and the two dot names stand for folders.
    if (name.contains(u'/') || name == QStringLiteral(".") || name == QStringLiteral("..")) {
        ShowMessage(tr("A name cannot hold a \"/\"."));
        return;
    }
    // "talk" for "take1.mp3" becomes "talk.mp3", while "talk.v2" already has a suffix and stays.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".") + from.suffix();
    const QString to = from.dir().filePath(name);
    // Checked first: a rename would replace a file of that name.
    if (QFileInfo::exists(to)) {
        ShowMessage(tr("A file named \"%1\" is already there.").arg(name));
        return;
    }
    // The player knows the take by its old path, which would no longer match the renamed entry.
    if (player->Path() == from.absoluteFilePath())
        player->Stop();
    QFile file(from.absoluteFilePath());
    // If this fails, the index is left alone and goes on naming the file that is still there.
    if (!file.rename(to)) {
        ShowMessage(tr("The take cannot be renamed."), file.errorString());
        return;
    }
    QString why;
    if (!index.Rename(from.absoluteFilePath(), to, &why))
        ShowMessage(tr("The list of takes cannot be written."), why);
    Reload();
    // Reload looked for the old path and fell back to the first row; this moves to the renamed
    // take.
    Select(to);
}

void takesWindow::OnTrash() {
    const takeIndex::entry* take = Selected();
    if (!take || !trashButton->isEnabled())
        return;
    // A copy, as the path is needed until the index has been changed.
    const QString path = take->path;
    if (player->Path() == path)
        player->Stop();
    QFile file(path);
    // The entry goes only after the file has, so a failure here leaves the take listed.
    if (!file.moveToTrash()) {
        ShowMessage(tr("The take cannot be moved to the trash."), file.errorString());
        return;
    }
    QString why;
    if (!index.Drop(path, &why))
        ShowMessage(tr("The list of takes cannot be written."), why);
    Reload();
}

void takesWindow::OnDrop() {
    const takeIndex::entry* take = Selected();
    if (!take || !dropButton->isEnabled())
        return;
    QString why;
    // Just the entry is removed; the button is enabled only for a take whose file is gone.
    if (!index.Drop(take->path, &why))
        ShowMessage(tr("The list of takes cannot be written."), why);
    Reload();
}

QString takesWindow::AskName(const QString& current) {
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, tr("Rename take"), tr("New name:"), QLineEdit::Normal, current, &ok);
    return ok ? name : QString();
}

// Returns once the box is closed, while timers and the watcher go on running. Entries looked up
// before the call must not be used after it.
void takesWindow::ShowMessage(const QString& text, const QString& reason) {
    QMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    box.setInformativeText(reason);
    box.exec();
}

void takesWindow::OpenOnDesktop(const QUrl& url) { QDesktopServices::openUrl(url); }

// A file moved or deleted elsewhere is noticed when the user comes back.
void takesWindow::changeEvent(QEvent* event) {
    // Goes through the timer, so activation and a folder change close together cause one Reload.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        reloadSoon.start();
    QDialog::changeEvent(event);
}

void takesWindow::hideEvent(QHideEvent* event) {
    // Ends the sound with the window. Stop() emits no signal, so the buttons and the bar are set
    // by the call after it.
    player->Stop();
    ShowSelection();
    QDialog::hideEvent(event);
}
