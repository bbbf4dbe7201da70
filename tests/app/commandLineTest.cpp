// The command line: its options as read, and the program run on them as its
// user runs it. Runs are child processes of this test ("--child" and the
// arguments: the program's command-line path over the sim, with two devices
// on its real clock hearing a tone each, 1000 Hz on Desk Mic and 440 Hz on
// USB Interface, so a take tells which it recorded; "--child-outage": the
// same, with the server gone from 2.5 s to 4.5 s; "--child-odd-name": a
// third device whose name holds control characters; "--child-long-name"
// (and "--child-outage"): a third device whose name is longer than a
// device record holds, hearing 660 Hz; "--child-no-encoder":
// the program's own copies of the encoder library fail to load), so exit
// statuses, standard output and standard error are the program's own.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTimer>
#include <QTest>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <memory>
#include <poll.h>
#include <pty.h>
#include <pwd.h>
#include <termios.h>
#include <spawn.h>
#include <span>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/cli/commandLine.h"
#include "app/cli/commandLineChoices.h"
#include "app/cli/sonavelCommand.h"
#include "app/dialog/dialogSettings.h"
#include "app/settingsFile.h"
#include "capture/waveInDeviceList.h"
#include "recordingFixture.h"
#include "tests/support/decodedSound.h"
#include "tests/support/mp3FrameHeader.h"
#include "tests/support/mp3valReport.h"
#include "tests/support/soundAnalysis.h"

using namespace std::chrono_literals;
using action = commandLine::action;

