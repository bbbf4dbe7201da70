/*
 * Turns the program's arguments into a filled commandLine, and writes the help and usage texts.
 * Parse makes an empty result and hands it to a reader, which walks the list with one shared
 * index: an argument is matched against the action table, then the options with values, then the
 * two plain flags. What is read goes straight into the result's fields, while the first refusal
 * goes into error and ends the walk. Rules between options are checked after the walk, so --device
 * may stand before or after --record.
 */
#include "app/cli/commandLine.h"

#include <QCoreApplication>
#include <QStringBuilder>
#include <cmath>

#include "app/choiceTables.h"
#include "app/session/takeText.h"
#include "platform/utf16Text.h"

namespace {

using action = commandLine::action;

struct actionOption {
    const char* name;
    action what;
};

// Two spellings may share an action, as --help and -h do. The dialog action has no entry, which
// lets ReadAction take it to mean that no action was given yet.
constexpr actionOption actionOptions[] = {
    {"--help", action::help},          {"-h", action::help},
    {"--version", action::version},    {"--list-devices", action::listDevices},
    {"--record", action::record},      {"--toggle", action::toggle},
    {"--start", action::start},        {"--stop", action::stop},
    {"--pause", action::pause},        {"--resume", action::resume},
    {"--mark", action::mark},          {"--status", action::status},
    {"--list-takes", action::listTakes},
    {"--takes", action::takes},
};

// The options that take a value and belong to --record.
constexpr const char* takeOptions[] = {"--device", "--line", "--bitrate", "--sample-rate",
                                       "--volume", "--duration", "--echo-cancel",
                                       "--noise-reduction"};

// The longest take a duration may ask for: a year, so the milliseconds never
// overflow and a typing slip is caught.
constexpr double longestSeconds = 366.0 * 24 * 3600;

// The array is taken by reference so its length is deduced and the loop covers the whole table.
// The refusals and the help text are built from the same tables the values are checked against, so
// they cannot drift apart.
template <std::size_t size>
QString TableText(const std::int32_t (&table)[size]) {
    QStringList entries;
    for (const std::int32_t entry : table)
        entries << QString::number(entry);
    return entries.join(QStringLiteral(", "));
}

// The match is exact: "On" or "1" gives nothing, which Store turns into a refusal.
std::optional<bool> Switch(const QString& text) {
    if (text == u"on") return true;
    if (text == u"off") return false;
    return std::nullopt;
}

template <std::size_t size>
std::optional<std::int32_t> TableEntry(const std::int32_t (&table)[size], const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    // ok is tested first because toInt gives 0 for text such as "128k". A number the table lacks
    // has a negative position and is refused the same way.
    if (!ok || choiceTables::Position(table, value) < 0)
        return std::nullopt;
    return value;
}

std::optional<std::chrono::milliseconds> Seconds(const QString& text) {
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds <= 0 || seconds > longestSeconds)
        return std::nullopt;
    // Rounds to the nearest millisecond: 2.0006 gives 2001, where a plain conversion would cut it
    // to 2000. The longest duration, 31622400 seconds, makes 31622400000 ms, too much for 32 bits.
    return std::chrono::milliseconds(std::llround(seconds * 1000));
}

}  // namespace

// Walks the arguments once; the first refusal ends the walk.
class commandLine::reader {
public:
    // Keeps references to both, so the list and the result must outlive the reader.
    reader(const QStringList& arguments, commandLine& result) : arguments(arguments), result(result) {}

