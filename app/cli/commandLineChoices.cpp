/*
 * Settles what a command-line take is made of by laying the given options over the dialog's stored
 * settings. Choices picks the device first, because the lines are listed for that device, then
 * fills in the other values, has the whole checked, and last looks at whether the file may be
 * written. Request runs Choices and turns its result into the engine's request. A step that fails
 * returns nothing or false and leaves its explanation in why, which the callers pass on unchanged.
 */
#include "app/cli/commandLineChoices.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringBuilder>
#include <sys/stat.h>

#include "app/session/engineText.h"
#include "app/session/printableName.h"
#include "app/session/takeName.h"
#include "app/session/takeRequestBuilder.h"
#include "app/storedChoices.h"
#include "platform/engineError.h"
#include "platform/waveIn.h"

namespace {


// Each name brings its own line break in front, so the result can follow a heading directly and an
// empty list adds nothing.
QString Indented(const QStringList& names) {
    QString text;
    for (const QString& name : names)
        text += QStringLiteral("\n  ") + PrintableName(name);
    return text;
}

// The names there are, for a name that chose none: none when there are
// none, else some over them.
QString NamesThereAre(const QString& none, const QString& some, const QStringList& names) {
    if (names.isEmpty())
        return QStringLiteral("\n") + none;
    return QStringLiteral("\n") + some + Indented(names);
}

QString DeviceNamesThereAre(const QStringList& names) {
    return NamesThereAre(QCoreApplication::translate("commandLineChoices", "There are no devices."), QCoreApplication::translate("commandLineChoices", "The devices are:"), names);
}

// The device name is made printable here because it goes into the heading; the line names get the
// same treatment in Indented.
QString LineNamesThereAre(const QString& device, const QStringList& names) {
    const QString shown = PrintableName(device);
    return NamesThereAre(QCoreApplication::translate("commandLineChoices", "There are no lines of %1.").arg(shown),
                         QCoreApplication::translate("commandLineChoices", "The lines of %1 are:").arg(shown), names);
}

}  // namespace

// The options and the device list are kept by reference and must outlive this object.
commandLineChoices::commandLineChoices(const commandLine& options, waveInDeviceList& devices)
    : options(options), devices(devices), catalog(devices) {}

std::optional<takeChoices> commandLineChoices::Choices(QString& why) const {
    // Asked first, so that an unreachable server is told as such and not as a missing device.
    if (!waveInServerAnswering()) {
        why = ServerUnreachedText();
        return std::nullopt;
    }
    // Read once per call, so the device, the line and the other values come from the same
    // settings.
    const storedChoices stored = storedChoices::Read();
    const std::optional<QString> device = ChooseDevice(stored.input, why);
    if (!device)
        return std::nullopt;
    const std::optional<QString> line = ChooseLine(*device, stored.input, why);
    if (!line)
        return std::nullopt;
    takeChoices choices;
    choices.device = *device;
    choices.line = *line;
    // value_or looks at whether an option was given, not at its value: --volume 0 stays 0, and
    // --echo-cancel off wins over a stored on.
    choices.volume = options.volume.value_or(stored.volume);
    choices.bitRate = options.bitRate.value_or(stored.bitRate);
    choices.sampleRate = options.sampleRate.value_or(stored.sampleRate);
    // The date fields are filled before the file is looked for, so the check below is made on the
    // name the take will really have.
    choices.path = takeName::Filled(options.file, QDateTime::currentDateTime());
    choices.echoCancel = options.echoCancel.value_or(stored.echoCancel);
    choices.noiseReduction = options.noiseReduction.value_or(stored.noiseReduction);
    if (const std::optional<takeProblem> problem = takeRequestBuilder::Check(choices)) {
        // For blank options the general text is followed by the two options that fill the gap, as
        // there is no dialog here to set them in.
        why = problem->what == takeProblem::kind::optionsBlank
                  ? problem->text + QStringLiteral("\n") + QCoreApplication::translate("commandLineChoices", "Give --bitrate and --sample-rate.")
                  : problem->text;
        return std::nullopt;
    }
    // May change choices.path when --keep-both is given, so it has to come before the choices are
    // returned.
    if (!MayWriteFile(choices.path, why))
        return std::nullopt;
    return choices;
}

