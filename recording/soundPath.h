#pragma once
#include <cstdint>

#include "recording/clipCount.h"
#include "recording/diskRoom.h"
#include "recording/takeGate.h"
#include "recording/takeTimeline.h"

class mp3Writer;

// The way a take's sound goes from its device to its writer: onto the take's
// timeline (silence for a source away), through the pause gate, counted for
// clipping, and short of a full disk. The device hands its sound to
// timeline; each part holds the next by reference, so the path lives and
// ends as one, and always before its writer.
struct soundPath {
    soundPath(IReceiver& writer, diskRoom::spaceFunction space, std::uint32_t mp3BytesPerSecond)
        : room(writer, std::move(space), mp3BytesPerSecond), clips(room), gate(clips), timeline(gate) {}
    soundPath(const soundPath&) = delete;
    soundPath& operator=(const soundPath&) = delete;

    diskRoom room;
    clipCount clips;
    takeGate gate;
    takeTimeline timeline;
};
