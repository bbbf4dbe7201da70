/*
 * Drives one stream of the encoder library from opening to closing. The constructor loads the
 * library before using its function pointers, then fills the record and opens the stream. Encode
 * turns samples into MP3 bytes, Finish fetches the bytes held back and must come after the last
 * Encode, and Close gives up the handle.
 */
#include "encoding/mp3Encoder.h"

#include <cstring>

#include "encoding/lameLibrary.h"
#include "platform/captureFormat.h"
#include "platform/engineError.h"

namespace {
constexpr std::uint32_t captureSampleRate = captureFormat::samplesPerSecond;
}

mp3Encoder::mp3Encoder(std::uint32_t bitRate, std::uint32_t sampleRate) {
    lameLibrary::Load();
    FillConfig(bitRate, sampleRate);
    if (lameLibrary::beInitStream(&config, &samples, &bufferSize, &stream) != BE_ERR_SUCCESSFUL) {
        stream = 0;
        throw engineError(engineFault::encoderNotStarted);
    }
}

mp3Encoder::~mp3Encoder() { Close(); }

void mp3Encoder::FillConfig(std::uint32_t bitRate, std::uint32_t sampleRate) {
    // Fields not set below stay 0, among them bCRC, bWriteVBRHeader and bEnableVBR.
    std::memset(&config, 0, sizeof config);
    config.dwConfig = BE_CONFIG_LAME;
    config.dwStructVersion = BE_CONFIG_STRUCT_VERSION;
    config.dwStructSize = sizeof config;
    config.dwSampleRate = captureSampleRate;
    config.dwReSampleRate = sampleRate;
    config.nMode = BE_MP3_MODE_JSTEREO;
    config.dwBitrate = bitRate;
    config.nPreset = LQP_CBR;
    // Exactly 32 kbit/s still counts as MPEG2; 33 and up is MPEG1.
    config.dwMpegVersion = bitRate > 32 ? MPEG1 : MPEG2;
    config.bPrivate = 1;
    config.bCopyright = 1;
    config.bOriginal = 1;
    config.bNoRes = 1;
}

BE_ERR mp3Encoder::Encode(std::uint32_t sampleCount, const std::int16_t* pcm,
                          std::uint8_t* output, std::uint32_t* outputBytes) {
    *outputBytes = 0;
    const BE_ERR result = lameLibrary::beEncodeChunk(stream, sampleCount, pcm, output, outputBytes);
    // A failed call may have left a count behind, which the caller must not take for usable
    // output.
    if (result != BE_ERR_SUCCESSFUL) *outputBytes = 0;
    return result;
}

BE_ERR mp3Encoder::Finish(std::uint8_t* output, std::uint32_t* outputBytes) {
    *outputBytes = 0;
    const BE_ERR result = lameLibrary::beDeinitStream(stream, output, outputBytes);
    if (result != BE_ERR_SUCCESSFUL) *outputBytes = 0;
    return result;
}

void mp3Encoder::Close() {
    // The library never hands out 0, so 0 marks a closed stream and a second Close returns here.
    if (stream == 0) return;
    lameLibrary::beCloseStream(stream);
    stream = 0;
}

std::string mp3Encoder::LibraryText() {
    BE_VERSION version{};
    if (!lameLibrary::beVersion || lameLibrary::beVersion(&version) != BE_ERR_SUCCESSFUL)
        return {};
    return "libmp3lame " + std::to_string(version.byMajorVersion) + "." + std::to_string(version.byMinorVersion);
}
