#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pulse/IPulsePeakStream.h"
#include "platform/pulse/pulsePeakHold.h"
#include "platform/pulse/pulseProgram.h"
#include "platform/pulse/pulseSource.h"

// The sources of a sound server and the settings the mixer changes. Every
// operation returns within a bounded time; a server that does not answer in
// time is treated as having no sources and refusing every change.
class IPulseSources {
public:
    virtual ~IPulseSources() = default;
    // Every source, in the server's order.
    virtual std::vector<pulseSource> ListSources() = 0;
    // The source of that name as it is now; nothing when it has gone.
    virtual std::optional<pulseSource> FindSource(const std::string& name) = 0;
    // Each returns true once the server has confirmed the change.
    virtual bool SetSourceMute(std::uint32_t index, bool mute) = 0;
    // Sets every one of the source's channels to volume (65536 is 100 %).
    virtual bool SetSourceVolume(std::uint32_t index, std::uint8_t channels,
                                 std::uint32_t volume) = 0;
    virtual bool SetSourcePort(std::uint32_t index, const std::string& port) = 0;
    // Starts hearing the source of that name (channels: 1 or 2) and returns
    // at once, never waiting for the server: the stream hears silence until
    // the server delivers, and ends if the source is not there. Null when
    // nothing can be started now (no connection).
    virtual std::unique_ptr<IPulsePeakStream> StartPeakStream(const std::string& name,
                                                              std::uint8_t channels) = 0;
    // The peaks of what a running capture of the source of that name puts
    // into its buffers; null while none runs.
    virtual std::shared_ptr<pulsePeakHold> RecordedPeaks(const std::string& name) = 0;

    // Whether the call device (the default source with the default sink's
    // monitor) is offered: while a server answers. Sources held in memory
    // have no server, and offer none.
    virtual bool OffersCall() { return false; }
    // The source the server records from when a stream names none, and the
    // monitor of the sink it plays to; nothing when it names none or does
    // not answer in time.
    virtual std::optional<std::string> DefaultSourceName() { return std::nullopt; }
    virtual std::optional<std::string> DefaultMonitorName() { return std::nullopt; }
    // The streams programs play now, and the programs whose clients are
    // connected (playing or not); nothing where there is no server.
    virtual std::vector<pulsePlayingStream> ListPlayback() { return {}; }
    virtual std::vector<pulseProgram> ListClients() { return {}; }
    // Hears what the program plays now, like StartPeakStream; the stream
    // ends once a stream of any program starts or ends, so that a fresh one
    // hears the program's streams of then. Null where nothing can start.
    virtual std::unique_ptr<IPulsePeakStream> StartProgramPeakStream(const pulseProgram&) {
        return nullptr;
    }
};
