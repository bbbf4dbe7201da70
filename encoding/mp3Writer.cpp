#include "encoding/mp3Writer.h"

#include <algorithm>

#include "platform/engineError.h"

mp3Writer::mp3Writer(std::uint32_t bitRate, const char* path, std::uint32_t sampleRate)
    : encoder(bitRate, sampleRate) {
    file = path ? std::fopen(path, "wb") : nullptr;
    if (!file) {
        encoder.Close();
        throw engineError("Can't create MP3 file.");
    }
}

// The encoder holds back the last frames of the recording until asked for
// them; they go into the file before it is closed.
mp3Writer::~mp3Writer() {
    WriteHeldBackOutput();
    std::fclose(file);
}

// A run longer than the callers' limit is encoded piece by piece, so the
// output area always suffices; every run up to the limit is one encoder call.
void mp3Writer::Receive(const std::uint8_t* data, std::uint32_t byteCount) {
    do {
        const std::uint32_t piece = std::min(byteCount, maxRunBytes);
        EncodeRun(data, piece);
        data += piece;
        byteCount -= piece;
    } while (byteCount > 0);
}

void mp3Writer::EncodeRun(const std::uint8_t* data, std::uint32_t byteCount) {
    const std::uint32_t sampleCount = byteCount / 2;  // an odd last byte is no sample
    std::uint32_t outputBytes = 0;
    encoder.Encode(sampleCount, reinterpret_cast<const std::int16_t*>(data), outputArea.data(),
                   &outputBytes);
    WriteOutput(outputBytes);
}

void mp3Writer::WriteHeldBackOutput() {
    std::uint32_t outputBytes = 0;
    encoder.Finish(outputArea.data(), &outputBytes);
    WriteOutput(outputBytes);
}

// One element of outputBytes bytes: nothing produced, nothing written. A count
// beyond the area is cut to it rather than read past its end.
void mp3Writer::WriteOutput(std::uint32_t outputBytes) {
    const std::size_t bytes = std::min<std::size_t>(outputBytes, outputArea.size());
    std::fwrite(outputArea.data(), bytes, 1, file);
}
