/*
 * Answers requests about program keys and their made-up source itself and forwards the others to
 * sources_. A key is looked up in devices_ on each call, so a program that is no longer found
 * there yields nothing. FindSource hands out programIndex, shared by all programs, and the setters
 * know a program's source by that index alone.
 */
#include "platform/pulse/pulseProgramSources.h"

#include "platform/pulse/pulsePrograms.h"

pulseProgramSources::pulseProgramSources(IPulseSources& sources, IPulseSources& server,
                                         pulseDeviceList& devices)
    : sources_(sources), server_(server), devices_(devices) {}

std::optional<pulseSource> pulseProgramSources::FindSource(const std::string& name) {
    if (!pulsePrograms::IsKey(name)) return sources_.FindSource(name);
    const auto program = devices_.ProgramOf(name);
    if (!program) return std::nullopt;
    pulseSource source;
    source.index = programIndex;
    source.name = name;
    source.description = program->name;
    source.channels = 2;
    source.volume = 65536;
    return source;
}

bool pulseProgramSources::SetSourceMute(std::uint32_t index, bool mute) {
    // Unmuting succeeds as there is nothing to undo; muting is refused.
    if (index == programIndex) return !mute;
    return sources_.SetSourceMute(index, mute);
}

bool pulseProgramSources::SetSourceVolume(std::uint32_t index, std::uint8_t channels,
                                          std::uint32_t volume) {
    // Reports success but stores nothing: after a request for 30000, FindSource still gives 65536.
    if (index == programIndex) return true;
    return sources_.SetSourceVolume(index, channels, volume);
}

bool pulseProgramSources::SetSourcePort(std::uint32_t index, const std::string& port) {
    if (index == programIndex) return false;
    return sources_.SetSourcePort(index, port);
}

std::unique_ptr<IPulsePeakStream> pulseProgramSources::StartPeakStream(const std::string& name,
                                                                       std::uint8_t channels) {
    if (!pulsePrograms::IsKey(name)) return sources_.StartPeakStream(name, channels);
    const auto program = devices_.ProgramOf(name);
    if (!program) return nullptr;
    // Goes to server_, which opens a peak stream for each matching playing stream.
    return server_.StartProgramPeakStream(*program);
}
