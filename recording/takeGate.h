#pragma once
#include <cstdint>
#include <limits>
#include <mutex>
#include <vector>

#include "encoding/IReceiver.h"

// Between a capture device and the writer of its take: the captured sound
// passes on, except the stretches a pause cuts out. The device keeps
// capturing through a pause, so what passes after a resume follows what
// passed before it with no gap in the capture and no broken frame; only the
// paused stretch is missing from the file.
//
// Positions count bytes of the capture stream from the take's start. A pause
// or resume lands at the position asked for, or at the first byte not yet
// received when that one has passed already, in whole frames; a buffer that
// straddles it is split there.
//
// Receive runs on the capture thread, the others on any thread.
class takeGate final : public IReceiver {
public:
    explicit takeGate(IReceiver& next);
    takeGate(const takeGate&) = delete;
    takeGate& operator=(const takeGate&) = delete;

    void Receive(const std::uint8_t* data, std::uint32_t byteCount) override;

    // Nothing passes from position on, until ResumeAt. Paused already:
    // nothing changes.
    void PauseAt(std::uint64_t position);
    // Sound passes again from position on. Not paused: nothing changes.
    void ResumeAt(std::uint64_t position);
    bool Paused() const;

private:
    static constexpr std::uint64_t open = std::numeric_limits<std::uint64_t>::max();
    // The stream bytes [from, to) that do not pass; to is open while paused.
    struct cut {
        std::uint64_t from;
        std::uint64_t to;
    };

    std::uint64_t InWholeFrames(std::uint64_t position) const;
    void Forward(const std::uint8_t* data, std::uint64_t from, std::uint64_t to, std::uint64_t dataStart);

    IReceiver& next;
    mutable std::mutex lock;
    // In stream order; a cut leaves once the stream has passed its end.
    std::vector<cut> cuts;
    std::uint64_t received = 0;
    // The capture thread's copy of the cuts a buffer meets, kept between
    // buffers so that copying them allocates nothing once it has grown.
    std::vector<cut> meeting;
};
