#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pulse/IPulseSources.h"
#include "platform/pulse/pulseDeviceList.h"

// The program devices as sources, so that a program's mixer is a
// pulseSourceMixer like any other device's. The source of a program's key
// (pulsePrograms::Key) has no ports, so its one line is named as the
// device, two channels and a full, unmuted volume: the program is recorded
// at the level it plays, and the line's mute and volume leave it so. Its
// meter hears the program's streams (IPulseSources::StartProgramPeakStream),
// or while it is recorded what its capture records.
// Every other source, and every request about one, passes to sources.
class pulseProgramSources : public IPulseSources {
public:
    // The index of every program's source; no server's source has it.
    static constexpr std::uint32_t programIndex = 0xFFFFFFFEu;

    // server: where the programs' own meters start.
    pulseProgramSources(IPulseSources& sources, IPulseSources& server, pulseDeviceList& devices);

    std::vector<pulseSource> ListSources() override { return sources_.ListSources(); }
    std::optional<pulseSource> FindSource(const std::string& name) override;
    bool SetSourceMute(std::uint32_t index, bool mute) override;
    bool SetSourceVolume(std::uint32_t index, std::uint8_t channels, std::uint32_t volume) override;
    bool SetSourcePort(std::uint32_t index, const std::string& port) override;
    std::unique_ptr<IPulsePeakStream> StartPeakStream(const std::string& name,
                                                      std::uint8_t channels) override;
    std::shared_ptr<pulsePeakHold> RecordedPeaks(const std::string& name) override {
        return sources_.RecordedPeaks(name);
    }
    bool OffersCall() override { return sources_.OffersCall(); }
    std::optional<std::string> DefaultSourceName() override { return sources_.DefaultSourceName(); }
    std::optional<std::string> DefaultMonitorName() override { return sources_.DefaultMonitorName(); }
    std::vector<pulsePlayingStream> ListPlayback() override { return sources_.ListPlayback(); }
    std::vector<pulseProgram> ListClients() override { return sources_.ListClients(); }

private:
    IPulseSources& sources_;
    IPulseSources& server_;
    pulseDeviceList& devices_;
};
