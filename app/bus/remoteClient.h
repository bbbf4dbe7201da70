#pragma once
#include "app/cli/commandLine.h"

// The command line's side of the remote control: asks the running dialog
// over the session bus, prints its answer on standard output (the state it
// is left in; for --status also the take's file, time and size) or its
// refusal on standard error, and gives the exit status.
class remoteClient {
public:
    static constexpr int failedStatus = 1;

    // Whether a dialog holds the well-known name now.
    static bool DialogRunning();
    // One of the remote actions; with no dialog running it fails ("Sonavel
    // is not running.").
    static int Send(commandLine::action what);
    // Asks the running dialog to come forward; false when none answered.
    static bool Raise();
    // Asks the running dialog to show its Takes window; false when none
    // answered.
    static bool ShowTakes();
};
