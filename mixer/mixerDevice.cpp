#include "mixer/mixerDevice.h"

#include <algorithm>

#include "mixer/mixerQuery.h"
#include "platform/engineError.h"
#include "platform/process.h"

namespace {
// A wave-in destination has a handful of sources; a count far beyond this
// comes from a misreporting platform, and following it would mean billions of
// queries.
constexpr DWORD maxSourceLines = 1024;
}  // namespace

mixerDevice::mixerDevice(std::uint32_t mixerId) : mixerId(mixerId) {}

mixerDevice::~mixerDevice() { Close(); }

void mixerDevice::Open() {
    std::lock_guard guard(lock);
    if (handle) return;
    if (mixerOpen(&handle, mixerId, 0, 0, MIXER_OBJECTF_WAVEIN) != MMSYSERR_NOERROR) {
        handle = nullptr;
        throw engineError(engineFault::mixerNotOpened);
    }
    ListLines();
}

// Lists the sources of the wave-in destination in source order, the first
// maxSourceLines at most. A mixer without that destination stays open with no
// lines.
void mixerDevice::ListLines() {
    MIXERLINEW record{};
    if (!mixerQuery::ReadWaveInDestination(handle, record)) return;
    // The same record is reused so that dwDestination stays the one just read.
    const DWORD sourceCount = std::min(record.cConnections, maxSourceLines);
    for (DWORD source = 0; source < sourceCount; ++source) {
        record.cbStruct = MIXERLINEW_SIZE;
        record.dwSource = source;
        if (mixerGetLineInfoW(handle, &record, MIXER_GETLINEINFOF_SOURCE) != MMSYSERR_NOERROR)
            continue;
        if (record.dwComponentType == MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER) continue;
        // A name the platform left unterminated is cut at its last unit
        // rather than read past the record.
        record.szName[std::size(record.szName) - 1] = 0;
        lines.push_back(std::make_unique<mixerLine>(record, handle));
    }
}

mixerLine* mixerDevice::FindLine(const WCHAR* name) {
    if (!name) throw engineError(engineFault::lineNotFound);
    std::lock_guard guard(lock);
    for (auto& line : lines)
        if (lstrcmpW(line->info.szName, name) == 0) return line.get();
    throw engineError(engineFault::lineNotFound);
}

void mixerDevice::Close() {
    std::lock_guard guard(lock);
    if (!handle) return;
    lines.clear();
    mixerClose(handle);
    handle = nullptr;
}
