// A stand-in encoder library that exports the seven entry points, except the
// one named by the LACKS_<entry point> definition it is built with. It
// encodes nothing; only the binding looks at it.

#include "encoding/encoderInterface.h"

#define EXPORT extern "C" __attribute__((visibility("default")))

#ifndef LACKS_beInitStream
EXPORT BE_ERR beInitStream(const BE_CONFIG*, std::uint32_t* samples, std::uint32_t* bufferSize,
                           HBE_STREAM* stream) {
    *samples = 2304;
    *bufferSize = 8640;
    *stream = 1;
    return BE_ERR_SUCCESSFUL;
}
#endif

#ifndef LACKS_beEncodeChunk
EXPORT BE_ERR beEncodeChunk(HBE_STREAM, std::uint32_t, const std::int16_t*, std::uint8_t*,
                            std::uint32_t* outputBytes) {
    *outputBytes = 0;
    return BE_ERR_SUCCESSFUL;
}
#endif

#ifndef LACKS_beDeinitStream
EXPORT BE_ERR beDeinitStream(HBE_STREAM, std::uint8_t*, std::uint32_t* outputBytes) {
    *outputBytes = 0;
    return BE_ERR_SUCCESSFUL;
}
#endif

#ifndef LACKS_beCloseStream
EXPORT BE_ERR beCloseStream(HBE_STREAM) { return BE_ERR_SUCCESSFUL; }
#endif

#ifndef LACKS_beVersion
EXPORT BE_ERR beVersion(BE_VERSION*) { return BE_ERR_SUCCESSFUL; }
#endif

#ifndef LACKS_beWriteVBRHeader
EXPORT BE_ERR beWriteVBRHeader(const char*) { return BE_ERR_SUCCESSFUL; }
#endif

#ifndef LACKS_beWriteInfoTag
EXPORT BE_ERR beWriteInfoTag(HBE_STREAM, const char*) { return BE_ERR_SUCCESSFUL; }
#endif
