#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Checks that a byte stream is exactly pcmSignal's test pattern from frame 0:
// no frame lost, repeated or out of order, nothing before it. Feed it the
// runs as they arrive; a run may end in the middle of a frame.
//
//   testPatternChecker checker;
//   checker.Feed(data, byteCount);            // per delivered buffer
//   EXPECT_TRUE(checker.Ok()) << checker.Describe();
//   EXPECT_EQ(checker.Frames(), 88200u);
class testPatternChecker {
public:
    void Feed(std::span<const std::uint8_t> bytes);
    void Feed(const std::uint8_t* data, std::size_t byteCount) { Feed({data, byteCount}); }

    bool Ok() const { return !faulty; }
    // Complete frames that matched; counting stops at the first fault.
    std::uint64_t Frames() const { return frames; }
    // Bytes of a frame not yet complete.
    std::size_t PendingBytes() const { return pending; }
    // The first fault ("frame 5 holds frame 7"), or a summary when Ok.
    std::string Describe() const;

    // The whole stream at once: Ok and no half frame at the end.
    static bool Verify(std::span<const std::uint8_t> bytes, std::string* why = nullptr);

private:
    void CheckFrame();

    std::array<std::uint8_t, 4> partial{};
    std::size_t pending = 0;
    std::uint64_t frames = 0;
    bool faulty = false;
    std::uint32_t found = 0;
};
