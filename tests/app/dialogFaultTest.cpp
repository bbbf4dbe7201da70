// What the dialog does with what the user shows it, through the dialog on the
// sim's manual clock: each case ends with what is on disk (which file, how
// long it decodes, whether mp3val finds it clean, whether an earlier take
// was kept byte for byte) and what the dialog shows.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QSessionManager>
#include <QTest>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <unistd.h>
#include <memory>

#include "capturedStdout.h"
#include "recording/recordingControl.h"
#include "recordingFixture.h"
#include "tests/support/mp3FrameHeader.h"
#include "tests/support/mp3valReport.h"

using id = CSonavelDlg::controlId;

namespace {

// Seconds, compared strictly and on both sides of the expected length. An MP3 stream holds whole
// frames, 1152 samples or about 26 ms at 44100 Hz, so an exact match can't be asked for.
constexpr double frameSlack = 0.1;
const QString volumeMessage = "Volume must be a whole number from 0 to 100.";
// Three nested names of 100 characters make 302 with the slashes: each name stays under the usual
// 255-byte limit for one name, while the path as a whole goes past it.
const QString longFolder = QString(100, 'd') + "/" + QString(100, 'e') + "/" + QString(100, 'f');

// Carries the take from a case's act to the checks after it. Empty means that RecordFirstTake did
// not get as far as reading the file in this row.
QByteArray firstTakeBytes;

// A first take of four seconds at the path the dialog opened with.
void RecordFirstTake(recordingFixture& bench) {
    bench.dialog->ClickStartStop();
    // A failed QVERIFY returns from this helper alone and the calling case runs on; the test
    // function looks for that once act is back.
    QVERIFY(bench.Hear(4));
    bench.dialog->ClickStartStop();
    QFile take(bench.Output());
    QVERIFY(take.open(QIODevice::ReadOnly));
    // Read after the second click, so these are the bytes of the finished take, against which a
    // later one is compared.
    firstTakeBytes = take.readAll();
}

// Sends real key presses, so the box reacts as to a user, which setText would not bring about in
// full (it emits no textEdited). Selecting the old text first makes the new text replace it. An
// empty text would send no key at all and leave the old one standing, hence Delete.
void Type(QLineEdit* box, const QString& text) {
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
}

// Types into the field of an editable list, so the text may be one that matches no entry.
void TypeIntoList(dialogUnderTest& dialog, int listId, const QString& text) {
    Type(dialog.List(listId)->lineEdit(), text);
}

void RecordSeconds(recordingFixture& bench, double seconds) {
    bench.dialog->ClickStartStop();
    QVERIFY(bench.Hear(seconds));
    bench.dialog->ClickStartStop();
}

// Queues a click instead of delivering it at once as QTest::mouseClick does, so it waits until the
// event loop next runs. The queue takes ownership of the events, which is why they are made with
// new. The release reports no button held, as Qt expects once the button is up.
void PostClick(QWidget* target) {
    const QPointF at = QRectF(target->rect()).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(target, new QMouseEvent(type, at, target->mapToGlobal(at), Qt::LeftButton,
                                                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                            Qt::NoModifier));
}

void PostKey(QWidget* target, int key) {
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

// A key pressed where a person would press it: in the widget with the focus.
void PressIn(QWidget* widget, Qt::Key key) {
    // keyClick delivers to the widget it is given whether or not that has the focus, so the focus
    // has to be moved separately.
    widget->setFocus();
    QTest::keyClick(widget, key);
}

// One row of the table: act drives the dialog, and the fields after it are what must hold when act
// is done. bitRate comes last with a default so that rows can leave it out.
struct faultCase {
    const char* name;
    std::function<void(recordingFixture&)> act;
    // Compared as a whole and in order, so an empty list means that no message may appear.
    QStringList messages;
    QStringList questions;
    QString caption;
    QString file;          // below the home folder
    double seconds;        // what file decodes to; 0: it does not exist
    // False makes no claim that the take changed; the comparison is just skipped. Where a
    // replacement is expected, the length tells: 2 seconds instead of the first take's 4.
    bool firstTakeKept;    // the take at the opening path, byte for byte
    int bitRate = 0;       // of every frame, when not 0
};

const QString take2 = "take2.mp3";

// Built at the first call and kept, so the row numbers handed out by the data function still fit
// when the test function looks them up.
const std::vector<faultCase>& Cases() {
    static const std::vector<faultCase> cases = {
        {"typed path is the one recorded",
         [](recordingFixture& b) {
             RecordFirstTake(b);
             Type(b.dialog->Box(id::IDC_PATH), b.folder.Home() + "/" + take2);
             RecordSeconds(b, 2);
         },
         {}, {}, "Start Recording", take2, 2.0, true},
        {"typed volume is the one set",
         [](recordingFixture& b) {
             Type(b.dialog->Box(id::IDC_VOLUME), " 30 ");
             b.dialog->ClickStartStop();
             // 30 percent of 65535 is 19660.5, cut to 19660, on both channels. The spaces around
             // the typed number must not matter.
             QCOMPARE(b.card.Line(0, "Microphone").Volume(), std::vector<DWORD>({19660, 19660}));
             QVERIFY(b.Hear(2));
             b.dialog->ClickStartStop();
         },
         {}, {}, "Start Recording", "stream.mp3", 2.0, false},
        {"volume above 100", [](recordingFixture& b) { Type(b.dialog->Box(id::IDC_VOLUME), "101"); b.dialog->ClickStartStop(); },
         {volumeMessage}, {}, "Start Recording", "stream.mp3", 0, false},
        {"volume negative", [](recordingFixture& b) { Type(b.dialog->Box(id::IDC_VOLUME), "-5"); b.dialog->ClickStartStop(); },
         {volumeMessage}, {}, "Start Recording", "stream.mp3", 0, false},
        {"volume with a fraction", [](recordingFixture& b) { Type(b.dialog->Box(id::IDC_VOLUME), "4.5"); b.dialog->ClickStartStop(); },
         {volumeMessage}, {}, "Start Recording", "stream.mp3", 0, false},
        {"volume empty", [](recordingFixture& b) { Type(b.dialog->Box(id::IDC_VOLUME), ""); b.dialog->ClickStartStop(); },
         {volumeMessage}, {}, "Start Recording", "stream.mp3", 0, false},
        {"existing take, replace refused",
         [](recordingFixture& b) {
             RecordFirstTake(b);
             b.dialog->answer = false;
             // One click is enough: with the answer no, no take starts that would need stopping.
             b.dialog->ClickStartStop();
         },
         {}, {"stream.mp3 already exists. Replace it?"}, "Start Recording", "stream.mp3", 4.0, true},
        {"existing take, replace agreed",
         [](recordingFixture& b) {
             RecordFirstTake(b);
             // The answer must be set before the click, because the question comes up while the
             // start is being handled.
             b.dialog->answer = true;
             RecordSeconds(b, 2);
         },
         {}, {"stream.mp3 already exists. Replace it?"}, "Start Recording", "stream.mp3", 2.0, false},
        {"empty file is replaced without asking",
         [](recordingFixture& b) {
             QFile empty(b.Output());
             QVERIFY(empty.open(QIODevice::WriteOnly));
             empty.close();
             RecordSeconds(b, 2);
         },
         {}, {}, "Start Recording", "stream.mp3", 2.0, false},
        {"path is a folder",
         [](recordingFixture& b) {
             QVERIFY(QDir(b.folder.Home()).mkdir(take2));
             Type(b.dialog->Box(id::IDC_PATH), b.folder.Home() + "/" + take2);
             b.dialog->ClickStartStop();
             // The failed start must leave the folder standing. The row also expects no
             // stream.mp3, so the dialog may not fall back on the path it opened with.
             QVERIFY(QFileInfo(b.folder.Home() + "/" + take2).isDir());
         },
         {"Can't create MP3 file."}, {}, "Start Recording", "stream.mp3", 0, false},
        {"folder missing, then a good start",
         [](recordingFixture& b) {
             Type(b.dialog->Box(id::IDC_PATH), b.folder.Home() + "/missing/" + take2);
             b.dialog->ClickStartStop();
             // The missing folder is not created for the user. The row expects a single message,
             // so the second start must succeed without adding one.
             QVERIFY(!b.dialog->IsRecording());
             Type(b.dialog->Box(id::IDC_PATH), b.folder.Home() + "/" + take2);
             RecordSeconds(b, 2);
         },
         {"Can't create MP3 file."}, {}, "Start Recording", take2, 2.0, false},
        {"file being recorded by another take",
         [](recordingFixture& b) {
             RecordFirstTake(b);
             // Another take holds the file as a writer does, by its own open.
             const int other = ::open(QFile::encodeName(b.Output()).constData(), O_WRONLY | O_CLOEXEC);
             // A flock belongs to the open file description, so this second open conflicts with
             // the dialog's own even within one process. LOCK_NB makes a lock already held fail
             // here instead of hanging the test.
             QVERIFY(other >= 0 && ::flock(other, LOCK_EX | LOCK_NB) == 0);
             b.dialog->answer = true;
             b.dialog->ClickStartStop();
             ::close(other);
             // The user agreed to replace the file, yet the start must fail before it is emptied:
             // the row still expects 4 seconds and the same bytes.
             QCOMPARE(b.dialog->reasons, QStringList{b.Output()});
         },
         {"The file is being recorded by another take."}, {"stream.mp3 already exists. Replace it?"},
         "Start Recording", "stream.mp3", 4.0, true},
        {"device will not open, then a good start",
         [](recordingFixture& b) {
             b.card.waveIn.FailCall(simWaveInCall::Open);
             b.dialog->ClickStartStop();
             // A failed start may leave no file behind, nor a running thread or a writer. The next
             // start then works without asking about an earlier take.
             QVERIFY(!QFile::exists(b.Output()));
             QVERIFY(b.card.process.ThreadsEnd());
             QVERIFY(!b.dialog->HasWriter());
             RecordSeconds(b, 2);
         },
         {"Can't open WaveIN Device."}, {}, "Start Recording", "stream.mp3", 2.0, false},
        {"device gone",
         [](recordingFixture& b) {
             RecordFirstTake(b);
             b.card.waveIn.RemoveDevice(0);
             // Ready to agree, but the row expects no question: the missing device has to be
             // noticed before the existing file is asked about.
             b.dialog->answer = true;
             b.dialog->ClickStartStop();
         },
         {"Options still blank!"}, {}, "Start Recording", "stream.mp3", 4.0, true},
        {"clicks and keys during the stop",
         [](recordingFixture& b) {
             dialogUnderTest& dialog = *b.dialog;
             QPushButton* button = dialog.Button(id::IDC_STARTSTOP);
             button->setFocus();
             // Set up before the take, since the callback runs inside the stop. What it posts is
             // handled later, when the event loop gets to it.
             dialog.DuringStopPause([&dialog, button] {
                 QCOMPARE(dialog.focusWidget(), button);
                 QVERIFY(QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
                 PostClick(button);
                 PostClick(button);
                 PostKey(button, Qt::Key_Space);
                 // Goes to the dialog itself rather than the button, to try the dialog's own
                 // handling of Return.
                 PostKey(&dialog, Qt::Key_Return);
                 PostClick(dialog.Button(id::IDC_EXIT));
             });
             dialog.ClickStartStop();
             QVERIFY(b.Hear(3));
             dialog.ClickStartStop();
             // Delivers whatever is still queued before the checks. A click on Exit left waiting
             // would otherwise go unnoticed, as would one that starts a second take.
             QCoreApplication::processEvents();
             QVERIFY(button->isEnabled());
             QVERIFY(QApplication::overrideCursor() == nullptr);
             QVERIFY(dialog.isVisible());
         },
         {}, {}, "Start Recording", "stream.mp3", 3.0, false},
        {"typed bit rate that is no entry",
         [](recordingFixture& b) {
             TypeIntoList(*b.dialog, id::IDC_BITRATE, "129");
             b.dialog->ClickStartStop();
             // The typed text stays as it was and is not moved to a near entry such as 128.
             QCOMPARE(b.dialog->List(id::IDC_BITRATE)->currentText(), QString("129"));
         },
         {"Options still blank!"}, {}, "Start Recording", "stream.mp3", 0, false},
        {"typed bit rate that is an entry",
         [](recordingFixture& b) {
             TypeIntoList(*b.dialog, id::IDC_BITRATE, "64");
             RecordSeconds(b, 2);
         },
         {}, {}, "Start Recording", "stream.mp3", 2.0, false, 64},
        {"typed device that is an entry lists its lines",
         [](recordingFixture& b) {
             TypeIntoList(*b.dialog, id::IDC_DEVICE, "USB Interface");
             QCOMPARE(b.dialog->Entries(id::IDC_LINE), recordingFixture::usbLines);
             QCOMPARE(b.dialog->List(id::IDC_LINE)->currentText(), QString("Input 1"));
             b.dialog->Choose(id::IDC_LINE, 1);
             RecordSeconds(b, 2);
             // Asks the card, not the list: the line chosen in the dialog must have been selected
             // on device 1.
             QCOMPARE(b.card.SelectedLine(1), QString("Input 2"));
         },
         {}, {}, "Start Recording", "stream.mp3", 2.0, false},
        {"stop with the Line list blank",
         [](recordingFixture& b) {
             b.dialog->ClickStartStop();
             QVERIFY(b.Hear(2));
             b.dialog->Choose(id::IDC_DEVICE, 1);
             // Changing the device in the list does not disturb the running take: 2 seconds before
             // and 2 after give the 4 expected.
             QVERIFY(b.Hear(2));
             b.dialog->ClickStartStop();
         },
         {}, {}, "Start Recording", "stream.mp3", 4.0, false},
        {"Enter in the fields, then on the button",
         [](recordingFixture& b) {
             dialogUnderTest& dialog = *b.dialog;
             PressIn(dialog.Box(id::IDC_PATH), Qt::Key_Return);
             PressIn(dialog.Box(id::IDC_VOLUME), Qt::Key_Enter);
             PressIn(dialog.List(id::IDC_DEVICE)->lineEdit(), Qt::Key_Return);
             QVERIFY(dialog.isVisible());
             QVERIFY(!dialog.IsRecording());
             PressIn(dialog.Button(id::IDC_STARTSTOP), Qt::Key_Return);
             QVERIFY(dialog.IsRecording());
             QVERIFY(b.Hear(2));
             // Return here must not stop the take. If it did, the click below would start another
             // and bring up a question, and the row expects none.
             PressIn(dialog.List(id::IDC_BITRATE)->lineEdit(), Qt::Key_Return);
             QVERIFY(dialog.isVisible());
             dialog.ClickStartStop();
         },
         {}, {}, "Start Recording", "stream.mp3", 2.0, false},
        {"cancelled logout",
         [](recordingFixture& b) {
             // Typed before the take: during it the box takes nothing.
             Type(b.dialog->Box(id::IDC_VOLUME), "77");
             b.dialog->ClickStartStop();
             QVERIFY(b.Hear(2));
             // The dialog never looks at the manager; the signal just needs one.
             alignas(QSessionManager) char manager[sizeof(QSessionManager)] = {};
             emit qApp->commitDataRequest(*reinterpret_cast<QSessionManager*>(manager));
             // The settings must be on disk as soon as the signal has been handled, with the
             // dialog still open and the take still running.
             QCOMPARE(b.folder.Stored("VOLUME"), QString("77"));
             QVERIFY(b.dialog->IsRecording());
             QVERIFY(b.Hear(2));
             b.dialog->ClickStartStop();
         },
         {}, {}, "Start Recording", "stream.mp3", 4.0, false},
        {"long path saved and loaded back",
         [](recordingFixture& b) {
             QVERIFY(QDir(b.folder.Home()).mkpath(longFolder));
             Type(b.dialog->Box(id::IDC_PATH), b.folder.Home() + "/" + longFolder + "/" + take2);
             // Destroying the dialog stores its settings, and the next Open reads the path back
             // from them.
             b.dialog.reset();
             b.Open();
             QVERIFY(b.dialog->messages.isEmpty());
             RecordSeconds(b, 2);
         },
         {}, {}, "Start Recording", longFolder + "/" + take2, 2.0, false},
        {"hand-written path with a comma",
         [](recordingFixture& b) {
             // The dialog goes first because it stores its settings on the way out, which would
             // overwrite the file written below.
             b.dialog.reset();
             QFile conf(b.folder.File());
             QVERIFY(conf.open(QIODevice::WriteOnly | QIODevice::Text));
             // INI readers such as QSettings take an unquoted comma as a list separator, so this
             // path could come back as two parts. It must be read whole.
             conf.write(("[General]\nBITRATE=3\nDEVICE=0\nFILE=" + b.folder.Home() + "/a,b.mp3\nLINE=0\nSAMPLE_RATE=2\nVOLUME=100\n").toUtf8());
             conf.close();
             b.Open();
             QCOMPARE(b.dialog->Box(id::IDC_PATH)->text(), b.folder.Home() + "/a,b.mp3");
             RecordSeconds(b, 2);
         },
         {}, {}, "Start Recording", "a,b.mp3", 2.0, false},
    };
    return cases;
}

}  // namespace

// Runs the table with a fresh fixture per row, so files, settings and card state do not carry over
// from one case to the next.
class dialogFaultTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        bench = std::make_unique<recordingFixture>();
        bench->Open();
    }
    void cleanup() { bench.reset(); }

