/*
 * Plays a 1 kHz stereo tone through paplay in a child process. The constructor writes the tone to
 * a WAV file, starts the player on it and blocks for 2.5 seconds before noting whether it still
 * runs; the destructor ends the player and deletes the file. The file is named after the process
 * id, so two objects in one process must not overlap.
 */
#include "bench/pulse/playingTone.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <thread>
#include <vector>

extern char** environ;

namespace {

void WriteTone(const std::string& path, double seconds) {
    const auto frames = static_cast<std::uint32_t>(seconds * 44100);
    std::ofstream out(path, std::ios::binary);
    // Lowest byte first, as RIFF requires: 44100 (0xAC44) in 4 bytes goes out as 44 AC 00 00.
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    out.write("RIFF", 4);
    // Counts what follows this field: 36 header bytes plus 4 per frame, so one second gives
    // 176436.
    put(36 + frames * 4, 4);
    out.write("WAVEfmt ", 8);
    put(16, 4), put(1, 2), put(2, 2), put(44100, 4), put(176400, 4), put(4, 2), put(16, 2);
    out.write("data", 4);
    put(frames * 4, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto sample = static_cast<std::int16_t>(
            std::lround(16384 * std::sin(2 * M_PI * 1000 * i / 44100.0)));
        put(static_cast<std::uint16_t>(sample), 2);
        put(static_cast<std::uint16_t>(sample), 2);
    }
}

// paplay with its standard error silenced.
pid_t Play(const std::string& path, int latencyMs) {
    std::vector<std::string> arguments{"paplay", "--device=sonavel_sink",
                                       "--latency-msec=" + std::to_string(latencyMs), path};
    // These pointers lead into the strings themselves, so the list must be complete before this
    // and outlive the spawn.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t player = -1;
    if (posix_spawnp(&player, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        player = -1;
    posix_spawn_file_actions_destroy(&actions);
    return player;
}

}  // namespace

playingTone::playingTone(double seconds, int latencyMs)
    : path_("/tmp/sonavel-bench-tone-" + std::to_string(getpid()) + ".wav") {
    WriteTone(path_, seconds);
    player_ = Play(path_, latencyMs);
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    // With WNOHANG, waitpid gives 0 only while the child still runs; a player that has already
    // exited gives its pid.
    playing_ = player_ > 0 && waitpid(player_, nullptr, WNOHANG) == 0;
}

playingTone::~playingTone() {
    if (player_ > 0) {
        kill(player_, SIGTERM);
        waitpid(player_, nullptr, 0);
    }
    // Needed even when no player started, since the file is written first.
    std::remove(path_.c_str());
}
