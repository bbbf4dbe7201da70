/*
 * Drives the audio server through its command line tools and plays generated sound into its sinks.
 * Module and source requests go out as pactl commands, and their answers are read back from its
 * text output. A player turns a per-frame sample function into a temporary WAV file, hands that to
 * a paplay child process, and uses the same pactl route to see when its stream appears. Failed
 * commands surface as std::runtime_error. The player object owns both child and file, so
 * destroying it stops the sound.
 */
#include "pulseTestServer.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

// Handed to both spawns, so a PULSE_SERVER the test has put in its environment with setenv decides
// which server pactl and paplay reach.
extern char** environ;

// Runs pactl without a shell, so arguments arrive exactly as given, quotes and spaces included.
// Blocks until pactl exits, and returns stdout and stderr mixed, which lets the exception carry
// pactl's own complaint.
std::string pulseTestServer::Pactl(const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>("pactl")};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int output[2];
    if (pipe(output) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_adddup2(&actions, output[1], 2);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    pid_t child = -1;
    const int spawned = posix_spawnp(&child, "pactl", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go before reading: while it is open, read would
    // never report the end and the loop would hang.
    close(output[1]);
    std::string text;
    char chunk[4096];
    // Drained before waitpid, since a child with more output than the pipe holds would block on
    // writing and never exit.
    for (ssize_t got; (got = read(output[0], chunk, sizeof chunk)) > 0;) text.append(chunk, got);
    close(output[0]);
    int status = 0;
    // The spawn result is tested first, so waitpid is not called with a child that was never made.
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        throw std::runtime_error("pactl failed: " + text);
    return text;
}

unsigned pulseTestServer::LoadModule(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"load-module"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // pactl answers a load with the module's index, the number UnloadModule needs later. Text that
    // doesn't start with a number makes stoul throw.
    return static_cast<unsigned>(std::stoul(Pactl(command)));
}

void pulseTestServer::UnloadModule(unsigned index) {
    Pactl({"unload-module", std::to_string(index)});
}

bool pulseTestServer::IsPipeWire() {
    return Pactl({"info"}).find("on PipeWire") != std::string::npos;
}

std::vector<std::string> pulseTestServer::VirtualSource(const std::string& name,
                                                        const std::string& description) {
    // The one quoting of a description with spaces that both servers read alike.
    const std::string properties = "sink_properties='device.description=\"" + description + "\"'";
    // The result is an argument list for LoadModule. On PipeWire the null sink module is given a
    // source's media class, so it is listed as a source; PulseAudio has a module of its own for
    // that.
    if (IsPipeWire())
        return {"module-null-sink", "media.class=Audio/Source/Virtual", "sink_name=" + name,
                "channel_map=front-left,front-right", properties};
    return {"module-null-source", "source_name=" + name, "description='" + description + "'"};
}

unsigned pulseTestServer::SourceIndex(const std::string& name) {
    std::istringstream lines(Pactl({"list", "short", "sources"}));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        unsigned index = 0;
        std::string sourceName;
        // The whole second column must match: a search for "x" must not find "x.monitor".
        if (fields >> index >> sourceName && sourceName == name) return index;
    }
    throw std::runtime_error("no source " + name);
}

namespace {
// Low byte first whatever the host's byte order, as WAV requires: 44100 is 0xAC44 and is written
// as 44 AC.
void Put16(std::ofstream& out, std::uint16_t value) {
    const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
    out.write(bytes, 2);
}

void Put32(std::ofstream& out, std::uint32_t value) {
    Put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(value >> 16));
}

// A 44100 Hz 16-bit stereo WAV file of frames frames, the same sample on
// both channels.
void WriteWav(const std::string& path, std::uint32_t frames,
              const std::function<std::int16_t(std::uint32_t)>& sample) {
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // A frame is 4 bytes, two channels of 16 bits, and 36 header bytes follow this size field. One
    // second gives 176400 bytes of data and 176436 here. The 32-bit sizes limit a file to about
    // 6.7 hours.
    Put32(out, 36 + frames * 4);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 2);
    Put32(out, 44100);
    Put32(out, 176400);
    Put16(out, 4);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, frames * 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // Negative samples keep their two's complement bits, -1 becoming 0xFFFF, so Put16 shifts
        // an unsigned value.
        const auto value = static_cast<std::uint16_t>(sample(i));
        Put16(out, value);
        Put16(out, value);
    }
}
}  // namespace

std::int16_t tonePlayer::Sample(double frequency, std::uint32_t frame) {
    // The phase is computed from the frame number, not accumulated, so no error builds up over a
    // long tone. At 1000 Hz, frame 11 is close to a quarter period and gives the peak, 16384.
    const double phase = 2 * M_PI * frequency * frame / 44100;
    return static_cast<std::int16_t>(std::lround(16384 * std::sin(phase)));
}

