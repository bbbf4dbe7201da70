#pragma once
#include <QDialog>
#include <QString>
#include <QTimer>
#include <vector>

#include "app/takes/takeIndex.h"

class QFileSystemWatcher;
class QLabel;
class QPushButton;
class QSlider;
class QTreeWidget;
class QTreeWidgetItem;
class takePlayer;

// The takes this program made, newest first, as the index lists them: each
// can be played (Play/Pause and a seek bar), shown in its folder, renamed or
// moved to the trash; one whose file has gone can be dropped from the list.
// The list follows the index: a take started or ended by any front shows
// without asking, and a file removed elsewhere shows as missing when the
// window is next activated.
class takesWindow : public QDialog {
    Q_OBJECT

public:
    enum column { nameColumn, startedColumn, lengthColumn, sizeColumn, deviceColumn, healthColumn, columnCount };

    explicit takesWindow(takeIndex index = takeIndex(), QWidget* parent = nullptr);
    ~takesWindow() override;

    // Reads the index afresh; the selected take stays selected.
    void Reload();
    // The take selected; empty with none.
    QString SelectedPath() const;
    // Selects the take of path, or the newest where path is not listed.
    void Select(const QString& path);

    void OnPlayPause();
    // Plays the selected take from its mark'th mark (from 0).
    void PlayFromMark(int mark);
    void OnShowInFolder();
    void OnRename();
    void OnTrash();
    void OnDrop();

    QTreeWidget& List() { return *list; }
    takePlayer& Player() { return *player; }

protected:
    // The new name for a take's file, without its folder; empty when the
    // user cancelled.
    virtual QString AskName(const QString& current);
    virtual void ShowMessage(const QString& text, const QString& reason = QString());
    // The desktop's own handler for a folder.
    virtual void OpenOnDesktop(const QUrl& url);
    void changeEvent(QEvent* event) override;
    // A closed window plays nothing on behind the user's back.
    void hideEvent(QHideEvent* event) override;

private:
    void MakeControls();
    void Fill(const std::vector<takeIndex::entry>& takes);
    const takeIndex::entry* Selected() const;
    void ShowSelection();
    void ShowPlayback();
    void SeekToSlider();
    void OnPlaybackEnded(const QString& why);

    takeIndex index;
    std::vector<takeIndex::entry> takes;
    QTreeWidget* list = nullptr;
    QPushButton* playButton = nullptr;
    QSlider* seekBar = nullptr;
    QLabel* timeLabel = nullptr;
    QPushButton* folderButton = nullptr;
    QPushButton* renameButton = nullptr;
    QPushButton* trashButton = nullptr;
    QPushButton* dropButton = nullptr;
    takePlayer* player = nullptr;
    QFileSystemWatcher* watcher = nullptr;
    // A change of the index is a few file events; one reload follows them.
    QTimer reloadSoon;
};
