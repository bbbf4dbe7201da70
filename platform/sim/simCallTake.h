#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/call/callMix.h"
#include "platform/sim/simCallClocks.h"
#include "platform/sim/simProgramTake.h"
#include "platform/sim/simPrograms.h"
#include "platform/sim/simSource.h"

// What a handle on the sim's call device records: the microphone and the
// speakers, each on a clock of its own, mixed by a callMix as the
// sound-server backend mixes them (blocks of 100 ms, the speakers waiting
// two of them). Time is the microphone's: Hear moves it on, and the take's
// frames the mix makes meanwhile wait to be taken, behind the microphone by
// what the mix holds back until Finish lets that out.
class simCallTake {
public:
    static constexpr std::uint32_t blockFrames = 4410;

    simCallTake(const simSource& microphone, const simSource& speakers, double speakersRate,
                callLine line);
    // The call with one program in place of the speakers: its take
    // (simProgramTake) of what programs play, on the microphone's clock.
    // programs is read as the call is heard, under the same lock.
    simCallTake(const simSource& microphone, const playingProgram& program,
                const simPrograms& programs, callLine line);

    // The microphone hears frameCount more frames.
    void Hear(std::uint64_t frameCount);
    // Up to frameCount of the waiting frames, 4 bytes each, into out;
    // returns how many.
    std::uint32_t Take(std::uint8_t* out, std::uint32_t frameCount);
    // What waits is let go (no buffer took it); returns how many frames.
    std::uint64_t Drop();
    // The take ends: the microphone's last moments, which the mix holds
    // back, wait to be taken too. The next Hear starts a fresh hold.
    void Finish();

    // The program it records in place of the speakers; null: the speakers.
    const playingProgram* Program() const { return program_ ? &program_->Program() : nullptr; }
    // The speakers go away or come back (the server ended their stream).
    void SetSpeakersPresent(bool present);
    // The speakers become another card (the server's default sink changed).
    void SwitchSpeakers(const simSource& speakers, double speakersRate);

private:
    void Keep(const std::int16_t* frames, std::uint32_t frameCount);

    callMix mix_;
    std::unique_ptr<simProgramTake> program_;  // declared before the clocks that play it
    simCallClocks clocks_;
    std::uint64_t due_ = 0;    // frames the microphone is to have heard
    std::uint64_t heard_ = 0;  // frames it has heard: whole blocks
    // Frames the mix made that no buffer has taken yet.
    std::vector<std::int16_t> made_;
    std::size_t madeFrom_ = 0;  // in samples
};
