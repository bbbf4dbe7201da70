#pragma once
// Capture streams whose frames carry their own numbers, and a writer that
// reads them back: where a frame went (cut, moved, kept as silence) shows in
// the numbers the writer was handed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "encoding/IReceiver.h"

namespace numberedFrames {

constexpr std::uint64_t frameBytes = 4;

// The frame numbers a writer was handed, in order.
class frameCollector final : public IReceiver {
public:
    void Receive(const std::uint8_t* data, std::uint32_t byteCount) override {
        EXPECT_EQ(byteCount % frameBytes, 0u) << "a piece cut inside a frame";
        for (std::uint32_t at = 0; at + frameBytes <= byteCount; at += frameBytes) {
            std::uint32_t number = 0;
            std::memcpy(&number, data + at, sizeof number);
            frames.push_back(number);
        }
    }
    std::vector<std::uint32_t> frames;
};

// The capture stream from frame first on, count frames of it.
inline std::vector<std::uint8_t> Frames(std::uint32_t first, std::uint32_t count) {
    std::vector<std::uint8_t> bytes(count * frameBytes);
    for (std::uint32_t frame = 0; frame < count; ++frame) {
        const std::uint32_t number = first + frame;
        std::memcpy(bytes.data() + frame * frameBytes, &number, sizeof number);
    }
    return bytes;
}

inline std::vector<std::uint32_t> operator+(std::vector<std::uint32_t> left,
                                            const std::vector<std::uint32_t>& right) {
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

}  // namespace numberedFrames
