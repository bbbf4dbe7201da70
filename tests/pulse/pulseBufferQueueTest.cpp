// The sound server backend's queue of capture buffers, without a server:
// buffers come back full and in order, holes become silence, and what
// ReturnAll and a requeue hand back.
#include "platform/pulse/pulseBufferQueue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Caller-owned buffers of the given lengths and the order they came back in.
class bufferQueueTest : public ::testing::Test {
protected:
    void Queue(std::vector<DWORD> lengths) {
        storage.resize(lengths.size());
        headers.resize(lengths.size());
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            storage[i].assign(lengths[i], '?');
            headers[i] = WAVEHDR{};
            headers[i].lpData = storage[i].data();
            headers[i].dwBufferLength = lengths[i];
            headers[i].dwFlags = WHDR_PREPARED;
            queue.Add(&headers[i]);
        }
    }

    // The bytes of the returned buffers, in the order they came back.
    std::vector<std::uint8_t> ReturnedBytes() const {
        std::vector<std::uint8_t> bytes;
        for (const WAVEHDR* header : returned)
            bytes.insert(bytes.end(), header->lpData, header->lpData + header->dwBytesRecorded);
        return bytes;
    }

    std::vector<std::vector<char>> storage;
    std::vector<WAVEHDR> headers;
    std::vector<WAVEHDR*> returned;
    pulseBufferQueue queue{[this](WAVEHDR* header) { returned.push_back(header); }};
};

std::vector<std::uint8_t> Counting(std::size_t count, std::uint8_t first = 1) {
    std::vector<std::uint8_t> bytes(count);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

// However the server cuts the sound into fragments, the buffers come back
// full, in queue order, holding the sound in order with nothing lost.
class FragmentSizes : public bufferQueueTest,
                      public ::testing::WithParamInterface<std::size_t> {};

TEST_P(FragmentSizes, BuffersComeBackFullAndInOrder) {
    Queue({8, 12, 8});
    const auto sound = Counting(28);
    for (std::size_t at = 0; at < sound.size(); at += GetParam())
        queue.Write(sound.data() + at, std::min(GetParam(), sound.size() - at));

    ASSERT_EQ(returned.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(returned[i], &headers[i]);
        EXPECT_EQ(returned[i]->dwBytesRecorded, returned[i]->dwBufferLength);
        EXPECT_EQ(returned[i]->dwFlags, WHDR_PREPARED | WHDR_DONE);
    }
    EXPECT_EQ(ReturnedBytes(), sound);
    EXPECT_TRUE(queue.Empty());
}

INSTANTIATE_TEST_SUITE_P(Fragments, FragmentSizes, ::testing::Values(1, 4, 5, 8, 20, 28),
                         [](const auto& info) { return std::to_string(info.param) + "Bytes"; });

TEST_F(bufferQueueTest, HoleBecomesSilenceOfTheSameLength) {
    Queue({12});
    const auto before = Counting(3, 1);
    const auto after = Counting(3, 7);
    queue.Write(before.data(), 3);
    queue.Write(nullptr, 6);
    queue.Write(after.data(), 3);

    ASSERT_EQ(returned.size(), 1u);
    EXPECT_EQ(ReturnedBytes(), (std::vector<std::uint8_t>{1, 2, 3, 0, 0, 0, 0, 0, 0, 7, 8, 9}));
}

TEST_F(bufferQueueTest, ReturnAllGivesBackTheFillingBufferWithWhatItHoldsAndTheRestEmpty) {
    Queue({8, 8, 8});
    const auto sound = Counting(11);
    queue.Write(sound.data(), sound.size());
    ASSERT_EQ(returned.size(), 1u);

    queue.ReturnAll();

    ASSERT_EQ(returned.size(), 3u);
    EXPECT_EQ(returned[1], &headers[1]);
    EXPECT_EQ(headers[1].dwBytesRecorded, 3u);
    EXPECT_EQ(returned[2], &headers[2]);
    EXPECT_EQ(headers[2].dwBytesRecorded, 0u);
    for (const WAVEHDR& header : headers) EXPECT_EQ(header.dwFlags, WHDR_PREPARED | WHDR_DONE);
    EXPECT_EQ(ReturnedBytes(), sound);
    EXPECT_TRUE(queue.Empty());
}

TEST_F(bufferQueueTest, SoundWithNoBufferQueuedIsDroppedNotHeldBack) {
    Queue({4});
    const auto sound = Counting(10);
    queue.Write(sound.data(), 6);  // fills the buffer; two bytes find none
    ASSERT_EQ(returned.size(), 1u);

    // The buffer queued again starts with sound that arrives from now on.
    queue.Add(&headers[0]);
    queue.Write(sound.data() + 6, 4);
    ASSERT_EQ(returned.size(), 2u);
    EXPECT_EQ(std::vector<std::uint8_t>(storage[0].begin(), storage[0].end()),
              (std::vector<std::uint8_t>{7, 8, 9, 10}));
}

// What no queued buffer has room for is left with the caller, who learns
// how much of it was taken.
TEST_F(bufferQueueTest, WriteTellsHowMuchTheQueuedBuffersTook) {
    Queue({4, 4});
    const auto sound = Counting(10);

    EXPECT_EQ(queue.Write(sound.data(), 10), 8u);
    EXPECT_EQ(queue.Write(sound.data() + 8, 2), 0u);
    EXPECT_EQ(queue.Write(nullptr, 2), 0u);
    EXPECT_EQ(ReturnedBytes(), Counting(8));
}

// A buffer queued again after it came back full must not hand that sound
// over a second time.
TEST_F(bufferQueueTest, RequeuedBufferStartsEmpty) {
    std::vector<char> data(4, 'x');
    WAVEHDR header{};
    header.lpData = data.data();
    header.dwBufferLength = 4;
    header.dwBytesRecorded = 4;
    header.dwFlags = WHDR_PREPARED | WHDR_DONE;

    queue.Add(&header);
    EXPECT_EQ(header.dwFlags, WHDR_PREPARED | WHDR_INQUEUE);
    queue.ReturnAll();
    EXPECT_EQ(header.dwBytesRecorded, 0u);
}

}  // namespace
