// Where a take goes and that no earlier take is lost to it: the first-run
// folder, the Path's date and time fields, the question over an earlier
// take with its Keep both, a start from outside that keeps both, the file
// chooser, and the saved take at hand in the status strip after the stop.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

#include "app/session/engineText.h"
#include "app/session/takeName.h"
#include "platform/utf16Text.h"
#include "recordingFixture.h"
#include "tests/support/mp3valReport.h"

using id = CSonavelDlg::controlId;

namespace {

constexpr double frameSlack = 0.1;
const QByteArray earlierTake = "an earlier take";

void WriteEarlierTake(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(earlierTake) == earlierTake.size());
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Made byte for byte, as the take's writer makes it.
bool Touch(const QString& path) {
    const int file = ::open(FileNameBytes(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    return file >= 0 && ::close(file) == 0;
}

// A whole take, as a player nobody here wrote reads it.
void CheckTake(const QString& path, double seconds) {
    QVERIFY2(qAbs(DecodedSeconds(path) - seconds) < frameSlack, qPrintable(path));
    const mp3valReport report = mp3valReport::Check(path.toStdString());
    QVERIFY2(report.Clean(), report.output.c_str());
}

void Type(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
}

}  // namespace

class dialogTakeNameTest : public QObject {
    Q_OBJECT

private slots:
    void init() { bench = std::make_unique<recordingFixture>(); }
    void cleanup() { bench.reset(); }

    // ---- The names themselves ----

    void fieldsAreFilledFromTheClock_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("filled");
        QTest::newRow("a day's lecture") << "/m/lecture %Y-%m-%d.mp3" << "/m/lecture 2027-03-04.mp3";
        QTest::newRow("the time, padded") << "%H.%M.%S" << "09.05.07";
        QTest::newRow("a field in the folder") << "/m/%Y/%m/talk.mp3" << "/m/2027/03/talk.mp3";
        QTest::newRow("no fields") << "/m/stream.mp3" << "/m/stream.mp3";
        QTest::newRow("a percent sign kept") << "%%Y 100% %q.mp3" << "%Y 100% %q.mp3";
        QTest::newRow("a field at the very end, and a lone % there") << "a%d%" << "a04%";
        QTest::newRow("fields are case-sensitive") << "%y%D%h" << "%y%D%h";
    }
    void fieldsAreFilledFromTheClock() {
        QFETCH(QString, pattern);
        QFETCH(QString, filled);
        QCOMPARE(takeName::Filled(pattern, QDateTime(QDate(2027, 3, 4), QTime(9, 5, 7))), filled);
    }

    // Each row: the names already there, the name asked for, the name given.
    void theNextFreeNameIsBesideTheTaken_data() {
        QTest::addColumn<QStringList>("there");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("given");
        QTest::newRow("the first") << QStringList{"stream.mp3"} << "stream.mp3" << "stream 2.mp3";
        QTest::newRow("past a second") << QStringList{"stream.mp3", "stream 2.mp3"} << "stream.mp3" << "stream 3.mp3";
        QTest::newRow("a gap is not filled before the last") << QStringList{"stream.mp3", "stream 3.mp3"}
                                                            << "stream.mp3" << "stream 2.mp3";
        QTest::newRow("counting on from a numbered name") << QStringList{"stream 2.mp3"} << "stream 2.mp3"
                                                         << "stream 3.mp3";
        QTest::newRow("no extension") << QStringList{"stream"} << "stream" << "stream 2";
        QTest::newRow("dots before the extension") << QStringList{"a.b.mp3"} << "a.b.mp3" << "a.b 2.mp3";
        QTest::newRow("a hidden file has no extension") << QStringList{".mp3"} << ".mp3" << ".mp3 2";
        QTest::newRow("a year is no counter") << QStringList{"lecture 2027.mp3"} << "lecture 2027.mp3"
                                              << "lecture 2027 2.mp3";
        QTest::newRow("a padded number is no counter") << QStringList{"take 05.mp3"} << "take 05.mp3"
                                                       << "take 05 2.mp3";
        QTest::newRow("a folder takes a name") << QStringList{"s.mp3", "s 2.mp3/"} << "s.mp3" << "s 3.mp3";
        QTest::newRow("a dangling link takes a name") << QStringList{"s.mp3", "s 2.mp3@"} << "s.mp3" << "s 3.mp3";
        QTest::newRow("a name that is not UTF-8") << QStringList{"caf\\xe9.mp3"} << "caf\\xe9.mp3"
                                                  << "caf\\xe9 2.mp3";
    }
    void theNextFreeNameIsBesideTheTaken() {
        QFETCH(QStringList, there);
        QFETCH(QString, asked);
        QFETCH(QString, given);
        QTemporaryDir folder;
        // The folder's own name has a dot and a space with a number, which
        // are no part of the file's name.
        const QString place = folder.path() + "/my.takes 2/";
        QVERIFY(QDir().mkpath(place));
        const auto name = [&place](QString text) {
            text.replace("\\xe9", QString::fromStdU16String(utf16Text::FromFileName("\xe9")));
            return place + text;
        };
        for (QString entry : there) {
            if (entry.endsWith('/'))
                QVERIFY(QDir().mkdir(name(entry.chopped(1))));
            else if (entry.endsWith('@'))
                QVERIFY(QFile::link(place + "nowhere", name(entry.chopped(1))));
            else
                QVERIFY(Touch(name(entry)));
        }
        QCOMPARE(takeName::NextFree(name(asked)), name(given));
    }

    // ---- The first run ----

    // The desktop's music folder, where there is one: as the user's
    // directories name it, else ~/Music; with neither there, the home.
    void theFirstTakeGoesToTheMusicFolder_data() {
        QTest::addColumn<QString>("musicFolder");
        QTest::addColumn<bool>("named");
        QTest::addColumn<QString>("first");
        QTest::newRow("no music folder") << "" << false << "/stream.mp3";
        QTest::newRow("~/Music") << "Music" << false << "/Music/stream.mp3";
        QTest::newRow("named by the user's directories") << "Tunes" << true << "/Tunes/stream.mp3";
        QTest::newRow("named, but not there") << "" << true << "/stream.mp3";
    }
    void theFirstTakeGoesToTheMusicFolder() {
        QFETCH(QString, musicFolder);
        QFETCH(bool, named);
        QFETCH(QString, first);
        const QString home = bench->folder.Home();
        if (!musicFolder.isEmpty())
            QVERIFY(QDir(home).mkdir(musicFolder));
        if (named) {
            QFile dirs(bench->folder.ConfigHome() + "/user-dirs.dirs");
            QVERIFY(dirs.open(QIODevice::WriteOnly));
            dirs.write("XDG_MUSIC_DIR=\"$HOME/Tunes\"\n");
        }
        bench->Open();
        dialogUnderTest& dialog = *bench->dialog;
        dialog.NoStopPause();
        QCOMPARE(dialog.Box(id::IDC_PATH)->text(), home + first);
        dialog.ClickStartStop();
        QVERIFY(dialog.IsRecording());
        QVERIFY(bench->Hear(2));
        dialog.ClickStartStop();
        CheckTake(home + first, 2.0);
    }

    // ---- The question over an earlier take ----

    void theQuestionsAnswerDecides_data() {
        QTest::addColumn<dialogTake::fileAnswer>("answer");
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<QString>("take");  // where the new take went
        QTest::addColumn<QString>("pathBox");
        QTest::newRow("replace") << dialogTake::fileAnswer::replace << true << "stream.mp3" << "stream.mp3";
        QTest::newRow("keep both") << dialogTake::fileAnswer::keepBoth << true << "stream 2.mp3" << "stream 2.mp3";
        QTest::newRow("cancel") << dialogTake::fileAnswer::cancel << false << "" << "stream.mp3";
    }
    void theQuestionsAnswerDecides() {
        QFETCH(dialogTake::fileAnswer, answer);
        QFETCH(bool, recorded);
        QFETCH(QString, take);
        QFETCH(QString, pathBox);
        const QString home = bench->folder.Home() + "/";
        WriteEarlierTake(home + "stream.mp3");
        bench->Open();
        dialogUnderTest& dialog = *bench->dialog;
        dialog.NoStopPause();
        dialog.fileAnswer = answer;

        dialog.ClickStartStop();

        QCOMPARE(dialog.questions, QStringList{"stream.mp3 already exists. Replace it?"});
        QCOMPARE(dialog.IsRecording(), recorded);
        QCOMPARE(dialog.Box(id::IDC_PATH)->text(), home + pathBox);
        if (recorded) {
            QVERIFY(bench->Hear(2));
            dialog.ClickStartStop();
            CheckTake(home + take, 2.0);
        }
        if (answer != dialogTake::fileAnswer::replace)
            QCOMPARE(Contents(home + "stream.mp3"), earlierTake);
        if (answer != dialogTake::fileAnswer::keepBoth)
            QVERIFY(!QFileInfo::exists(home + "stream 2.mp3"));
    }

    // After Keep both the Path box names the take just kept, so a third
    // take asks about that one and goes on to the next number.
    void keepingBothAgainCountsOn() {
        const QString home = bench->folder.Home() + "/";
        WriteEarlierTake(home + "stream.mp3");
        bench->Open();
        dialogUnderTest& dialog = *bench->dialog;
        dialog.NoStopPause();
        dialog.fileAnswer = dialogTake::fileAnswer::keepBoth;
        for (int take = 2; take <= 3; ++take) {
            dialog.ClickStartStop();
            QVERIFY(bench->Hear(1));
            dialog.ClickStartStop();
        }
        QCOMPARE(dialog.questions,
                 QStringList({"stream.mp3 already exists. Replace it?", "stream 2.mp3 already exists. Replace it?"}));
        QCOMPARE(dialog.Box(id::IDC_PATH)->text(), home + "stream 3.mp3");
        CheckTake(home + "stream 2.mp3", 1.0);
        CheckTake(home + "stream 3.mp3", 1.0);
        QCOMPARE(Contents(home + "stream.mp3"), earlierTake);
    }

    // ---- The Path's fields ----

    // The take's file is named at the start from the wall clock; the Path
    // box and the stored settings keep the pattern for the next day.
    void thePathsFieldsNameTheTake() {
        const QString home = bench->folder.Home() + "/";
        bench->Open();
        dialogUnderTest& dialog = *bench->dialog;
        dialog.NoStopPause();
        Type(dialog.Box(id::IDC_PATH), home + "lecture %Y-%m-%d %H%M%S.mp3");

        dialog.ClickStartStop();
        QVERIFY(bench->Hear(2));
        dialog.ClickStartStop();

        CheckTake(home + "lecture 2027-03-04 090507.mp3", 2.0);
        QCOMPARE(dialog.Box(id::IDC_PATH)->text(), home + "lecture %Y-%m-%d %H%M%S.mp3");
        QVERIFY(dialog.Status().startsWith("Saved to ~/lecture 2027-03-04 090507.mp3"));
        dialog.SaveSettings();
        QCOMPARE(bench->folder.Stored("FILE"), home + "lecture %Y-%m-%d %H%M%S.mp3");
    }

    // The question is about the day's file; keeping both keeps the pattern
    // in the Path box, and the next day's take asks nothing.
    void aSecondTakeOnTheSameDayAsksAndKeepsThePattern() {
        const QString home = bench->folder.Home() + "/";
        WriteEarlierTake(home + "lecture 2027-03-04.mp3");
        bench->Open();
        dialogUnderTest& dialog = *bench->dialog;
        dialog.NoStopPause();
        dialog.fileAnswer = dialogTake::fileAnswer::keepBoth;
        Type(dialog.Box(id::IDC_PATH), home + "lecture %Y-%m-%d.mp3");

        dialog.ClickStartStop();
        QVERIFY(bench->Hear(1));
        dialog.ClickStartStop();
        dialog.wallClock = dialog.wallClock.addDays(1);
        dialog.ClickStartStop();
        QVERIFY(bench->Hear(1));
        dialog.ClickStartStop();

        QCOMPARE(dialog.questions, QStringList{"lecture 2027-03-04.mp3 already exists. Replace it?"});
        QCOMPARE(dialog.Box(id::IDC_PATH)->text(), home + "lecture %Y-%m-%d.mp3");
        QCOMPARE(Contents(home + "lecture 2027-03-04.mp3"), earlierTake);
        CheckTake(home + "lecture 2027-03-04 2.mp3", 1.0);
        CheckTake(home + "lecture 2027-03-05.mp3", 1.0);
    }

    // ---- A start from outside ----

    // The bus and the desktop's shortcut have nobody to ask: the earlier
    // take stays, the new one goes beside it, and the Path box says where.
    void aStartFromOutsideKeepsBoth() {
        const QString home = bench->folder.Home() + "/";
        WriteEarlierTake(home + "stream.mp3");
        WriteEarlierTake(home + "stream 2.mp3");
        bench->Open();
        dialogUnderTest& dialog = *bench->dialog;
        dialog.NoStopPause();
        dialog.answer = true;  // a question would replace

        QCOMPARE(dialog.StartTake(dialogTake::earlierTake::keepBoth), dialogTake::outcome::started);
        QVERIFY(bench->Hear(2));
        dialog.ClickStartStop();

        QCOMPARE(dialog.questions, QStringList());
        QCOMPARE(Contents(home + "stream.mp3"), earlierTake);
        QCOMPARE(Contents(home + "stream 2.mp3"), earlierTake);
        CheckTake(home + "stream 3.mp3", 2.0);
        QCOMPARE(dialog.Box(id::IDC_PATH)->text(), home + "stream 3.mp3");
    }

    // A cold toggle asks for its take before the dialog is up; once it is,
    // the take keeps both as any start from outside does.
    void aStartFromOutsideBeforeTheDialogShowsKeepsBoth() {
        const QString home = bench->folder.Home() + "/";
        WriteEarlierTake(home + "stream.mp3");
        bench->dialog = std::make_unique<dialogUnderTest>();
        dialogUnderTest& dialog = *bench->dialog;
        dialog.NoStopPause();
        dialog.answer = true;

        QCOMPARE(dialog.StartTake(dialogTake::earlierTake::keepBoth), dialogTake::outcome::asking);
        dialog.show();
        QTRY_VERIFY(dialog.IsRecording());
        QVERIFY(bench->Hear(1));
        dialog.ClickStartStop();

        QCOMPARE(dialog.questions, QStringList());
        QCOMPARE(Contents(home + "stream.mp3"), earlierTake);
        CheckTake(home + "stream 2.mp3", 1.0);
    }

    // ---- Browse ----

    void browseFillsThePathBox_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("pathBox");
        QTest::newRow("a file chosen") << "/elsewhere/talk.mp3" << "/elsewhere/talk.mp3";
        QTest::newRow("cancelled") << "" << "@/stream.mp3";
    }
    void browseFillsThePathBox() {
        QFETCH(QString, chosen);
        QFETCH(QString, pathBox);
        bench->Open();
        dialogUnderTest& dialog = *bench->dialog;
        dialog.chosenFile = chosen;

        QTest::mouseClick(dialog.Button(id::IDC_BROWSE), Qt::LeftButton);

        QCOMPARE(dialog.chooserOpenedAt, QStringList{bench->Output()});
        QCOMPARE(dialog.Box(id::IDC_PATH)->text(), pathBox.replace("@", bench->folder.Home()));
    }

