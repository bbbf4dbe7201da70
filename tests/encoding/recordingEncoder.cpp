/*
 * Answers the encoder entry points from one script and logs the init, encode, deinit and close
 * calls, while the version and header calls just succeed and leave no trace. Script, log and
 * counter are shared by the whole process and have no lock, so a test must not touch them while
 * another thread is encoding. The accessors hand out the live objects, and Reset has to run
 * between tests or the earlier state carries over.
 */
#include "tests/encoding/recordingEncoder.h"

#include <cstring>

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {
recordingScript script;
std::vector<std::uint8_t> record;
std::vector<recordedCall> calls;
// Doubles as call number and fill byte, so it tells chunks apart for up to 255 calls after a
// Reset.
std::uint8_t chunksEncoded = 0;
}  // namespace

recordingScript& recordingEncoder::Script() { return script; }
std::vector<std::uint8_t>& recordingEncoder::Record() { return record; }
std::vector<recordedCall>& recordingEncoder::Calls() { return calls; }

void recordingEncoder::Reset() {
    script = recordingScript{};
    record.clear();
    calls.clear();
    chunksEncoded = 0;
}

EXPORT BE_ERR beInitStream(const BE_CONFIG* config, std::uint32_t* samples,
                           std::uint32_t* bufferSize, HBE_STREAM* stream) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(config);
    // Copies the bytes, so the log does not depend on how long the caller keeps its record. A
    // later init replaces them.
    record.assign(bytes, bytes + sizeof(BE_CONFIG));
    calls.push_back({recordedCall::kind::init});
    // A refused init is already in the log, and the three outputs are left as the caller had them.
    if (script.initResult != BE_ERR_SUCCESSFUL) return script.initResult;
    *samples = 2304;
    *bufferSize = 8640;
    *stream = script.handle;
    return BE_ERR_SUCCESSFUL;
}

EXPORT BE_ERR beEncodeChunk(HBE_STREAM stream, std::uint32_t sampleCount,
                            const std::int16_t* samples, std::uint8_t* output,
                            std::uint32_t* outputBytes) {
    // Runs before the call is logged or counted, so a test holding it here does not yet see this
    // call in the log.
    if (script.beforeEncode) script.beforeEncode(chunksEncoded + 1);
    // Keeps the sample pointer only; the samples behind it may have changed by the time a test
    // looks.
    calls.push_back({recordedCall::kind::encode, stream, sampleCount, samples});
    ++chunksEncoded;
    std::memset(output, chunksEncoded, script.bytesPerChunk);
    *outputBytes = script.bytesPerChunk;
    // With failEncodeFrom 3, calls 1 and 2 succeed and call 3 and later ones fail, after their
    // bytes have been written and reported.
    const bool fails = script.failEncodeFrom != 0 && chunksEncoded >= script.failEncodeFrom;
    return fails ? script.encodeFailure : BE_ERR_SUCCESSFUL;
}

EXPORT BE_ERR beDeinitStream(HBE_STREAM stream, std::uint8_t* output, std::uint32_t* outputBytes) {
    calls.push_back({recordedCall::kind::deinit, stream});
    std::memset(output, 0xEE, script.heldBackBytes);
    *outputBytes = script.heldBackBytes;
    return script.deinitResult;
}

EXPORT BE_ERR beCloseStream(HBE_STREAM stream) {
    calls.push_back({recordedCall::kind::close, stream});
    return BE_ERR_SUCCESSFUL;
}

EXPORT BE_ERR beVersion(BE_VERSION*) { return BE_ERR_SUCCESSFUL; }
EXPORT BE_ERR beWriteVBRHeader(const char*) { return BE_ERR_SUCCESSFUL; }
EXPORT BE_ERR beWriteInfoTag(HBE_STREAM, const char*) { return BE_ERR_SUCCESSFUL; }
