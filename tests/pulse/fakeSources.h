#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/pulse/IPulseSources.h"

// A sound card's source as only hardware offers it: three ports (the second
// active, the third unplugged), muted, at a volume below full.
inline pulseSource Card() {
    pulseSource source;
    source.index = 7;
    source.name = "alsa_input.pci-0000_00_1f.3.analog-stereo";
    source.description = "Built-in Audio Analog Stereo";
    source.mute = true;
    source.volume = 40000;
    source.ports = {{"analog-input-mic", "Microphone", true},
                    {"analog-input-linein", "Line In", true},
                    {"analog-input-headset-mic", "Headset Microphone", false}};
    source.activePort = "analog-input-linein";
    return source;
}

// What the peak streams of fakeSources hear, scripted by the test: each
// TakePeaks takes heard and leaves zeros.
struct fakePeaks {
    std::array<std::int32_t, 2> heard{};
    bool ended = false;
    int open = 0;  // streams started and not yet ended
};

class fakePeakStream : public IPulsePeakStream {
public:
    explicit fakePeakStream(std::shared_ptr<fakePeaks> peaks) : peaks_(std::move(peaks)) {
        ++peaks_->open;
    }
    ~fakePeakStream() override { --peaks_->open; }
    bool TakePeaks(std::array<std::int32_t, 2>& peaks) override {
        peaks = std::exchange(peaks_->heard, {});
        return !peaks_->ended;
    }

private:
    std::shared_ptr<fakePeaks> peaks_;
};

// A server's sources held in memory: what the mixer reads, and a log of the
// changes it asks for ("mute 7 0", "volume 7 2 32768", "port 7 analog-input-mic"),
// and one of the peak streams asked for ("usb_headset 1": source, channels).
// Without a connection none starts.
class fakeSources : public IPulseSources {
public:
    std::vector<pulseSource> sources;
    std::vector<std::string> changes;
    std::vector<std::string> peakStreams;
    bool refuseChanges = false;
    bool connected = true;
    std::shared_ptr<fakePeaks> peaks = std::make_shared<fakePeaks>();

    std::vector<pulseSource> ListSources() override { return sources; }

    std::optional<pulseSource> FindSource(const std::string& name) override {
        for (const pulseSource& source : sources)
            if (source.name == name) return source;
        return std::nullopt;
    }

    bool SetSourceMute(std::uint32_t index, bool mute) override {
        return Change("mute " + std::to_string(index) + " " + (mute ? "1" : "0"));
    }

    bool SetSourceVolume(std::uint32_t index, std::uint8_t channels,
                         std::uint32_t volume) override {
        return Change("volume " + std::to_string(index) + " " + std::to_string(channels) + " " +
                      std::to_string(volume));
    }

    bool SetSourcePort(std::uint32_t index, const std::string& port) override {
        return Change("port " + std::to_string(index) + " " + port);
    }

    std::unique_ptr<IPulsePeakStream> StartPeakStream(const std::string& name,
                                                      std::uint8_t channels) override {
        peakStreams.push_back(name + " " + std::to_string(channels));
        if (!connected) return nullptr;
        return std::make_unique<fakePeakStream>(peaks);
    }

    // What a capture of the source records, while one runs (null: none).
    std::shared_ptr<pulsePeakHold> recorded;
    std::string recordedSource;
    std::shared_ptr<pulsePeakHold> RecordedPeaks(const std::string& name) override {
        return name == recordedSource ? recorded : nullptr;
    }

    // The streams programs play and the programs whose clients are connected.
    std::vector<pulsePlayingStream> playback;
    std::vector<pulseProgram> clients;
    bool offersCall = false;
    std::vector<pulsePlayingStream> ListPlayback() override { return playback; }
    std::vector<pulseProgram> ListClients() override { return clients; }
    bool OffersCall() override { return offersCall; }
    // Logged among the peak streams as "program Firefox".
    std::unique_ptr<IPulsePeakStream> StartProgramPeakStream(const pulseProgram& program) override {
        peakStreams.push_back("program " + program.name);
        if (!connected) return nullptr;
        return std::make_unique<fakePeakStream>(peaks);
    }

private:
    bool Change(std::string entry) {
        changes.push_back(std::move(entry));
        return !refuseChanges;
    }
};
