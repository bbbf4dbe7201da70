#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "platform/program/playingProgram.h"
#include "platform/program/programMix.h"
#include "platform/sim/simPrograms.h"

// What a handle on one of the sim's program devices records: every stream
// of that program, each heard on the sink it played on when it was first
// recorded there (a monitor narrowed to that stream), mixed into one time
// line by a programMix as the sound-server backend mixes them. The program
// is followed by its identity: before each stretch of time its streams are
// asked for again, the new ones recorded, those that ended or moved away
// let go, and a moved one recorded again on its new sink.
//
// Time is the take's: Hear moves it on, and the time line up to then waits
// to be taken, silence where the program played nothing.
class simProgramTake {
public:
    explicit simProgramTake(playingProgram program);

    const playingProgram& Program() const { return program_; }
    // frameCount more frames of the take pass while programs plays.
    void Hear(const simPrograms& programs, std::uint64_t frameCount);
    // Up to frameCount of the waiting frames, 4 bytes each, into out;
    // returns how many.
    std::uint32_t Take(std::uint8_t* out, std::uint32_t frameCount);
    // What waits is let go (no buffer took it); returns how many frames.
    std::uint64_t Drop();
    // The streams recorded now.
    std::size_t Recorded() const { return recorded_.size(); }

private:
    struct recorded {
        std::uint32_t stream;
        std::uint32_t sink;
        programMix::voice voice;
    };

    void Follow(const std::vector<playingStream>& streams);
    void HearPart(const simPrograms& programs, const std::vector<playingStream>& streams,
                  std::uint32_t frameCount);

    playingProgram program_;
    programMix mix_;
    std::vector<recorded> recorded_;
    // How far into its sound each stream has played in this take; a moved
    // stream goes on where it was.
    std::map<std::uint32_t, std::uint64_t> played_;
    std::int64_t now_ = 0;
    std::vector<std::uint8_t> bytes_;
    std::vector<std::int16_t> samples_;
};