    void ReadAll() {
        while (at < arguments.size() && !result.error)
            ReadOne();
        if (!result.error)
            CheckTakeOptions();
    }

private:
    // Reads one option together with its value, if it takes one from the next argument; at then
    // stands on the first argument not yet used.
    void ReadOne() {
        // The index moves on before the option is handled, so Value finds the following argument
        // at at.
        const QString argument = arguments[at++];
        // The split is at the first "=", so --line=a=b has the name --line and the value a=b.
        // Arguments without a leading "--" are not split: -h=x stays whole and ends as an unknown
        // option.
        const qsizetype equals = argument.startsWith(u"--") ? argument.indexOf(u'=') : -1;
        const QString name = equals < 0 ? argument : argument.left(equals);
        // No "=" gives nothing, while --device= gives an empty string. The difference matters:
        // Value looks at the next argument in the first case and refuses the second.
        const std::optional<QString> attached =
            equals < 0 ? std::nullopt : std::optional(argument.mid(equals + 1));
        for (const actionOption& option : actionOptions)
            if (name == QLatin1String(option.name))
                return ReadAction(option.what, name, attached);
        for (const char* option : takeOptions)
            if (name == QLatin1String(option))
                return ReadTakeValue(name, attached);
        // With a value attached, as in --force=yes, neither flag matches and the argument falls
        // through to the unknown option refusal.
        if (name == u"--force" && !attached) {
            Once(name, givenForce);
            result.force = true;
            return;
        }
        if (name == u"--keep-both" && !attached) {
            Once(name, givenKeepBoth);
            result.keepBoth = true;
            return;
        }
        Refuse(argument.startsWith(u'-') ? QCoreApplication::translate("commandLine", "unknown option %1").arg(name)
                                         : QCoreApplication::translate("commandLine", "unexpected argument %1").arg(argument));
    }

    void ReadAction(action what, const QString& name, const std::optional<QString>& attached) {
        // Anything but dialog means an action was read before. This also refuses the same action
        // twice, so --stop --stop is told as two that cannot go together.
        if (result.what != action::dialog)
            return Refuse(QCoreApplication::translate("commandLine", "%1 and %2 cannot be given together").arg(actionName, name));
        result.what = what;
        actionName = name;
        // Only --record has a value. For the others an attached one is refused, even an empty one
        // as in --stop=, and a following argument is left for ReadOne to judge.
        if (what != action::record) {
            if (attached)
                Refuse(QCoreApplication::translate("commandLine", "%1 takes no value").arg(name));
            return;
        }
        const std::optional<QString> file = Value(name, attached);
        if (file)
            result.file = *file;
    }

    // Fetches the value, then stores it by name. The converters return nothing for bad text, and
    // Store puts the refusal passed along with it into error.
    void ReadTakeValue(const QString& name, const std::optional<QString>& attached) {
        // Only the first name is kept; CheckTakeOptions shows it if --record turns out to be
        // absent.
        takeOptionSeen = takeOptionSeen.isEmpty() ? name : takeOptionSeen;
        const std::optional<QString> text = Value(name, attached);
        if (!text)
            return;
        // Device and line take any text that is not empty, so their refusal text is empty and goes
        // unused. Matching them to real names is done later, by commandLineChoices.
        if (name == u"--device")
            return Store(name, result.device, std::optional(*text), QString());
        if (name == u"--line")
            return Store(name, result.line, std::optional(*text), QString());
        if (name == u"--bitrate")
            return Store(name, result.bitRate, TableEntry(choiceTables::bitRates, *text),
                         QCoreApplication::translate("commandLine", "--bitrate must be one of %1").arg(TableText(choiceTables::bitRates)));
        if (name == u"--sample-rate")
            return Store(name, result.sampleRate, TableEntry(choiceTables::sampleRates, *text),
                         QCoreApplication::translate("commandLine", "--sample-rate must be one of %1").arg(TableText(choiceTables::sampleRates)));
        // Both operands are lvalues of the same type, so the conditional yields the field itself
        // and Store writes into result, not into a copy.
        if (name == u"--echo-cancel" || name == u"--noise-reduction")
            return Store(name, name == u"--echo-cancel" ? result.echoCancel : result.noiseReduction,
                         Switch(*text),
                         QCoreApplication::translate("commandLine", "%1 must be on or off").arg(name));
        if (name == u"--volume")
            return Store(name, result.volume, WholeVolume(*text),
                         QCoreApplication::translate("commandLine", "--volume must be a whole number from 0 to 100"));
        // The name left over is --duration. A new entry in takeOptions needs its own branch above,
        // or its value would be read as seconds.
        Store(name, result.duration, Seconds(*text),
              QCoreApplication::translate("commandLine", "--duration must be a number of seconds above 0"));
    }

