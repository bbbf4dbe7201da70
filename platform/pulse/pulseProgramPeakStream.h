#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pulse/IPulsePeakStream.h"

// What a program device's meter hears while nothing records it: a peak
// stream on each stream the program played when it started, the louder of
// them in each bar. It ends once the server's list of devices and streams
// changes (changes moves on), so that a fresh one follows the program's
// streams of then; a program playing nothing is silence until then.
class pulseProgramPeakStream : public IPulsePeakStream {
public:
    pulseProgramPeakStream(std::vector<std::unique_ptr<IPulsePeakStream>> heard,
                           const std::atomic<std::uint32_t>& changes);
    bool TakePeaks(std::array<std::int32_t, 2>& peaks) override;

private:
    std::vector<std::unique_ptr<IPulsePeakStream>> heard_;
    const std::atomic<std::uint32_t>& changes_;
    std::uint32_t startedAt_;
};
