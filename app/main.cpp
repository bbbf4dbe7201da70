#include <QCoreApplication>
#include <QStringList>

#include "app/CSonavelApp.h"
#include "app/cli/commandLine.h"
#include "app/bus/remoteClient.h"
#include "app/cli/sonavelCommand.h"
#include "capture/waveInDeviceList.h"
#include "platform/backendSelection.h"

namespace {

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int at = 1; at < argc; ++at)
        arguments << QString::fromLocal8Bit(argv[at]);
    return arguments;
}

// --toggle and --start open a dialog when none runs, where there is a
// display to open it on.
bool OpensDialog(commandLine::action what) {
    return what == commandLine::action::toggle || what == commandLine::action::start;
}

bool DisplayAvailable() {
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
           qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
}

// The toolkit takes its own options (-platform, -display and the like)
// first; what it leaves must be the program's.
int RunDialog(int argc, char** argv) {
    CSonavelApp program(argc, argv);
    const commandLine options = commandLine::Parse(QCoreApplication::arguments().mid(1));
    const commandLine::action what = options.Action();
    if (options.Error() || (what != commandLine::action::dialog && !OpensDialog(what)))
        return sonavelCommand::Answer(options, waveInDeviceList::Shared());
    if (OpensDialog(what) && remoteClient::DialogRunning())
        return remoteClient::Send(what);
    program.InitInstance(OpensDialog(what));
    return 0;
}

}  // namespace

// Listing, recording and the remote commands to a running dialog need no
// display, so they never make the toolkit's graphical application.
int main(int argc, char** argv) {
    const commandLine options = commandLine::Parse(ArgumentsOf(argc, argv));
    const commandLine::action what = options.Action();
    if (what == commandLine::action::dialog || (OpensDialog(what) && !options.Error() && DisplayAvailable()))
        return RunDialog(argc, argv);
    QCoreApplication application(argc, argv);
    CSonavelApp::NameProgram();
    if (options.Headless() && !options.Error())
        backendSelection::InstallPreferred();
    return sonavelCommand::Answer(options, waveInDeviceList::Shared());
}