    // The value after "=", else the next argument unless it is an option.
    std::optional<QString> Value(const QString& name, const std::optional<QString>& attached) {
        std::optional<QString> value = attached;
        // Only "--" marks an option here, so a value such as -x is accepted. With --record
        // --device X the index stays on --device, and --record is refused for want of a value.
        if (!value && at < arguments.size() && !arguments[at].startsWith(u"--"))
            value = arguments[at++];
        if (!value || value->isEmpty()) {
            Refuse(QCoreApplication::translate("commandLine", "%1 needs a value").arg(name));
            return std::nullopt;
        }
        return value;
    }

    // A filled field doubles as the mark that the option was given, so no separate flag is needed.
    // Repetition is checked before the value: a second --bitrate is told as given twice even if
    // its number is bad.
    template <typename valueType>
    void Store(const QString& name, std::optional<valueType>& field, const std::optional<valueType>& value,
               const QString& refusal) {
        if (field)
            return Refuse(QCoreApplication::translate("commandLine", "%1 given twice").arg(name));
        if (!value)
            return Refuse(refusal);
        field = value;
    }

    // The counterpart of Store for options without a value: the caller's flag marks the first
    // sighting. The name is noted too, so that --force without --record is refused like the
    // options with values.
    void Once(const QString& name, bool& given) {
        if (given)
            Refuse(QCoreApplication::translate("commandLine", "%1 given twice").arg(name));
        given = true;
        takeOptionSeen = takeOptionSeen.isEmpty() ? name : takeOptionSeen;
    }

    // Runs once the whole list is read, since --record may come last. For example, --toggle
    // --force ends with "--force belongs to --record", and --force alone does too, as the action
    // is then still dialog.
    void CheckTakeOptions() {
        if (!takeOptionSeen.isEmpty() && result.what != action::record)
            Refuse(QCoreApplication::translate("commandLine", "%1 belongs to --record").arg(takeOptionSeen));
        if (result.force && result.keepBoth)
            Refuse(QCoreApplication::translate("commandLine", "--force and --keep-both cannot be given together"));
    }

    // Keeps the earliest reason, so a caller may go on after a refusal, as Once and
    // CheckTakeOptions do, without replacing the message.
    void Refuse(const QString& why) {
        if (!result.error)
            result.error = why;
    }

    const QStringList& arguments;
    commandLine& result;
    // Index of the next argument not yet read; ReadOne and Value both advance it.
    qsizetype at = 0;
    // The action's spelling as typed, for the message when a second one follows.
    QString actionName;
    QString takeOptionSeen;
    bool givenForce = false;
    bool givenKeepBoth = false;
};

// After a refusal the fields read before it keep their values, so Error() has to be looked at
// before the rest is used.
commandLine commandLine::Parse(const QStringList& arguments) {
    commandLine result;
    reader(arguments, result).ReadAll();
    return result;
}

QStringList commandLine::Arguments(int argc, char** argv) {
    QStringList arguments;
    // Starts at 1 to leave out the program's name; with argc 0 or 1 the list is empty.
    for (int at = 1; at < argc; ++at)
        arguments << QString::fromStdU16String(utf16Text::FromFileName(argv[at]));
    return arguments;
}

bool commandLine::Remote() const {
    switch (what) {
    case action::toggle:
    case action::start:
    case action::stop:
    case action::pause:
    case action::resume:
    case action::mark:
    case action::status:
        return true;
    // An action not listed above counts as local, so a new one that goes over the session bus must
    // be added to the cases.
    default:
        return false;
    }
}

QString commandLine::UsageText() const {
    // Without an error the first line holds just the program's name; the text is meant for a
    // refused command line.
    return QStringLiteral("sonavel: ") % error.value_or(QString()) % QStringLiteral("\n") %
           QCoreApplication::translate("commandLine", "Usage: sonavel [--record FILE [options] | --list-devices | --list-takes | --toggle | --start |"
                                       " --stop | --pause | --resume | --mark | --status | --help]\n"
                                       "Try 'sonavel --help' for more.\n");
}

