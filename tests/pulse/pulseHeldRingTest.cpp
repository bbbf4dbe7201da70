// The ring that keeps a take's frames while no capture buffer is queued,
// without a server: whatever the order of sound and buffers, the buffers get
// the sound in the order it was heard, and a full ring lets the oldest go
// and says how much.
#include "platform/pulse/pulseHeldRing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace {

// One step of a take: sound arriving (bytes), or a buffer of that length
// queued and the ring told (buffer) or not yet told (quietBuffer: the next
// sound finds it).
struct step {
    enum { sound, buffer, quietBuffer } kind;
    std::size_t length;
};

struct ringCase {
    std::string name;
    std::size_t capacity;
    std::vector<step> steps;
    std::size_t lost;  // the bytes the ring says it let go
};

class HeldRing : public ::testing::TestWithParam<ringCase> {
protected:
    void Queue(std::size_t length) {
        storage.emplace_back(length, '?');
        headers.emplace_back();
        WAVEHDR& header = headers.back();
        header.lpData = storage.back().data();
        header.dwBufferLength = static_cast<DWORD>(length);
        header.dwFlags = WHDR_PREPARED;
        queue.Add(&header);
    }

    std::vector<std::uint8_t> ReturnedBytes() const {
        std::vector<std::uint8_t> bytes;
        for (const WAVEHDR* header : returned)
            bytes.insert(bytes.end(), header->lpData, header->lpData + header->dwBytesRecorded);
        return bytes;
    }

    // Room for every buffer a case queues, so none of them moves.
    std::vector<std::vector<char>> storage = [] {
        std::vector<std::vector<char>> made;
        made.reserve(16);
        return made;
    }();
    std::vector<WAVEHDR> headers = [] {
        std::vector<WAVEHDR> made;
        made.reserve(16);
        return made;
    }();
    std::vector<WAVEHDR*> returned;
    pulseBufferQueue queue{[this](WAVEHDR* header) { returned.push_back(header); }};
};

// Sound counted from 1 in the order it arrives; the buffers must give back
// that count unbroken after the bytes the ring let go.
TEST_P(HeldRing, BuffersGetTheSoundInTheOrderItArrived) {
    const ringCase& tried = GetParam();
    pulseHeldRing ring(tried.capacity);
    std::vector<std::uint8_t> heard;
    std::size_t lost = 0;
    for (const step& next : tried.steps) {
        if (next.kind != step::sound) {
            Queue(next.length);
            if (next.kind == step::buffer) ring.FillBuffers(queue);
            continue;
        }
        std::vector<std::uint8_t> sound(next.length);
        std::iota(sound.begin(), sound.end(), static_cast<std::uint8_t>(heard.size() + 1));
        heard.insert(heard.end(), sound.begin(), sound.end());
        lost += ring.Hold(sound.data(), sound.size(), queue);
    }
    queue.ReturnAll();

    EXPECT_EQ(lost, tried.lost);
    const std::vector<std::uint8_t> got = ReturnedBytes();
    const std::size_t left = ring.Drop();
    ASSERT_EQ(got.size() + lost + left, heard.size());
    EXPECT_EQ(got, std::vector<std::uint8_t>(heard.begin() + static_cast<long>(lost),
                                             heard.begin() + static_cast<long>(lost + got.size())));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, HeldRing,
    ::testing::Values(
        ringCase{"BuffersQueuedAhead", 8, {{step::buffer, 6}, {step::buffer, 6}, {step::sound, 5},
                                           {step::sound, 7}}, 0},
        ringCase{"BuffersQueuedLate", 16, {{step::sound, 5}, {step::sound, 5}, {step::buffer, 4},
                                           {step::buffer, 8}}, 0},
        // Sound waits behind what the ring holds, never past it into a
        // buffer queued meanwhile.
        ringCase{"SoundAfterSoundWaiting", 16, {{step::buffer, 3}, {step::sound, 5},
                                                {step::quietBuffer, 8}, {step::sound, 3}}, 0},
        ringCase{"WrapsAround", 6, {{step::sound, 4}, {step::buffer, 3}, {step::sound, 4},
                                    {step::buffer, 7}}, 0},
        ringCase{"FullLetsTheOldestGo", 6, {{step::sound, 4}, {step::sound, 5},
                                            {step::buffer, 6}}, 3}),
    [](const auto& info) { return info.param.name; });

}  // namespace
