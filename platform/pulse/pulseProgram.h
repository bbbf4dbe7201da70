#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A program as the server knows it by its clients and the streams they
// play: by its name and its binary, which last while it runs, unlike the
// index of any one of its streams.
struct pulseProgram {
    std::string name;    // application.name, else the binary
    std::string binary;  // application.process.binary; may be empty
    bool operator==(const pulseProgram&) const = default;
};

// One stream a program plays (a sink input), copied out of the server's
// callbacks.
struct pulsePlayingStream {
    std::uint32_t index = 0;  // the stream's, while it lasts
    std::uint32_t sink = 0;   // the sink it plays on
    pulseProgram program;
    std::string monitor;  // that sink's monitor source; may be left unasked
};
