/*
 * Writes a 44-byte header and then the samples through one lambda that emits the low byte first,
 * as WAV requires.
 */
#include "bench/pulse/writeTone.h"

#include <cmath>
#include <cstdint>
#include <fstream>

void WriteTone(const std::string& path, double seconds) {
    const auto frames = static_cast<std::uint32_t>(seconds * 44100);
    std::ofstream out(path, std::ios::binary);
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    out.write("RIFF", 4);
    // Counts what follows this field: 36 more header bytes and 4 per stereo frame.
    put(36 + frames * 4, 4);
    out.write("WAVEfmt ", 8);
    put(16, 4), put(1, 2), put(2, 2), put(44100, 4), put(176400, 4), put(4, 2), put(16, 2);
    out.write("data", 4);
    put(frames * 4, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // The peak is 16384 / 32768 = 0.5 of full scale, hence -6.02 dBFS.
        const auto sample = static_cast<std::int16_t>(
            std::lround(16384 * std::sin(2 * M_PI * 1000 * i / 44100.0)));
        put(static_cast<std::uint16_t>(sample), 2);
        put(static_cast<std::uint16_t>(sample), 2);
    }
}
