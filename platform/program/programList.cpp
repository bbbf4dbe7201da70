/*
 * Builds and updates the ordered list of programs from the streams that play. Playing reduces
 * streams to distinct programs, and Next merges that result into the previous list. Programs are
 * compared by name and binary together, so two with the same name but different binaries stay
 * separate.
 */
#include "platform/program/programList.h"

#include <algorithm>
#include <string_view>

namespace {
constexpr std::string_view keyStart = "Program: ";

bool In(const std::vector<playingProgram>& programs, const playingProgram& program) {
    return std::find(programs.begin(), programs.end(), program) != programs.end();
}
}  // namespace

std::vector<playingProgram> programList::Playing(const std::vector<playingStream>& streams) {
    std::vector<playingProgram> programs;
    for (const playingStream& stream : streams) {
        if (stream.program.name.empty()) continue;
        if (!In(programs, stream.program)) programs.push_back(stream.program);
    }
    return programs;
}

bool programList::Plays(const playingProgram& program, const playingStream& stream) {
    // Without the name test, an empty program would match streams that name no program.
    return !program.name.empty() && stream.program == program;
}

std::string programList::Key(const playingProgram& program) {
    return std::string(keyStart) + program.name + " (" + program.binary + ")";
}

bool programList::IsKey(const std::string& key) { return key.starts_with(keyStart); }

std::vector<playingProgram> programList::Next(
    const std::vector<playingProgram>& before, const std::vector<playingProgram>& playing,
    const std::vector<playingProgram>& held,
    const std::function<std::vector<playingProgram>()>& clients) {
    std::vector<playingProgram> running;
    bool clientsAsked = false;
    std::vector<playingProgram> programs;
    for (const playingProgram& program : before) {
        const bool kept = In(playing, program) || In(held, program);
        if (!kept && !clientsAsked) {
            // The flag, not running.empty(), records the call, because an empty answer is valid
            // and must not cause another request.
            running = clients();
            clientsAsked = true;
        }
        if (kept || In(running, program)) programs.push_back(program);
    }
    // With before A, B, C, playing D, A, held B and no clients, C is dropped and the result is A,
    // B, D.
    for (const playingProgram& program : playing)
        if (!In(programs, program)) programs.push_back(program);
    return programs;
}
