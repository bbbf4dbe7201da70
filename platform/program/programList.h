#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/program/playingProgram.h"

// Which programs a backend lists as devices, in which order, under which
// lasting key, and which streams are a program's.
class programList {
public:
    // The programs that play, each once, in the order of their first
    // stream; a stream that names neither its program nor its binary (a
    // server module's own) belongs to none.
    static std::vector<playingProgram> Playing(const std::vector<playingStream>& streams);
    static bool Plays(const playingProgram& program, const playingStream& stream);
    // The program's lasting key among the device keys: a server's source
    // name holds no spaces, so none is ever taken for one.
    static std::string Key(const playingProgram& program);
    static bool IsKey(const std::string& key);
    // The list after before: the programs of before that still play, are
    // held (recorded) or still run (clients), in their order, then those
    // that began to play since. A program between its sounds keeps its
    // place so. clients is asked only when a listed program has stopped
    // playing, and at most once.
    static std::vector<playingProgram> Next(
        const std::vector<playingProgram>& before, const std::vector<playingProgram>& playing,
        const std::vector<playingProgram>& held,
        const std::function<std::vector<playingProgram>()>& clients);
};
