#pragma once
#include <array>
#include <atomic>
#include <cstdint>

// The peaks a meter reads from the frames a peak stream delivers (or the
// fragments a capture records), per channel (0 silence, 32767 full scale).
// Frames and reads keep clocks of their own (10 frames, or 10 fragments, and
// 10 reads a second), so a read can fall between two frames; it has heard
// nothing new then, which is not silence, and gives again what the read
// before it gave.
//
// Hear runs on the mainloop's thread and Take on the reader's; both are
// lock-free and neither waits.
class pulsePeakHold {
public:
    // Raises the peaks gathered since the last Take; the first frame after a
    // Take starts them afresh from its own.
    void Hear(const std::array<std::int32_t, 2>& frame);
    // The loudest of each channel over the frames heard since the last Take;
    // when none came, what the last Take gave (zeros before any frame).
    std::array<std::int32_t, 2> Take();

private:
    // Both channels and whether a frame came since the last Take, in one
    // word, so a frame and a read never see half of each other.
    std::atomic<std::uint64_t> state_{0};
};
