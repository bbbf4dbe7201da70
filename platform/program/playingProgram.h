#pragma once
#include <cstdint>
#include <string>

// A program as a sound server knows it by its clients and the streams they
// play: by its name and its binary, which last while it runs, unlike the
// index of any one of its streams.
struct playingProgram {
    std::string name;    // the application's name, else the binary
    std::string binary;  // the process's binary; may be empty
    bool operator==(const playingProgram&) const = default;
};

// One stream a program plays, as the server lists it.
struct playingStream {
    std::uint32_t index = 0;  // the stream's, while it lasts
    std::uint32_t sink = 0;   // the sink it plays on
    playingProgram program;
    std::string monitor;  // that sink's monitor source; may be left unasked
};
