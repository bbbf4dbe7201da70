#include "platform/sim/simProgramTake.h"

#include <algorithm>
#include <cstring>

#include "platform/captureFormat.h"
#include "platform/program/programList.h"

namespace {
constexpr std::uint32_t frameBytes = captureFormat::blockAlign;
// The stretch of time heard at once: a backend's block.
constexpr std::uint32_t partFrames = captureFormat::samplesPerSecond / 10;
// What may wait for a buffer: the capture device's two of 2 s each, and more.
constexpr std::uint32_t aheadFrames = captureFormat::samplesPerSecond * 10;
// The sim delivers every stream on time, so no arrival strays or bursts.
constexpr std::uint32_t straySlack = 0;
}  // namespace

simProgramTake::simProgramTake(playingProgram program)
    : program_(std::move(program)),
      mix_(aheadFrames, straySlack, straySlack),
      bytes_(std::size_t{partFrames} * frameBytes),
      samples_(std::size_t{partFrames} * programMix::channels) {}

void simProgramTake::Hear(const simPrograms& programs, std::uint64_t frameCount) {
    const std::vector<playingStream> streams = programs.Streams();
    Follow(streams);
    while (frameCount > 0) {
        const auto part = static_cast<std::uint32_t>(std::min<std::uint64_t>(frameCount, partFrames));
        HearPart(programs, streams, part);
        frameCount -= part;
    }
}

// A stream recorded on another sink than the one it plays on now has moved:
// it is recorded again there.
void simProgramTake::Follow(const std::vector<playingStream>& streams) {
    const auto same = [](const recorded& which, const playingStream& stream) {
        return which.stream == stream.index && which.sink == stream.sink;
    };
    std::erase_if(recorded_, [&](const recorded& which) {
        return std::none_of(streams.begin(), streams.end(),
                            [&](const playingStream& stream) { return same(which, stream); });
    });
    for (const playingStream& stream : streams) {
        if (!programList::Plays(program_, stream)) continue;
        if (std::any_of(recorded_.begin(), recorded_.end(),
                        [&](const recorded& which) { return same(which, stream); }))
            continue;
        recorded_.push_back({stream.index, stream.sink, {}});
    }
}

// Each recorded stream is heard only while it plays on the sink it is
// recorded on, as a monitor hears only its own sink.
void simProgramTake::HearPart(const simPrograms& programs, const std::vector<playingStream>& streams,
                              std::uint32_t frameCount) {
    now_ += frameCount;
    for (recorded& which : recorded_) {
        const auto playing = std::find_if(streams.begin(), streams.end(), [&](const playingStream& stream) {
            return stream.index == which.stream && stream.sink == which.sink;
        });
        const simSource* sound = programs.SoundOf(which.stream);
        if (playing == streams.end() || !sound) continue;
        std::uint64_t& played = played_[which.stream];
        sound->Fill(played, bytes_.data(), frameCount);
        played += frameCount;
        std::memcpy(samples_.data(), bytes_.data(), std::size_t{frameCount} * frameBytes);
        mix_.Hear(which.voice, now_, samples_.data(), frameCount);
    }
}

std::uint32_t simProgramTake::Take(std::uint8_t* out, std::uint32_t frameCount) {
    std::uint32_t taken = 0;
    while (taken < frameCount) {
        const std::uint32_t part = mix_.Take(now_, samples_.data(), std::min(frameCount - taken, partFrames));
        if (part == 0) break;
        std::memcpy(out + std::size_t{taken} * frameBytes, samples_.data(), std::size_t{part} * frameBytes);
        taken += part;
    }
    return taken;
}

std::uint64_t simProgramTake::Drop() {
    std::uint64_t dropped = 0;
    while (const std::uint32_t part = mix_.Take(now_, samples_.data(), partFrames)) dropped += part;
    return dropped;
}
