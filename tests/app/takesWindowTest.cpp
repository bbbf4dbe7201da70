// The Takes window over an index of its own: what each take's row says,
// renaming, the trash, dropping a missing take, following the index as it
// changes, the dialog's ways in, and playback into the sim's output with
// pause and seek.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

#include "app/session/takeText.h"
#include "app/takes/takePlayer.h"
#include "app/takes/takesWindow.h"
#include "encoding/mp3Writer.h"
#include "platform/platformServices.h"
#include "platform/sim/simPlayback.h"
#include "recordingFixture.h"
#include "tests/support/pcmSignal.h"
#include "tests/support/soundAnalysis.h"

namespace {

// Drives the takes window as a user would and checks what that leaves in the list, on disk, in the
// index and in the sound given to a simulated output. A slot mostly puts takes into the index
// first, opens windowUnderTest over it, selects a take, then sends a key or calls a handler.
// Questions and messages go to the subclass, so a slot can answer and count them. Playback runs on
// while the test waits, so its effects are awaited for up to boundMs instead of being read at
// once.
constexpr int boundMs = 10000;
// A fixed start, so that the started column can be compared as exact text. It is a real Monday,
// and addDays gives the Tuesday and Wednesday the file names speak of.
const QDateTime monday(QDate(2027, 1, 4), QTime(9, 0, 5));

// The window with its questions answered and its messages caught.
class windowUnderTest : public takesWindow {
public:
    using takesWindow::takesWindow;
    // Set this before the rename is triggered: AskName hands it back during the call.
    QString newName;
    // Collected in order. An empty list is how a test shows that nothing was complained of.
    QStringList messages;
    QStringList askedAbout;

protected:
    // Answers at once, so no dialog waits for input, and keeps the name that was offered for the
    // test to check.
    QString AskName(const QString& current) override {
        askedAbout << current;
        return newName;
    }
    // Only the text is kept; the second argument is dropped, so no test here checks it.
    void ShowMessage(const QString& text, const QString&) override { messages << text; }
};

// Builds an entry only; no file is made, so the take counts as missing until the test creates one.
// 3725 s is 1 h 2 min 5 s, the 01:02:05 the length column is checked for. Gaps, marks and the
// recording process keep their defaults.
takeIndex::entry Take(const QString& path, const QDateTime& started) {
    takeIndex::entry take;
    take.path = path;
    take.started = started;
    take.seconds = 3725;
    take.bytes = 59600000;
    take.device = "Desk Mic";
    take.line = "Microphone";
    return take;
}

// Replaces what the file held. Returns false when it cannot be opened, for example because its
// folder is not there, or when the write falls short, so callers put it in QVERIFY.
bool Touch(const QString& path, const QByteArray& contents = "a take") {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// A file that is missing reads as empty, so a comparison with known contents fails plainly. It
// cannot tell a missing file from an empty one.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A missing row gives a text that no cell holds, so the comparison fails with the row number in
// its output instead of crashing on a null item.
QString Cell(takesWindow& window, int row, int column) {
    const QTreeWidgetItem* item = window.List().topLevelItem(row);
    return item ? item->text(column) : QString("<no row %1>").arg(row);
}

// Compares the whole text, with the ampersand of the shortcut and the ellipsis. As the play button
// changes between "&Play" and "&Pause", finding one or the other also tells the state of playback.
// Null if there is none.
QPushButton* Button(QWidget& window, const QString& text) {
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Three seconds of 440 Hz, then three of 1000 Hz: where playback is in the
// take is heard in its tone.
void WriteTwoTones(const QString& path) {
    std::vector<std::int16_t> sound = pcmSignal::Tone(440, 0.3, 3 * 44100);
    const std::vector<std::int16_t> high = pcmSignal::Tone(1000, 0.3, 3 * 44100);
    sound.insert(sound.end(), high.begin(), high.end());
    // The converted path is a temporary that ends with this statement, so its pointer is valid
    // only during the constructor call.
    mp3Writer writer(128, path.toLocal8Bit().constData(), 44100);
    const auto bytes = pcmSignal::Bytes(sound);
    writer.Receive(bytes.data(), std::uint32_t(bytes.size()));
    writer.Close();
}

// fromSample counts single samples, two to a frame, not frames. It must not exceed heard.size():
// the subtraction is unsigned and would wrap to a huge length.
double FrequencyOf(const std::vector<std::int16_t>& heard, std::size_t fromSample) {
    const std::span<const std::int16_t> part(heard.data() + fromSample, heard.size() - fromSample);
    return soundAnalysis::DominantFrequency(part, 2, 44100);
}

}  // namespace

// Shown and active, as a window that takes keys is.
bool Shown(QWidget& window) {
    window.show();
    // A shown window need not be the active one, and keyboard focus and shortcuts depend on that.
    // The result is false if it does not become active in time, so callers check it before sending
    // keys.
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// Qt Test calls init before and cleanup after each slot, and for each row of a table too. Folder
// and index are therefore new every time, while output is a plain member that lives as long as the
// test object.
class takesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        // Kept for cleanup, which puts it back so that the change does not outlast the slot.
        oldDataHome = qgetenv("XDG_DATA_HOME");
        // The trash is the data folder's.
        qputenv("XDG_DATA_HOME", (folder->path() + "/data").toLocal8Bit());
        QDir(folder->path()).mkpath("takes");
        index = std::make_unique<takeIndex>(folder->path() + "/data/Halvick/Sonavel/takes.json");
        // From here on a player writes into output, and the tests need no sound device.
        platformServices::InstallPlayback(&output);
    }

    // The index goes before the folder, because destroying the QTemporaryDir deletes the directory
    // that holds the index file.
    void cleanup() {
        platformServices::InstallPlayback(nullptr);
        // A variable that was not set comes back as an empty one, which the XDG rules treat the
        // same way.
        qputenv("XDG_DATA_HOME", oldDataHome);
        index.reset();
        folder.reset();
    }

    // ---- The list ----

    void rowsTellEachTakesState_data() {
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<bool>("recordedNow");
        QTest::addColumn<int>("gaps");
        QTest::addColumn<qint64>("clippedMs");
        QTest::addColumn<int>("marks");
        QTest::addColumn<QString>("health");
        QTest::addColumn<QStringList>("enabled");
        // The lists are compared in order, so these texts must stand in the order in which the
        // test's loop asks for the buttons.
        const QStringList ready{"&Play", "Show in &folder", "&Rename\u2026", "Move to &trash"};
        QTest::newRow("clean") << true << false << 0 << qint64(0) << 0 << "-" << ready;
        // 1250 ms is expected as 1.3 s: the list rounds its tenths, it does not cut them.
        QTest::newRow("gaps and clipping") << true << false << 2 << qint64(1250) << 0 << "2 gaps, clipped 1.3 s"
                                           << ready;
        QTest::newRow("one gap, marks") << true << false << 1 << qint64(0) << 3 << "1 gap, 3 marks" << ready;
        // While a take is being recorded its file may be looked up in the folder, but not played,
        // renamed or trashed.
        QTest::newRow("recording") << true << true << 0 << qint64(0) << 0 << "recording"
                                   << QStringList{"Show in &folder"};
        // Without its file a take can only be dropped. Its gap is still told, after the word
        // missing.
        QTest::newRow("missing") << false << false << 1 << qint64(0) << 0 << "missing, 1 gap"
                                 << QStringList{"&Drop from list"};
        // A take whose program died mid-take is no longer being recorded.
        QTest::newRow("recorder gone") << true << false << 0 << qint64(0) << 0 << "-" << ready;
    }

    void rowsTellEachTakesState() {
        QFETCH(bool, fileThere);
        QFETCH(bool, recordedNow);
        QFETCH(int, gaps);
        QFETCH(qint64, clippedMs);
        QFETCH(int, marks);
        QFETCH(QString, health);
        QFETCH(QStringList, enabled);
        takeIndex::entry take = Take(folder->path() + "/takes/lecture.mp3", monday);
        take.gaps = gaps;
        take.clippedMs = clippedMs;
        // Marks at 0, 10, 20 s and so on; only their number matters to the health text.
        for (int mark = 0; mark < marks; ++mark)
            take.marks << 10.0 * mark;
        // The test's own process is certainly running, so its id stands for a live recorder; 0
        // means that no process records the take.
        take.recordingPid = recordedNow ? qint64(::getpid()) : 0;
        // Chosen by the row's tag, as the id must be made at run time. If the tag is changed in
        // the table only, this row quietly becomes a second "clean".
        if (QByteArray(QTest::currentDataTag()) == "recorder gone")
            take.recordingPid = DeadPid();
        QVERIFY(index->Add(take));
        // The file must be there before the window is opened, or the row would first be listed as
        // missing.
        if (fileThere)
            QVERIFY(Touch(take.path));

        windowUnderTest window(*index);
        window.Select(take.path);
        QCOMPARE(Cell(window, 0, takesWindow::nameColumn), QString("lecture.mp3"));
        QCOMPARE(Cell(window, 0, takesWindow::startedColumn), QString("2027-01-04 09:00:05"));
        QCOMPARE(Cell(window, 0, takesWindow::lengthColumn), QString("01:02:05"));
        // Expected through SizeText, so the list and the dialog must word a size alike.
        QCOMPARE(Cell(window, 0, takesWindow::sizeColumn), SizeText(59600000));
        QCOMPARE(Cell(window, 0, takesWindow::deviceColumn), QString("Desk Mic / Microphone"));
        QCOMPARE(Cell(window, 0, takesWindow::healthColumn), health);
        QStringList actuallyEnabled;
        // A button that is not found is passed over, so it counts as not enabled.
        for (const QString text : {"&Play", "Show in &folder", "&Rename\u2026", "Move to &trash", "&Drop from list"})
            if (QPushButton* button = Button(window, text); button && button->isEnabled())
                actuallyEnabled << text;
        QCOMPARE(actuallyEnabled, enabled);
    }

    // Added in the order Monday, Wednesday, Tuesday, so neither that order nor its reverse passes
    // for newest first. The files do not exist; missing takes are listed all the same.
    void takesAreListedNewestFirst() {
        QVERIFY(index->Add(Take("/takes/monday.mp3", monday)));
        QVERIFY(index->Add(Take("/takes/wednesday.mp3", monday.addDays(2))));
        QVERIFY(index->Add(Take("/takes/tuesday.mp3", monday.addDays(1))));
        windowUnderTest window(*index);
        QCOMPARE(window.List().topLevelItemCount(), 3);
        QCOMPARE(Cell(window, 0, 0), QString("wednesday.mp3"));
        QCOMPARE(Cell(window, 1, 0), QString("tuesday.mp3"));
        QCOMPARE(Cell(window, 2, 0), QString("monday.mp3"));
    }

    // A take started or ended elsewhere shows without asking; the
    // selection stays on its take.
    void listFollowsTheIndex() {
        QVERIFY(index->Add(Take("/takes/monday.mp3", monday)));
        windowUnderTest window(*index);
        window.Select("/takes/monday.mp3");
        // A second index object on the same file plays the other program. The window's own index
        // is not told of the change, so the new row can only come from the file.
        QVERIFY(takeIndex(index->File()).Add(Take("/takes/tuesday.mp3", monday.addDays(1))));
        QTRY_COMPARE_WITH_TIMEOUT(window.List().topLevelItemCount(), 2, boundMs);
        QCOMPARE(Cell(window, 0, 0), QString("tuesday.mp3"));
        // The new row comes in above the selected one. A selection kept by row number would now be
        // on Tuesday's take.
        QCOMPARE(window.SelectedPath(), QString("/takes/monday.mp3"));
    }

    // ---- Rename, trash, drop ----

    void renameMovesTheFileAndItsEntry_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("renamed");
        QTest::newRow("whole name") << "Tuesday talk.mp3" << "Tuesday talk.mp3";
        // The suffix is added when it was not typed, so the take stays an mp3 by name.
        QTest::newRow("no suffix") << "Tuesday talk" << "Tuesday talk.mp3";
        QTest::newRow("spaces around") << "  notes.mp3 " << "notes.mp3";
    }

