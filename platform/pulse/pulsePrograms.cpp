/*
 * Reads a program's identity from PulseAudio properties and leaves matching and keys to
 * programList, so those rules are kept there.
 */
#include "platform/pulse/pulsePrograms.h"

#include <pulse/proplist.h>

#include "platform/program/programList.h"

namespace {
std::string Property(const pa_proplist* properties, const char* name) {
    // A missing list or property becomes an empty string, since a std::string must not be built
    // from null.
    const char* value = properties ? pa_proplist_gets(properties, name) : nullptr;
    return value ? value : "";
}
}  // namespace

std::vector<pulseProgram> pulsePrograms::Playing(const std::vector<pulsePlayingStream>& streams) {
    return programList::Playing(streams);
}

bool pulsePrograms::Plays(const pulseProgram& program, const pulsePlayingStream& stream) {
    return programList::Plays(program, stream);
}

std::string pulsePrograms::Key(const pulseProgram& program) { return programList::Key(program); }

bool pulsePrograms::IsKey(const std::string& key) { return programList::IsKey(key); }

std::optional<pulseProgram> pulsePrograms::Of(const pa_proplist* properties) {
    pulseProgram program{Property(properties, PA_PROP_APPLICATION_NAME),
                         Property(properties, PA_PROP_APPLICATION_PROCESS_BINARY)};
    // The binary stands in for a missing name: an empty name with binary "player" gives "player"
    // for both.
    if (program.name.empty()) program.name = program.binary;
    if (program.name.empty()) return std::nullopt;
    return program;
}
