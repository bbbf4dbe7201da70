#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>

#include "platform/waveIn.h"

// The caller's capture buffers in the order they were queued. Sound fills
// the first until it is full, which then goes back to the caller; the next
// takes over where it stopped, so no byte is lost or repeated while a buffer
// is queued. Not locked: its owner serialises every call.
class pulseBufferQueue {
public:
    // returned is told of every buffer that leaves the queue, in order, after
    // its dwBytesRecorded and dwFlags (WHDR_DONE) are final.
    explicit pulseBufferQueue(std::function<void(WAVEHDR*)> returned);

    // header: prepared, not queued, with a non-empty buffer (the front of
    // the wave-in services has checked all three).
    void Add(WAVEHDR* header);
    // Appends byteCount bytes of sound, as much of it as the queued buffers
    // take; data null appends that much silence. Returns how many bytes were
    // taken: the rest found no buffer, and the queue keeps none of it.
    std::size_t Write(const std::uint8_t* data, std::size_t byteCount);
    // Returns every buffer: the one filling with what it holds, the rest
    // with nothing.
    void ReturnAll();
    bool Empty() const { return queued_.empty(); }

private:
    void ReturnFirst();

    std::function<void(WAVEHDR*)> returned_;
    std::deque<WAVEHDR*> queued_;
};