// A sine at half of full scale, after leadIn seconds of silence.
tonePlayer::tonePlayer(const char* sink, double frequency, double seconds, double leadIn)
    : tonePlayer(sink, static_cast<std::uint32_t>((leadIn + seconds) * 44100),
                 [frequency, silentFrames = static_cast<std::uint32_t>(leadIn * 44100)](
                     std::uint32_t frame) {
                     // Counting restarts after the silence, so the sine begins at phase zero: with
                     // a lead-in of 0.5 s, frame 22050 is the tone's frame 0.
                     return frame < silentFrames ? std::int16_t{0} : Sample(frequency, frame - silentFrames);
                 }) {}

std::unique_ptr<tonePlayer> tonePlayer::Clicks(const char* sink, double seconds) {
    const auto frames = static_cast<std::uint32_t>(seconds * 44100);
    return std::unique_ptr<tonePlayer>(new tonePlayer(sink, frames, [](std::uint32_t frame) {
        // The first 441 frames of each second sound, 10 ms or ten whole periods of 1000 Hz, so a
        // click starts and ends near zero. Frame 88300 is 100 frames into the third click.
        const std::uint32_t sinceClick = frame % 44100;
        return sinceClick < 441 ? Sample(1000, sinceClick) : std::int16_t{0};
    }));
}

std::unique_ptr<tonePlayer> tonePlayer::Program(const std::string& program, const char* sink,
                                                double frequency, double seconds, double leadIn,
                                                latency asked) {
    const auto silentFrames = static_cast<std::uint32_t>(leadIn * 44100);
    return std::unique_ptr<tonePlayer>(new tonePlayer(
        sink, static_cast<std::uint32_t>((leadIn + seconds) * 44100),
        [frequency, silentFrames](std::uint32_t frame) {
            return frame < silentFrames ? std::int16_t{0} : Sample(frequency, frame - silentFrames);
        },
        program, asked));
}

tonePlayer::tonePlayer(const char* sink, std::uint32_t frames, const sampleAt& sample,
                       const std::string& program, latency asked) {
    // mkstemp replaces the X's in place and creates the file, which reserves the name; WriteWav
    // then opens it again by path.
    char pattern[] = "/tmp/sonavel-tone-XXXXXX";
    const int descriptor = mkstemp(pattern);
    if (descriptor < 0) throw std::runtime_error("cannot create the tone file");
    close(descriptor);
    path_ = pattern;
    WriteWav(path_, frames, sample);
    const std::string device = std::string("--device=") + sink;
    // A null sink renders as far ahead as its clients allow, and a stream
    // that starts recording its monitor waits for the next rendering. With
    // the player asking for short blocks the sink renders 12.5 ms at a time,
    // as a sound card would, once the two seconds it rendered ahead while
    // idle have passed (see the wait below).
    const std::string client = "--client-name=" + program;
    // Holds bare pointers into device, client and path_, which must stay alive and unchanged until
    // the spawn.
    std::vector<char*> arguments{const_cast<char*>("paplay"), const_cast<char*>(device.c_str())};
    if (asked == latency::short50ms) arguments.push_back(const_cast<char*>("--latency-msec=50"));
    if (!program.empty()) arguments.push_back(const_cast<char*>(client.c_str()));
    arguments.push_back(path_.data());
    arguments.push_back(nullptr);
    // Another player may be playing already, or ending: this one's stream
    // is one not listed before.
    const auto streams = [] {
        std::istringstream lines(pulseTestServer::Pactl({"list", "short", "sink-inputs"}));
        std::vector<std::string> indices;
        for (std::string line; std::getline(lines, line);)
            indices.push_back(line.substr(0, line.find('\t')));
        return indices;
    };
    // Taken before paplay is spawned; later, the new stream could already be in the list and would
    // never count as new. A foreign stream that starts in between would be mistaken for this one.
    const auto before = streams();
    const auto started = [&] {
        for (const std::string& index : streams())
            if (std::find(before.begin(), before.end(), index) == before.end()) return true;
        return false;
    };
    if (posix_spawnp(&player_, "paplay", nullptr, nullptr, arguments.data(), environ) != 0)
        throw std::runtime_error("cannot run paplay");
    // Asked often, so that when the stream was first listed is known within
    // a few hundredths of a second: it was there by the answer to the query
    // that listed it, and not yet at the one before.
    for (int attempt = 0; attempt < 500; ++attempt) {
        const auto asked = std::chrono::steady_clock::now();
        if (started()) {
            // The time from before the query, so pactl's running time does not make the stream
            // look younger.
            playingSince_ = asked;
            // The constructor therefore returns over two seconds after the stream was listed;
            // callers that need the moment of playing must take the recorded time, not the time of
            // return.
            usleep(2'100'000);
            return;
        }
        usleep(10'000);
    }
    throw std::runtime_error("paplay never started playing");
}

void tonePlayer::WaitUntilPlayed() {
    // Once reaped, the process number may be given to another process, so it is forgotten here; a
    // second call returns at once and the destructor sends no signal.
    if (player_ > 0 && waitpid(player_, nullptr, 0) == player_) player_ = -1;
}

tonePlayer::~tonePlayer() {
    if (player_ > 0) {
        kill(player_, SIGTERM);
        waitpid(player_, nullptr, 0);
    }
    std::remove(path_.c_str());
}
