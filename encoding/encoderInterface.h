#pragma once
// The encoder library's interface, shared by the engine (which loads the
// library at run time) and lame_enc/ (which implements it): the configuration
// record, the result codes, the stream handle and one function type per entry
// point. Plain C types only, so the record and the calls mean the same bytes
// on both sides of the library boundary.

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little,
              "the configuration record is little-endian");

// A stream handle: 32 bits, opaque to the caller. The library never hands out 0.
using HBE_STREAM = std::uint32_t;

// Every entry point answers with one of these; only 0 means success.
using BE_ERR = std::uint32_t;
inline constexpr BE_ERR BE_ERR_SUCCESSFUL = 0;
inline constexpr BE_ERR BE_ERR_INVALID_FORMAT = 1;             // record of another form or size
inline constexpr BE_ERR BE_ERR_INVALID_FORMAT_PARAMETERS = 2;  // a rate, mode or value the encoder refuses
inline constexpr BE_ERR BE_ERR_NO_MORE_HANDLES = 3;
inline constexpr BE_ERR BE_ERR_INVALID_HANDLE = 4;              // unknown or closed stream
inline constexpr BE_ERR BE_ERR_BUFFER_TOO_SMALL = 5;            // a chunk too large for one call
inline constexpr BE_ERR BE_ERR_NULL_ARGUMENT = 6;
inline constexpr BE_ERR BE_ERR_ENCODING_FAILED = 7;             // libmp3lame reported an error
inline constexpr BE_ERR BE_ERR_STREAM_FINISHED = 8;             // samples after beDeinitStream
inline constexpr BE_ERR BE_ERR_NO_MEMORY = 9;

// dwConfig: the only record form the library takes.
inline constexpr std::uint32_t BE_CONFIG_LAME = 256;
inline constexpr std::uint32_t BE_CONFIG_STRUCT_VERSION = 1;

// nMode
inline constexpr std::int32_t BE_MP3_MODE_STEREO = 0;
inline constexpr std::int32_t BE_MP3_MODE_JSTEREO = 1;
inline constexpr std::int32_t BE_MP3_MODE_DUALCHANNEL = 2;
inline constexpr std::int32_t BE_MP3_MODE_MONO = 3;  // the samples are one channel

// nPreset
inline constexpr std::int32_t LQP_CBR = 12;

// dwMpegVersion (advisory: the output sample rate decides the version)
inline constexpr std::uint32_t MPEG1 = 1;
inline constexpr std::uint32_t MPEG2 = 0;

// The configuration record, packed, little-endian, 331 bytes.
#pragma pack(push, 1)
struct BE_CONFIG {
    std::uint32_t dwConfig;         // BE_CONFIG_LAME
    std::uint32_t dwStructVersion;  // BE_CONFIG_STRUCT_VERSION
    std::uint32_t dwStructSize;     // sizeof(BE_CONFIG)
    std::uint32_t dwSampleRate;     // input rate, Hz
    std::uint32_t dwReSampleRate;   // output rate, Hz; 0: the input rate
    std::int32_t nMode;
    std::uint32_t dwBitrate;        // kbit/s, constant
    std::uint32_t dwMaxBitrate;
    std::int32_t nPreset;
    std::uint32_t dwMpegVersion;
    std::uint32_t dwPsyModel;
    std::uint32_t dwEmphasis;
    std::int32_t bPrivate;
    std::int32_t bCRC;
    std::int32_t bCopyright;
    std::int32_t bOriginal;
    std::int32_t bWriteVBRHeader;
    std::int32_t bEnableVBR;
    std::int32_t nVBRQuality;
    std::uint32_t dwVbrAbr_bps;
    std::int32_t nVbrMethod;
    std::int32_t bNoRes;
    std::int32_t bStrictIso;
    std::uint16_t nQuality;
    std::uint8_t btReserved[237];
};
#pragma pack(pop)

static_assert(sizeof(BE_CONFIG) == 331);
static_assert(offsetof(BE_CONFIG, dwReSampleRate) == 16);
static_assert(offsetof(BE_CONFIG, dwMpegVersion) == 36);
static_assert(offsetof(BE_CONFIG, bPrivate) == 48);
static_assert(offsetof(BE_CONFIG, bWriteVBRHeader) == 64);
static_assert(offsetof(BE_CONFIG, bNoRes) == 84);
static_assert(offsetof(BE_CONFIG, nQuality) == 92);
static_assert(offsetof(BE_CONFIG, btReserved) == 94);

// What beVersion fills in: the version of this interface and of libmp3lame.
struct BE_VERSION {
    std::uint8_t byDLLMajorVersion;
    std::uint8_t byDLLMinorVersion;
    std::uint8_t byMajorVersion;
    std::uint8_t byMinorVersion;
    std::uint8_t byAlphaLevel;
    std::uint8_t byBetaLevel;
};

// The entry points, looked up by these names. Sample counts count every
// 16-bit sample, both channels included.
extern "C" {
// Opens a stream from the record. samples receives the samples per chunk and
// bufferSize an output size that always holds the bytes of one such chunk and
// of the final flush.
using beInitStreamFn = BE_ERR(const BE_CONFIG* config, std::uint32_t* samples,
                              std::uint32_t* bufferSize, HBE_STREAM* stream);
// Encodes sampleCount interleaved samples; output must hold
// 1.25 x frames + 7200 bytes (frames = samples per channel), which a chunk of
// the reported size always fits in bufferSize.
using beEncodeChunkFn = BE_ERR(HBE_STREAM stream, std::uint32_t sampleCount,
                               const std::int16_t* samples, std::uint8_t* output,
                               std::uint32_t* outputBytes);
// Writes the bytes the encoder still holds (at most bufferSize). No further
// samples are taken afterwards.
using beDeinitStreamFn = BE_ERR(HBE_STREAM stream, std::uint8_t* output,
                                std::uint32_t* outputBytes);
using beCloseStreamFn = BE_ERR(HBE_STREAM stream);
using beVersionFn = BE_ERR(BE_VERSION* version);
using beWriteVBRHeaderFn = BE_ERR(const char* fileName);
using beWriteInfoTagFn = BE_ERR(HBE_STREAM stream, const char* fileName);
}
