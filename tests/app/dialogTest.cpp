// The main dialog as a person meets it: its lists, its settings between
// runs, the About box, the splash and its layout.
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <memory>
#include <unistd.h>

#include "app/dialog/CAboutDlg.h"
#include "app/dialog/CSplashWnd.h"
#include "capture/waveInDeviceList.h"
#include "capturedStdout.h"
#include "dialogUnderTest.h"
#include "settingsFolder.h"
#include "simSoundCard.h"

using id = CSonavelDlg::controlId;

namespace {

// Drives the main dialog through Qt Test against a simulated sound card and reads back its lists,
// boxes and stored settings. Each test gets a fresh settings folder and card, and fills them with
// devices and stored values before it opens the dialog, which reads them as it starts. A closing
// dialog stores its values, so tests about the next run put the first dialog in a scope of its
// own, then read the folder or open a second dialog. Messages are collected in a list, so no box
// waits for a person.
const QStringList linesA = {"Microphone", "Line In", "Stereo Mix"};
const QStringList linesB = {"Front Mic", "Rear Mic", "CD Audio", "Aux"};

// show() returns at once, unlike exec(), so the test keeps control and works the dialog itself.
// The pointer owns the dialog: leaving its scope or calling reset() ends that run.
std::unique_ptr<dialogUnderTest> OpenDialog() {
    auto dialog = std::make_unique<dialogUnderTest>();
    dialog->show();
    return dialog;
}

// Runs action while a watcher closes whatever About box it opens, and says
// how many opened.
int AboutBoxesOpenedBy(const std::function<void()>& action, QStringList* texts = nullptr) {
    // The action may not return until the box it opens is closed, so the closing has to come from
    // a timer that fires inside the box's own event loop. Each tick handles either an open popup
    // menu, by choosing its About item, or an open About box, by noting its texts and closing it.
    int opened = 0;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* item : menu->actions())
                if (item->text() == "&About Sonavel...")
                    menu->setActiveAction(item);
            // Later, so this watcher is free to run again inside the About box.
            QTimer::singleShot(0, menu, [menu] { QTest::keyClick(menu, Qt::Key_Return); });
        } else if (auto* about = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget())) {
            // Counted once per box, because the Escape below is delivered at once and the box is
            // gone before the next tick.
            ++opened;
            if (texts) {
                *texts << about->windowTitle();
                // The order of the found children decides the order of the texts, so a test
                // comparing the whole list also depends on how the box arranges its children.
                for (const QLabel* label : about->findChildren<QLabel*>())
                    *texts << (label->pixmap().isNull() ? label->text() : "[icon]");
                for (const QPushButton* button : about->findChildren<QPushButton*>())
                    *texts << button->text() + (button->isDefault() ? " (default)" : "");
            }
            QTest::keyClick(about, Qt::Key_Escape);
        }
    });
    // The watcher must be running before the action starts, or a box that blocks the action would
    // never be closed.
    watcher.start(10);
    action();
    // Gives the watcher a few more ticks, so a box that opens only after the action has returned
    // is still counted and closed. With no box the result is 0.
    QTest::qWait(50);
    return opened;
}

}  // namespace

class dialogTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and again before every data row, so no row
    // sees the settings or devices of another.
    void init() {
        folder = std::make_unique<settingsFolder>();
        card = std::make_unique<simSoundCard>();
    }
    // Runs after the test's local variables are gone, also when a check fails, so a dialog held by
    // the test still has both card and folder while it stores its values. The two go in the
    // reverse order of their making.
    void cleanup() {
        card.reset();
        folder.reset();
    }

    // Without stored settings the dialog falls back to its defaults and stores them while it is
    // still open. Lists are stored by position, not by text: SAMPLE_RATE 2 is the third entry,
    // 44100, and BITRATE 3 is the fourth, 128.
    void firstRunSelectsFirstDeviceAndLineWithDefaults() {
        card->AddDevice("Webcam", {"Mic"});
        card->AddDevice("USB Audio", linesA);
        auto dialog = OpenDialog();

        QCOMPARE(dialog->Entries(id::IDC_DEVICE), QStringList({"Webcam", "USB Audio"}));
        QCOMPARE(dialog->Entries(id::IDC_BITRATE), QStringList({"8", "64", "96", "128", "196"}));
        QCOMPARE(dialog->Entries(id::IDC_SAMPLERATE), QStringList({"11025", "22050", "44100"}));
        QCOMPARE(dialog->Entries(id::IDC_LINE), QStringList({"Mic"}));
        QCOMPARE(dialog->List(id::IDC_DEVICE)->currentIndex(), 0);
        QCOMPARE(dialog->List(id::IDC_LINE)->currentIndex(), 0);
        QCOMPARE(dialog->List(id::IDC_SAMPLERATE)->currentText(), QString("44100"));
        QCOMPARE(dialog->List(id::IDC_BITRATE)->currentText(), QString("128"));
        QCOMPARE(dialog->Box(id::IDC_VOLUME)->text(), QString("100"));
        QCOMPARE(dialog->Box(id::IDC_PATH)->text(), folder->DefaultOutput());
        QCOMPARE(dialog->Lists().SelectedDevice(), QString("Webcam"));
        QCOMPARE(dialog->Lists().SelectedLine(), QString("Mic"));
        QCOMPARE(dialog->messages, QStringList());

        const QStringList names = {"DEVICE", "LINE", "VOLUME", "SAMPLE_RATE", "BITRATE", "FILE"};
        const QStringList values = {"0", "0", "100", "2", "3", folder->DefaultOutput()};
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(folder->Stored(names[i]), values[i]);
    }

    void startsWithoutAnyDevice() {
        // Capturing starts before the dialog opens, so anything printed during its start would
        // show up in the last check.
        capturedStdout out;
        auto dialog = OpenDialog();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->List(id::IDC_DEVICE)->count(), 0);
        QCOMPARE(dialog->List(id::IDC_LINE)->count(), 0);
        QVERIFY(dialog->Lists().DeviceNames().empty());
        QCOMPARE(dialog->List(id::IDC_BITRATE)->currentText(), QString("128"));
        QCOMPARE(dialog->messages, QStringList());  // all six values were there
        QCOMPARE(out.Text(), QString());
    }

    void choosingAnotherDeviceListsExactlyItsLines() {
        card->AddDevice("A", linesA);
        card->AddDevice("B", linesB);
        auto dialog = OpenDialog();
        // Moves A off its first line, so the check for position 0 further down proves that the
        // line was chosen anew for B and not carried over from A.
        dialog->Choose(id::IDC_LINE, 2);
        dialog->Choose(id::IDC_DEVICE, 1);

        QCOMPARE(dialog->Entries(id::IDC_LINE), linesB);
        QCOMPARE(QStringList(dialog->Lists().LineNames().begin(), dialog->Lists().LineNames().end()), linesB);
        QCOMPARE(dialog->Lists().SelectedDevice(), QString("B"));
        // The line B records from (its first, in the sim) is chosen with it.
        QCOMPARE(dialog->List(id::IDC_LINE)->currentIndex(), 0);
        QCOMPARE(dialog->Lists().SelectedLine(), QString("Front Mic"));

        dialog->Choose(id::IDC_LINE, 2);
        QCOMPARE(dialog->Lists().SelectedLine(), QString("CD Audio"));
    }

    void mixerThatFailsToOpenKeepsThePreviousLines() {
        card->AddDevice("A", linesA);
        card->AddDevice("B", linesB);
        // Only the second device's mixer fails. The dialog opens on the first one, so the failure
        // appears at the choice and not at the start.
        card->mixer.Mixer(1).FailOpen();
        auto dialog = OpenDialog();
        // Made after the dialog is open, so the exact comparison covers only what the choice
        // prints.
        capturedStdout out;

        dialog->Choose(id::IDC_DEVICE, 1);

        QCOMPARE(out.Text(), QString("Can't open Mixer Device.\n"));
        // The device selection moves on to B although its lines could not be read, so the line
        // list still shows those of A.
        QCOMPARE(dialog->Entries(id::IDC_LINE), linesA);
        QCOMPARE(dialog->Lists().SelectedDevice(), QString("B"));
    }

    void deviceGoneFromAFreshEnumerationIsNotFound() {
        card->AddDevice("A", linesA);
        card->AddDevice("B", linesB);
        // The dialog must be opened while B is still plugged in, so that B stands in its device
        // list and can be chosen after it has gone.
        auto dialog = OpenDialog();
        // A recording's end releases the devices; B is unplugged meanwhile.
        waveInDeviceList::Shared().ReleaseAll();
        card->waveIn.RemoveDevice(1);
        capturedStdout out;

        dialog->Choose(id::IDC_DEVICE, 1);

        QCOMPARE(out.Text(), QString("Device not found.\n"));
        QCOMPARE(dialog->Lists().SelectedDevice(), QString("B"));
        QCOMPARE(dialog->Entries(id::IDC_LINE), linesA);
        // A failed choice does not refill the device list: B stays in it although the card no
        // longer has it.
        QCOMPARE(dialog->Entries(id::IDC_DEVICE), QStringList({"A", "B"}));
    }

    void typedTextNeverBecomesAnEntry() {
        card->AddDevice("A", linesA);
        auto dialog = OpenDialog();
        QComboBox* lines = dialog->List(id::IDC_LINE);
        // An editable combo box in Qt adds typed text to its list on Return unless its insert
        // policy forbids it. This test guards that setting, and also that the typed text does not
        // become the selected line.
        lines->lineEdit()->selectAll();
        QTest::keyClicks(lines->lineEdit(), "Headset");
        QTest::keyClick(lines->lineEdit(), Qt::Key_Return);
        QCOMPARE(dialog->Entries(id::IDC_LINE), linesA);
        QCOMPARE(dialog->Lists().SelectedLine(), QString("Microphone"));
    }

    // setCurrentIndex() does not emit activated(), which Qt keeps for a person's pick and which
    // Choose() emits by hand. The boxes therefore move while the selected device and line stay as
    // they were, and the card's log must not grow.
    void selectionsSetByTheProgramRunNoHandler() {
        card->AddDevice("A", linesA);
        card->AddDevice("B", linesB);
        auto dialog = OpenDialog();
        const auto opensBefore = card->log.Entries().size();
        dialog->List(id::IDC_DEVICE)->setCurrentIndex(1);
        dialog->List(id::IDC_LINE)->setCurrentIndex(2);
        QCOMPARE(dialog->Lists().SelectedDevice(), QString("A"));
        QCOMPARE(dialog->Lists().SelectedLine(), QString("Microphone"));
        QCOMPARE(card->log.Entries().size(), opensBefore);  // no mixer was opened
    }

    void choicesSurviveToTheNextRun() {
        card->AddDevice("A", linesA);
        card->AddDevice("B", linesB);
        {
            // The inner scope ends the first run, and only then are the texts of the two boxes
            // stored. The device is chosen before the line because position 3 exists only among
            // B's four lines; A has three.
            auto first = OpenDialog();
            first->Choose(id::IDC_DEVICE, 1);
            first->Choose(id::IDC_LINE, 3);
            first->Choose(id::IDC_BITRATE, 1);
            first->Choose(id::IDC_SAMPLERATE, 0);
            first->Box(id::IDC_VOLUME)->setText("35");
            first->Box(id::IDC_PATH)->setText("/music/take two.mp3");
        }
        auto second = OpenDialog();
        QCOMPARE(second->Lists().SelectedDevice(), QString("B"));
        QCOMPARE(second->Lists().SelectedLine(), QString("Aux"));
        QCOMPARE(second->List(id::IDC_BITRATE)->currentText(), QString("64"));
        QCOMPARE(second->List(id::IDC_SAMPLERATE)->currentText(), QString("11025"));
        QCOMPARE(second->Volume(), 35);
        QCOMPARE(second->OutputPath(), QString("/music/take two.mp3"));
        QCOMPARE(second->messages, QStringList());
    }

    // A row gives one setting's name and stored text, whether it counts as found, and what the
    // dialog then shows. A value that is present always loads, even when it makes no sense; only a
    // missing one brings the message.
    void storedValuesLoadByTheirRules_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");  // null: missing
        QTest::addColumn<bool>("loads");
        QTest::addColumn<QString>("shown");   // what the dialog then shows or uses

        // The slash counts as a character: 1 + 125 gives 126, and the next path is one longer.
        // Both have to come back whole.
        const QString path126 = "/" + QString(125, 'p');
        const QString path127 = "/" + QString(126, 'p');
        QTest::newRow("FILE of 126 characters") << "FILE" << path126 << true << path126;
        QTest::newRow("FILE of 127 characters") << "FILE" << path127 << true << path127;
        const QString path4000 = "/" + QString(3999, 'p');
        QTest::newRow("FILE of 4000 characters") << "FILE" << path4000 << true << path4000;
        QTest::newRow("FILE missing") << "FILE" << QString() << false << "default";
        QTest::newRow("FILE with odd characters")
            << "FILE" << "/a, b;c=\"d\" @e\\f #g ÄΩ漢.mp3" << true << "/a, b;c=\"d\" @e\\f #g ÄΩ漢.mp3";
        QTest::newRow("BITRATE 3") << "BITRATE" << "3" << true << "128";
        // The bit rate list has positions 0 to 4, so 5 and -1 select nothing and the field stays
        // empty, without a message.
        QTest::newRow("BITRATE 5") << "BITRATE" << "5" << true << "";
        QTest::newRow("BITRATE -1") << "BITRATE" << "-1" << true << "";
        // Numbers are read from the front: the leading space and the plus sign are accepted and
        // reading stops at the first character that is no digit. This gives 1, the second bit
        // rate, 64. In the same way "80%" gives 80, and "abc" gives 0.
        QTest::newRow("BITRATE  +1 kbps") << "BITRATE" << " +1 kbps" << true << "64";
        QTest::newRow("SAMPLE_RATE 3") << "SAMPLE_RATE" << "3" << true << "";
        QTest::newRow("VOLUME abc") << "VOLUME" << "abc" << true << "0";
        QTest::newRow("VOLUME 80%") << "VOLUME" << "80%" << true << "80";
        QTest::newRow("VOLUME missing") << "VOLUME" << QString() << false << "100";
        // A number beyond the range of int ends at its largest value instead of wrapping round.
        QTest::newRow("VOLUME too large") << "VOLUME" << "99999999999" << true << "2147483647";
    }
    void storedValuesLoadByTheirRules() {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        QFETCH(bool, loads);
        QFETCH(QString, shown);
        card->AddDevice("A", linesA);
        // Has to come before the dialog opens, as the values are read at its start. A null text
        // stands for a setting that is missing.
        folder->Store({{name, stored}});

        auto dialog = OpenDialog();

        // One missing value gives exactly one message, not one for each setting.
        QCOMPARE(dialog->messages,
                 loads ? QStringList() : QStringList({"Error! Cannot find settings."}));
        // A path is compared through OutputPath(), the one the dialog would record to, while the
        // other settings are compared by what their controls show. The word "default" stands for
        // the folder's default path, which is known only at run time.
        if (name == "FILE")
            QCOMPARE(dialog->OutputPath(), shown == "default" ? folder->DefaultOutput() : shown);
        else if (name == "VOLUME")
            QCOMPARE(dialog->Box(id::IDC_VOLUME)->text(), shown);
        else
            QCOMPARE(dialog->List(name == "BITRATE" ? id::IDC_BITRATE : id::IDC_SAMPLERATE)->currentText(),
                     shown);
        // One value that does not load leaves the others applied.
        QCOMPARE(dialog->Lists().SelectedLine(), QString("Microphone"));
    }

    // A device chosen comes with the line it records from, so both are
    // stored; the stored line position then applies to the stored device.
    void changingTheDeviceStoresTheLineItRecordsFrom() {
        card->AddDevice("A", linesA);
        card->AddDevice("B", linesB);
        // B records from its fourth line, Aux, while the stored line position 2 belongs to A and
        // means Stereo Mix there.
        card->SelectLine(1, 3);
        folder->Store({{"LINE", "2"}});
        {
            auto first = OpenDialog();
            QCOMPARE(first->Lists().SelectedLine(), QString("Stereo Mix"));
            first->Choose(id::IDC_DEVICE, 1);
        }
        QCOMPARE(folder->Stored("DEVICE"), QString("1"));
        // Had the old position 2 been kept, the next run would have opened B on CD Audio. Storing
        // 3 along with the device leads it to Aux.
        QCOMPARE(folder->Stored("LINE"), QString("3"));
        auto second = OpenDialog();
        QCOMPARE(second->Lists().SelectedLine(), QString("Aux"));
    }

    void typedVolumeAndPathAreStoredAsTyped() {
        card->AddDevice("A", linesA);
        {
            auto dialog = OpenDialog();
            // Selecting all first makes the typed keys replace the old text; otherwise they would
            // be added to it.
            dialog->Box(id::IDC_VOLUME)->selectAll();
            QTest::keyClicks(dialog->Box(id::IDC_VOLUME), "42");
            dialog->Box(id::IDC_PATH)->selectAll();
            QTest::keyClicks(dialog->Box(id::IDC_PATH), "/tmp/typed.mp3");
            // Typing alone changes neither the volume nor the path in use. The texts in the boxes
            // are what is stored when the dialog ends, so they take effect in the next run.
            QCOMPARE(dialog->Volume(), 100);
            QCOMPARE(dialog->OutputPath(), folder->DefaultOutput());
        }
        QCOMPARE(folder->Stored("VOLUME"), QString("42"));
        QCOMPARE(folder->Stored("FILE"), QString("/tmp/typed.mp3"));
        auto next = OpenDialog();
        QCOMPARE(next->Volume(), 42);
        QCOMPARE(next->OutputPath(), QString("/tmp/typed.mp3"));
    }

    // The menu's cleaning choices are kept with the settings; settings from
    // before them leave the call's echo cancelled and its noise as it is.
    void theMenusCleaningChoicesAreRemembered() {
        card->AddDevice("A", linesA);
        // Finds a menu action by its words, leaving out the & that marks the shortcut letter, so
        // that moving the shortcut does not break the test.
        const auto action = [](QWidget& dialog, const QString& text) {
            for (QAction* candidate : dialog.findChildren<QAction*>())
                if (candidate->text().remove(u'&') == text)
                    return candidate;
            // The cast gives both returns the same type, which a lambda without a declared return
            // type needs.
            return static_cast<QAction*>(nullptr);
        };
        const QString echo = "Cancel the speakers' echo on calls";
        const QString noise = "Reduce background noise";
        {
            auto dialog = OpenDialog();
            // Both actions must be found before the lines below use them, since the lookup gives
            // null for an unknown text.
            QVERIFY(action(*dialog, echo) && action(*dialog, noise));
            QVERIFY(action(*dialog, echo)->isChecked());
            QVERIFY(!action(*dialog, noise)->isChecked());
            // Both choices are turned to the opposite of their defaults, so the stored 0 and 1
            // cannot come from defaults written back.
            action(*dialog, echo)->trigger();
            action(*dialog, noise)->trigger();
        }
        QCOMPARE(folder->Stored("ECHO_CANCEL"), QString("0"));
        QCOMPARE(folder->Stored("NOISE_REDUCTION"), QString("1"));
        auto next = OpenDialog();
        QVERIFY(!action(*next, echo)->isChecked());
        QVERIFY(action(*next, noise)->isChecked());
    }

    // Two ways to make storing impossible: a plain file where the folder should be, and a folder
    // where the file should be.
    void settingsThatCannotBeKeptLeaveDefaults_data() {
        QTest::addColumn<QString>("blocker");
        QTest::newRow("the maker's folder is a file") << "Halvick";
        QTest::newRow("the settings file is a folder") << "Halvick/Sonavel.conf";
    }
    void settingsThatCannotBeKeptLeaveDefaults() {
        QFETCH(QString, blocker);
        card->AddDevice("A", linesA);
        const QString blocked = folder->ConfigHome() + "/" + blocker;
        if (blocker.endsWith(".conf")) {
            // Creates the missing parent folder too, so here only the settings file's own name is
            // blocked.
            QVERIFY(QDir().mkpath(blocked));
        } else {
            QFile file(blocked);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a folder\n");
        }
        capturedStdout out;
        {
            auto dialog = OpenDialog();
            QCOMPARE(dialog->messages, QStringList({"Error! Cannot find settings."}));
            QCOMPARE(dialog->Volume(), 100);
            QCOMPARE(dialog->OutputPath(), folder->DefaultOutput());
            // With nothing stored, no list gets a position, so nothing is selected. Without a
            // selected device there are no lines to list either, although the card has one device.
            QCOMPARE(dialog->List(id::IDC_DEVICE)->currentIndex(), -1);
            QCOMPARE(dialog->List(id::IDC_BITRATE)->currentIndex(), -1);
            QCOMPARE(dialog->List(id::IDC_LINE)->count(), 0);
            // Gives the closing dialog a change to store. That attempt must fail without printing
            // and must leave the blocking file or folder untouched.
            dialog->Choose(id::IDC_BITRATE, 2);
        }
        QCOMPARE(out.Text(), QString());
        const QFileInfo after(blocked);
        if (blocker.endsWith(".conf")) {
            QVERIFY(after.isDir());
            QVERIFY(QDir(blocked).isEmpty());
        } else {
            QFile file(blocked);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("not a folder\n"));
        }
    }

    void unreadableSettingsAreNeverReplacedByDefaults() {
        // The superuser can read and write files whatever their permission bits say, so the case
        // cannot be set up for that user.
        if (geteuid() == 0)
            QSKIP("permissions do not bind the superuser");
        card->AddDevice("A", linesA);
        folder->Store({{"VOLUME", "61"}});
        // Takes away every permission. The file exists but cannot be read, which must not be
        // mistaken for a first run that stores defaults.
        QFile::setPermissions(folder->File(), QFileDevice::Permissions());
        {
            auto dialog = OpenDialog();
            QCOMPARE(dialog->messages, QStringList({"Error! Cannot find settings."}));
        }
        // Done only after the dialog has ended, so its closing also met the unreadable file.
        // Reading the value back needs the permission again.
        QFile::setPermissions(folder->File(), QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(folder->Stored("VOLUME"), QString("61"));
    }

    void readOnlySettingsAreLoadedAndLeftAlone() {
        if (geteuid() == 0)
            QSKIP("permissions do not bind the superuser");
        card->AddDevice("A", linesA);
        folder->Store({{"VOLUME", "61"}});
        QFile::setPermissions(folder->File(), QFile::ReadOwner);
        // Protecting the file alone is not enough, because a file in a writable folder can still
        // be replaced by a new one of the same name. Execute permission stays so that the file can
        // be reached.
        QFile::setPermissions(folder->ConfigHome() + "/Halvick", QFile::ReadOwner | QFile::ExeOwner);
        {
            auto dialog = OpenDialog();
            QCOMPARE(dialog->Volume(), 61);
            QCOMPARE(dialog->messages, QStringList());
            dialog->Box(id::IDC_VOLUME)->setText("5");
        }
        // The folder becomes writable again before cleanup, since files in a folder without write
        // permission cannot be deleted.
        QFile::setPermissions(folder->ConfigHome() + "/Halvick", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(folder->Stored("VOLUME"), QString("61"));
    }

    void exitEnterEscapeAndCloseBoxEndTheDialog_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("Exit") << "exit" << int(QDialog::Accepted);
        QTest::newRow("Enter on Exit") << "enter" << int(QDialog::Accepted);
        QTest::newRow("Escape") << "escape" << int(QDialog::Rejected);
        QTest::newRow("close box") << "close" << int(QDialog::Rejected);
    }
    void exitEnterEscapeAndCloseBoxEndTheDialog() {
        QFETCH(QString, how);
        QFETCH(int, result);
        card->AddDevice("A", linesA);
        auto dialog = OpenDialog();
        // A dialog that has not been ended yet already reports 0, the same as Rejected. Setting -1
        // first makes sure that the compared result was set by the ending itself.
        dialog->setResult(-1);
        if (how == "exit")
            QTest::mouseClick(dialog->Button(id::IDC_EXIT), Qt::LeftButton);
        else if (how == "enter") {
            dialog->Button(id::IDC_EXIT)->setFocus();
            QTest::keyClick(dialog->Button(id::IDC_EXIT), Qt::Key_Return);
        }
        else if (how == "escape")
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        else
            dialog->close();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), result);
    }

    void windowIsAFixedMinimisableSonavelWindow() {
        auto dialog = OpenDialog();
        QCOMPARE(dialog->windowTitle(), QString("Sonavel"));
        // Equal smallest and largest sizes are what makes the window fixed.
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        QVERIFY(dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(dialog->windowFlags() & Qt::WindowMaximizeButtonHint));
        // Exit is the default button whenever no other button has the
        // focus (Start has it at first, and takes Enter then).
        QApplication::setActiveWindow(dialog.get());
        // Keyboard focus takes effect only in an active window, so the check of the default button
        // has to wait for that.
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        dialog->Box(id::IDC_PATH)->setFocus();
        QVERIFY(dialog->Button(id::IDC_EXIT)->isDefault());
        QVERIFY(!dialog->windowIcon().isNull());
        QVERIFY(dialog->windowIcon().availableSizes().contains(QSize(48, 48)));
    }

    void controlsSitWhereTheTemplatePutsThem() {
        // Positions and sizes are in dialog units, as in a dialog template. Labels share the id -1
        // and are told apart by their text.
        struct entry { int id; const char* text; int x, y, w, h; };
        const entry layout[] = {
            {1, "Exit", 171, 124, 50, 43},          {1000, "Start Recording", 6, 125, 154, 43},
            {1001, "", 52, 7, 169, 30},             {-1, "&Device:", 7, 9, 25, 8},
            {1002, "", 52, 25, 169, 30},            {-1, "L&ine:", 7, 27, 16, 8},
            {-1, "&Bit Rate:", 7, 45, 35, 8},        {-1, "&Sample Rate:", 7, 63, 44, 8},
            {-1, "&Volume:", 7, 81, 26, 8},          {1012, "", 52, 97, 123, 14},
            {1025, "Browse\u2026", 178, 97, 43, 14},
            {-1, "Save mp3 &to:", 7, 100, 44, 8},    {1013, "", 52, 78, 40, 14},
            {1014, "", 52, 61, 104, 30},            {1015, "", 52, 43, 74, 30},
            {-1, "kbps", 130, 45, 16, 8},           {-1, "Hz", 159, 63, 9, 8},
        };
        auto dialog = OpenDialog();
        const QFontMetrics metrics(dialog->font());
        // The average letter width, rounded to the nearest pixel: for 52 letters 390 pixels wide,
        // 390 / 26 is 15, plus 1 is 16, halved is 8, where the exact average is 7.5.
        const int baseX = (metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) / 2;
        const int baseY = metrics.height();
        // One horizontal unit is a quarter of the letter width and one vertical unit an eighth of
        // the font height. With a width of 7, x = 171 gives 299.25, so 299 pixels.
        const auto px = [](int units, int base, int per) { return int(std::lround(double(units) * base / per)); };

        // The template's 174 units, the two-line status strip below the
        // buttons and the saved take's row under it.
        QCOMPARE(dialog->size(), QSize(px(228, baseX, 4), px(209, baseY, 8)));
        // Only direct children count, because the inner parts of a combo box are widgets too and
        // have positions relative to their own parent.
        const QList<QWidget*> children = dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (const entry& e : layout) {
            QWidget* control = nullptr;
            for (QWidget* child : children) {
                const auto* label = qobject_cast<QLabel*>(child);
                // A child without the property reads as 0, an id that no entry uses, so it can
                // never match by accident.
                if (child->property("controlId").toInt() == e.id && (e.id != -1 || (label && label->text() == e.text)))
                    control = child;
            }
            QVERIFY2(control, e.text);
            const QRect expected(px(e.x, baseX, 4), px(e.y, baseY, 8), px(e.w, baseX, 4), px(e.h, baseY, 8));
            const QRect actual = control->geometry();
            QCOMPARE(actual.topLeft(), expected.topLeft());
            QCOMPARE(actual.width(), expected.width());
            if (qobject_cast<QComboBox*>(control))
                QVERIFY(actual.height() <= expected.height());  // the closed field of the list
            else
                QCOMPARE(actual.height(), expected.height());
            if (auto* button = qobject_cast<QPushButton*>(control))
                QCOMPARE(button->text(), QString(e.text));
        }
        // The order Tab follows is the one on screen, not the template's
        // (dialogFirstUseTest).
    }

    // The level, the take's figures, the status strip and the Pause button
    // sit in the room the template leaves free: inside the dialog, over no other control.
    void addedControlsCoverNothing() {
        auto dialog = OpenDialog();
        const QList<QWidget*> children = dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (const int added : {int(id::IDC_LEVEL), int(id::IDC_TAKE), int(id::IDC_STATUS),
                                int(id::IDC_BITRATENOTE), int(id::IDC_PAUSE)}) {
            // The check has no regard to visibility: a control that is hidden at the start must
            // have its own room as well.
            QWidget* control = dialog->Control(added);
            QVERIFY(control);
            QVERIFY(dialog->rect().contains(control->geometry()));
            // Windows owned by the dialog are left out, since their geometry is in screen
            // coordinates and cannot be compared with that of the controls.
            for (QWidget* other : children)
                if (other != control && !other->isWindow())
                    QVERIFY2(!other->geometry().intersects(control->geometry()),
                             qPrintable(QString("%1 lies over %2").arg(added).arg(other->property("controlId").toInt())));
        }
    }

    void aboutBoxShowsIconVersionNoticeAndOk() {
        auto dialog = OpenDialog();
        QStringList texts;
        const int opened = AboutBoxesOpenedBy([&] {
            // Sent straight to the dialog, so the route is the one a right click takes: the menu
            // opens, the watcher picks its About item and then reads the box.
            QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5), dialog->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(dialog.get(), &rightClick);
        }, &texts);
        QCOMPARE(opened, 1);
        QCOMPARE(texts, QStringList({"About Sonavel", "[icon]", "Sonavel Version 1.0",
                                     "Copyright (C) 2026 Halvick", "OK (default)"}));
    }

    // The program's --version says the About box's words, then the whole
    // version number, which is the project's.
    void versionOptionAgreesWithTheAboutBox() {
        auto dialog = OpenDialog();
        QStringList texts;
        QCOMPARE(AboutBoxesOpenedBy([&] { dialog->OnSysCommand(CSonavelDlg::IDM_ABOUTBOX); }, &texts), 1);
        // Keeps only the text with the word Version, "Sonavel Version 1.0", and the size check
        // makes sure that there is exactly one.
        const QStringList versionWords = texts.filter("Version");
        QCOMPARE(versionWords.size(), 1);

        QProcess program;
        program.start(SONAVEL_PROGRAM, {"--version"});
        // Also fails when the program could not be started. The exit status is checked before the
        // exit code because the code means something only after a normal exit.
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(QString::fromLocal8Bit(program.readAllStandardOutput()),
                 QString("%1 (%2)\n").arg(versionWords.first(), SONAVEL_PROJECT_VERSION));
    }

    // The 16 numbers from 16 to 31 differ only in their lowest four bits: 31 without them is 16,
    // while 15 gives 0 and 32 stays 32. The rows take both edges and their neighbours.
    void aboutCommandTakesIdentifiers16To31_data() {
        QTest::addColumn<unsigned>("command");
        QTest::addColumn<int>("opened");
        for (unsigned command : {16u, 17u, 24u, 31u})
            QTest::addRow("%u", command) << command << 1;
        for (unsigned command : {0u, 15u, 32u, 48u, 0xF060u})
            QTest::addRow("%u", command) << command << 0;
    }
    void aboutCommandTakesIdentifiers16To31() {
        QFETCH(unsigned, command);
        QFETCH(int, opened);
        auto dialog = OpenDialog();
        QCOMPARE(AboutBoxesOpenedBy([&] { dialog->OnSysCommand(command); }), opened);
        // No command may close the dialog, neither one that opens the box nor one that is ignored.
        QVERIFY(dialog->isVisible());
    }

    void splashShowsOverTheDialogOnceAndGoes() {
        auto dialog = OpenDialog();
        CSplashWnd* splash = CSplashWnd::splashInstance;
        QVERIFY(splash);
        QVERIFY(splash->isVisible());
        QCOMPARE(splash->size(), QSize(350, 324));
        QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);
        // Two pixels of slack cover the rounding when odd and even sizes are centred on each
        // other.
        const QPoint offCentre = splash->geometry().center() - dialog->frameGeometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 2, "the splash is centred over the dialog");
        QPixmap shown = splash->grab();
        // One pixel near the lower edge, in the middle column, is compared with the picture
        // itself, to show that the picture is drawn down to there and not merely that a window of
        // the right size is up.
        QCOMPARE(shown.toImage().pixelColor(175, 320), QImage(":/splash131.png").pixelColor(175, 320));

        // A second call while the splash is up must keep the one already shown and not put another
        // in its place.
        CSplashWnd::ShowSplash(dialog.get());
        QCOMPARE(CSplashWnd::splashInstance, splash);
        // Keeps the event loop running while it waits, so the splash can go by itself, and fails
        // after five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(CSplashWnd::splashInstance == nullptr, 5000);
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->findChildren<CSplashWnd*>().isEmpty());
    }

    void noPictureMeansNoSplash() {
        // Takes the program's built-in pictures away for the whole process, so they have to be
        // registered again before the test can end.
        Q_CLEANUP_RESOURCE(sonavel);
        auto dialog = OpenDialog();
        // The results are saved first and checked last. A failing QVERIFY returns at once, and
        // placed here it would skip the registration below and leave the following tests without
        // pictures.
        const bool splashShown = CSplashWnd::splashInstance != nullptr;
        const bool dialogShown = dialog->isVisible();
        dialog.reset();
        Q_INIT_RESOURCE(sonavel);
        QVERIFY(!splashShown);
        QVERIFY(dialogShown);
    }

private:
    // Both are made in init() and are empty between tests. The folder is declared first, so it
    // also outlives the card if the test object itself is destroyed.
    std::unique_ptr<settingsFolder> folder;
    std::unique_ptr<simSoundCard> card;
};

// Supplies a main() with the QApplication that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(dialogTest)
#include "dialogTest.moc"
