#pragma once
#include <string>

// The sound server a benchmark runs against: the one PULSE_SERVER names, or
// else a private one started through scripts/pulse-server.sh for the
// benchmark's life. PULSE_SERVER names it from construction on, so the
// backend and the players and recorders a benchmark starts all find it.
class privateServer {
public:
    privateServer();
    ~privateServer();
    privateServer(const privateServer&) = delete;
    privateServer& operator=(const privateServer&) = delete;

    const std::string& Address() const { return address_; }

private:
    std::string folder_;  // empty when the server is not ours
    std::string address_;
};
