#include "platform/pulse/pulseDeviceList.h"

#include "platform/pulse/uniqueNames.h"
#include "platform/waveIn.h"

namespace {
// The units of a device record's name, its terminating zero not counted.
constexpr std::size_t nameCapacity = std::size(WAVEINCAPSW{}.szPname) - 1;
// A description as people read it is shown whole; this only bounds one a
// server might make absurdly long.
constexpr std::size_t descriptionCapacity = 255;
}  // namespace

pulseDeviceList::pulseDeviceList(IPulseSources& sources) : sources_(sources) {}

UINT pulseDeviceList::Refresh() {
    // The server is asked without holding the list, which a slow answer
    // would otherwise block.
    std::vector<pulseSource> found = sources_.ListSources();
    const bool callListed = sources_.OffersCall();
    std::vector<std::string> descriptions;
    for (const pulseSource& source : found) descriptions.push_back(source.description);
    if (callListed) descriptions.push_back(callName);
    std::vector<std::u16string> names = uniqueNames::Make(descriptions, nameCapacity);
    std::vector<std::u16string> wholeNames = uniqueNames::Make(descriptions, descriptionCapacity);
    std::lock_guard guard(mutex_);
    listed_ = std::move(found);
    names_ = std::move(names);
    wholeNames_ = std::move(wholeNames);
    callListed_ = callListed;
    enumerated_ = true;
    return static_cast<UINT>(names_.size());
}

void pulseDeviceList::EnsureEnumerated() {
    bool enumerated = false;
    {
        std::lock_guard guard(mutex_);
        enumerated = enumerated_;
    }
    if (!enumerated) Refresh();
}

std::optional<pulseSource> pulseDeviceList::At(UINT deviceId) {
    EnsureEnumerated();
    std::lock_guard guard(mutex_);
    if (deviceId >= listed_.size()) return std::nullopt;
    return listed_[deviceId];
}

bool pulseDeviceList::IsCall(UINT deviceId) {
    EnsureEnumerated();
    std::lock_guard guard(mutex_);
    return callListed_ && deviceId == listed_.size();
}

std::optional<std::u16string> pulseDeviceList::NameAt(UINT deviceId) {
    EnsureEnumerated();
    std::lock_guard guard(mutex_);
    if (deviceId >= names_.size()) return std::nullopt;
    return names_[deviceId];
}

std::optional<std::u16string> pulseDeviceList::DescriptionAt(UINT deviceId) {
    EnsureEnumerated();
    std::lock_guard guard(mutex_);
    if (deviceId >= wholeNames_.size()) return std::nullopt;
    return wholeNames_[deviceId];
}
