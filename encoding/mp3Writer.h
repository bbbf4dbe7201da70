#pragma once
#include <cstdint>
#include <cstdio>

#include "encoding/IReceiver.h"
#include "encoding/mp3Encoder.h"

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
    mp3Encoder encoder;
    std::FILE* file = nullptr;
};
