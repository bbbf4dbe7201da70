#pragma once
#include <cstdint>

// The bit rate (kbps) an MP3 stream really carries when asked for listed
// kbps at sampleRate Hz: the nearest that MPEG allows at that rate (the
// lower of two as near), as the encoder chooses it.
std::int32_t RecordedBitRate(std::int32_t listed, std::int32_t sampleRate);
