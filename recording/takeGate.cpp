#include "recording/takeGate.h"

#include <algorithm>

#include "platform/captureFormat.h"

namespace {
// Pauses a person makes within one capture buffer, and more are rare.
constexpr std::size_t expectedCuts = 16;
}  // namespace

takeGate::takeGate(IReceiver& next) : next(next) {
    cuts.reserve(expectedCuts);
    meeting.reserve(expectedCuts);
}

// The stretch of the stream this buffer holds is claimed under the lock, so
// a pause asked for meanwhile lands after it, never inside a stretch already
// on its way to the writer. The writer is called without the lock: a slow
// disk never holds up a pause.
void takeGate::Receive(const std::uint8_t* data, std::uint32_t byteCount) {
    std::uint64_t start = 0;
    {
        const std::lock_guard<std::mutex> guard(lock);
        start = received;
        received += byteCount;
        meeting.assign(cuts.begin(), cuts.end());
        std::erase_if(cuts, [this](const cut& passed) { return passed.to <= received; });
    }
    const std::uint64_t end = start + byteCount;
    std::uint64_t at = start;
    for (const cut& gap : meeting) {
        if (gap.to <= at)
            continue;
        if (gap.from >= end)
            break;
        Forward(data, at, std::max(at, gap.from), start);
        at = std::min(gap.to, end);
    }
    Forward(data, at, end, start);
}

void takeGate::Forward(const std::uint8_t* data, std::uint64_t from, std::uint64_t to, std::uint64_t dataStart) {
    if (to > from)
        next.Receive(data + (from - dataStart), static_cast<std::uint32_t>(to - from));
}

void takeGate::PauseAt(std::uint64_t position) {
    const std::lock_guard<std::mutex> guard(lock);
    if (!cuts.empty() && cuts.back().to == open)
        return;
    cuts.push_back({InWholeFrames(std::max(position, received)), open});
}

void takeGate::ResumeAt(std::uint64_t position) {
    const std::lock_guard<std::mutex> guard(lock);
    if (cuts.empty() || cuts.back().to != open)
        return;
    cut& pause = cuts.back();
    pause.to = InWholeFrames(std::max({position, received, pause.from}));
    if (pause.to == pause.from)
        cuts.pop_back();
}

bool takeGate::Paused() const {
    const std::lock_guard<std::mutex> guard(lock);
    return !cuts.empty() && cuts.back().to == open;
}

// Rounded up, so a position already received stays received.
std::uint64_t takeGate::InWholeFrames(std::uint64_t position) const {
    const std::uint64_t frame = captureFormat::blockAlign;
    return (position + frame - 1) / frame * frame;
}
