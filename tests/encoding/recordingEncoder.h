#pragma once
// A stand-in encoder library that keeps what it is given: the configuration
// record's bytes and every call in order. Its output is scripted: each
// beEncodeChunk call produces bytesPerChunk bytes of one value (1 for the
// first call, 2 for the second, ...) and beDeinitStream produces
// heldBackBytes bytes of 0xEE. Either can be made to fail, still reporting
// those bytes, as a library that fills part of the output before it gives up
// may. Tests link it directly to read the log and set the script, and point
// the binding at the same file.

#include <cstdint>
#include <functional>
#include <vector>

#include "encoding/encoderInterface.h"

struct recordedCall {
    enum class kind { init, encode, deinit, close };
    kind what;
    HBE_STREAM stream = 0;
    std::uint32_t sampleCount = 0;
    const std::int16_t* samples = nullptr;  // encode calls
};

struct recordingScript {
    BE_ERR initResult = BE_ERR_SUCCESSFUL;
    HBE_STREAM handle = 0x5EED;
    std::uint32_t bytesPerChunk = 0;
    std::uint32_t heldBackBytes = 0;
    // beEncodeChunk answers encodeFailure from this call on (1 the first); 0
    // never.
    std::uint32_t failEncodeFrom = 0;
    BE_ERR encodeFailure = BE_ERR_ENCODING_FAILED;
    BE_ERR deinitResult = BE_ERR_SUCCESSFUL;
    // Runs at the start of each beEncodeChunk with its number (1 the first),
    // on the caller's thread: a test may hold the call there.
    std::function<void(std::uint32_t)> beforeEncode;
};

struct recordingEncoder {
    static recordingScript& Script();
    static std::vector<std::uint8_t>& Record();  // the last record's 331 bytes
    static std::vector<recordedCall>& Calls();
    static void Reset();
};
