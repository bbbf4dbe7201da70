// The library's seven exported entry points. Each answers every call with a
// result code: no exception leaves the library, and a wrong record, a null
// address or an unknown handle is refused without touching anything.

#include <lame/lame.h>

#include <memory>

#include "encoding/encoderInterface.h"
#include "lame_enc/lameStream.h"
#include "lame_enc/streamTable.h"

#define LAME_ENC_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr std::uint8_t interfaceMajorVersion = 1;
constexpr std::uint8_t interfaceMinorVersion = 0;

// Runs an entry point's body and turns what it throws into a result code, since an exception
// escaping this noexcept function would end the process.
template <typename Call>
BE_ERR Guarded(Call call) noexcept {
    try {
        return call();
    } catch (const std::bad_alloc&) {
        return BE_ERR_NO_MEMORY;
    } catch (...) {
        return BE_ERR_ENCODING_FAILED;
    }
}

BE_ERR InitStream(const BE_CONFIG* config, std::uint32_t* samples, std::uint32_t* bufferSize,
                  HBE_STREAM* stream) {
    if (!config || !samples || !bufferSize || !stream) return BE_ERR_NULL_ARGUMENT;
    *stream = 0;
    std::unique_ptr<lameStream> opened;
    if (BE_ERR refused = lameStream::Open(*config, opened)) return refused;
    // Both sizes are read before the move below empties opened. For 44100 Hz stereo a frame is
    // 1152 samples per channel, so chunk is 2304 and size is 1152 * 5 / 4 + 7200 = 8640 bytes.
    const std::uint32_t chunk = opened->SamplesPerChunk();
    const std::uint32_t size = opened->OutputSize();
    const HBE_STREAM handle = streamTable::Shared().Add(std::move(opened));
    // The table has already destroyed the stream it could not take, so nothing is left to close
    // here.
    if (handle == 0) return BE_ERR_NO_MORE_HANDLES;
    *samples = chunk;
    *bufferSize = size;
    *stream = handle;
    return BE_ERR_SUCCESSFUL;
}

}  // namespace

LAME_ENC_EXPORT BE_ERR beInitStream(const BE_CONFIG* config, std::uint32_t* samples,
                                    std::uint32_t* bufferSize, HBE_STREAM* stream) {
    return Guarded([&] { return InitStream(config, samples, bufferSize, stream); });
}

LAME_ENC_EXPORT BE_ERR beEncodeChunk(HBE_STREAM stream, std::uint32_t sampleCount,
                                     const std::int16_t* samples, std::uint8_t* output,
                                     std::uint32_t* outputBytes) {
    return Guarded([&] {
        // Cleared before the lookup so that an unknown handle also reports no bytes; a null
        // address is left for Encode to refuse.
        if (outputBytes) *outputBytes = 0;
        // The shared pointer keeps the stream alive until this call ends, even if another thread
        // closes the handle. The table's lock is already released, so encoding does not hold up
        // other streams.
        const auto found = streamTable::Shared().Find(stream);
        if (!found) return BE_ERR_INVALID_HANDLE;
        return found->Encode(sampleCount, samples, output, outputBytes);
    });
}

// Ends the stream but keeps its handle, which beCloseStream must still release. A repeated call
// succeeds with zero bytes, while beEncodeChunk then answers BE_ERR_STREAM_FINISHED.
LAME_ENC_EXPORT BE_ERR beDeinitStream(HBE_STREAM stream, std::uint8_t* output,
                                      std::uint32_t* outputBytes) {
    return Guarded([&] {
        if (outputBytes) *outputBytes = 0;
        const auto found = streamTable::Shared().Find(stream);
        if (!found) return BE_ERR_INVALID_HANDLE;
        return found->Flush(output, outputBytes);
    });
}

// Does not flush: bytes the encoder still holds are lost unless beDeinitStream ran first. A call
// still using the stream finishes normally, and the last holder destroys it.
LAME_ENC_EXPORT BE_ERR beCloseStream(HBE_STREAM stream) {
    return Guarded([&] {
        return streamTable::Shared().Remove(stream) ? BE_ERR_SUCCESSFUL : BE_ERR_INVALID_HANDLE;
    });
}

LAME_ENC_EXPORT BE_ERR beVersion(BE_VERSION* version) {
    return Guarded([&] {
        if (!version) return BE_ERR_NULL_ARGUMENT;
        lame_version_t lame{};
        get_lame_version_numerical(&lame);
        *version = BE_VERSION{interfaceMajorVersion, interfaceMinorVersion,
                              static_cast<std::uint8_t>(lame.major),
                              static_cast<std::uint8_t>(lame.minor),
                              static_cast<std::uint8_t>(lame.alpha),
                              static_cast<std::uint8_t>(lame.beta)};
        return BE_ERR_SUCCESSFUL;
    });
}

// Streams never carry a tag frame, so there is nothing to complete in the
// file; the two tag writers only confirm that.
LAME_ENC_EXPORT BE_ERR beWriteVBRHeader(const char* fileName) {
    return fileName ? BE_ERR_SUCCESSFUL : BE_ERR_NULL_ARGUMENT;
}

LAME_ENC_EXPORT BE_ERR beWriteInfoTag(HBE_STREAM stream, const char* fileName) {
    return Guarded([&] {
        if (!fileName) return BE_ERR_NULL_ARGUMENT;
        // The lookup only tests the handle, so this must come before beCloseStream; the named file
        // is not opened.
        return streamTable::Shared().Find(stream) ? BE_ERR_SUCCESSFUL : BE_ERR_INVALID_HANDLE;
    });
}
