#pragma once
// The one format every capture in this program uses, and the size of each of
// the two buffers that take turns: the engine opens devices in it, the
// encoder is configured for it, and every backend records it.

#include "platform/waveIn.h"

struct captureFormat {
    static constexpr DWORD samplesPerSecond = 44100;
    static constexpr WORD channels = 2;
    static constexpr WORD bitsPerSample = 16;
    static constexpr WORD blockAlign = channels * bitsPerSample / 8;     // one frame: 4 bytes
    static constexpr DWORD bytesPerSecond = samplesPerSecond * blockAlign;  // 176,400
    static constexpr DWORD bufferSeconds = 2;
    static constexpr DWORD bufferBytes = bufferSeconds * bytesPerSecond;    // 352,800

    // The record a caller passes to waveInOpen.
    static constexpr WAVEFORMATEX Record() {
        return WAVEFORMATEX{WAVE_FORMAT_PCM, channels,   samplesPerSecond, bytesPerSecond,
                            blockAlign,      bitsPerSample, 0};
    }
    // True for exactly this format; cbSize is ignored, as PCM has no extra bytes.
    static constexpr bool Matches(const WAVEFORMATEX& format) {
        return format.wFormatTag == WAVE_FORMAT_PCM && format.nChannels == channels &&
               format.nSamplesPerSec == samplesPerSecond &&
               format.nAvgBytesPerSec == bytesPerSecond && format.nBlockAlign == blockAlign &&
               format.wBitsPerSample == bitsPerSample;
    }
};
static_assert(captureFormat::bufferBytes == 352800);
