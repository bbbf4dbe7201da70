#include "app/cli/sonavelCommand.h"

#include <QCoreApplication>
#include <cstdio>

#include "app/cli/commandLineTake.h"
#include "app/cli/inputCatalog.h"
#include "app/bus/remoteClient.h"
#include "app/dialog/CAboutDlg.h"
#include "platform/waveIn.h"

namespace {

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

}  // namespace

int sonavelCommand::Answer(const commandLine& options, waveInDeviceList& devices) {
    if (options.Error()) {
        Print(stderr, options.UsageText());
        return commandLine::usageStatus;
    }
    switch (options.Action()) {
    case commandLine::action::help:
        Print(stdout, commandLine::HelpText());
        return 0;
    case commandLine::action::version:
        // The About box's words, then the whole number it leaves out.
        Print(stdout, QStringLiteral("%1 (%2)\n").arg(CAboutDlg::VersionText(), QCoreApplication::applicationVersion()));
        return 0;
    case commandLine::action::listDevices:
        return ListDevices(devices);
    case commandLine::action::record:
        return commandLineTake(options, devices).Run();
    case commandLine::action::dialog:
        break;
    default:
        return remoteClient::Send(options.Action());
    }
    return 0;
}

int sonavelCommand::ListDevices(waveInDeviceList& devices) {
    if (!waveInServerAnswering()) {
        Print(stderr, QStringLiteral("No sound server is running\n"));
        return commandLineTake::failedStatus;
    }
    QString problems;
    Print(stdout, inputCatalog(devices).Listing(problems));
    if (problems.isEmpty())
        return 0;
    Print(stderr, problems);
    return commandLineTake::failedStatus;
}
