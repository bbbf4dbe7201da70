/*
 * Runs the simulated call in whole microphone blocks and queues what the mix makes. Hear drives
 * the clocks with Keep as their sink, Finish sends the held-back end the same way, and Take and
 * Drop empty the queue. Taken samples stay in made_, before madeFrom_, until the queue runs empty.
 */
#include "platform/sim/simCallTake.h"

#include <algorithm>
#include <cstring>

#include "platform/captureFormat.h"

simCallTake::simCallTake(const simSource& microphone, const simSource& speakers,
                         double speakersRate, callLine line)
    : mix_(captureFormat::samplesPerSecond, 2 * blockFrames),
      clocks_(mix_, {microphone, captureFormat::samplesPerSecond, blockFrames},
              {speakers, speakersRate, blockFrames}) {
    mix_.SetLine(line);
}

// The player holds a bare pointer to program_'s take and a reference to programs, so programs must
// outlive every Hear.
simCallTake::simCallTake(const simSource& microphone, const playingProgram& program,
                         const simPrograms& programs, callLine line)
    : mix_(captureFormat::samplesPerSecond, 2 * blockFrames),
      program_(std::make_unique<simProgramTake>(program)),
      clocks_(mix_, {microphone, captureFormat::samplesPerSecond, blockFrames},
              {simSource::Silence(), captureFormat::samplesPerSecond, blockFrames,
               [take = program_.get(), &programs](std::uint8_t* out, std::uint32_t frameCount) {
                   take->Hear(programs, frameCount);
                   take->Take(out, frameCount);
               }}) {
    mix_.SetLine(line);
}

void simCallTake::Hear(std::uint64_t frameCount) {
    // Requests add up and are rounded up to blocks: Hear(1000) runs one block of 4410, and a
    // Hear(3000) after it, due 4000, runs none.
    due_ += frameCount;
    while (heard_ < due_) {
        clocks_.Run(blockFrames, [this](const std::int16_t* frames, std::uint32_t count) {
            Keep(frames, count);
        });
        heard_ += blockFrames;
    }
}

void simCallTake::Finish() {
    clocks_.Finish([this](const std::int16_t* frames, std::uint32_t count) { Keep(frames, count); });
}

void simCallTake::Keep(const std::int16_t* frames, std::uint32_t frameCount) {
    // Copied, because the clocks reuse their buffer for the next block.
    made_.insert(made_.end(), frames, frames + std::size_t{frameCount} * callMix::channels);
}

std::uint32_t simCallTake::Take(std::uint8_t* out, std::uint32_t frameCount) {
    const auto waiting = static_cast<std::uint32_t>((made_.size() - madeFrom_) / callMix::channels);
    // Asked for 4410 frames with 3410 waiting, it gives 3410 and leaves the rest of out untouched.
    const std::uint32_t frames = std::min(frameCount, waiting);
    const std::size_t samples = std::size_t{frames} * callMix::channels;
    std::memcpy(out, made_.data() + madeFrom_, samples * sizeof(std::int16_t));
    madeFrom_ += samples;
    if (madeFrom_ == made_.size()) Drop();
    return frames;
}

std::uint64_t simCallTake::Drop() {
    // Counted before clearing and without the frames already taken, so the call from Take finds 0.
    const std::uint64_t frames = (made_.size() - madeFrom_) / callMix::channels;
    made_.clear();
    madeFrom_ = 0;
    return frames;
}

void simCallTake::SetSpeakersPresent(bool present) { clocks_.SetSpeakersPresent(present); }

void simCallTake::SwitchSpeakers(const simSource& speakers, double speakersRate) {
    clocks_.SwitchSpeakers(speakers, speakersRate);
}
