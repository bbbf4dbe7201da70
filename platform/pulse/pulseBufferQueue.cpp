/*
 * Copies sound into the caller's buffers, first in, first out. Add resets a header and queues it,
 * Write fills the front one, and ReturnFirst hands it back. The queue holds bare pointers, so a
 * header must stay alive until it is returned.
 */
#include "platform/pulse/pulseBufferQueue.h"

#include <algorithm>
#include <cstring>
#include <utility>

pulseBufferQueue::pulseBufferQueue(std::function<void(WAVEHDR*)> returned)
    : returned_(std::move(returned)) {}

void pulseBufferQueue::Add(WAVEHDR* header) {
    header->dwBytesRecorded = 0;
    header->dwFlags = (header->dwFlags & ~WHDR_DONE) | WHDR_INQUEUE;
    queued_.push_back(header);
}

std::size_t pulseBufferQueue::Write(const std::uint8_t* data, std::size_t byteCount) {
    std::size_t taken = 0;
    // With two empty 100-byte buffers, writing 250 bytes fills and returns both, and the result is
    // 200.
    while (byteCount > 0 && !queued_.empty()) {
        WAVEHDR* filling = queued_.front();
        const std::size_t room = filling->dwBufferLength - filling->dwBytesRecorded;
        const std::size_t part = std::min(room, byteCount);
        char* target = filling->lpData + filling->dwBytesRecorded;
        if (data) {
            std::memcpy(target, data, part);
            data += part;
        } else {
            std::memset(target, 0, part);
        }
        filling->dwBytesRecorded += static_cast<DWORD>(part);
        byteCount -= part;
        taken += part;
        if (filling->dwBytesRecorded == filling->dwBufferLength) ReturnFirst();
    }
    return taken;
}

void pulseBufferQueue::ReturnAll() {
    while (!queued_.empty()) ReturnFirst();
}

void pulseBufferQueue::ReturnFirst() {
    WAVEHDR* header = queued_.front();
    // Unqueued and marked done before the callback, which therefore finds the queue without this
    // header.
    queued_.pop_front();
    header->dwFlags = (header->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
    returned_(header);
}
