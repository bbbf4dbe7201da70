#include "lame_enc/streamTable.h"

#include <limits>

streamTable& streamTable::Shared() {
    static streamTable table;
    return table;
}

HBE_STREAM streamTable::Add(std::unique_ptr<lameStream> stream) {
    std::shared_ptr<lameStream> shared(std::move(stream));
    std::lock_guard<std::mutex> guard(lock);
    const HBE_STREAM handle = NextFreeHandle();
    if (handle != 0) streams.emplace(handle, std::move(shared));
    return handle;
}

// Handles count up and are not reused until the count wraps, so a stale
// handle of a closed stream does not reach a newer one; 0 is never a handle.
HBE_STREAM streamTable::NextFreeHandle() {
    if (streams.size() >= std::numeric_limits<HBE_STREAM>::max()) return 0;
    do {
        ++lastHandle;
    } while (lastHandle == 0 || streams.contains(lastHandle));
    return lastHandle;
}

std::shared_ptr<lameStream> streamTable::Find(HBE_STREAM handle) {
    std::lock_guard<std::mutex> guard(lock);
    const auto found = streams.find(handle);
    return found == streams.end() ? nullptr : found->second;
}

bool streamTable::Remove(HBE_STREAM handle) {
    std::shared_ptr<lameStream> removed;  // released after the lock
    std::lock_guard<std::mutex> guard(lock);
    const auto found = streams.find(handle);
    if (found == streams.end()) return false;
    removed = std::move(found->second);
    streams.erase(found);
    return true;
}