// The pieces are translated one by one and joined before arg runs, so a %1 or %2 added to a later
// piece would be filled in as well. The date fields such as %Y and the %% stay as written, because
// arg replaces only markers with digits. Both values go in with one call, so the text put in for
// %1 is not searched for %2.
QString commandLine::HelpText() {
    return (QCoreApplication::translate("commandLine", 
        "Usage: sonavel [OPTION]\n"
        "Record sound from an input to an MP3 file.\n"
        "\n"
        "With no option, open the recording dialog, or bring forward the one that is\n"
        "already open.\n"
        "\n"
        "Without a display:\n"
        "  --list-devices      list every capture device, each followed by its input\n"
        "                      lines indented by two spaces\n"
        "  --list-takes        list the takes made, newest first, one a line: start,\n"
        "                      time, size, file, device and line, health (tabs between)\n"
        "  --record FILE       record one take into FILE; these choose what it is made\n"
        "                      of, and what is not given comes from the dialog's stored\n"
        "                      settings:\n"
        "    --device NAME     the capture device\n"
        "    --line NAME       the input line of that device\n"
        "    --bitrate KBPS    %1\n"
        "    --sample-rate HZ  %2\n"
        "    --volume PERCENT  the input volume, 0 to 100\n"
        "    --duration SECONDS  stop after this long; else Ctrl-C, SIGTERM or SIGHUP\n"
        "                      end the take, always with a whole file\n"
        "    --force           replace FILE if it exists\n") +
            QCoreApplication::translate(
                "commandLine",
                "    --echo-cancel on|off  take the speakers' echo out of the microphone on\n"
                "                      the call device (on unless the settings say off)\n"
                "    --noise-reduction on|off  reduce the microphone's steady background\n"
                "                      noise, on any device (off unless the settings say\n"
                "                      on)\n") +
            QCoreApplication::translate(
                "commandLine",
                "    --keep-both       if FILE exists, keep it and record to the next free\n"
                "                      name beside it (\"talk 2.mp3\", \"talk 3.mp3\", ...)\n"
                "FILE may hold the date and time of the start: %Y (year), %m (month), %d\n"
                "(day), %H (hour), %M (minute), %S (second), and %% for a %; so\n"
                "\"lecture %Y-%m-%d.mp3\" names each day's take.\n") +
            QCoreApplication::translate("commandLine", 
        "A device or line may be named by its beginning, case aside, as long as only\n"
        "one name begins that way.\n"
        "\n"
        "The running dialog, over the session bus:\n"
        "  --toggle            start a take, or stop the one that runs\n"
        "  --start             start a take (with no dialog running, open one)\n"
        "  --stop              stop the take; answers once its file is whole\n"
        "  --pause             pause the take; nothing is recorded until --resume\n"
        "  --resume            go on recording into the same file\n"
        "  --mark              mark the take's time now; at the stop the marks become\n"
        "                      the file's chapters and a label file beside it\n"
        "  --status            print idle, recording, paused or stopping, the file,\n"
        "                      time and size (when idle, of the last take)\n") +
            QCoreApplication::translate(
                "commandLine",
                "  --takes             open the Takes window, to play, rename or trash a take\n"
                "                      (with no dialog running, open one)\n") +
            QCoreApplication::translate("commandLine", 
        "\n"
        "  -h, --help          show this help\n"
        "  --version           show the version\n"
        "\n"
        "Exit status: 0 when done (a take saved), 1 when it failed (the reason on\n"
        "standard error), 2 for options that were refused.\n")
        ).arg(QCoreApplication::translate("commandLine", "the MP3 bit rate: %1").arg(TableText(choiceTables::bitRates)),
             QCoreApplication::translate("commandLine", "the sample rate: %1").arg(TableText(choiceTables::sampleRates)));
}
