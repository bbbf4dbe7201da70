#pragma once
#include <cstdint>
#include <memory>
#include <mutex>

#include <lame/lame.h>

#include "encoding/encoderInterface.h"

// One encoder stream over libmp3lame, configured from a BE_CONFIG record.
// Encode and Flush may be called from any thread; calls on one stream are
// serialised by its own lock.
class lameStream {
public:
    // Checks the record and configures libmp3lame from it. On refusal returns
    // the reason and leaves stream empty.
    static BE_ERR Open(const BE_CONFIG& config, std::unique_ptr<lameStream>& stream);
    ~lameStream();
    lameStream(const lameStream&) = delete;
    lameStream& operator=(const lameStream&) = delete;

    std::uint32_t SamplesPerChunk() const;
    // Enough for the bytes of one chunk of SamplesPerChunk() samples, and for
    // the flush.
    std::uint32_t OutputSize() const;

    BE_ERR Encode(std::uint32_t sampleCount, const std::int16_t* samples,
                  std::uint8_t* output, std::uint32_t* outputBytes);
    // The bytes libmp3lame still holds; none when nothing was ever encoded.
    // The stream takes no samples afterwards.
    BE_ERR Flush(std::uint8_t* output, std::uint32_t* outputBytes);

private:
    lameStream(lame_t flags, int channels);

    static BE_ERR CheckRecord(const BE_CONFIG& config);
    static int OutputRate(const BE_CONFIG& config);
    static int NearestLegalBitRate(int outputRate, std::uint32_t requested);
    static BE_ERR Configure(lame_t flags, const BE_CONFIG& config);

    std::mutex lock;
    lame_t flags;
    int channels;
    bool anySampleEncoded = false;
    bool flushed = false;
};
