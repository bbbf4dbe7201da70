#include <QCoreApplication>
#include <QStringList>
#include <csignal>

#include "app/CSonavelApp.h"
#include "app/cli/commandLine.h"
#include "app/bus/remoteClient.h"
#include "app/programLanguage.h"
#include "app/cli/sonavelCommand.h"
#include "capture/waveInDeviceList.h"
#include "platform/backendSelection.h"

namespace {

// A closed standard error (the program piped into one that has ended) loses
// the messages, not the take: the write fails and the take goes on. A file
// size limit ends the take as a full disk does: the write fails with EFBIG
// and the file keeps its whole frames, where the signal would end the
// process in the middle of one.
void KeepFailedWritesFromEndingTheProgram() {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

// --toggle and --start open a dialog when none runs, where there is a
// display to open it on.
bool OpensDialog(commandLine::action what) {
    return what == commandLine::action::toggle || what == commandLine::action::start;
}

// --takes shows the running dialog's Takes window, or a new dialog's.
bool ShowsTakes(commandLine::action what) { return what == commandLine::action::takes; }

bool DisplayAvailable() {
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
           qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
}

// On X11 the toolkit hands the window's pixels to the display server in
// shared memory, and then waits for a round trip before it paints the same
// pixels again, lest the server read them half drawn: ten round trips a
// second for the level meter. Sent over the connection instead, a few
// kilobytes a paint, nothing waits. Set before the toolkit starts, and only
// where the user has not set it.
void SendPixelsOverTheDisplayConnection() {
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

// The toolkit takes its own options (-platform, -display and the like)
// first; what it leaves must be the program's.
int RunDialog(int argc, char** argv) {
    SendPixelsOverTheDisplayConnection();
    CSonavelApp program(argc, argv);
    const commandLine options = commandLine::Parse(QCoreApplication::arguments().mid(1));
    const commandLine::action what = options.Action();
    const bool takes = ShowsTakes(what);
    if (options.Error() || (what != commandLine::action::dialog && !takes && !OpensDialog(what)))
        return sonavelCommand::Answer(options, waveInDeviceList::Shared());
    if (OpensDialog(what) && remoteClient::DialogRunning())
        return remoteClient::Send(what);
    if (takes && remoteClient::ShowTakes())
        return 0;
    program.InitInstance(OpensDialog(what), takes);
    return 0;
}

}  // namespace

// Listing, recording and the remote commands to a running dialog need no
// display, so they never make the toolkit's graphical application.
// Refused options with no display to run the toolkit on are told here: the
// toolkit would end the process for want of one.
int main(int argc, char** argv) {
    KeepFailedWritesFromEndingTheProgram();
    const commandLine options = commandLine::Parse(commandLine::Arguments(argc, argv));
    const commandLine::action what = options.Action();
    const bool dialog = what == commandLine::action::dialog && (!options.Error() || DisplayAvailable());
    if (dialog || ((OpensDialog(what) || ShowsTakes(what)) && !options.Error() && DisplayAvailable()))
        return RunDialog(argc, argv);
    QCoreApplication application(argc, argv);
    CSonavelApp::NameProgram();
    programLanguage::Install(application);
    // Read again, so a refusal is told in the user's language.
    const commandLine translated = commandLine::Parse(commandLine::Arguments(argc, argv));
    if (translated.Headless() && !translated.Error())
        backendSelection::InstallPreferred();
    return sonavelCommand::Answer(translated, waveInDeviceList::Shared());
}
