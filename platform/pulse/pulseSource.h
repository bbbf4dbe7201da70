#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What the backend keeps of a server's source: copied out of the server's
// callbacks, so it outlives them and carries no library types.
struct pulsePort {
    std::string name;         // the server's identifier, used to select it
    std::string description;  // what a user reads: the input line's name
    bool available = true;    // false when the server knows nothing is plugged in
};

struct pulseSource {
    std::uint32_t index = 0;  // valid while the source exists
    std::string name;         // stable identifier
    std::string description;  // the device's name
    std::uint8_t channels = 2;
    bool monitor = false;     // records what a sink plays
    bool mute = false;
    std::uint32_t volume = 0;  // the loudest channel; 65536 is 100 %
    std::vector<pulsePort> ports;
    std::string activePort;  // empty without ports
};
