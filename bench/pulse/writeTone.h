#pragma once
#include <string>

// Writes a WAV file of a 1 kHz tone at -6.02 dBFS on both channels, 16-bit
// 44100 Hz, for a benchmark to play into the test sink.
void WriteTone(const std::string& path, double seconds);
