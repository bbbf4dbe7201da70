#pragma once
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The private server the tests run against (started by
// scripts/pulse-server.sh, named by PULSE_SERVER), driven and inspected with
// the server's own command-line tools.
class pulseTestServer {
public:
    static constexpr const char* sinkName = "sonavel_sink";
    static constexpr const char* monitorName = "sonavel_sink.monitor";
    static constexpr const char* monitorDescription = "Monitor of Sonavel Test Sink";
    static constexpr const char* micName = "sonavel_mic";
    static constexpr const char* micDescription = "Sonavel Test Microphone";

    // Runs pactl with these arguments (no shell between) and returns what it
    // printed; throws when pactl fails.
    static std::string Pactl(const std::vector<std::string>& arguments);
    // Loads a module with its arguments; returns its index for UnloadModule.
    static unsigned LoadModule(const std::vector<std::string>& arguments);
    static void UnloadModule(unsigned index);
    // The module and arguments of a virtual source of that name and
    // description on the server at hand: PipeWire has no null source, so
    // there it is a null sink of a source's media class.
    static std::vector<std::string> VirtualSource(const std::string& name,
                                                  const std::string& description);
    static bool IsPipeWire();
    // The server's index of the source of that name (throws when none).
    static unsigned SourceIndex(const std::string& name);
};

// Plays a sine tone into a sink with paplay for as long as it lives (up to
// the length given), after leadIn seconds of silence.
class tonePlayer {
public:
    // Returns once the server plays the file and its monitor follows in
    // short blocks, about two seconds into it (throws if it never plays).
    tonePlayer(const char* sink, double frequency, double seconds, double leadIn = 0);
    // A click (10 ms of 1 kHz at half of full scale) at every whole second
    // into sink, for seconds.
    static std::unique_ptr<tonePlayer> Clicks(const char* sink, double seconds);
    // How long a latency the player asks for: 50 ms, or none at all, as
    // many music players do, so that the server picks seconds of it and
    // renders the stream ahead in bursts.
    enum class latency { short50ms, serversDefault };
    // A tone played by a program of that name (paplay's client name), as
    // the constructor plays it.
    static std::unique_ptr<tonePlayer> Program(const std::string& program, const char* sink,
                                               double frequency, double seconds,
                                               double leadIn = 0,
                                               latency asked = latency::short50ms);
    ~tonePlayer();
    tonePlayer(const tonePlayer&) = delete;
    tonePlayer& operator=(const tonePlayer&) = delete;

    // Waits until paplay has played the whole file and ended.
    void WaitUntilPlayed();
    // When the server first listed the player's stream: the file's first
    // sound is heard about then.
    std::chrono::steady_clock::time_point PlayingSince() const { return playingSince_; }

    // Sample number frame of the tone, on either channel: half of full scale.
    static std::int16_t Sample(double frequency, std::uint32_t frame);

private:
    // Sample number frame of what is played, on either channel.
    using sampleAt = std::function<std::int16_t(std::uint32_t frame)>;
    tonePlayer(const char* sink, std::uint32_t frames, const sampleAt& sample,
               const std::string& program = {}, latency asked = latency::short50ms);

    std::string path_;
    pid_t player_ = -1;
    std::chrono::steady_clock::time_point playingSince_{};
};