    // The chooser cannot change a running take's file.
    void browseIsClosedDuringATake() {
        bench->Open();
        dialogUnderTest& dialog = *bench->dialog;
        dialog.NoStopPause();
        dialog.ClickStartStop();
        QVERIFY(!dialog.Button(id::IDC_BROWSE)->isEnabled());
        dialog.ClickStartStop();
        QVERIFY(dialog.Button(id::IDC_BROWSE)->isEnabled());
    }

    // ---- The saved take at hand ----

    // After the stop the strip says where the take went, the home written
    // as ~, with Play and Show in folder; both go at the next start. With
    // no file manager on the bus, Show in folder opens the folder.
    void theSavedTakeIsAtHandAfterTheStop() {
        const QString home = bench->folder.Home();
        QVERIFY(QDir(home).mkdir("Music"));
        bench->Open();
        dialogUnderTest& dialog = *bench->dialog;
        dialog.NoStopPause();
        QPushButton* play = dialog.Button(id::IDC_PLAY);
        QPushButton* showFolder = dialog.Button(id::IDC_SHOWFOLDER);
        QVERIFY(!play->isVisible() && !showFolder->isVisible());
        QVERIFY(!dialog.Status().contains("Saved"));

        dialog.ClickStartStop();
        QVERIFY(bench->Hear(1));
        dialog.ClickStartStop();

        QCOMPARE(dialog.Status(), QString("Saved to ~/Music/stream.mp3"));
        QVERIFY(play->isVisible() && showFolder->isVisible());
        QTest::mouseClick(play, Qt::LeftButton);
        QCOMPARE(dialog.opened, QList<QUrl>{QUrl::fromLocalFile(home + "/Music/stream.mp3")});
        QTest::mouseClick(showFolder, Qt::LeftButton);
        QTRY_COMPARE(dialog.opened.size(), 2);
        QCOMPARE(dialog.opened[1], QUrl::fromLocalFile(home + "/Music"));

        dialog.answer = true;
        dialog.ClickStartStop();
        QVERIFY(dialog.IsRecording());
        QVERIFY(!play->isVisible() && !showFolder->isVisible());
        QVERIFY(!dialog.Status().contains("Saved"));
        dialog.ClickStartStop();
    }

