#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pulse/IPulseSources.h"
#include "platform/pulse/pulseDeviceList.h"

// The call device as a source, so that its mixer is a pulseSourceMixer like
// any other device's and the engine's line preparation works on it
// unchanged. The source of the call device's key (pulseDeviceList::callKey)
// is the server's default source (the microphone) seen through two ports,
// one per line of the call: "Microphone and speakers" (both mixed into
// every channel) and "Microphone left, speakers right", then two more for
// each program that plays, with the program in place of the speakers
// ("Microphone and Firefox", "Microphone left, Firefox right"). So its mixer
// shows:
//   - a wave-in destination "Recording" with those two source lines and a
//     list selecting one of them, which sets the line the next capture of
//     the call records (pulseDeviceList::ChooseCallLine, ChooseCallProgram);
//     the microphone's own port is left alone;
//   - on each line a mute and a volume, both the microphone's own: the
//     Volume box sets the microphone's level, and the speakers are recorded
//     at the level they play;
//   - a two-channel peak meter: the microphone's peak and the speakers' or
//     the chosen program's (pulseCallPeakStream), or while the call is
//     recorded those of what its capture records.
// Every other source, and every request about one, passes to the server's.
class pulseCallSources : public IPulseSources {
public:
    static constexpr const char* mixedPort = "call-mixed";
    static constexpr const char* splitPort = "call-split";

    pulseCallSources(IPulseSources& server, pulseDeviceList& devices);

    std::vector<pulseSource> ListSources() override;
    std::optional<pulseSource> FindSource(const std::string& name) override;
    bool SetSourceMute(std::uint32_t index, bool mute) override;
    bool SetSourceVolume(std::uint32_t index, std::uint8_t channels, std::uint32_t volume) override;
    bool SetSourcePort(std::uint32_t index, const std::string& port) override;
    std::unique_ptr<IPulsePeakStream> StartPeakStream(const std::string& name,
                                                      std::uint8_t channels) override;
    std::shared_ptr<pulsePeakHold> RecordedPeaks(const std::string& name) override;
    bool OffersCall() override { return server_.OffersCall(); }
    std::optional<std::string> DefaultSourceName() override { return server_.DefaultSourceName(); }
    std::optional<std::string> DefaultMonitorName() override { return server_.DefaultMonitorName(); }

private:
    std::optional<pulseSource> Microphone();
    std::vector<pulsePort> Ports();
    std::string ActivePort();

    IPulseSources& server_;
    pulseDeviceList& devices_;
};
