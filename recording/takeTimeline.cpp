#include "recording/takeTimeline.h"

#include <algorithm>

#include "platform/captureFormat.h"

namespace {
// What one piece of silence holds: the capture buffer's length, so the
// writer sees silence in the pieces it sees sound in.
constexpr std::uint32_t silenceBytes = captureFormat::bufferBytes;

std::uint64_t InWholeFrames(std::uint64_t position) {
    return position / captureFormat::blockAlign * captureFormat::blockAlign;
}
}  // namespace

takeTimeline::takeTimeline(IReceiver& next) : next(next), silence(silenceBytes, 0) {}

void takeTimeline::Receive(const std::uint8_t* data, std::uint32_t byteCount) {
    const std::lock_guard<std::mutex> guard(lock);
    PassSilence(placeNextAt.exchange(0));
    PassOwedSilence();
    next.Receive(data, byteCount);
    passed += byteCount;
}

void takeTimeline::FillTo(std::uint64_t position) {
    const std::unique_lock<std::mutex> guard(lock, std::try_to_lock);
    if (!guard.owns_lock())
        return;
    PassOwedSilence();
    PassSilence(position);
}

void takeTimeline::PlaceNextAt(std::uint64_t position) { placeNextAt = position; }

// The caller holds the lock. Whole frames only; a part frame owed waits
// for more.
void takeTimeline::PassOwedSilence() {
    const std::uint64_t owed = InWholeFrames(owedSilence.load());
    if (owed == 0)
        return;
    owedSilence -= owed;
    PassSilence(passed + owed);
}

// The caller holds the lock.
void takeTimeline::PassSilence(std::uint64_t to) {
    const std::uint64_t end = InWholeFrames(to);
    while (passed < end) {
        const auto piece = static_cast<std::uint32_t>(std::min<std::uint64_t>(end - passed, silence.size()));
        next.Receive(silence.data(), piece);
        passed += piece;
    }
}
