#pragma once
#include <cstdint>

// Where captured PCM goes: 16-bit stereo little-endian at 44100 Hz, in runs
// of at most 352,800 bytes. Called on the capture thread, never concurrently
// with itself for one receiver; data is valid only until Receive returns.
// Holders never destroy a receiver, so the destructor is not public.
class IReceiver {
public:
    virtual void Receive(const std::uint8_t* data, std::uint32_t byteCount) = 0;

protected:
    ~IReceiver() = default;
};
