#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// An MP3 decoded to 16-bit PCM by libmpg123, a decoder nobody here wrote.
//
//   decodedSound sound = decodedSound::FromFile(path);
//   ASSERT_TRUE(sound.ok) << sound.error;
//   EXPECT_NEAR(sound.Seconds(), 10.0, 0.25);
//
// Decoding is strict: libmpg123 is told not to resynchronise after a broken
// frame, so damage inside the stream is an error, not a silent skip.
struct decodedSound {
    bool ok = false;
    std::string error;                  // why not ok
    long sampleRate = 0;                // as the stream says; it never changes midway when ok
    int channels = 0;
    std::vector<std::int16_t> samples;  // interleaved

    std::size_t Frames() const { return channels ? samples.size() / channels : 0; }
    double Seconds() const { return sampleRate ? double(Frames()) / double(sampleRate) : 0.0; }

    static decodedSound FromFile(const std::string& path);
    static decodedSound FromBytes(std::span<const std::uint8_t> bytes);
};
