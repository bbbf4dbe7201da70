#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/pulse/IPulsePeakStream.h"
#include "platform/pulse/pulsePeakHold.h"
#include "platform/pulse/pulseStream.h"

struct pa_context;
struct pa_threaded_mainloop;

// A peak-detecting record stream on one source: the server reduces the sound
// to a few peak frames a second, and each frame raises the peaks kept here.
// Its callbacks run on the mainloop's thread; the peaks (pulsePeakHold) and
// the stream's end are atomics, so TakePeaks takes no lock and never waits.
//
// Made and ended under the mainloop lock: Start with the lock held by its
// caller, the destructor taking it itself (so never with it held).
class pulsePeakStream : public IPulsePeakStream {
public:
    // Peak frames a second: as often as a meter is read (ten times a
    // second), and no more, as each frame wakes the server's source and
    // this program (PipeWire delivered a rate of 12 as 23 frames a second).
    // A read that falls between two frames gives again what the read
    // before it gave.
    static constexpr std::uint32_t framesPerSecond = 10;

    // The caller holds the lock. Starts the stream on the source of that
    // name with channels (1 or 2) and returns at once; null when the server
    // refuses it on the spot. monitorStream: the one playing stream a sink's
    // monitor is narrowed to; PA_INVALID_INDEX (the default) for all of it.
    static std::unique_ptr<pulsePeakStream> Start(pa_threaded_mainloop* mainloop,
                                                  pa_context* context,
                                                  const std::string& sourceName,
                                                  std::uint8_t channels,
                                                  std::uint32_t monitorStream = 0xFFFFFFFFu);
    ~pulsePeakStream() override;
    pulsePeakStream(const pulsePeakStream&) = delete;
    pulsePeakStream& operator=(const pulsePeakStream&) = delete;

    bool TakePeaks(std::array<std::int32_t, 2>& peaks) override;

private:
    pulsePeakStream(pa_threaded_mainloop* mainloop, pa_stream* stream, std::uint8_t channels);
    static void OnStateChanged(pa_stream* stream, void* userdata);
    static void OnReadable(pa_stream* stream, std::size_t byteCount, void* userdata);
    void Hear(const float* samples, std::size_t count);

    pa_threaded_mainloop* mainloop_;
    pulseStream stream_;
    std::uint8_t channels_;
    pulsePeakHold peaks_;
    std::atomic<bool> ended_{false};
};