// Works the choices out anew, including the clock and the next free name, so its path may differ
// from that of an earlier Choices call.
std::optional<recordingRequest> commandLineChoices::Request(QString& why) const {
    const std::optional<takeChoices> choices = Choices(why);
    if (!choices)
        return std::nullopt;
    return takeRequestBuilder::Build(*choices, devices);
}

// Without --device, the dialog's stored device by the dialog's rule: a
// stored device that is gone is never stood in for by another.
std::optional<QString> commandLineChoices::ChooseDevice(const storedInput& stored, QString& why) const {
    const QStringList names = catalog.DeviceNames();
    if (!options.device) {
        const storedInput::deviceChoice chosen = stored.ChooseDevice(catalog.DeviceKeys());
        // The position was found among the keys but is used on the names, so both lists must have
        // the same order. The bound keeps a position past the last name from being used.
        if (chosen.position && *chosen.position < names.size())
            return names[*chosen.position];
        if (!chosen.reason.isEmpty()) {
            why = chosen.reason;
            return std::nullopt;
        }
        why = QCoreApplication::translate("takeRequestBuilder", "Options still blank!") % QStringLiteral("\n") %
              QCoreApplication::translate("commandLineChoices", "No device is chosen: give --device NAME.") % DeviceNamesThereAre(catalog.WholeNames());
        return std::nullopt;
    }
    const inputCatalog::choice chosen = catalog.ChooseDevice(*options.device);
    if (chosen.name)
        return chosen.name;
    // No candidates means nothing matched, so the whole list is shown; otherwise the name was
    // ambiguous and just those it could mean are listed.
    why = chosen.candidates.isEmpty()
              ? ShownFaultText(engineFault::deviceNotFound) % DeviceNamesThereAre(catalog.WholeNames())
              : QCoreApplication::translate("commandLineChoices", "Device \"%1\" could be any of:").arg(*options.device) % Indented(chosen.candidates);
    return std::nullopt;
}

std::optional<QString> commandLineChoices::ChooseLine(const QString& device, const storedInput& stored,
                                                      QString& why) const {
    QStringList names;
    // Listing the lines can throw an engineError; it becomes text in why here, so the caller sees
    // an ordinary refusal.
    try {
        names = catalog.LineNames(device);
    } catch (const engineError& error) {
        why = ShownEngineText(error.Kind(), QString::fromUtf8(error.what()));
        return std::nullopt;
    }
    if (!options.line) {
        // A negative position means the stored settings choose none of these lines.
        const int position = stored.ChooseLine(names);
        if (position >= 0)
            return names[position];
        why = QCoreApplication::translate("takeRequestBuilder", "Options still blank!") % QStringLiteral("\n") %
              QCoreApplication::translate("commandLineChoices", "No line is chosen: give --line NAME.") % LineNamesThereAre(catalog.WholeNameOf(device), names);
        return std::nullopt;
    }
    // The same matching result as for devices, applied to the names already fetched, so the
    // refusal below lists exactly what was searched.
    const inputCatalog::choice chosen = inputCatalog::Choose(names, *options.line);
    if (chosen.name)
        return chosen.name;
    why = chosen.candidates.isEmpty()
              ? ShownFaultText(engineFault::lineNotFound) % LineNamesThereAre(catalog.WholeNameOf(device), names)
              : QCoreApplication::translate("commandLineChoices", "Line \"%1\" could be any of:").arg(*options.line) % Indented(chosen.candidates);
    return std::nullopt;
}

// A take never replaces a file unasked; something that is not a file at all
// is left to the start, which refuses it.
bool commandLineChoices::MayWriteFile(QString& path, QString& why) const {
    struct stat status {};
    // stat follows symbolic links, so a link to a regular file counts as a file. A path that stat
    // fails on counts as none.
    const bool isFile = ::stat(FileNameBytes(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
    if (options.force || !isFile)
        return true;
    if (options.keepBoth) {
        // Replaces the caller's path: with "talk.mp3" taken, the take may go to "talk 2.mp3".
        // commandLineTake::Run sees that the path differs from the one typed and tells the user.
        path = takeName::NextFree(path);
        return true;
    }
    why = QCoreApplication::translate("commandLineChoices", "%1 already exists; give --force to replace it.").arg(path);
    return false;
}

