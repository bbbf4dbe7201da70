#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "encoding/IReceiver.h"

// Keeps a take's stream on the take's real timeline while its source comes
// and goes: what the source did not deliver (it had gone, or the server with
// it) becomes silence of the same length, so the sound after a gap lands in
// the file where it was heard.
//
// Positions count bytes of the capture stream from the take's start, as
// takeGate counts them; the stream is passed on in whole frames. Receive runs
// on the capture thread, the others on the thread that follows the take; the
// two never pass sound on at the same time, so the next receiver sees one
// stream. Neither FillTo nor PlaceNextAt waits for a Receive held up in a
// write: the thread that follows the take never hangs on a slow disk.
class takeTimeline final : public IReceiver {
public:
    explicit takeTimeline(IReceiver& next);
    takeTimeline(const takeTimeline&) = delete;
    takeTimeline& operator=(const takeTimeline&) = delete;

    void Receive(const std::uint8_t* data, std::uint32_t byteCount) override;

    // Silence from where the stream stands up to position; nothing when it
    // is there already, or while a Receive is under way (the silence then
    // waits for the next call).
    void FillTo(std::uint64_t position);
    // The next sound received belongs at position (its source started there):
    // silence fills up to it first. A position the stream has passed already
    // lets the sound follow on at once.
    void PlaceNextAt(std::uint64_t position);
    // Sound the device lost on the way (no buffer took it): so much silence
    // goes before the next sound received, where the lost sound was, or at
    // the next FillTo, so what follows keeps its place on the time line.
    void OweSilence(std::uint64_t byteCount) { owedSilence += byteCount; }
    // How far the stream has gone, silence included.
    std::uint64_t Position() const { return passed.load(); }

private:
    void PassSilence(std::uint64_t to);
    void PassOwedSilence();

    IReceiver& next;
    std::mutex lock;
    std::atomic<std::uint64_t> passed{0};
    std::atomic<std::uint64_t> placeNextAt{0};
    std::atomic<std::uint64_t> owedSilence{0};
    // Silence is handed on from here, a piece at a time; made once, so
    // bridging a gap allocates nothing.
    std::vector<std::uint8_t> silence;
};
