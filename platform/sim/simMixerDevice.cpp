/*
 * Answers mixer queries from lines held in memory: one destination and the sources added by
 * script. The scripting calls build up the lines, and the service side then reads line records or
 * looks up lines and controls by identifier. All lines draw control identifiers from the one
 * counter kept here, so an identifier is unique across the whole mixer.
 */
#include "platform/sim/simMixerDevice.h"

#include <stdexcept>

namespace {
// Line identifiers: the destination's, and one per source after it.
constexpr DWORD destinationLineId = 0xFFFF0000;
constexpr DWORD firstSourceLineId = 0x00010000;
}  // namespace

simMixerDevice::simMixerDevice(UINT mixerId, DWORD destinationChannels)
    : id_(mixerId),
      destination_(destinationLineId, 0, u"Recording Control",
                   MIXERLINE_COMPONENTTYPE_DST_WAVEIN, destinationChannels, nextControlId_) {}

simMixerLine& simMixerDevice::AddSource(std::u16string name, DWORD componentType,
                                        DWORD channels) {
    // A source's number is its place in the list: the third source gets number 2 and line
    // identifier 0x00010002. Each line is allocated on its own, so references returned earlier
    // stay valid when the list grows.
    const DWORD source = static_cast<DWORD>(sources_.size());
    sources_.push_back(std::make_unique<simMixerLine>(firstSourceLineId + source, source,
                                                      std::move(name), componentType, channels,
                                                      nextControlId_));
    return *sources_.back();
}

simMixerLine& simMixerDevice::Source(const std::u16string& name) {
    for (const auto& source : sources_)
        if (source->Name() == name) return *source;
    throw std::out_of_range("simMixerDevice::Source: no source of that name");
}

std::vector<std::vector<DWORD>> simMixerDevice::HeldValues() const {
    std::vector<std::vector<DWORD>> held = destination_.HeldValues();
    for (const auto& source : sources_) {
        std::vector<std::vector<DWORD>> line = source->HeldValues();
        held.insert(held.end(), line.begin(), line.end());
    }
    return held;
}

MMRESULT simMixerDevice::ReadWaveInDestination(MIXERLINEW& record) const {
    if (!hasDestination_) return MIXERR_INVALLINE;
    // A claim changes only this figure: with two sources and a claim of five, the record says five
    // while ReadSource still refuses numbers 2 to 4.
    const DWORD connections = claimedSources_.value_or(static_cast<DWORD>(sources_.size()));
    destination_.Describe(record, destinationIndex_, connections);
    return MMSYSERR_NOERROR;
}

// The record names its destination and source by number, as the caller
// left them in it.
MMRESULT simMixerDevice::ReadSource(MIXERLINEW& record) const {
    // The caller's numbers must be checked before Describe, which clears the record. A refused
    // request leaves the record as it was.
    if (!hasDestination_ || record.dwDestination != destinationIndex_) return MIXERR_INVALLINE;
    if (record.dwSource >= sources_.size()) return MIXERR_INVALLINE;
    const simMixerLine& source = *sources_[record.dwSource];
    if (!source.Readable()) return MMSYSERR_ERROR;
    source.Describe(record, destinationIndex_, 0);
    return MMSYSERR_NOERROR;
}

simMixerLine* simMixerDevice::FindLine(DWORD lineId) {
    if (hasDestination_ && lineId == destination_.Id()) return &destination_;
    for (const auto& source : sources_)
        if (source->Id() == lineId) return source.get();
    return nullptr;
}

simMixerControl* simMixerDevice::FindControl(DWORD controlId) {
    if (simMixerControl* control = destination_.FindControl(controlId)) return control;
    for (const auto& source : sources_)
        if (simMixerControl* control = source->FindControl(controlId)) return control;
    return nullptr;
}
