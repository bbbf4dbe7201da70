#include "app/cli/sonavelCommand.h"

#include <QCoreApplication>
#include <cstdio>

#include "app/cli/commandLineTake.h"
#include "app/cli/inputCatalog.h"
#include "app/bus/remoteClient.h"
#include "app/dialog/CAboutDlg.h"
#include "app/session/takeText.h"
#include "app/takes/takeIndex.h"
#include "app/session/engineText.h"
#include "platform/waveIn.h"

namespace {

// False when the text did not all reach the stream (a full disk, a closed
// pipe): output that was not written is no answer a script may take.
bool Print(std::FILE* stream, const QString& text) {
    const bool put = std::fputs(text.toLocal8Bit().constData(), stream) >= 0;
    return std::fflush(stream) == 0 && put && !std::ferror(stream);
}

int Output(const QString& text) {
    return Print(stdout, text) ? 0 : commandLineTake::failedStatus;
}

QString Tr(const char* text) { return QCoreApplication::translate("sonavelCommand", text); }

// "recording", "missing", "2 gaps", "clipped 1.2 s", "3 marks"; "-" for a
// take with nothing to tell.
QString HealthText(const takeIndex::entry& take) {
    QStringList health;
    if (take.Recording())
        health << Tr("recording");
    if (take.Missing())
        health << Tr("missing");
    if (take.gaps > 0)
        health << (take.gaps == 1 ? Tr("1 gap") : Tr("%1 gaps").arg(take.gaps));
    if (take.clippedMs > 0)
        health << Tr("clipped %1 s").arg(double(take.clippedMs) / 1000, 0, 'f', 1);
    if (!take.marks.isEmpty())
        health << (take.marks.size() == 1 ? Tr("1 mark") : Tr("%1 marks").arg(take.marks.size()));
    return health.isEmpty() ? QStringLiteral("-") : health.join(QStringLiteral(", "));
}

QString TakeLine(const takeIndex::entry& take) {
    recordingControl::takeProgress figures;
    figures.elapsed = std::chrono::seconds(take.seconds);
    const QStringList fields = {take.started.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                ClockText(figures.elapsed), SizeText(std::uint64_t(take.bytes)), take.path,
                                take.line.isEmpty() ? take.device : take.device + QStringLiteral(" / ") + take.line,
                                HealthText(take)};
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
    case commandLine::action::dialog:
        break;
    default:
        return remoteClient::Send(options.Action());
    }
    return 0;
}

int sonavelCommand::ListTakes() {
    QString why;
    const std::vector<takeIndex::entry> takes = takeIndex().Read(&why);
    if (!why.isEmpty()) {
        Print(stderr, Tr("The list of takes cannot be read: %1\n").arg(why));
        return commandLineTake::failedStatus;
    }
    QString listing;
    for (const takeIndex::entry& take : takes)
        listing += TakeLine(take);
    return Output(listing);
}

int sonavelCommand::ListDevices(waveInDeviceList& devices) {
    if (!waveInServerAnswering()) {
        Print(stderr, ServerUnreachedText() + u'\n');
        return commandLineTake::failedStatus;
    }
    QString problems;
    const int listed = Output(inputCatalog(devices).Listing(problems));
    if (problems.isEmpty())
        return listed;
    Print(stderr, problems);
    return commandLineTake::failedStatus;
}
