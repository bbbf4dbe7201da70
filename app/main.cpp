#include <QCoreApplication>
#include <QStringList>

#include "app/CSonavelApp.h"
#include "app/commandLine.h"
#include "app/sonavelCommand.h"
#include "capture/waveInDeviceList.h"
#include "platform/backendSelection.h"

namespace {

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int at = 1; at < argc; ++at)
        arguments << QString::fromLocal8Bit(argv[at]);
    return arguments;
}

// The toolkit takes its own options (-platform, -display and the like)
// first; what it leaves must be the program's.
int RunDialog(int argc, char** argv) {
    CSonavelApp program(argc, argv);
    const commandLine options = commandLine::Parse(QCoreApplication::arguments().mid(1));
    if (options.Error() || options.Action() != commandLine::action::dialog)
        return sonavelCommand::Answer(options, waveInDeviceList::Shared());
    program.InitInstance();
    return 0;
}

}  // namespace

// Listing and recording run without a display, so they never make the
// toolkit's graphical application.
int main(int argc, char** argv) {
    const commandLine options = commandLine::Parse(ArgumentsOf(argc, argv));
    if (options.Action() == commandLine::action::dialog)
        return RunDialog(argc, argv);
    QCoreApplication application(argc, argv);
    CSonavelApp::NameProgram();
    if (options.Headless() && !options.Error())
        backendSelection::InstallPreferred();
    return sonavelCommand::Answer(options, waveInDeviceList::Shared());
}
