#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/mixer.h"
#include "platform/sim/simMixerLine.h"

// One simulated mixer: the mixer that belongs to one wave-in device. It has a
// wave-in destination (unless told otherwise) with its own controls, and
// source lines connected to it, reported in the order they were added.
class simMixerDevice {
public:
    simMixerDevice(UINT mixerId, DWORD destinationChannels);

    // Scripting.
    simMixerLine& AddSource(std::u16string name, DWORD componentType, DWORD channels);
    // The wave-in destination, for its controls (a list control among them).
    simMixerLine& Destination() { return destination_; }
    // mixerOpen refuses this mixer.
    simMixerDevice& FailOpen() { opens_ = false; return *this; }
    // The mixer has no wave-in destination and so no sources to reach.
    simMixerDevice& NoWaveInDestination() { hasDestination_ = false; return *this; }
    // The destination number the wave-in destination reports; source records
    // are found only under that number.
    simMixerDevice& DestinationIndex(DWORD index) { destinationIndex_ = index; return *this; }
    // The destination reports count connections in place of its real
    // source count; the sources past the real ones cannot be read.
    simMixerDevice& ClaimSourceCount(DWORD count) { claimedSources_ = count; return *this; }

    // Reading.
    simMixerLine& Source(const std::u16string& name);  // the first of that name
    // Every control's values: the destination's, then each source's.
    std::vector<std::vector<DWORD>> HeldValues() const;
    UINT Id() const { return id_; }
    // Handles of this mixer that are open now.
    std::size_t OpenHandles() const { return openHandles_; }

    // The service side.
    bool Opens() const { return opens_; }
    void NoteOpened() { ++openHandles_; }
    void NoteClosed() { --openHandles_; }
    MMRESULT ReadWaveInDestination(MIXERLINEW& record) const;
    MMRESULT ReadSource(MIXERLINEW& record) const;
    simMixerLine* FindLine(DWORD lineId);
    simMixerControl* FindControl(DWORD controlId);

private:
    UINT id_;
    DWORD nextControlId_ = 1;
    simMixerLine destination_;
    std::vector<std::unique_ptr<simMixerLine>> sources_;
    bool opens_ = true;
    bool hasDestination_ = true;
    DWORD destinationIndex_ = 0;
    std::optional<DWORD> claimedSources_;
    std::size_t openHandles_ = 0;
};
