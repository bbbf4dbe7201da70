#pragma once
#include <cstdint>
#include <string>

#include "encoding/encoderInterface.h"

// One encoder stream of the bound encoder library, configured for 44100 Hz
// 16-bit stereo input, joint stereo, constant bit rate, private, copyright and
// original bits set, no CRC, no tag frame and no bit reservoir.
class mp3Encoder {
public:
    // bitRate in kbit/s, sampleRate the output rate in Hz. Binds the library
    // first (its errors pass on unchanged); raises
    // engineError(encoderNotStarted) when the library refuses the stream.
    mp3Encoder(std::uint32_t bitRate, std::uint32_t sampleRate);
    ~mp3Encoder();
    mp3Encoder(const mp3Encoder&) = delete;
    mp3Encoder& operator=(const mp3Encoder&) = delete;

    // sampleCount counts both channels; output must hold the encoder's bytes
    // for that many samples (176,400 bytes suffice for 176,400 samples).
    // outputBytes receives how many were written, 0 on any error. Returns
    // the library's result.
    BE_ERR Encode(std::uint32_t sampleCount, const std::int16_t* samples, std::uint8_t* output,
                  std::uint32_t* outputBytes);
    // The bytes the encoder still holds back, at most bufferSize of them;
    // no samples may follow. Returns the library's result; outputBytes is 0
    // on any error.
    BE_ERR Finish(std::uint8_t* output, std::uint32_t* outputBytes);
    // Closes the stream; later calls, and the destructor, do nothing.
    void Close();
    // "libmp3lame 3.100", as the bound library tells; empty when it does
    // not.
    static std::string LibraryText();

private:
    void FillConfig(std::uint32_t bitRate, std::uint32_t sampleRate);

    BE_CONFIG config;
    HBE_STREAM stream = 0;
    std::uint32_t bufferSize = 0;
    std::uint32_t samples = 0;
};
