#pragma once
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <optional>

// What the program was asked to do by its arguments. Without any it runs
// the dialog. The take's options belong to --record alone; a value is given
// as the next argument or after "=" (--device=NAME), and a value that begins
// with "--" is taken only in the second form, so a forgotten value is told
// rather than an option taken for it.
class commandLine {
public:
    enum class action { dialog, help, version, listDevices, listTakes, takes, record, toggle, start, stop, pause, resume, mark, status };
    // The exit status of arguments that were refused.
    static constexpr int usageStatus = 2;

    // arguments: without the program's name.
    static commandLine Parse(const QStringList& arguments);
    // The program's arguments, argv[1] on, as text that keeps every byte: a
    // file name that is not UTF-8 still names its file
    // (utf16Text::FromFileName).
    static QStringList Arguments(int argc, char** argv);

    action Action() const { return what; }
    // Why the arguments were refused; nothing when they were taken.
    const std::optional<QString>& Error() const { return error; }
    // Listing and recording need neither a display nor the session bus.
    bool Headless() const {
        return what == action::listDevices || what == action::listTakes || what == action::record;
    }
    // Asks the running dialog over the session bus.
    bool Remote() const;

    static QString HelpText();
    // The refusal, the synopsis and where to read more: what a refused
    // command line prints on standard error.
    QString UsageText() const;

    // --record's choices; what is not given comes from the stored settings.
    QString file;
    std::optional<QString> device;
    std::optional<QString> line;
    std::optional<std::int32_t> bitRate;     // kbps, an entry of the Bit-rate list
    std::optional<std::int32_t> sampleRate;  // Hz, an entry of the Sample-rate list
    std::optional<std::int32_t> volume;      // percent, 0 to 100
    std::optional<std::chrono::milliseconds> duration;
    std::optional<bool> echoCancel;
    std::optional<bool> noiseReduction;
    bool force = false;
    // An existing FILE stays; the take goes to the next free name beside it.
    bool keepBoth = false;

private:
    class reader;

    action what = action::dialog;
    std::optional<QString> error;
};
