#pragma once
#include <array>
#include <cstdint>
#include <cstdio>

#include "encoding/IReceiver.h"
#include "encoding/mp3Encoder.h"
#include "platform/captureFormat.h"

// One recording's MP3 file: encodes every buffer it receives and appends the
// encoder's bytes to the file. Destroyed only after the device feeding it has
// stopped.
class mp3Writer final : public IReceiver {
public:
    // path: UTF-8, read during construction only. Raises engineError.
    mp3Writer(std::uint32_t bitRate, const char* path, std::uint32_t sampleRate);
    ~mp3Writer();
    mp3Writer(const mp3Writer&) = delete;
    mp3Writer& operator=(const mp3Writer&) = delete;

    void Receive(const std::uint8_t* data, std::uint32_t byteCount) override;

private:
    // The most a caller hands over at once: two seconds of capture.
    static constexpr std::uint32_t maxRunBytes = captureFormat::bufferBytes;

    void EncodeRun(const std::uint8_t* data, std::uint32_t byteCount);
    void WriteHeldBackOutput();
    void WriteOutput(std::uint32_t outputBytes);

    mp3Encoder encoder;
    std::FILE* file = nullptr;
    // Where the encoder puts the bytes of one run, and the held-back bytes at
    // the end. A member rather than a local of Receive: Receive never
    // overlaps itself, and the capture thread's stack, sized by whichever
    // backend made the thread, need not hold 172 KiB.
    std::array<std::uint8_t, maxRunBytes / 2> outputArea;
};
