#include "platform/backendSelection.h"

// Until the sound-server backend exists the program runs with no devices.
const char* backendSelection::InstallPreferred() { return "none"; }
