#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "platform/pulse/IPulsePeakStream.h"

// What the call device's meter hears while nothing records it: the
// microphone's peak stream and the speakers', one bar each (0: the
// microphone, 1: the speakers), each the louder of its side's channels.
// Ended once either side's stream has ended.
class pulseCallPeakStream : public IPulsePeakStream {
public:
    pulseCallPeakStream(std::unique_ptr<IPulsePeakStream> microphone,
                        std::unique_ptr<IPulsePeakStream> speakers);
    bool TakePeaks(std::array<std::int32_t, 2>& peaks) override;

private:
    std::unique_ptr<IPulsePeakStream> microphone_;
    std::unique_ptr<IPulsePeakStream> speakers_;
};
