/*
 * Streams and connected clients are kept in two separate lists, because a client stays connected
 * after its last stream ends. Play adds to both, End removes a stream only, and Quit clears a
 * program from both. Relist derives the listing from them, the previous listing and the held
 * programs.
 */
#include "platform/sim/simPrograms.h"

#include <algorithm>

#include "platform/program/programList.h"

std::uint32_t simPrograms::Play(const playingProgram& program, const simSource& sound,
                                std::uint32_t sink) {
    const std::uint32_t index = nextIndex_++;
    streams_.push_back({playingStream{index, sink, program, {}}, sound});
    // A second stream of the same program adds no second client.
    if (std::find(clients_.begin(), clients_.end(), program) == clients_.end())
        clients_.push_back(program);
    return index;
}

bool simPrograms::End(std::uint32_t index) {
    const auto found = std::find_if(streams_.begin(), streams_.end(),
                                    [&](const stream& each) { return each.listed.index == index; });
    if (found == streams_.end()) return false;
    streams_.erase(found);
    return true;
}

bool simPrograms::Move(std::uint32_t index, std::uint32_t sink) {
    for (stream& each : streams_)
        if (each.listed.index == index) {
            // The stream keeps its index and its sound; only the sink changes.
            each.listed.sink = sink;
            return true;
        }
    return false;
}

void simPrograms::Quit(const playingProgram& program) {
    std::erase_if(streams_, [&](const stream& each) { return each.listed.program == program; });
    std::erase(clients_, program);
}

bool simPrograms::Relist(const std::vector<playingProgram>& held) {
    std::vector<playingProgram> listed = programList::Next(
        listed_, programList::Playing(Streams()), held, [this] { return clients_; });
    // An unchanged result leaves listed_ untouched and reports false.
    if (listed == listed_) return false;
    listed_ = std::move(listed);
    return true;
}

std::vector<playingStream> simPrograms::Streams() const {
    std::vector<playingStream> streams;
    for (const stream& each : streams_) streams.push_back(each.listed);
    return streams;
}

// The pointer leads into streams_, so it holds only until the next Play, End or Quit.
const simSource* simPrograms::SoundOf(std::uint32_t index) const {
    for (const stream& each : streams_)
        if (each.listed.index == index) return &each.sound;
    return nullptr;
}
