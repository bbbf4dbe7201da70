/*
 * Carries out a parsed command line and turns the outcome into an exit status. Answer deals with
 * refused options first, then picks one branch by action; listings are built whole as text before
 * they are written. Results go to stdout and complaints to stderr, so a script can read the one
 * without the other. A result that could not be written counts as a failure, even when the work
 * behind it succeeded.
 */
#include "app/cli/sonavelCommand.h"

#include <QCoreApplication>
#include <cstdio>

#include "app/cli/commandLineTake.h"
#include "app/cli/inputCatalog.h"
#include "app/bus/remoteClient.h"
#include "app/dialog/CAboutDlg.h"
#include "app/session/takeText.h"
#include "app/takes/takeHealth.h"
#include "app/takes/takeIndex.h"
#include "app/session/engineText.h"
#include "platform/waveIn.h"

namespace {

// False when the text did not all reach the stream (a full disk, a closed
// pipe): output that was not written is no answer a script may take.
bool Print(std::FILE* stream, const QString& text) {
    // The result is kept rather than returned at once, so the flush below runs in either case.
    // Text may sit in the stream's buffer after fputs succeeds, and a full disk then shows up only
    // at fflush; ferror also reports an error left from an earlier write.
    const bool put = std::fputs(text.toLocal8Bit().constData(), stream) >= 0;
    return std::fflush(stream) == 0 && put && !std::ferror(stream);
}

int Output(const QString& text) {
    return Print(stdout, text) ? 0 : commandLineTake::failedStatus;
}

// One take as six fields with tabs between them. The device and line share the fifth field, so a
// take without a line shows the device alone and the later field keeps its place.
QString TakeLine(const takeIndex::entry& take) {
    recordingControl::takeProgress figures;
    figures.elapsed = std::chrono::seconds(take.seconds);
    const QStringList fields = {take.started.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                ClockText(figures.elapsed), SizeText(std::uint64_t(take.bytes)), take.path,
                                take.line.isEmpty() ? take.device : take.device + QStringLiteral(" / ") + take.line,
                                takeHealth::Text(take)};
    return fields.join(u'\t') + u'\n';
}

}  // namespace

int sonavelCommand::Answer(const commandLine& options, waveInDeviceList& devices) {
    if (options.Error()) {
        Print(stderr, options.UsageText());
        return commandLine::usageStatus;
    }
    switch (options.Action()) {
    case commandLine::action::help:
        return Output(commandLine::HelpText());
    case commandLine::action::version:
        // The About box's words, then the whole number it leaves out.
        return Output(QStringLiteral("%1 (%2)\n").arg(CAboutDlg::VersionText(), QCoreApplication::applicationVersion()));
    case commandLine::action::listDevices:
        return ListDevices(devices);
    case commandLine::action::listTakes:
        return ListTakes();
    case commandLine::action::record:
        return commandLineTake(options, devices).Run();
    case commandLine::action::takes:
        // Without a display only a running dialog can show the window.
        if (remoteClient::ShowTakes())
            return 0;
        Print(stderr, QCoreApplication::translate("sonavelCommand", "There is no display to open the Takes window on.\n"));
        return commandLineTake::failedStatus;
    // Needs its own case although it does nothing, because the default would send it out as a
    // remote command.
    case commandLine::action::dialog:
        break;
    // An action not named above goes to the remote client, so a new action handled here needs a
    // case of its own.
    default:
        return remoteClient::Send(options.Action());
    }
    return 0;
}

int sonavelCommand::ListTakes() {
    QString why;
    const std::vector<takeIndex::entry> takes = takeIndex().Read(&why);
    // An empty list with no reason given is a valid answer: it prints nothing and returns 0. Only
    // a reason makes it a failure.
    if (!why.isEmpty()) {
        Print(stderr, QCoreApplication::translate("sonavelCommand", "The list of takes cannot be read: %1\n").arg(why));
        return commandLineTake::failedStatus;
    }
    QString listing;
    for (const takeIndex::entry& take : takes)
        listing += TakeLine(take);
    return Output(listing);
}

int sonavelCommand::ListDevices(waveInDeviceList& devices) {
    // Asked before listing, so that an unreachable server is reported as such and not shown as an
    // empty set of devices.
    if (!waveInServerAnswering()) {
        Print(stderr, ServerUnreachedText() + u'\n');
        return commandLineTake::failedStatus;
    }
    QString problems;
    // The listing is written even when some devices had problems; those then go to stderr and
    // decide the status, whatever the write returned.
    const int listed = Output(inputCatalog(devices).Listing(problems));
    if (problems.isEmpty())
        return listed;
    Print(stderr, problems);
    return commandLineTake::failedStatus;
}
