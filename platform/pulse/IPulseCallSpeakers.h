#pragma once
#include <cstdint>
#include <functional>

#include "platform/mmTypes.h"

// What a call records beside its microphone when that is not the default
// sink's monitor: a side made elsewhere (one program's streams) and handed
// to the call as the speakers' side, a part at a time, on the mainloop's
// thread with the server's lock held, as the call's own streams are heard.
class IPulseCallSpeakers {
public:
    // frames: 16-bit stereo at the capture format's rate; heard: when the
    // last of them was heard, in seconds of pa_rtclock_now.
    using hearing =
        std::function<void(const std::int16_t* frames, std::uint32_t frameCount, double heard)>;

    virtual ~IPulseCallSpeakers() = default;
    // Where the side goes; set before Connect.
    virtual void SendTo(hearing hear) = 0;
    virtual bool Connect() = 0;
    virtual void Disconnect() = 0;
    // A fresh take from now; until then nothing is handed over.
    virtual MMRESULT Start() = 0;
    // Hands over everything heard up to now and ends the take.
    virtual void Reset() = 0;
    // How long after it was heard a frame is handed over, at most: the call
    // holds its microphone back that much longer.
    virtual std::uint32_t LagFrames() const = 0;
};
