/*
 * Decode fills rate and two equally long sample vectors, which the meters index by frame; it
 * appends, so each take needs a fresh object.
 */
#pragma once
// A split call take (the microphone left, the speakers right) decoded by
// libmpg123, for the benchmarks that read one.
#include <mpg123.h>

#include <vector>

struct splitTake {
    long rate = 0;
    std::vector<float> left, right;

    bool Decode(const char* path) {
        mpg123_init();
        int error = 0;
        mpg123_handle* decoder = mpg123_new(nullptr, &error);
        if (!decoder || mpg123_open(decoder, path) != MPG123_OK) return false;
        int channels = 0, encoding = 0;
        mpg123_getformat(decoder, &rate, &channels, &encoding);
        // With all output formats cleared and one allowed, libmpg123 converts to 16-bit stereo,
        // the layout the loop below unpacks.
        mpg123_format_none(decoder);
        mpg123_format(decoder, rate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
        std::vector<unsigned char> buffer(1 << 16);
        for (;;) {
            size_t done = 0;
            const int result = mpg123_read(decoder, buffer.data(), buffer.size(), &done);
            const auto* samples = reinterpret_cast<const short*>(buffer.data());
            // done counts bytes: a full 65536 hold 32768 samples, so 16384 frames.
            for (size_t i = 0; i + 1 < done / 2; i += 2) {
                left.push_back(samples[i] / 32768.0f);
                right.push_back(samples[i + 1] / 32768.0f);
            }
            // MPG123_NEW_FORMAT merely announces the format, so reading goes on; an error ends it
            // but keeps the frames already decoded.
            if (result == MPG123_DONE || (result != MPG123_OK && result != MPG123_NEW_FORMAT))
                break;
        }
        mpg123_close(decoder);
        mpg123_delete(decoder);
        return !left.empty();
    }
};
