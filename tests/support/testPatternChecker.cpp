/*
 * Gathers bytes into 4-byte frames and compares each with the running count, so frames is both the
 * number of matches and the value expected next. The first mismatch is final: Feed ignores
 * whatever follows.
 */
#include "tests/support/testPatternChecker.h"

void testPatternChecker::Feed(std::span<const std::uint8_t> bytes) {
    for (std::uint8_t byte : bytes) {
        if (faulty) return;
        partial[pending++] = byte;
        if (pending == partial.size()) CheckFrame();
    }
}

// Little-endian: left low byte, left high byte, right low byte, right high byte.
void testPatternChecker::CheckFrame() {
    // Must be reset on a match, or the next byte would be written past the end of partial.
    pending = 0;
    // Frame 70000 arrives as the bytes 70 11 01 00.
    const std::uint32_t value = std::uint32_t(partial[0]) | std::uint32_t(partial[1]) << 8 |
                                std::uint32_t(partial[2]) << 16 | std::uint32_t(partial[3]) << 24;
    if (value != static_cast<std::uint32_t>(frames)) {
        faulty = true;
        found = value;
        return;
    }
    ++frames;
}

std::string testPatternChecker::Describe() const {
    if (faulty)
        return "frame " + std::to_string(frames) + " holds frame " + std::to_string(found);
    return std::to_string(frames) + " frames of the pattern in order" +
           (pending ? ", and " + std::to_string(pending) + " bytes of a frame" : std::string());
}

bool testPatternChecker::Verify(std::span<const std::uint8_t> bytes, std::string* why) {
    testPatternChecker checker;
    checker.Feed(bytes);
    const bool ok = checker.Ok() && checker.PendingBytes() == 0;
    if (why) *why = checker.Describe();
    return ok;
}
