// The list of takes: kept whole through a writer that dies, read back newest
// first at a thousand entries, told missing when a file goes, filled by a
// take on the sim from start to stop, and printed by --list-takes.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <sys/wait.h>
#include <unistd.h>

#include "app/takes/takeIndex.h"
#include "app/takes/takeLog.h"
#include "recordingFixture.h"
#include "tests/support/decodedSound.h"

using namespace std::chrono_literals;

namespace {

constexpr int boundMs = 60000;

// Bytes follow from the length at 16000 a second, so 60 seconds make 960000 bytes. Nothing is
// created at path; a test that needs the file makes it itself.
takeIndex::entry Take(const QString& path, const QDateTime& started, qint64 seconds = 60) {
    takeIndex::entry take;
    take.path = path;
    take.started = started;
    take.seconds = seconds;
    take.bytes = seconds * 16000;
    take.device = "Desk Mic";
    take.line = "Microphone";
    return take;
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class takeIndexTest : public QObject {
    Q_OBJECT

private slots:
    // Only the temporary folder exists before a test; the folders below it down to takes.json are
    // left for the index's first change to create.
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        file = folder->path() + "/data/Halvick/Sonavel/takes.json";
    }

    void changesAreReadBackNewestFirst() {
        const takeIndex index(file);
        const QDateTime monday(QDate(2027, 1, 4), QTime(9, 0));
        QVERIFY(index.Add(Take("/takes/a.mp3", monday)));
        // Added as Monday, Wednesday, Tuesday, so neither the order of adding nor its reverse
        // passes for newest first.
        QVERIFY(index.Add(Take("/takes/c.mp3", monday.addDays(2))));
        QVERIFY(index.Add(Take("/takes/b.mp3", monday.addDays(1))));
        // Has the path of the second take, which is how Update finds the entry to replace.
        takeIndex::entry longer = Take("/takes/b.mp3", monday.addDays(1), 3600);
        longer.marks = {12.5, 1800.25};
        longer.gaps = 2;
        QVERIFY(index.Update(longer));
        QVERIFY(index.Rename("/takes/a.mp3", "/takes/first.mp3"));
        QVERIFY(index.Drop("/takes/c.mp3"));

        const std::vector<takeIndex::entry> takes = index.Read();

        // Three were added and the newest dropped, so Tuesday's take leads with its updated
        // figures and Monday's follows under its new name, its other fields kept.
        QCOMPARE(takes.size(), 2u);
        QCOMPARE(takes[0].path, QString("/takes/b.mp3"));
        QCOMPARE(takes[0].seconds, 3600);
        QCOMPARE(takes[0].marks, (QList<double>{12.5, 1800.25}));
        QCOMPARE(takes[0].gaps, 2);
        QCOMPARE(takes[0].started, monday.addDays(1));
        QCOMPARE(takes[1].path, QString("/takes/first.mp3"));
        QCOMPARE(takes[1].device, QString("Desk Mic"));
    }

    // A program that dies in the middle of a change (here, after reading and
    // before writing, with the lock held) leaves the index as it was, and
    // the next change is not kept waiting by the lock it left.
    void aWriterThatDiesLeavesTheIndexWhole() {
        const takeIndex index(file);
        QVERIFY(index.Add(Take("/takes/kept.mp3", QDateTime::currentDateTime())));
        const QByteArray before = Contents(file);

        const pid_t child = ::fork();
        if (child == 0) {
            // The callback runs between the reading and the writing of the index. Here it empties
            // the list and ends the process, so an emptied file afterwards would mean that a
            // half-made change got through. _exit runs no destructors, so the child neither gives
            // the lock up in an orderly way nor deletes the temporary folder the parent still
            // uses.
            index.Change([](std::vector<takeIndex::entry>& takes) {
                takes.clear();
                ::_exit(3);
            });
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        // 3 shows that the child died inside the callback; 0 would mean that Change had returned.
        QCOMPARE(WEXITSTATUS(status), 3);

        QCOMPARE(Contents(file), before);
        QVERIFY(index.Add(Take("/takes/next.mp3", QDateTime::currentDateTime().addSecs(1))));
        QCOMPARE(index.Read().size(), 2u);
    }

    // Torn by something else, the index is not taken for an empty one and
    // overwritten unseen: its reader is told, and a change keeps it aside.
    void anUnreadableIndexIsToldAndKeptAside() {
        const takeIndex index(file);
        QVERIFY(index.Add(Take("/takes/kept.mp3", QDateTime::currentDateTime())));
        const QByteArray whole = Contents(file);
        QFile torn(file);
        QVERIFY(torn.open(QIODevice::WriteOnly));
        // Opening for writing has emptied the file, and half of the old bytes go back, which cuts
        // the stored list off in the middle.
        torn.write(whole.left(whole.size() / 2));
        torn.close();

        QString why;
        // An empty list alone could also mean that there are no takes; the reason in why tells the
        // two apart.
        QVERIFY(index.Read(&why).empty());
        QVERIFY(!why.isEmpty());
        QVERIFY(index.Add(Take("/takes/new.mp3", QDateTime::currentDateTime())));
        // Only the new take is listed, as nothing is salvaged from the torn file. Its bytes stand
        // unchanged beside the index under the .unreadable name.
        QCOMPARE(index.Read().size(), 1u);
        QCOMPARE(Contents(file + ".unreadable"), whole.left(whole.size() / 2));
    }

    void aThousandTakesAreAllReadBackInOrder() {
        const takeIndex index(file);
        const QDateTime first(QDate(2026, 1, 1), QTime(8, 0));
        // All the entries go in through a single change. Take i starts i hours after the first and
        // is i seconds long, so its length tells which one it is.
        QVERIFY(index.Change([&first](std::vector<takeIndex::entry>& takes) {
            for (int i = 0; i < 1000; ++i)
                takes.push_back(Take(QString("/takes/lecture %1.mp3").arg(i), first.addSecs(3600 * i), i));
        }));

        const std::vector<takeIndex::entry> takes = index.Read();

        QCOMPARE(takes.size(), 1000u);
        // Newest first, the take at place 0 is number 999 and the one at place 999 is number 0.
        for (int i = 0; i < 1000; ++i)
            QCOMPARE(takes[i].seconds, 999 - i);
    }

    void aTakeWhoseFileWentIsMissingAndOneOfADeadProgramIsNotRecording() {
        const QString path = folder->path() + "/take.mp3";
        QFile made(path);
        QVERIFY(made.open(QIODevice::WriteOnly));
        made.close();
        takeIndex::entry take = Take(path, QDateTime::currentDateTime());
        // This process is certainly alive, so its pid stands for a take still being recorded.
        take.recordingPid = QCoreApplication::applicationPid();
        QVERIFY(!take.Missing());
        QVERIFY(take.Recording());

        QVERIFY(QFile::remove(path));
        // Makes a pid whose process is known to have ended. The wait matters: until the child is
        // collected it stays in the process table and its pid still exists.
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(0);
        ::waitpid(child, nullptr, 0);
        take.recordingPid = child;

        QVERIFY(take.Missing());
        QVERIFY(!take.Recording());
    }

    // Whichever front runs the take, it is listed as recording from its
    // start and gets its figures once its file is whole.
    void aTakeIsListedWhileItRecordsAndWithItsFiguresAfter() {
        recordingFixture bench;
        bench.Open();
        dialogUnderTest& dialog = *bench.dialog;
        dialog.NoStopPause();
        const takeIndex index(file);
        // Made before the take starts, so that it is there to see the start and write the entry
        // the first Read finds.
        new takeLog(dialog.Session(), index, &dialog);

        dialog.ClickStartStop();
        QVERIFY(dialog.IsRecording());
        std::vector<takeIndex::entry> takes = index.Read();
        QCOMPARE(takes.size(), 1u);
        QVERIFY(takes[0].Recording());
        // The index holds the absolute path, whatever form the output setting has.
        QCOMPARE(takes[0].path, QFileInfo(bench.Output()).absoluteFilePath());
        dialog.Pass(2s);
        QVERIFY(bench.Hear(2));
        // Marked after two seconds of a three-second take, which gives the mark at 2.0 and the
        // length of 3 checked below.
        dialog.Session().Mark();
        dialog.Pass(1s);
        QVERIFY(bench.Hear(3));
        dialog.ClickStartStop();

        takes = index.Read();
        // Still one entry: the stop fills in the one written at the start and adds no second.
        QCOMPARE(takes.size(), 1u);
        QVERIFY(!takes[0].Recording());
        QCOMPARE(takes[0].seconds, 3);
        QCOMPARE(takes[0].bytes, QFileInfo(bench.Output()).size());
        QCOMPARE(takes[0].device, QString("Desk Mic"));
        QVERIFY(!takes[0].line.isEmpty());
        QCOMPARE(takes[0].marks, QList<double>{2.0});
        // The exact start is not known here, so anything within a minute of now will do.
        QVERIFY(qAbs(takes[0].started.secsTo(QDateTime::currentDateTime())) < 60);
    }

    void theCommandLineListsTheTakes() {
        const QString home = folder->path() + "/home";
        // Where the program looks when XDG_DATA_HOME is not set: .local/share under HOME. The
        // environment below sets HOME to this folder and removes the variable, so the program
        // reads this index and not the user's own.
        const takeIndex index(home + "/.local/share/Halvick/Sonavel/takes.json");
        const QString kept = folder->path() + "/kept.mp3";
        QFile made(kept);
        QVERIFY(made.open(QIODevice::WriteOnly));
        made.close();
        // No file is made at this path, which is what brings "missing" into its line.
        takeIndex::entry older = Take(folder->path() + "/gone.mp3", QDateTime(QDate(2027, 1, 1), QTime(9, 30)), 75);
        older.gaps = 1;
        takeIndex::entry newer = Take(kept, QDateTime(QDate(2027, 1, 2), QTime(14, 0, 5)), 3600);
        newer.marks = {1, 2, 3};
        QVERIFY(index.Add(older) && index.Add(newer));

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home);
        environment.remove("XDG_DATA_HOME");
        program.setProcessEnvironment(environment);
        program.start(SONAVEL_PROGRAM, {"--list-takes"});
        QVERIFY(program.waitForFinished(boundMs));

        QCOMPARE(program.exitCode(), 0);
        // The figures come from the entries, not from the files: 3600 seconds at 16000 bytes are
        // 57600000, shown as 57.6 MB, though kept.mp3 is empty, and 75 seconds show as 00:01:15
        // and 1.2 MB. The newer take is printed first although it was added last, and the notes
        // use the singular for one gap.
        QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()),
                 QString("2027-01-02 14:00:05\t01:00:00\t57.6 MB\t%1\tDesk Mic / Microphone\t3 marks\n"
                         "2027-01-01 09:30:00\t00:01:15\t1.2 MB\t%2\tDesk Mic / Microphone\tmissing, 1 gap\n")
                     .arg(kept, older.path));
    }

private:
    std::unique_ptr<QTemporaryDir> folder;
    QString file;
};

// One of the tests opens the dialog, so this needs more than the guiless main that the settings
// table's test gets by with.
QTEST_MAIN(takeIndexTest)
#include "takeIndexTest.moc"