    void renameMovesTheFileAndItsEntry() {
        QFETCH(QString, typed);
        QFETCH(QString, renamed);
        const QString from = folder->path() + "/takes/stream.mp3";
        const QString to = folder->path() + "/takes/" + renamed;
        QVERIFY(Touch(from, "the take"));
        QVERIFY(index->Add(Take(from, monday)));
        windowUnderTest window(*index);
        window.Select(from);
        QVERIFY(Shown(window));
        window.List().setFocus();
        // Must be set before the key is sent, since the question is answered while the key is
        // handled.
        window.newName = typed;
        QTest::keyClick(&window.List(), Qt::Key_F2);
        // Asked exactly once, with the file's name and not its whole path.
        QCOMPARE(window.askedAbout, QStringList{"stream.mp3"});
        QCOMPARE(window.messages, QStringList());
        QVERIFY(!QFileInfo::exists(from));
        QCOMPARE(Contents(to), QByteArray("the take"));
        const auto takes = index->Read();
        // Still one entry: the rename changes the path of the old one and does not add a second.
        QCOMPARE(takes.size(), std::size_t(1));
        QCOMPARE(takes[0].path, to);
        QCOMPARE(Cell(window, 0, 0), renamed);
        QCOMPARE(window.SelectedPath(), to);
    }

