#pragma once
#include <vector>

#include "platform/waveIn.h"

// A caller's buffer with its header pointing at it, not yet prepared: the
// shape in which the engine hands buffers to a wave-in device.
struct captureBuffer {
    explicit captureBuffer(DWORD length) : data(length) {
        header.lpData = data.data();
        header.dwBufferLength = length;
    }
    std::vector<char> data;
    WAVEHDR header{};
};
