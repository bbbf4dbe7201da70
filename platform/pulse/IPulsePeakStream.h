#pragma once
#include <array>
#include <cstdint>

// What a peak meter hears of one source: a stream that keeps, for each
// channel, the largest magnitude the source delivered. Taking the peaks never
// waits for the server, so a meter read a few times a second from the
// user-interface thread costs no round trip.
class IPulsePeakStream {
public:
    virtual ~IPulsePeakStream() = default;
    // For each channel, the largest magnitude heard since the previous call
    // (0 silence, 32767 full scale), then starts over; a one-channel stream
    // gives its peak in both entries. A call that finds nothing heard since
    // the previous one (the server's frames and the reads keep clocks of
    // their own) gives what that one gave. Still starting: zeros. False once
    // the stream has ended (its source or its server gone): it will hear
    // nothing more.
    virtual bool TakePeaks(std::array<std::int32_t, 2>& peaks) = 0;
};
