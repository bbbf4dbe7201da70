#include "platform/pulse/pulseDeviceList.h"

pulseDeviceList::pulseDeviceList(IPulseSources& sources) : sources_(sources) {}

UINT pulseDeviceList::Refresh() {
    // The server is asked without holding the list, which a slow answer
    // would otherwise block.
    std::vector<pulseSource> found = sources_.ListSources();
    std::lock_guard guard(mutex_);
    listed_ = std::move(found);
    enumerated_ = true;
    return static_cast<UINT>(listed_.size());
}

std::optional<pulseSource> pulseDeviceList::At(UINT deviceId) {
    bool enumerated = false;
    {
        std::lock_guard guard(mutex_);
        enumerated = enumerated_;
    }
    if (!enumerated) Refresh();
    std::lock_guard guard(mutex_);
    if (deviceId >= listed_.size()) return std::nullopt;
    return listed_[deviceId];
}
