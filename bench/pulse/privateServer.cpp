/*
 * Runs the start script only when the environment names no server; a filled folder_ is what later
 * tells the destructor to run the stop script.
 */
#include "bench/pulse/privateServer.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

privateServer::privateServer() {
    // Set but empty still counts as named, so nothing is started.
    if (const char* named = std::getenv("PULSE_SERVER")) {
        address_ = named;
        return;
    }
    // The process id keeps benchmarks running at once in separate folders.
    folder_ = "/tmp/sonavel-pulse-bench-" + std::to_string(getpid());
    if (std::system(("bash '" SONAVEL_PULSE_SCRIPT "' start " + folder_).c_str()) != 0)
        throw std::runtime_error("the private server did not start");
    address_ = "unix:" + folder_ + "/native";
    setenv("PULSE_SERVER", address_.c_str(), 1);
}

privateServer::~privateServer() {
    if (folder_.empty())
        return;
    // A server that will not stop leaves a destructor nothing to do.
    [[maybe_unused]] const int status = std::system(("bash '" SONAVEL_PULSE_SCRIPT "' stop " + folder_).c_str());
}