namespace {

constexpr double frameSlack = 0.1;
constexpr int boundMs = 60000;  // no wait here may hang the test
constexpr double usbTone = 440;

// The sim's devices as recordingFixture has them.
void AddDevices(simSoundCard& card) {
    card.meters = true;
    // The order counts: stored device positions start from 0 in it, so a stored "1" means USB
    // Interface, and the listing prints the devices in this order.
    card.AddDevice("Desk Mic", recordingFixture::deskLines);
    card.AddDevice("USB Interface", recordingFixture::usbLines);
}

const QString oddName = QStringLiteral("Odd\x1b[2J\tName");
// 45 units, where the device's record keeps 31: "Built-in Audio Analog Stereo Mi".
const QString longName = QStringLiteral("Built-in Audio Analog Stereo Microphone Array");
constexpr double longNameTone = 660;

int RunChild(int argc, char** argv, const QString& mode) {
    QCoreApplication application(argc, argv);
    simSoundCard card;
    AddDevices(card);
    card.waveIn.SetSource(simSource::Tone(1000));
    card.waveIn.SetSource(1, simSource::Tone(usbTone));
    if (mode == "--child-outage") {
        QTimer::singleShot(2500, [&card] { card.waveIn.EndServer(); });
        QTimer::singleShot(4500, [&card] { card.waveIn.SetServerAnswering(true); });
    }
    if (mode == "--child-odd-name")
        card.AddDevice(oddName, {"Line\x7f" "1"});
    if (mode == "--child-long-name" || mode == "--child-outage") {
        card.AddDevice(longName, {"Microphone"});
        card.waveIn.SetSource(2, simSource::Tone(longNameTone));
    }
    // The copies beside the program fail; the system's search finds none.
    if (mode == "--child-no-encoder")
        card.process.FailCall(simProcessCall::LoadLibrary, 1, 2);
    // As the program reads its arguments: the mode first.
    return sonavelCommand::Answer(commandLine::Parse(commandLine::Arguments(argc, argv).mid(1)),
                                  waveInDeviceList::Shared());
}

// What a finished child left behind. A status of -1 means it did not start, did not end in time or
// crashed; no test expects -1, so such a run fails at the status comparison.
struct childRun {
    int status = -1;
    QString out;
    QString err;
};

// Runs this test's own executable again in the given mode and waits for its end; QProcess gathers
// both outputs meanwhile. If the wait runs out, the QProcess destructor kills the child, so none
// is left behind.
childRun Run(const QStringList& arguments, const QString& mode = "--child") {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), QStringList{mode} + arguments);
    childRun run;
    if (!child.waitForFinished(boundMs) || child.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = child.exitCode();
    run.out = QString::fromLocal8Bit(child.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(child.readAllStandardError());
    return run;
}

// The child run on arguments given as bytes, as a shell passes them (a
// QProcess would pass them as text); its output is left out.
int RunWithBytes(const std::vector<std::string>& arguments) {
    const std::string program = QCoreApplication::applicationFilePath().toStdString();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// The child recording on a terminal of its own (a pseudo-terminal whose
// other side the test holds), as a person runs it in a terminal window.
class terminalRun {
public:
    explicit terminalRun(const QStringList& arguments) {
        const std::string program = QCoreApplication::applicationFilePath().toStdString();
        std::vector<std::string> words{program, "--child"};
        for (const QString& argument : arguments) words.push_back(argument.toStdString());
        child = forkpty(&side, nullptr, nullptr, nullptr);
        if (child == 0) {
            std::vector<char*> argv;
            for (std::string& word : words) argv.push_back(word.data());
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        // The terminal's own side, to read its mode as the child leaves it.
        if (child > 0) terminal = ::open(ptsname(side), O_RDWR | O_NOCTTY | O_CLOEXEC);
    }
    ~terminalRun() {
        if (child > 0 && waitpid(child, nullptr, WNOHANG) == 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        ::close(terminal);
        ::close(side);
    }

    bool Started() const { return child > 0 && terminal >= 0; }
    // Whether the terminal reads a line at a time and echoes it, as a shell
    // leaves it.
    bool LineMode() const {
        struct termios mode {};
        return tcgetattr(terminal, &mode) == 0 && (mode.c_lflag & ICANON) && (mode.c_lflag & ECHO);
    }
    void Type(const char* keys) const { [[maybe_unused]] const ssize_t typed = ::write(side, keys, std::strlen(keys)); }
    void Signal(int number) const { kill(child, number); }
    // Reads what the child shows until it shows text; false after the bound.
    bool Shows(const QByteArray& text) {
        QElapsedTimer waited;
        waited.start();
        while (!shown.contains(text) && waited.elapsed() < boundMs && ReadAWhile()) {
        }
        return shown.contains(text);
    }
    // Waits for the end, reading on so the child never blocks on a full
    // terminal; the status or 128 + the signal that ended it.
    int End() {
        int status = 0;
        QElapsedTimer waited;
        waited.start();
        while (waitpid(child, &status, WNOHANG) == 0 && waited.elapsed() < boundMs) ReadAWhile();
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    QByteArray shown;

private:
    // What the terminal shows within a tenth of a second; false once its
    // child side is closed.
    bool ReadAWhile() {
        pollfd ready{side, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) return true;
        char block[4096];
        const ssize_t got = ::read(side, block, sizeof block);
        if (got > 0) shown.append(block, got);
        return got > 0;
    }

    pid_t child = -1;
    int side = -1;
    int terminal = -1;
};

// How a run of the program itself ended: its status, or the signal that
// ended it.
struct programEnd {
    int status = -1;
    int signalNumber = 0;
    QByteArray err;
};

// Standard output and standard error as the case sets them up in the
// child, before the program runs, or the limits it runs under (as `ulimit
// -n 8` and `ulimit -v 150000` set them).
enum class outputFault { none, closedStandardError, fileSizeLimit, fewDescriptors, littleAddressSpace };

programEnd RunProgram(const QStringList& arguments, outputFault fault, const QString& outputFile) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    environment.insert("PULSE_SERVER", "unix:" + outputFile + ".no-server");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setStandardOutputFile(outputFile);
    int ends[2] = {-1, -1};
    if (fault == outputFault::closedStandardError && pipe2(ends, O_CLOEXEC) == 0)
        ::close(ends[0]);  // nobody reads: a write fails with EPIPE, or raises SIGPIPE
    const int writeEnd = ends[1];
    program.setChildProcessModifier([fault, writeEnd] {
        if (fault == outputFault::closedStandardError)
            ::dup2(writeEnd, STDERR_FILENO);
        if (fault == outputFault::fileSizeLimit) {
            const rlimit none{0, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &none);
        }
        if (fault == outputFault::fewDescriptors) {
            const rlimit few{8, 8};
            ::setrlimit(RLIMIT_NOFILE, &few);
        }
        if (fault == outputFault::littleAddressSpace) {
            const rlimit little{150000 * 1024, RLIM_INFINITY};
            ::setrlimit(RLIMIT_AS, &little);
        }
    });
    program.start(SONAVEL_PROGRAM, arguments);
    programEnd end;
    const bool finished = program.waitForFinished(boundMs);
    if (writeEnd >= 0)
        ::close(writeEnd);
    if (!finished)
        return end;
    if (program.exitStatus() == QProcess::NormalExit)
        end.status = program.exitCode();
    else
        end.signalNumber = program.exitCode() != 0 ? program.exitCode() : -1;  // Qt's crash code is the signal
    end.err = program.readAllStandardError();
    return end;
}

}  // namespace

class commandLineTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each data row as well as each plain test, so settings
    // and files left by one row are not there for the next.
    void init() { folder = std::make_unique<settingsFolder>(); }
    void cleanup() { folder.reset(); }

    // ---- The options as read ----

    void optionsAreRead_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("refusal");
        const auto row = [](const char* name, QStringList arguments, action what, QString refusal = {}) {
            QTest::newRow(name) << arguments << int(what) << refusal;
        };
        row("nothing runs the dialog", {}, action::dialog);
        row("a take", {"--record", "a.mp3"}, action::record);
        row("the value after =", {"--record=a.mp3", "--device=Desk"}, action::record);
        row("every remote command", {"--status"}, action::status);
        row("the listing", {"--list-devices"}, action::listDevices);
        row("an unknown option", {"--recrod", "a.mp3"}, action::dialog, "unknown option --recrod");
        row("a stray argument", {"a.mp3"}, action::dialog, "unexpected argument a.mp3");
        row("two actions", {"--toggle", "--stop"}, action::toggle, "--toggle and --stop cannot be given together");
        row("no file", {"--record"}, action::record, "--record needs a value");
        row("an option taken for the file", {"--record", "--device", "Desk"}, action::record,
            "--record needs a value");
        row("a take's option alone", {"--device", "Desk"}, action::dialog, "--device belongs to --record");
        row("a take's option with another action", {"--toggle", "--force"}, action::toggle,
            "--force belongs to --record");
        row("a switch neither on nor off", {"--record", "a.mp3", "--echo-cancel", "yes"}, action::record,
            "--echo-cancel must be on or off");
        row("a switch given twice", {"--record", "a.mp3", "--noise-reduction", "on", "--noise-reduction=off"},
            action::record, "--noise-reduction given twice");
        row("a switch without --record", {"--echo-cancel", "off"}, action::dialog,
            "--echo-cancel belongs to --record");
        row("a bit rate off the list", {"--record", "a.mp3", "--bitrate", "192"}, action::record,
            "--bitrate must be one of 8, 64, 96, 128, 196");
        row("a sample rate off the list", {"--record", "a.mp3", "--sample-rate", "48000"}, action::record,
            "--sample-rate must be one of 11025, 22050, 44100");
        row("a volume above 100", {"--record", "a.mp3", "--volume", "101"}, action::record,
            "--volume must be a whole number from 0 to 100");
        row("a volume with a sign", {"--record", "a.mp3", "--volume", "-5"}, action::record,
            "--volume must be a whole number from 0 to 100");
        row("a duration of nothing", {"--record", "a.mp3", "--duration", "0"}, action::record,
            "--duration must be a number of seconds above 0");
        row("a duration not a number", {"--record", "a.mp3", "--duration", "1h"}, action::record,
            "--duration must be a number of seconds above 0");
        row("an option twice", {"--record", "a.mp3", "--line", "A", "--line", "B"}, action::record,
            "--line given twice");
        row("a value for an action", {"--toggle=1"}, action::toggle, "--toggle takes no value");
    }
    void optionsAreRead() {
        QFETCH(QStringList, arguments);
        QFETCH(int, expected);
        QFETCH(QString, refusal);
        const commandLine options = commandLine::Parse(arguments);
        QCOMPARE(int(options.Action()), expected);
        QCOMPARE(options.Error().value_or(QString()), refusal);
    }

    void aTakesValuesAreKept() {
        // Mixes both spellings, a value after a space and one after =, and gives the file and the
        // line names with spaces inside, which must come through whole.
        const commandLine options = commandLine::Parse(
            {"--record", "a b.mp3", "--device", "Desk", "--line=Line In", "--bitrate", "64",
             "--sample-rate", "22050", "--volume", " 40 ", "--duration", "1.5", "--force"});
        QVERIFY(!options.Error());
        QCOMPARE(options.file, QString("a b.mp3"));
        QCOMPARE(options.device, std::optional<QString>("Desk"));
        QCOMPARE(options.line, std::optional<QString>("Line In"));
        QCOMPARE(options.bitRate, std::optional<std::int32_t>(64));
        QCOMPARE(options.sampleRate, std::optional<std::int32_t>(22050));
        // The value was given as " 40 ": spaces around a number are allowed.
        QCOMPARE(options.volume, std::optional<std::int32_t>(40));
        // Fractions of a second count: "1.5" becomes 1500 ms and is not cut to 1 s.
        QVERIFY(options.duration == 1500ms);
        QVERIFY(options.force);
    }

    void theCleaningSwitchesAreKeptAndAbsentOnesLeftToTheSettings() {
        const commandLine given = commandLine::Parse({"--record", "a.mp3", "--echo-cancel", "off", "--noise-reduction=on"});
        QVERIFY(!given.Error());
        QCOMPARE(given.echoCancel, std::optional<bool>(false));
        QCOMPARE(given.noiseReduction, std::optional<bool>(true));
        const commandLine absent = commandLine::Parse({"--record", "a.mp3"});
        QVERIFY(!absent.echoCancel && !absent.noiseReduction);
    }

    // ---- What a take is made of: the options, else the stored settings ----

    void theTakeTakesWhatIsNotGivenFromTheSettings_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("volume");
        QTest::addColumn<int>("bitRate");
        QTest::addColumn<int>("sampleRate");
        // Stored: USB Interface, its second line, 30 %, 96 kbps, 22050 Hz.
        QTest::newRow("all stored") << QStringList{} << "USB Interface" << "Input 2" << 30 << 96 << 22050;
        QTest::newRow("all given") << QStringList{"--device", "Desk Mic", "--line", "Stereo Mix", "--volume", "0",
                                                  "--bitrate", "8", "--sample-rate", "11025"}
                                   << "Desk Mic" << "Stereo Mix" << 0 << 8 << 11025;
        // The stored line position applies to the device given, as in the dialog.
        QTest::newRow("the device given") << QStringList{"--device", "Desk Mic"} << "Desk Mic" << "Line In" << 30 << 96
                                          << 22050;
        QTest::newRow("a unique beginning, case aside")
            << QStringList{"--device", "desk", "--line", "ST"} << "Desk Mic" << "Stereo Mix" << 30 << 96 << 22050;
    }
    void theTakeTakesWhatIsNotGivenFromTheSettings() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, device);
        QFETCH(QString, line);
        QFETCH(int, volume);
        QFETCH(int, bitRate);
        QFETCH(int, sampleRate);
        simSoundCard card;
        AddDevices(card);
        folder->Store({{"DEVICE", "1"}, {"LINE", "1"}, {"VOLUME", "30"}, {"BITRATE", "2"}, {"SAMPLE_RATE", "1"}});
        const commandLine options = commandLine::Parse(QStringList{"--record", "a.mp3"} + arguments);
        QString why;

        const std::optional<recordingRequest> request = commandLineChoices(options, waveInDeviceList::Shared()).Request(why);

        QVERIFY2(request, qPrintable(why));
        QCOMPARE(QString::fromStdU16String(request->device), device);
        QCOMPARE(QString::fromStdU16String(request->line), line);
        QCOMPARE(int(request->volume), volume);
        QCOMPARE(int(request->bitRate), bitRate);
        QCOMPARE(int(request->sampleRate), sampleRate);
        QCOMPARE(QString::fromStdU16String(request->path), QString("a.mp3"));
    }

    // Without --device the stored device is the dialog's: by its key where
    // it stands now, never another in its place, never the call device by
    // a position alone; its line by name before position. The card holds
    // Desk Mic and USB Interface, keyed by their names, then UsbMic (key
    // usb-mic) or the call device where a row has it.
    void theStoredDeviceIsTheDialogs_data() {
        QTest::addColumn<QString>("there");
        QTest::addColumn<QStringList>("stored");  // NAME=text over the first run's
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("device");  // empty: refused
        QTest::addColumn<QString>("line");    // or the refusal's beginning
        const QStringList usbMic = {"DEVICE_KEY=usb-mic", "DEVICE_NAME=UsbMic", "LINE=0", "LINE_NAME=Monitor"};
        QTest::newRow("moved to another position")
            << "UsbMic" << QStringList{"DEVICE=1"} + usbMic << QStringList{} << "UsbMic" << "Monitor";
        QTest::newRow("gone, where another now stands")
            << "" << QStringList{"DEVICE=1"} + usbMic << QStringList{} << "" << "UsbMic is not connected";
        const QString longName = "Family 17h/19h HD Audio Controller Mic Stereo";
        QTest::newRow("gone, told by the whole name stored beside the record's")
            << ""
            << QStringList{"DEVICE=1", "DEVICE_KEY=analog", "DEVICE_NAME=" + longName.left(31),
                           "DEVICE_WHOLE_NAME=" + longName, "LINE_NAME=Mic"}
            << QStringList{} << "" << longName + " is not connected";
        QTest::newRow("gone, but a device given")
            << "" << QStringList{"DEVICE=1"} + usbMic << QStringList{"--device", "Desk"} << "Desk Mic"
            << "Microphone";
        QTest::newRow("an old file on the call device's position")
            << "call" << QStringList{"DEVICE=2"} << QStringList{} << ""
            << "Options still blank!\nNo device is chosen: give --device NAME.";
        QTest::newRow("the line by name after its lines changed order")
            << "" << QStringList{"DEVICE=1", "DEVICE_KEY=USB Interface", "LINE=0", "LINE_NAME=Input 2"}
            << QStringList{} << "USB Interface" << "Input 2";
        QTest::newRow("the line's name gone: its position")
            << "" << QStringList{"DEVICE=0", "DEVICE_KEY=Desk Mic", "LINE=2", "LINE_NAME=Aux"} << QStringList{}
            << "Desk Mic" << "Stereo Mix";
    }
    void theStoredDeviceIsTheDialogs() {
        QFETCH(QString, there);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, arguments);
        QFETCH(QString, device);
        QFETCH(QString, line);
        simSoundCard card;
        AddDevices(card);
        if (there == "UsbMic")
            card.AddDevice("UsbMic", {"Mic", "Monitor"}, "usb-mic");
        if (there == "call")
            card.AddCallDevice(simSource::Silence(), simSource::Silence());
        std::vector<std::pair<QString, QString>> values;
        for (const QString& entry : stored)
            values.emplace_back(entry.section(u'=', 0, 0), entry.section(u'=', 1));
        folder->Store(values);
        const commandLine options = commandLine::Parse(QStringList{"--record", "a.mp3"} + arguments);
        QString why;

        const std::optional<recordingRequest> request = commandLineChoices(options, waveInDeviceList::Shared()).Request(why);

        if (device.isEmpty()) {
            QVERIFY(!request);
            QVERIFY2(why.startsWith(line), qPrintable(why));
            return;
        }
        QVERIFY2(request, qPrintable(why));
        QCOMPARE(QString::fromStdU16String(request->device), device);
        QCOMPARE(QString::fromStdU16String(request->line), line);
    }

    // The program run on the stored key: the device it names is recorded
    // where it stands now; gone, nothing is, and the take fails.
    void aTakeRecordsTheStoredDeviceOrNone() {
        const QString take = folder->Home() + "/take.mp3";
        folder->Store({{"DEVICE", "1"}, {"DEVICE_KEY", "usb-mic"}, {"DEVICE_NAME", "UsbMic"}});

        const childRun gone = Run({"--record", take, "--duration", "1"});

        QCOMPARE(gone.status, 1);
        QCOMPARE(gone.err, QString("UsbMic is not connected\n"));
        QVERIFY(!QFile::exists(take));

        folder->Store({{"DEVICE", "0"}, {"DEVICE_KEY", "USB Interface"}, {"DEVICE_NAME", "USB Interface"}});

        const childRun moved = Run({"--record", take, "--duration", "2"});

        QCOMPARE(moved.status, 0);
        QCOMPARE(moved.err, QString());
        const decodedSound sound = decodedSound::FromFile(take.toStdString());
        QVERIFY2(sound.ok, sound.error.c_str());
        const double tone = soundAnalysis::DominantFrequency(sound.samples, sound.channels, sound.sampleRate);
        QVERIFY2(qAbs(tone - usbTone) < 2.0, qPrintable(QString::number(tone)));
    }

    // With no settings yet, the first run's choices.
    // The cleaning as stored beside the other values, an option over it,
    // and a file from before it (or a value that is no switch) leaving the
    // first run's: the echo cancelled, the noise left.
    void theCleaningComesFromTheOptionsElseTheSettings_data() {
        QTest::addColumn<QString>("storedEcho");   // empty: not in the file
        QTest::addColumn<QString>("storedNoise");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("echo");
        QTest::addColumn<bool>("noise");
        QTest::newRow("a file from before") << "" << "" << QStringList{} << true << false;
        QTest::newRow("stored") << "0" << "1" << QStringList{} << false << true;
        QTest::newRow("given over stored") << "0" << "1" << QStringList{"--echo-cancel", "on", "--noise-reduction", "off"}
                                           << true << false;
        QTest::newRow("stored values that are no switch") << "yes" << "2" << QStringList{} << true << false;
    }
    void theCleaningComesFromTheOptionsElseTheSettings() {
        QFETCH(QString, storedEcho);
        QFETCH(QString, storedNoise);
        QFETCH(QStringList, arguments);
        QFETCH(bool, echo);
        QFETCH(bool, noise);
        simSoundCard card;
        AddDevices(card);
        std::vector<std::pair<QString, QString>> values{
            {"DEVICE", "1"}, {"LINE", "1"}, {"VOLUME", "30"}, {"BITRATE", "2"}, {"SAMPLE_RATE", "1"}};
        if (!storedEcho.isEmpty()) values.emplace_back("ECHO_CANCEL", storedEcho);
        if (!storedNoise.isEmpty()) values.emplace_back("NOISE_REDUCTION", storedNoise);
        folder->Store(values);
        const commandLine options = commandLine::Parse(QStringList{"--record", "a.mp3"} + arguments);
        QString why;
        const std::optional<recordingRequest> request = commandLineChoices(options, waveInDeviceList::Shared()).Request(why);
        QVERIFY2(request, qPrintable(why));
        QCOMPARE(request->cleaning.echoCancel, echo);
        QCOMPARE(request->cleaning.noiseReduction, noise);
    }

    void withNoSettingsTheFirstRunsChoices() {
        simSoundCard card;
        AddDevices(card);
        QString why;
        const commandLine options = commandLine::Parse({"--record", "a.mp3"});
        const std::optional<recordingRequest> request = commandLineChoices(options, waveInDeviceList::Shared()).Request(why);
        QVERIFY2(request, qPrintable(why));
        QCOMPARE(QString::fromStdU16String(request->device), QString("Desk Mic"));
        QCOMPARE(QString::fromStdU16String(request->line), QString("Microphone"));
        QCOMPARE(int(request->volume), 100);
        QCOMPARE(int(request->bitRate), 128);
        QCOMPARE(int(request->sampleRate), 44100);
        QVERIFY(!QFile::exists(folder->File()));  // nothing written
    }

    // ---- The program run: exit status and what it says ----

    void theProgramAnswers_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");  // -1: ended by a signal
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("the help") << QStringList{"--help"} << 0 << "--record FILE" << "";
        QTest::newRow("a refused option") << QStringList{"--bogus"} << 2 << ""
                                          << "sonavel: unknown option --bogus\nUsage: sonavel";
        QTest::newRow("a take's option alone") << QStringList{"--volume", "5"} << 2 << ""
                                               << "--volume belongs to --record";
        QTest::newRow("the listing") << QStringList{"--list-devices"} << 0
                                     << "Desk Mic\n  Microphone\n  Line In\n  Stereo Mix\n"
                                        "USB Interface\n  Input 1\n  Input 2\n"
                                     << "";
        QTest::newRow("a device that is not there")
            << QStringList{"--record", "@/a.mp3", "--device", "Studio"} << 1 << ""
            << "Device not found.\nThe devices are:\n  Desk Mic\n  USB Interface\n";
        QTest::newRow("a line that is not there")
            << QStringList{"--record", "@/a.mp3", "--device", "USB", "--line", "Mic"} << 1 << ""
            << "Mixer's line not found.\nThe lines of USB Interface are:\n  Input 1\n  Input 2\n";
        QTest::newRow("a beginning that names two lines")
            << QStringList{"--record", "@/a.mp3", "--device", "USB", "--line", "input"} << 1 << ""
            << "Line \"input\" could be any of:\n  Input 1\n  Input 2\n";
        QTest::newRow("a file that exists") << QStringList{"--record", "@/old.mp3"} << 1 << ""
                                            << "@/old.mp3 already exists; give --force to replace it.\n";
        QTest::newRow("replace and keep both together")
            << QStringList{"--record", "@/old.mp3", "--force", "--keep-both"} << 2 << ""
            << "sonavel: --force and --keep-both cannot be given together\n";
        QTest::newRow("a file that exists, kept beside the take")
            << QStringList{"--record", "@/old.mp3", "--keep-both"} << 0 << "" << "Recording to @/old 2.mp3\n";
        QTest::newRow("a folder that does not exist")
            << QStringList{"--record", "@/no/a.mp3"} << 1 << ""
            << "Can't create MP3 file.\n@/no/a.mp3: No such file or directory\n";
        QTest::newRow("a short take") << QStringList{"--record", "@/a.mp3", "--volume", "100"} << 0 << "" << "";
    }
    void theProgramAnswers() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const QString place = folder->Home();
        QFile old(place + "/old.mp3");
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("earlier take") > 0);
        old.close();
        if (arguments.contains("--record") && !arguments.contains("--duration"))
            arguments << "--duration" << "0.5";
        arguments.replaceInStrings("@", place);

        const childRun run = Run(arguments);

        QCOMPARE(run.status, status);
        if (out.isEmpty())
            QCOMPARE(run.out, QString());
        else
            QVERIFY2(run.out.contains(out), qPrintable(run.out));
        if (err.isEmpty())
            QCOMPARE(run.err, QString());
        else
            QVERIFY2(run.err.contains(err.replace("@", place)), qPrintable(run.err));
        QCOMPARE(old.open(QIODevice::ReadOnly) ? old.readAll() : QByteArray(), QByteArray("earlier take"));
    }

    // --keep-both never touches an earlier take: the take goes to the first
    // free name beside it, and FILE's date fields are filled first.
    void keepBothRecordsBesideTheEarlierTake_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("earlier");
        QTest::addColumn<QString>("take");
        QTest::newRow("one earlier take") << "talk.mp3" << QStringList{"talk.mp3"} << "talk 2.mp3";
        QTest::newRow("two earlier takes") << "talk.mp3" << QStringList{"talk.mp3", "talk 2.mp3"} << "talk 3.mp3";
        QTest::newRow("a free name is used as given") << "talk.mp3" << QStringList{} << "talk.mp3";
        const QString today = QDate::currentDate().toString("yyyy-MM-dd");
        QTest::newRow("date fields") << "talk %Y-%m-%d.mp3" << QStringList{"talk " + today + ".mp3"}
                                     << "talk " + today + " 2.mp3";
    }
    void keepBothRecordsBesideTheEarlierTake() {
        QFETCH(QString, file);
        QFETCH(QStringList, earlier);
        QFETCH(QString, take);
        const QString place = folder->Home() + "/";
        for (const QString& name : earlier) {
            QFile old(place + name);
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("earlier take") > 0);
        }

        const childRun run = Run({"--record", place + file, "--keep-both", "--duration", "0.5"});

        QCOMPARE(run.status, 0);
        for (const QString& name : earlier) {
            QFile old(place + name);
            QCOMPARE(old.open(QIODevice::ReadOnly) ? old.readAll() : QByteArray(), QByteArray("earlier take"));
        }
        const mp3valReport report = mp3valReport::Check((place + take).toStdString());
        QVERIFY2(report.Clean(), report.output.c_str());
        QVERIFY(DecodedSeconds(place + take) > 0.4);
        QCOMPARE(run.err, take == file ? QString() : "Recording to " + place + take + "\n");
    }

    // A name from the server is printed as it is, but for its control
    // characters, which would act on the terminal or break the lines.
    void controlCharactersInNamesAreShownAsCodes() {
        const childRun run = Run({"--list-devices"}, "--child-odd-name");
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.endsWith("USB Interface\n  Input 1\n  Input 2\nOdd\\x1b[2J\\x09Name\n  Line\\x7f" "1\n"),
                 qPrintable(run.out));
        QCOMPARE(run.err, QString());
    }

    // A name longer than the device's record is listed whole, chosen by
    // the whole name, by its beginning past the record's length, or by the
    // record's cut name that older listings printed, and the take made is
    // listed under the whole name.
    void aLongNameIsListedWholeAndChosenByEither_data() {
        QTest::addColumn<QString>("given");
        QTest::newRow("the whole name") << longName;
        QTest::newRow("a beginning longer than the record's") << longName.left(40);
        QTest::newRow("the record's cut name") << longName.left(31);
        QTest::newRow("a beginning, case aside") << QStringLiteral("built-in");
    }
    void aLongNameIsListedWholeAndChosenByEither() {
        QFETCH(QString, given);
        const QString take = folder->Home() + "/long.mp3";

        const childRun listing = Run({"--list-devices"}, "--child-long-name");
        const childRun run = Run({"--record", take, "--device", given, "--duration", "0.5"}, "--child-long-name");
        const childRun takes = Run({"--list-takes"}, "--child-long-name");

        QCOMPARE(listing.status, 0);
        QVERIFY2(listing.out.endsWith(longName + "\n  Microphone\n"), qPrintable(listing.out));
        QCOMPARE(run.status, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        const decodedSound sound = decodedSound::FromFile(take.toStdString());
        QVERIFY2(sound.ok, sound.error.c_str());
        const double tone = soundAnalysis::DominantFrequency(sound.samples, sound.channels, sound.sampleRate);
        QVERIFY2(qAbs(tone - longNameTone) < 20.0, qPrintable(QString::number(tone)));  // not 440 or 1000 Hz
        QVERIFY2(takes.out.contains("\t" + longName + " / Microphone\t"), qPrintable(takes.out));
    }

    // A name that chooses none is answered with the whole names there are.
    void theDevicesThereAreAreNamedWhole() {
        const childRun run = Run({"--record", folder->Home() + "/none.mp3", "--device", "Studio"}, "--child-long-name");
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains("The devices are:\n  Desk Mic\n  USB Interface\n  " + longName + "\n"),
                 qPrintable(run.err));
    }

    // The messages that name devices and lines show them as the listing
    // does: a name's control characters never reach the terminal.
    void controlCharactersInNamesAreShownAsCodesInMessages_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("shown");
        const QString file = QStringLiteral("@/odd.mp3");
        QTest::newRow("devices there are") << QStringList{"--record", file, "--device", "Nope"}
                                           << QStringLiteral("\n  Odd\\x1b[2J\\x09Name");
        QTest::newRow("lines there are") << QStringList{"--record", file, "--device", "Odd", "--line", "Nope"}
                                         << QStringLiteral("The lines of Odd\\x1b[2J\\x09Name are:\n  Line\\x7f" "1");
    }
    void controlCharactersInNamesAreShownAsCodesInMessages() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, shown);
        arguments.replaceInStrings("@", folder->Home());
        const childRun run = Run(arguments, "--child-odd-name");
        QVERIFY(run.status > 0);
        QVERIFY2(run.err.contains(shown), qPrintable(run.err));
        for (const QChar control : {QChar(0x1b), QChar(0x09), QChar(0x7f)})
            QVERIFY2(!run.err.contains(control), qPrintable(run.err));
    }

    // The encoder library that did not load is told with the loader's own
    // reason, under the message it always had.
    // In a terminal, m marks the take; however the take ends, the terminal
    // is left in the mode it was found in: by its duration, by Ctrl-C (the
    // take's stop), or by a second signal before the first is done (the
    // process ends at once, by one of the two). SIGTERM follows Ctrl-C
    // there, since a second SIGINT sent at once could merge with the first.
    void theKeyMMarksAndTheTerminalIsLeftAsFound_data() {
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("status");
        QTest::newRow("duration") << "duration" << 0;
        QTest::newRow("Ctrl-C") << "interrupt" << 0;
        QTest::newRow("Ctrl-C and SIGTERM") << "twice" << -1;
    }
    void theKeyMMarksAndTheTerminalIsLeftAsFound() {
        QFETCH(QString, end);
        QFETCH(int, status);
        const QString take = folder->Home() + "/take.mp3";
        terminalRun run({"--record", take, "--duration", end == "duration" ? "3" : "60"});
        QVERIFY(run.Started());
        QVERIFY(QTest::qWaitFor([&run] { return !run.LineMode(); }, boundMs));  // reading keys
        run.Type("xm");
        QVERIFY2(run.Shows(QString::fromUtf8("\u00b7 1 mark").toUtf8()), run.shown.constData());
        if (end != "duration")
            run.Signal(SIGINT);
        if (end == "twice")
            run.Signal(SIGTERM);
        const int ended = run.End();
        if (status < 0)
            QVERIFY2(ended == 128 + SIGINT || ended == 128 + SIGTERM, qPrintable(QString::number(ended)));
        else
            QCOMPARE(ended, status);
        QVERIFY(run.LineMode());
        if (status != 0)
            return;
        QFile labels(folder->Home() + "/take.txt");
        QVERIFY(labels.open(QIODevice::ReadOnly));
        const QStringList label = QString::fromUtf8(labels.readAll()).split(u'\t');
        QCOMPARE(label.size(), 3);
        QCOMPARE(label[2], QString("Mark 1\n"));
        QVERIFY(label[0].toDouble() <= label[1].toDouble());
        QVERIFY(qAbs(label[1].toDouble() - DecodedSeconds(take)) < frameSlack);
    }

    void anEncoderThatDoesNotLoadIsToldWithTheLoadersReason() {
        const childRun run = Run({"--record", folder->Home() + "/a.mp3", "--duration", "0.5"}, "--child-no-encoder");
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.startsWith("Error loading lame_enc.DLL\nliblame_enc.so: cannot open shared object file: "
                                    "No such file or directory\n"),
                 qPrintable(run.err));
        QVERIFY(!QFile::exists(folder->Home() + "/a.mp3"));
    }

    // Output that could not be written is no answer: the status says so.
    void aListingThatCannotBeWrittenFails() {
        QProcess child;
        child.setStandardOutputFile("/dev/full");
        child.start(QCoreApplication::applicationFilePath(), {"--child", "--list-devices"});
        QVERIFY(child.waitForFinished(boundMs));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 1);
    }

    // A file name is bytes; one that is not UTF-8 names the same file.
    void aFileNameThatIsNotUtf8IsKeptByteForByte() {
        const std::string take = folder->Home().toStdString() + "/caf\xE9 \xFF.mp3";

        QCOMPARE(RunWithBytes({"--child", "--record", take, "--duration", "1"}), 0);

        const decodedSound sound = decodedSound::FromFile(take);
        QVERIFY2(sound.ok, sound.error.c_str());
        QVERIFY(sound.Seconds() > 1.0 - frameSlack);
        const mp3valReport report = mp3valReport::Check(take);
        QVERIFY2(report.Clean(), report.output.c_str());
        // No second name made (the list of takes lives in the hidden data folder).
        int named = 0;
        for (const auto& name : std::filesystem::directory_iterator(folder->Home().toStdString()))
            named += name.path().filename().string().front() != '.';
        QCOMPARE(named, 1);
        // The toolkit's temporary folder cannot remove a name it cannot read.
        QVERIFY(std::filesystem::remove(take));
    }

    // Without HOME and XDG_CONFIG_HOME (a service, a cron job) the files go
    // to the user's home as the password database has it, never the root.
    void withoutHomeTheFilesGoToTheUsersHome() {
        qunsetenv("HOME");
        qunsetenv("XDG_CONFIG_HOME");
        const passwd* entry = ::getpwuid(::getuid());
        QVERIFY(entry && entry->pw_dir);
        const QString home = QString::fromLocal8Bit(entry->pw_dir);
        QVERIFY(home != "/");

        QCOMPARE(settingsFile::DefaultPath(), home + "/.config/Halvick/Sonavel.conf");
        QCOMPARE(DefaultOutputPath(), home + "/stream.mp3");
    }

    // A stored volume the dialog would refuse is refused here too.
    void aStoredVolumeOutOfRangeIsRefused() {
        // 250 is past the upper end, and no --volume is given to override it.
        folder->Store({{"VOLUME", "250"}});
        const childRun run = Run({"--record", folder->Home() + "/a.mp3", "--duration", "0.5"});
        // Status 1 and not 2: the command line itself is in order, the fault lies in the settings,
        // and so no usage text follows the message.
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, QString("Volume must be a whole number from 0 to 100.\n"));
        // The refusal comes before the file is created, leaving nothing to clear away.
        QVERIFY(!QFile::exists(folder->Home() + "/a.mp3"));
    }

    // ---- Whole takes ----

    void aTakeOfAGivenDurationIsAWholeFile_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("bitRate");
        QTest::addColumn<int>("sampleRate");
        // Nothing is stored in this test either, so these are the first run's figures, 128 kbps
        // and 44100 Hz.
        QTest::newRow("the stored choices") << QStringList{} << 128 << 44100;
        QTest::newRow("a bit rate and sample rate given")
            << QStringList{"--bitrate", "64", "--sample-rate", "22050"} << 64 << 22050;
        QTest::newRow("replacing a file") << QStringList{"--force"} << 128 << 44100;
    }
    void aTakeOfAGivenDurationIsAWholeFile() {
        QFETCH(QStringList, arguments);
        QFETCH(int, bitRate);
        QFETCH(int, sampleRate);
        const QString take = folder->Home() + "/take.mp3";
        // Only the --force row finds a file in its way; in the others an existing file would have
        // the take refused.
        if (arguments.contains("--force")) {
            QFile old(take);
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("earlier take") > 0);
        }

        const childRun run = Run(QStringList{"--record", take, "--duration", "3"} + arguments);

        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.err, QString());  // not a terminal: no status line
        const decodedSound sound = decodedSound::FromFile(take.toStdString());
        QVERIFY2(sound.ok, sound.error.c_str());
        QCOMPARE(sound.sampleRate, long(sampleRate));
        // At least the duration; a loaded machine may stop it late.
        QVERIFY2(sound.Seconds() > 3.0 - frameSlack && sound.Seconds() < 6.0,
                 qPrintable(QString::number(sound.Seconds())));
        // The pitch also proves that the sound fits the sample rate the file declares. Sound
        // captured at 44100 Hz but marked as 22050 Hz would play at half speed, and the 1000 Hz
        // tone would be found at 500 Hz.
        const double tone = soundAnalysis::DominantFrequency(sound.samples, sound.channels, sound.sampleRate);
        QVERIFY2(qAbs(tone - 1000.0) < 2.0, qPrintable(QString::number(tone)));
        std::string error;
        // Each frame of an MP3 file states its own bit rate, so all of them are looked at. A file
        // that could not be read might give no frames and pass the loop unseen; the check of error
        // after it catches that.
        for (const mp3FrameHeader& frame : mp3FrameHeader::ReadFile(take.toStdString(), error))
            QCOMPARE(frame.bitRate, bitRate);
        QVERIFY2(error.empty(), error.c_str());
        // Decoding alone is not enough, as a decoder can skip over damaged frames; this checks the
        // file's structure as well.
        const mp3valReport report = mp3valReport::Check(take.toStdString());
        QVERIFY2(report.Clean(), report.output.c_str());
    }

    void aSignalEndsTheTakeWithAWholeFile_data() {
        // Left alone, each of these signals ends a process at once. The take must catch them,
        // finish its file and leave in the ordinary way.
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("Ctrl-C") << SIGINT;
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void aSignalEndsTheTakeWithAWholeFile() {
        QFETCH(int, signalNumber);
        const QString take = folder->Home() + "/take.mp3";
        QProcess child;
        // Started here and not through Run, because the signal has to be sent while the child is
        // running. With no --duration, the signal is what ends the take.
        child.start(QCoreApplication::applicationFilePath(), {"--child", "--record", take, "--device", "Desk"});
        QVERIFY(child.waitForStarted(boundMs));
        // The first buffer has reached the file.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(take).size() > 0 || child.state() == QProcess::NotRunning, boundMs);
        // The wait above also ends when the child has died; this tells that case from a file that
        // has begun to grow.
        QCOMPARE(child.state(), QProcess::Running);

        ::kill(pid_t(child.processId()), signalNumber);

        QVERIFY(child.waitForFinished(boundMs));
        // A child killed by the signal would be reported as CrashExit, so this shows that the
        // signal was handled.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(child.readAllStandardError(), QByteArray());
        // At least 1.9 s must be left in the file: ending on a signal may not throw away sound
        // already captured.
        QVERIFY(DecodedSeconds(take) > 2.0 - frameSlack);
        const mp3valReport report = mp3valReport::Check(take.toStdString());
        QVERIFY2(report.Clean(), report.output.c_str());
    }

    // One file, one take: a second run into the file a take is recording is
    // refused without touching it, and the first, which goes on recording,
    // ends with a whole file of its full length.
    void aSecondTakeIntoTheFileOfARunningTakeIsRefused() {
        const QString take = folder->Home() + "/take.mp3";
        QProcess first;
        first.start(QCoreApplication::applicationFilePath(), {"--child", "--record", take, "--device", "Desk"});
        QVERIFY(first.waitForStarted(boundMs));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(take).size() > 0 || first.state() == QProcess::NotRunning, boundMs);
        QElapsedTimer sinceFirstBuffer;
        sinceFirstBuffer.start();
        QCOMPARE(first.state(), QProcess::Running);

        const childRun second = Run({"--record", take, "--device", "USB", "--force", "--duration", "1"});

        QCOMPARE(second.status, 1);
        // The message, and under it the file, as the dialog's box says it.
        QCOMPARE(second.err, QString("The file is being recorded by another take.\n%1\n").arg(take));
        // The first writes on after the refusal.
        const qint64 refusedAt = QFileInfo(take).size();
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(take).size() > refusedAt || first.state() == QProcess::NotRunning, boundMs);
        ::kill(pid_t(first.processId()), SIGTERM);
        const double recorded = 2.0 + double(sinceFirstBuffer.elapsed()) / 1000;
        QVERIFY(first.waitForFinished(boundMs));
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.exitCode(), 0);
        const decodedSound sound = decodedSound::FromFile(take.toStdString());
        QVERIFY2(sound.ok, sound.error.c_str());
        // The first buffer held 2 s, and the stop keeps the take's time line up
        // to the signal.
        QVERIFY2(sound.Seconds() > recorded - 0.5, qPrintable(QString::number(sound.Seconds()) + " of " +
                                                            QString::number(recorded)));
        const double tone = soundAnalysis::DominantFrequency(sound.samples, sound.channels, sound.sampleRate);
        QVERIFY2(qAbs(tone - 1000.0) < 2.0, qPrintable(QString::number(tone)));
        const mp3valReport report = mp3valReport::Check(take.toStdString());
        QVERIFY2(report.Clean(), report.output.c_str());
    }

    // The server goes away mid-take and comes back: the take waits, says so
    // on a line of its own each way, and goes on into the same file, whose
    // time line is the take's, the gap kept as silence.
    // The device is named whole, however long its name.
    void aTakeOutlivesTheServerGoingAndSaysSo_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("named");
        QTest::addColumn<double>("tone");
        QTest::newRow("a short name") << "Desk" << "Desk Mic" << 1000.0;
        QTest::newRow("a name longer than the record's") << "Built-in" << longName << longNameTone;
    }
    void aTakeOutlivesTheServerGoingAndSaysSo() {
        QFETCH(QString, given);
        QFETCH(QString, named);
        QFETCH(double, tone);
        const QString take = folder->Home() + "/take.mp3";

        const childRun run = Run({"--record", take, "--device", given, "--duration", "8"}, "--child-outage");

        QCOMPARE(run.status, 0);
        const QRegularExpression told("^Input lost at 00:00:0[2-4]: waiting for " + QRegularExpression::escape(named) +
                                      " to come back\n"
                                      "Input back after [0-9.]+ s; the gap is kept as silence\n$");
        QVERIFY2(told.match(run.err).hasMatch(), qPrintable(run.err));
        const decodedSound sound = decodedSound::FromFile(take.toStdString());
        QVERIFY2(sound.ok, sound.error.c_str());
        QVERIFY2(sound.Seconds() > 8.0 - frameSlack && sound.Seconds() < 11.0,
                 qPrintable(QString::number(sound.Seconds())));
        const auto second = [&](double at) {
            const std::size_t from = std::size_t(at * double(sound.sampleRate)) * std::size_t(sound.channels);
            return std::span(sound.samples).subspan(from, std::size_t(sound.sampleRate) / 10 * std::size_t(sound.channels));
        };
        QVERIFY(soundAnalysis::RmsLevel(second(1.0)) > 0.1);
        QCOMPARE(soundAnalysis::RmsLevel(second(3.5)), 0.0);
        QVERIFY(soundAnalysis::RmsLevel(second(7.0)) > 0.1);
        // The device's own tone, in a second well before the gap: the devices'
        // tones lie hundreds of hertz apart.
        const std::size_t perSecond = std::size_t(sound.sampleRate) * std::size_t(sound.channels);
        const double heard = soundAnalysis::DominantFrequency(std::span(sound.samples).subspan(perSecond / 2, perSecond),
                                                              sound.channels, sound.sampleRate);
        QVERIFY2(qAbs(heard - tone) < 20.0, qPrintable(QString::number(heard)));
        const mp3valReport report = mp3valReport::Check(take.toStdString());
        QVERIFY2(report.Clean(), report.output.c_str());
    }

    // The program itself, with no display at all and no sound server: it
    // says so, rather than failing for want of a display.
    // The program itself: a refused option with no display is told as any
    // refused option is, not ended by the toolkit that finds none; output
    // that cannot be written (standard error closed, a file size limit)
    // fails the write, and ends no process by a signal.
    void theProgramEndsByItsStatus_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("err");
        QTest::newRow("a refused option, no display")
            << QStringList{"--bogus"} << int(outputFault::none) << 2
            << QByteArray("sonavel: unknown option --bogus\nUsage: sonavel");
        QTest::newRow("a refused option after --toggle, no display")
            << QStringList{"--toggle", "--bogus"} << int(outputFault::none) << 2
            << QByteArray("sonavel: unknown option --bogus\nUsage: sonavel");
        QTest::newRow("standard error closed") << QStringList{"--list-devices"} << int(outputFault::closedStandardError)
                                               << 1 << QByteArray();
        QTest::newRow("a take, standard error closed")
            << QStringList{"--record", "take.mp3"} << int(outputFault::closedStandardError) << 1 << QByteArray();
        QTest::newRow("the help past a file size limit")
            << QStringList{"--help"} << int(outputFault::fileSizeLimit) << 1 << QByteArray();
    }
    void theProgramEndsByItsStatus() {
        QFETCH(QStringList, arguments);
        QFETCH(int, fault);
        QFETCH(int, status);
        QFETCH(QByteArray, err);

        const programEnd end = RunProgram(arguments, outputFault(fault), folder->Home() + "/out.txt");

        QCOMPARE(end.signalNumber, 0);
        QCOMPARE(end.status, status);
        QVERIFY2(end.err.startsWith(err), end.err.constData());
    }

    // A process short of descriptors or address space cannot reach the
    // server: it says what it lacks and why, not that no server runs, and
    // it never waits for a loop that cannot run.
    void aProcessShortOfMeansSaysWhat_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QByteArray>("err");
        QTest::newRow("the listing, few descriptors") << QStringList{"--list-devices"} << int(outputFault::fewDescriptors)
                                                      << QByteArray("Too many open files.\nToo many open files\n");
        QTest::newRow("a take, few descriptors") << QStringList{"--record", "@/take.mp3"} << int(outputFault::fewDescriptors)
                                                 << QByteArray("Too many open files.\nToo many open files\n");
        QTest::newRow("the listing, little address space")
            << QStringList{"--list-devices"} << int(outputFault::littleAddressSpace)
            << QByteArray("Not enough memory.\nCannot allocate memory\n");
        QTest::newRow("a take, little address space")
            << QStringList{"--record", "@/take.mp3"} << int(outputFault::littleAddressSpace)
            << QByteArray("Not enough memory.\nCannot allocate memory\n");
    }
    void aProcessShortOfMeansSaysWhat() {
        QFETCH(QStringList, arguments);
        QFETCH(int, fault);
        QFETCH(QByteArray, err);
        arguments.replaceInStrings("@", folder->Home());

        const programEnd end = RunProgram(arguments, outputFault(fault), folder->Home() + "/out.txt");

        QCOMPARE(end.signalNumber, 0);
        QCOMPARE(end.status, 1);
        QVERIFY2(end.err.contains(err), end.err.constData());
        QVERIFY2(!end.err.contains("No sound server is running"), end.err.constData());
    }

    // The program itself, with no display at all and no sound server: it
    // says so, rather than failing for want of a display.
    void listingAndRecordingNeedNoDisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        // These rows start the program proper, SONAVEL_PROGRAM, and not a child of this test with
        // its simulated card.
        QTest::newRow("the listing") << QStringList{"--list-devices"};
        QTest::newRow("a take") << QStringList{"--record", "take.mp3"};
    }
    void listingAndRecordingNeedNoDisplay() {
        QFETCH(QStringList, arguments);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        // Names a socket that does not exist, so a PulseAudio server running on the machine is not
        // used and the result is the same everywhere.
        environment.insert("PULSE_SERVER", "unix:" + folder->Home() + "/no-server");
        QProcess program;
        program.setProcessEnvironment(environment);
        // "take.mp3" is relative; should a file be made after all, it lands in the test's folder.
        program.setWorkingDirectory(folder->Home());
        program.start(SONAVEL_PROGRAM, arguments);
        QVERIFY(program.waitForFinished(boundMs));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        // The whole of standard error is compared, so a complaint from Qt about the missing
        // display would fail the test too.
        QCOMPARE(program.readAllStandardError(), QByteArray("No sound server is running\n"));
        QCOMPARE(program.exitCode(), 1);
    }

private:
    std::unique_ptr<settingsFolder> folder;
};

int main(int argc, char** argv) {
    if (argc >= 2 && std::strncmp(argv[1], "--child", 7) == 0)
        return RunChild(argc, argv, QString::fromLatin1(argv[1]));
    QCoreApplication application(argc, argv);
    commandLineTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "commandLineTest.moc"