    // Another file of that name is never replaced, nor the take touched.
    void renameRefusesANameThatExists_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("same name") << "other.mp3";
        // Shows that the suffix is completed before the name is looked up: "other" becomes
        // other.mp3, which exists.
        QTest::newRow("same without suffix") << "other";
        // Neither this file nor a folder sub exists, and the rename is refused all the same.
        QTest::newRow("a folder") << "sub/other.mp3";
    }

    void renameRefusesANameThatExists() {
        QFETCH(QString, typed);
        const QString take = folder->path() + "/takes/stream.mp3";
        const QString other = folder->path() + "/takes/other.mp3";
        QVERIFY(Touch(take, "the take"));
        QVERIFY(Touch(other, "another file"));
        QVERIFY(index->Add(Take(take, monday)));
        windowUnderTest window(*index);
        window.Select(take);
        window.newName = typed;
        // Calling the handler directly needs no active window, so this test does not show it.
        window.OnRename();
        // Exactly one message is wanted; its wording is left open.
        QCOMPARE(window.messages.size(), 1);
        QCOMPARE(Contents(take), QByteArray("the take"));
        QCOMPARE(Contents(other), QByteArray("another file"));
        QCOMPARE(index->Read().at(0).path, take);
    }

    void trashMovesTheFileThereAndDropsItsEntry() {
        const QString kept = folder->path() + "/takes/kept.mp3";
        const QString trashed = folder->path() + "/takes/trashed.mp3";
        QVERIFY(Touch(kept));
        QVERIFY(Touch(trashed, "the trashed take"));
        QVERIFY(index->Add(Take(kept, monday)));
        QVERIFY(index->Add(Take(trashed, monday.addDays(1))));
        windowUnderTest window(*index);
        window.Select(trashed);
        QVERIFY(Shown(window));
        window.List().setFocus();
        QTest::keyClick(&window.List(), Qt::Key_Delete);
        QCOMPARE(window.messages, QStringList());
        QVERIFY(!QFileInfo::exists(trashed));
        // The desktop trash keeps the file under files and a record of the same name plus
        // .trashinfo under info. Both land in the temporary folder because init points
        // XDG_DATA_HOME there, so the user's own trash is not touched.
        QCOMPARE(Contents(folder->path() + "/data/Trash/files/trashed.mp3"), QByteArray("the trashed take"));
        QVERIFY(QFileInfo::exists(folder->path() + "/data/Trash/info/trashed.mp3.trashinfo"));
        const auto takes = index->Read();
        QCOMPARE(takes.size(), std::size_t(1));
        QCOMPARE(takes[0].path, kept);
        QCOMPARE(window.List().topLevelItemCount(), 1);
        QVERIFY(QFileInfo::exists(kept));
    }

    // Only a take whose file has gone is dropped; one that is there stays
    // listed, its file untouched, whatever the key says.
    void dropTakesOnlyAMissingTake() {
        const QString there = folder->path() + "/takes/there.mp3";
        const QString gone = folder->path() + "/takes/gone.mp3";
        QVERIFY(Touch(there));
        QVERIFY(index->Add(Take(there, monday)));
        QVERIFY(index->Add(Take(gone, monday.addDays(1))));
        windowUnderTest window(*index);
        window.Select(there);
        // Called directly, because the Delete key on a take that is there would move it to the
        // trash instead.
        window.OnDrop();
        QCOMPARE(index->Read().size(), std::size_t(2));
        window.Select(gone);
        QVERIFY(Shown(window));
        window.List().setFocus();
        // The same key as for the trash, but with the file gone it only removes the entry.
        QTest::keyClick(&window.List(), Qt::Key_Delete);
        const auto takes = index->Read();
        QCOMPARE(takes.size(), std::size_t(1));
        QCOMPARE(takes[0].path, there);
        QVERIFY(QFileInfo::exists(there));
        QCOMPARE(window.List().topLevelItemCount(), 1);
    }

    // ---- The dialog's ways in ----

    void dialogOpensOneTakesWindow() {
        recordingFixture bench;
        bench.Open();
        QPushButton* button = bench.dialog->Button(CSonavelDlg::IDC_TAKES);
        QVERIFY(button && button->isVisible() && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        takesWindow* first = bench.dialog->Takes();
        QVERIFY(first && first->isVisible());
        // Closing only hides the window. The pointer is used again below, so the dialog has to
        // keep the window rather than delete it.
        first->close();
        // The dialog must be the active window again for its Ctrl+T to arrive.
        QVERIFY(Shown(*bench.dialog));
        QTest::keyClick(bench.dialog.get(), Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(bench.dialog->Takes(), first);
        QVERIFY(first->isVisible());
        // Not modal, so the dialog stays usable while the takes are open.
        QVERIFY(!first->isModal());
    }

    // ---- Playback ----

    void playPlaysTheTakeIntoTheOutput() {
        const QString path = TwoToneTake();
        windowUnderTest window(*index);
        window.Select(path);
        QVERIFY(Shown(window));
        window.List().setFocus();
        QTest::keyClick(&window.List(), Qt::Key_Return);
        QVERIFY(window.Player().Active());
        // Heard counts the samples of both channels, so 2 * 44100 is one second of sound.
        QTRY_VERIFY_WITH_TIMEOUT(output.Heard().size() > 2 * 44100, boundMs);
        QCOMPARE(output.SampleRate(), 44100);
        QCOMPARE(output.Channels(), 2);
        QVERIFY(qAbs(FrequencyOf(output.Heard(), 0) - 440) < 5);
        QCOMPARE(Button(window, "&Pause") != nullptr, true);
    }

    void pauseStopsTheOutputAndResumeGoesOn() {
        const QString path = TwoToneTake();
        windowUnderTest window(*index);
        window.Select(path);
        window.OnPlayPause();
        QTRY_VERIFY_WITH_TIMEOUT(output.Heard().size() > 44100, boundMs);
        // Fetched while it reads "&Pause". The same button then turns to "&Play", so the pointer
        // serves for both clicks.
        QPushButton* play = Button(window, "&Pause");
        QVERIFY(play);
        QTest::mouseClick(play, Qt::LeftButton);
        QCOMPARE(play->text(), QString("&Play"));
        // Pausing makes the output throw away what it still holds, and this happens some time
        // after the click. The size is noted only after that, or late samples would look like
        // playback going on.
        QTRY_VERIFY_WITH_TIMEOUT(output.Discards() >= 1, boundMs);
        QTest::qWait(100);  // a write under way when the pause came
        const std::size_t paused = output.Heard().size();
        QTest::qWait(400);
        QCOMPARE(output.Heard().size(), paused);
        QTest::mouseClick(play, Qt::LeftButton);
        // 22050 more samples are a quarter of a second, enough to measure the tone after the
        // pause.
        QTRY_VERIFY_WITH_TIMEOUT(output.Heard().size() > paused + 44100 / 2, boundMs);
        // Resumed where it paused: the first tone still plays.
        QVERIFY(qAbs(FrequencyOf(output.Heard(), paused) - 440) < 5);
    }

    void seekMovesPlaybackInTheTake() {
        const QString path = TwoToneTake();
        windowUnderTest window(*index);
        window.Select(path);
        window.OnPlayPause();
        QTRY_VERIFY_WITH_TIMEOUT(output.Heard().size() > 44100 / 2, boundMs);
        auto* seekBar = window.findChild<QSlider*>();
        QVERIFY(seekBar && seekBar->isEnabled());
        // The slider counts tenths of a second, so the six-second take reaches about 60. Waiting
        // for more than 50 makes sure the range is set before the handle is moved to 40.
        QTRY_VERIFY_WITH_TIMEOUT(seekBar->maximum() > 50, boundMs);
        // The handle dragged to 4 s, into the second tone, and let go.
        const int discards = output.Discards();
        // In Qt this reports the handle as pressed, and the false below as released, so the window
        // sees a drag like one made with the mouse.
        seekBar->setSliderDown(true);
        seekBar->setSliderPosition(40);
        seekBar->setSliderDown(false);
        QTRY_VERIFY_WITH_TIMEOUT(output.Discards() > discards, boundMs);
        // Noted once the old sound has been discarded, so that what follows comes from the new
        // place.
        const std::size_t seeked = output.Heard().size();
        QTRY_VERIFY_WITH_TIMEOUT(output.Heard().size() > seeked + 44100, boundMs);
        // The measure starts a tenth of a second after that point: 4410 frames of two samples
        // each.
        QVERIFY(qAbs(FrequencyOf(output.Heard(), seeked + 2 * 4410) - 1000) < 5);
        QVERIFY(window.Player().Position() >= 4.0);
    }

    // A take's marks are listed under it; Enter on one plays the take from
    // the mark, here one in the second tone.
    void aMarkPlaysTheTakeFromItsTime() {
        const QString path = TwoToneTake();
        // The index holds only the take just added, so the first entry is the right one.
        takeIndex::entry take = index->Read().front();
        take.marks = {1.0, 4.0};
        // Stored before the window is made, so the marks are there when the list is first filled.
        QVERIFY(index->Update(take));
        windowUnderTest window(*index);
        QVERIFY(Shown(window));
        QTreeWidgetItem* row = window.List().topLevelItem(0);
        QCOMPARE(row->childCount(), 2);
        // Marks are numbered from one, so the child at index 1 is "Mark 2", the one at 4 s.
        QCOMPARE(row->child(1)->text(0), QString("Mark 2"));
        QCOMPARE(row->child(1)->text(2), QString("00:00:04"));

        // A mark has no path of its own, so its row is made current directly instead of through
        // Select.
        window.List().setCurrentItem(row->child(1));
        window.List().setFocus();
        QTest::keyClick(&window.List(), Qt::Key_Return);

        QVERIFY(window.Player().Active());
        QCOMPARE(window.Player().Path(), path);
        // A second and a half heard: well past what was queued before the seek.
        QTRY_VERIFY_WITH_TIMEOUT(output.Heard().size() > 3 * 44100, boundMs);
        QVERIFY(window.Player().Position() >= 4.0);
        // Looks at the end of what was heard: 17640 samples, 0.2 s of both channels, by now well
        // inside the second tone.
        QVERIFY(qAbs(FrequencyOf(output.Heard(), output.Heard().size() - 4410 * 4) - 1000) < 5);
    }

    // A take carries a tag with room to spare before its sound; the length
    // shown is the sound's, not a guess from the file's size.
    void aTaggedTakesLengthIsItsSounds() {
        const QString path = folder->path() + "/takes/tagged.mp3";
        {
            const std::vector<std::int16_t> sound = pcmSignal::Tone(440, 0.3, 3 * 44100);
            mp3Writer writer(128, path.toLocal8Bit().constData(), 44100);
            // The tag is begun before any sound is written and finished by EndTag after the last
            // of it, when the length is known; Close comes last.
            writer.Tag({"tagged", "2027-01-04T09:00:00", "Recorded from Desk Mic", "Sonavel", {}, {}});
            const auto bytes = pcmSignal::Bytes(sound);
            writer.Receive(bytes.data(), std::uint32_t(bytes.size()));
            writer.EndTag({}, std::chrono::milliseconds(3000));
            writer.Close();
        }
        // The entry claims 3725 s and 59600000 bytes, so a length taken from the index would fail
        // the check below as well.
        QVERIFY(index->Add(Take(path, monday)));
        windowUnderTest window(*index);
        window.Select(path);
        window.OnPlayPause();
        QVERIFY(window.Player().Active());
        // An MP3 frame holds 1152 samples, about 26 ms at 44100 Hz, and a file consists of whole
        // frames. The 0.06 s leaves room for about two frames of padding.
        QVERIFY2(qAbs(window.Player().Length() - 3.0) < 0.06, qPrintable(QString::number(window.Player().Length())));
    }

    void playbackEndsAtTheTakesEnd() {
        const QString path = TwoToneTake();
        windowUnderTest window(*index);
        window.Select(path);
        window.OnPlayPause();
        // Leaves half a second of the six to play, so the end is reached soon.
        window.Player().Seek(5.5);
        QTRY_VERIFY_WITH_TIMEOUT(!window.Player().Active(), boundMs);
        QVERIFY(Button(window, "&Play"));
        // Reaching the end is no failure and must not be reported as one.
        QCOMPARE(window.messages, QStringList());
    }

    void closingTheWindowEndsPlayback() {
        const QString path = TwoToneTake();
        windowUnderTest window(*index);
        window.Select(path);
        QVERIFY(Shown(window));
        window.OnPlayPause();
        QTRY_VERIFY_WITH_TIMEOUT(output.Heard().size() > 44100 / 4, boundMs);
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QVERIFY(!window.Player().Active());
        // Noted straight after the window has closed, with no time to settle: closing has to have
        // stopped the output by the time the key is handled.
        const std::size_t closed = output.Heard().size();
        QTest::qWait(300);
        QCOMPARE(output.Heard().size(), closed);
    }

    void anOutputThatDoesNotOpenIsTold() {
        const QString path = TwoToneTake();
        windowUnderTest window(*index);
        window.Select(path);
        // Set before playing, since the output is opened when playback starts. The message
        // expected below is a fixed sentence without this reason.
        output.FailOpen("Connection refused");
        window.OnPlayPause();
        QVERIFY(!window.Player().Active());
        QCOMPARE(window.messages, QStringList{"The take cannot be played."});
    }

private:
    // Writes the file, then lists it with its true length of 6 s in place of the 3725 s from Take.
    // Call it before opening the window, so that the take is there to select.
    QString TwoToneTake() {
        const QString path = folder->path() + "/takes/tones.mp3";
        WriteTwoTones(path);
        takeIndex::entry take = Take(path, monday);
        take.seconds = 6;
        // QVERIFY leaves its function with a plain return, which one that returns a QString cannot
        // contain, so it sits in a lambda. If it fails, the test is marked as failed but this
        // function still runs on to its end.
        [&] { QVERIFY(index->Add(take)); }();
        return path;
    }

    // Gives the id of a process that has just ended. The child leaves through _exit, so it runs
    // none of the exit handlers it inherited from the test. Waiting for it matters: until then it
    // would remain as a zombie, whose id still counts as existing.
    static qint64 DeadPid() {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(0);
        int status = 0;
        ::waitpid(child, &status, 0);
        return child;
    }

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<takeIndex> index;
    QByteArray oldDataHome;
    simPlayback output;
};

// Makes the application object and event loop that widgets, key events and the timed waits need.
QTEST_MAIN(takesWindowTest)
#include "takesWindowTest.moc"