    void whatTheDialogShowsIsWhatReachesTheDisk_data() {
        // The row number alone is passed, as a faultCase is not a type that QTest's data table
        // knows.
        QTest::addColumn<int>("row");
        for (std::size_t row = 0; row < Cases().size(); ++row)
            QTest::newRow(Cases()[row].name) << int(row);
    }
    void whatTheDialogShowsIsWhatReachesTheDisk() {
        QFETCH(int, row);
        const faultCase& c = Cases()[row];
        // Capturing starts after init has opened the dialog, so just what act causes to be printed
        // is compared.
        capturedStdout out;
        // Without this, bytes left from an earlier row could stand in for a first take that this
        // row did not record.
        firstTakeBytes.clear();
        c.act(*bench);
        // A failed check inside act returns from the lambda only, so the test has to stop here
        // itself.
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(bench->dialog->messages, c.messages);
        QCOMPARE(bench->dialog->questions, c.questions);
        QCOMPARE(bench->dialog->Caption(), c.caption);
        QVERIFY(!bench->dialog->IsRecording());
        QVERIFY(bench->card.process.ThreadsEnd());
        QStringList printed;
        // The volume message and "Options still blank!" are shown but not printed. The others are
        // expected on standard output, one per line.
        for (const QString& message : c.messages)
            if (message != volumeMessage && message != "Options still blank!")
                printed << message + "\n";
        QCOMPARE(out.Text(), printed.join(QString()));

        const QString path = bench->folder.Home() + "/" + c.file;
        if (c.seconds == 0) {
            QVERIFY(!QFile::exists(path));
        } else {
            QVERIFY(qAbs(DecodedSeconds(path) - c.seconds) < frameSlack);
            const mp3valReport report = mp3valReport::Check(path.toStdString());
            QVERIFY2(report.Clean(), report.output.c_str());
        }
        if (c.firstTakeKept) {
            // Output() and not c.file: in the typed path case c.file is take2.mp3, while the take
            // to be kept is stream.mp3.
            QFile take(bench->Output());
            QVERIFY(take.open(QIODevice::ReadOnly));
            // Two empty byte arrays would compare equal, so a first take without content has to
            // fail here.
            QVERIFY(!firstTakeBytes.isEmpty());
            QCOMPARE(take.readAll(), firstTakeBytes);
        }
        if (c.bitRate != 0) {
            std::string error;
            for (const mp3FrameHeader& frame : mp3FrameHeader::ReadFile(path.toStdString(), error))
                QCOMPARE(frame.bitRate, c.bitRate);
            // ReadFile runs once, when the loop starts, and reports trouble through error rather
            // than by a failing frame.
            QVERIFY2(error.empty(), error.c_str());
        }
    }

private:
    std::unique_ptr<recordingFixture> bench;
};

// Supplies a main with the QApplication that widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(dialogFaultTest)
#include "dialogFaultTest.moc"
