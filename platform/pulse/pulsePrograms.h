#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/pulse/pulseProgram.h"

struct pa_proplist;

// What tells programs apart, and which streams are a program's.
class pulsePrograms {
public:
    // The programs that play, each once, in the order of their first
    // stream; a stream that names neither its program nor its binary (a
    // server module's own) belongs to none.
    static std::vector<pulseProgram> Playing(const std::vector<pulsePlayingStream>& streams);
    static bool Plays(const pulseProgram& program, const pulsePlayingStream& stream);
    // The program's lasting key among the device keys: a server's source
    // name holds no spaces, so none is ever taken for one.
    static std::string Key(const pulseProgram& program);
    static bool IsKey(const std::string& key);
    // The program a stream's or a client's properties name; nothing when
    // they name none.
    static std::optional<pulseProgram> Of(const pa_proplist* properties);
};
