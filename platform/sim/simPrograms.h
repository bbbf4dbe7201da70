#pragma once
#include <cstdint>
#include <vector>

#include "platform/program/playingProgram.h"
#include "platform/sim/simSource.h"

// The programs that play through the simulated server: each stream with
// the sink it plays on and its sound, and the programs whose clients are
// connected. The listing (programList) is kept here as the server's
// enumeration would make it: a program stays listed while it runs or is
// held (recorded), in its place.
//
// One lock outside guards it (the sim's).
class simPrograms {
public:
    // The program starts a stream playing sound on sink; its client
    // connects if it was not. Returns the stream's index, never reused.
    std::uint32_t Play(const playingProgram& program, const simSource& sound, std::uint32_t sink);
    // False when no such stream plays.
    bool End(std::uint32_t stream);
    bool Move(std::uint32_t stream, std::uint32_t sink);
    // Its streams end and its client leaves.
    void Quit(const playingProgram& program);

    // Lists the programs afresh; true when the list changed.
    bool Relist(const std::vector<playingProgram>& held);
    const std::vector<playingProgram>& Listed() const { return listed_; }
    std::vector<playingStream> Streams() const;
    // The sound of a stream that plays; null for one that ended.
    const simSource* SoundOf(std::uint32_t stream) const;

private:
    struct stream {
        playingStream listed;
        simSource sound;
    };

    std::vector<stream> streams_;
    std::vector<playingProgram> clients_;
    std::vector<playingProgram> listed_;
    std::uint32_t nextIndex_ = 1;
};