    // Tab reaches Play and Show in folder after the buttons, and Enter
    // there plays rather than closing the dialog; hiding them hands their
    // focus back to Start/Stop.
    void theSavedTakesButtonsAreReachedByKeyboard() {
        bench->Open();
        dialogUnderTest& dialog = *bench->dialog;
        dialog.NoStopPause();
        dialog.activateWindow();
        dialog.ClickStartStop();
        dialog.ClickStartStop();
        QPushButton* play = dialog.Button(id::IDC_PLAY);
        dialog.Button(id::IDC_EXIT)->setFocus();

        QTest::keyClick(&dialog, Qt::Key_Tab);
        QCOMPARE(dialog.focusWidget(), play);
        QTest::keyClick(&dialog, Qt::Key_Tab);
        QCOMPARE(dialog.focusWidget(), dialog.Button(id::IDC_SHOWFOLDER));
        QTest::keyClick(&dialog, Qt::Key_Backtab);
        QTest::keyClick(play, Qt::Key_Return);
        QCOMPARE(dialog.opened, QList<QUrl>{QUrl::fromLocalFile(bench->Output())});
        QVERIFY(dialog.isVisible());

        dialog.answer = true;
        dialog.StartTake();
        QVERIFY(dialog.IsRecording());
        QCOMPARE(dialog.focusWidget(), dialog.Button(id::IDC_STARTSTOP));
        dialog.ClickStartStop();
    }

private:
    std::unique_ptr<recordingFixture> bench;
};

QTEST_MAIN(dialogTakeNameTest)
#include "dialogTakeNameTest.moc"
