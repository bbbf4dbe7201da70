#include "platform/pulse/pulsePrograms.h"

#include <pulse/proplist.h>

#include <algorithm>

namespace {
constexpr std::string_view keyStart = "Program: ";

std::string Property(const pa_proplist* properties, const char* name) {
    const char* value = properties ? pa_proplist_gets(properties, name) : nullptr;
    return value ? value : "";
}
}  // namespace

std::vector<pulseProgram> pulsePrograms::Playing(const std::vector<pulsePlayingStream>& streams) {
    std::vector<pulseProgram> programs;
    for (const pulsePlayingStream& stream : streams) {
        if (stream.program.name.empty()) continue;
        if (std::find(programs.begin(), programs.end(), stream.program) == programs.end())
            programs.push_back(stream.program);
    }
    return programs;
}

bool pulsePrograms::Plays(const pulseProgram& program, const pulsePlayingStream& stream) {
    return !program.name.empty() && stream.program == program;
}

std::string pulsePrograms::Key(const pulseProgram& program) {
    return std::string(keyStart) + program.name + " (" + program.binary + ")";
}

bool pulsePrograms::IsKey(const std::string& key) { return key.starts_with(keyStart); }

std::optional<pulseProgram> pulsePrograms::Of(const pa_proplist* properties) {
    pulseProgram program{Property(properties, PA_PROP_APPLICATION_NAME),
                         Property(properties, PA_PROP_APPLICATION_PROCESS_BINARY)};
    if (program.name.empty()) program.name = program.binary;
    if (program.name.empty()) return std::nullopt;
    return program;
}
