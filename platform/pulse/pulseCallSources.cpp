/*
 * Presents the server's default source under the call key as a two-channel source whose ports
 * choose what the call records. FindSource builds that view afresh at each request from the
 * server's defaults and the choices kept in the device list; nothing is cached here. The view
 * keeps the microphone's index, so later mute and volume requests, which carry only an index,
 * reach the microphone itself. Port names written by Ports are read back by SetSourcePort, so both
 * must agree on their form.
 */
#include "platform/pulse/pulseCallSources.h"

#include "platform/pulse/pulseCallPeakStream.h"
#include "platform/pulse/pulsePrograms.h"

namespace {
bool IsCall(const std::string& name) { return name == pulseDeviceList::callKey; }

// A program's line is its key after the line's own port name.
std::string ProgramPort(const char* linePort, const pulseProgram& program) {
    // The space ends the line's part: "call-mixed" and a key "k" give "call-mixed k", which
    // ProgramKeyOf splits again.
    return std::string(linePort) + " " + pulsePrograms::Key(program);
}

std::optional<std::string> ProgramKeyOf(const std::string& port, const char* linePort) {
    // With the space included, a bare "call-mixed" has no key and gives nullopt. Only the start is
    // cut off, so a key may hold spaces itself.
    const std::string start = std::string(linePort) + " ";
    if (!port.starts_with(start)) return std::nullopt;
    return port.substr(start.size());
}
}  // namespace

pulseCallSources::pulseCallSources(IPulseSources& server, pulseDeviceList& devices)
    : server_(server), devices_(devices) {}

std::vector<pulseSource> pulseCallSources::ListSources() { return server_.ListSources(); }

std::optional<pulseSource> pulseCallSources::Microphone() {
    const auto name = server_.DefaultSourceName();
    if (!name) return std::nullopt;
    return server_.FindSource(*name);
}

// Two channels whatever the microphone has: the meter's two bars are the
// two sides.
std::optional<pulseSource> pulseCallSources::FindSource(const std::string& name) {
    if (!IsCall(name)) return server_.FindSource(name);
    auto call = Microphone();
    // A call needs both sides: without a default microphone or a default monitor there is no such
    // source.
    if (!call || !server_.DefaultMonitorName()) return std::nullopt;
    // The index stays the microphone's; SetSourceVolume recognises the call by it.
    call->name = pulseDeviceList::callKey;
    call->description = pulseDeviceList::callName;
    call->channels = 2;
    call->monitor = false;
    call->ports = Ports();
    call->activePort = ActivePort();
    return call;
}

// The programs' lines come after the speakers' so that a line's stored
// position keeps its meaning.
std::vector<pulsePort> pulseCallSources::Ports() {
    std::vector<pulsePort> ports{{mixedPort, callDevice::mixedLine, true},
                                 {splitPort, callDevice::splitLine, true}};
    for (const auto& [program, name] : devices_.NamedPrograms()) {
        ports.push_back({ProgramPort(mixedPort, program), callDevice::ProgramMixedLine(name), true});
        ports.push_back({ProgramPort(splitPort, program), callDevice::ProgramSplitLine(name), true});
    }
    return ports;
}

std::string pulseCallSources::ActivePort() {
    const char* linePort = devices_.CallLine() == callLine::split ? splitPort : mixedPort;
    const auto program = devices_.CallProgram();
    // Built just as Ports builds its names, so the active port can be matched with one in the
    // list.
    return program ? ProgramPort(linePort, *program) : linePort;
}

bool pulseCallSources::SetSourceMute(std::uint32_t index, bool mute) {
    return server_.SetSourceMute(index, mute);
}

// The call's source claims two channels; the microphone is set over its own.
bool pulseCallSources::SetSourceVolume(std::uint32_t index, std::uint8_t channels,
                                       std::uint32_t volume) {
    const auto microphone = Microphone();
    // For a one-channel microphone, a caller that read 2 channels from the call's source has its
    // request passed on with 1.
    if (microphone && microphone->index == index) channels = microphone->channels;
    return server_.SetSourceVolume(index, channels, volume);
}

bool pulseCallSources::SetSourcePort(std::uint32_t index, const std::string& port) {
    if (port == mixedPort || port == splitPort) {
        devices_.ChooseCallLine(port == splitPort ? callLine::split : callLine::mixed);
        // A plain line means the speakers, so a program chosen earlier is cleared.
        devices_.ChooseCallProgram(std::nullopt);
        return true;
    }
    for (const char* linePort : {mixedPort, splitPort}) {
        const auto key = ProgramKeyOf(port, linePort);
        if (!key) continue;
        const auto program = devices_.ProgramOf(*key);
        // An unknown key refuses the request before anything is changed, so the earlier line and
        // program stay chosen.
        if (!program) return false;
        // Compared as text, since equal literals need not share an address.
        devices_.ChooseCallLine(std::string_view(linePort) == splitPort ? callLine::split : callLine::mixed);
        devices_.ChooseCallProgram(program);
        return true;
    }
    return server_.SetSourcePort(index, port);
}

std::unique_ptr<IPulsePeakStream> pulseCallSources::StartPeakStream(const std::string& name,
                                                                    std::uint8_t channels) {
    if (!IsCall(name)) return server_.StartPeakStream(name, channels);
    const auto microphone = server_.DefaultSourceName();
    const auto speakers = server_.DefaultMonitorName();
    if (!microphone || !speakers) return nullptr;
    // Two channels are asked of each side whatever the caller passed; pulseCallPeakStream makes
    // one bar of each pair.
    auto heardMicrophone = server_.StartPeakStream(*microphone, 2);
    const auto program = devices_.CallProgram();
    auto heardSpeakers = program ? server_.StartProgramPeakStream(*program)
                                 : server_.StartPeakStream(*speakers, 2);
    // If just one side started, its stream is released on return.
    if (!heardMicrophone || !heardSpeakers) return nullptr;
    return std::make_unique<pulseCallPeakStream>(std::move(heardMicrophone),
                                                 std::move(heardSpeakers));
}

std::shared_ptr<pulsePeakHold> pulseCallSources::RecordedPeaks(const std::string& name) {
    return server_.RecordedPeaks(name);
}
