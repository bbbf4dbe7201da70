#pragma once
#include "app/cli/commandLine.h"

class waveInDeviceList;

// What the program does for a command line that needs no window: refused
// options, the help, the version, the device listing, a take and the remote
// commands to a running dialog. Runs in a
// QCoreApplication over the backend already installed; returns the exit
// status.
class sonavelCommand {
public:
    static int Answer(const commandLine& options, waveInDeviceList& devices);

private:
    static int ListTakes();
    static int ListDevices(waveInDeviceList& devices);
};
