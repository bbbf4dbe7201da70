// The guard in front of the writer: the take's sound stops short of a full
// disk, with the reserve left for the file's end, and never resumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "encoding/IReceiver.h"
#include "recording/diskRoom.h"

namespace {

// A file that grows on a disk of capacity bytes, at 16,000 bytes (128 kbps)
// for each second of sound handed to it.
class fileOnDisk final : public IReceiver {
public:
    static constexpr std::uint32_t mp3BytesPerSecond = 16000;
    explicit fileOnDisk(std::uint64_t capacity) : capacity(capacity) {}
    void Receive(const std::uint8_t*, std::uint32_t byteCount) override {
        size += std::uint64_t{byteCount} * mp3BytesPerSecond / 176400;
        ++pieces;
    }
    std::optional<std::uint64_t> Room() const { return size >= capacity ? 0 : capacity - size; }
    std::uint64_t capacity;
    std::uint64_t size = 0;
    int pieces = 0;
};

const std::vector<std::uint8_t> twoSeconds(352800);

void Hear(diskRoom& room, int pieces) {
    for (int piece = 0; piece < pieces; ++piece)
        room.Receive(twoSeconds.data(), static_cast<std::uint32_t>(twoSeconds.size()));
}

}  // namespace

struct roomCase {
    const char* name;
    std::uint64_t capacity;
    int piecesThatFit;  // two seconds each, leaving the reserve
};

void PrintTo(const roomCase& c, std::ostream* out) { *out << c.name; }

class diskRoomTest : public ::testing::TestWithParam<roomCase> {};

TEST_P(diskRoomTest, SoundStopsBeforeTheReserveIsTouchedAndStaysStopped) {
    fileOnDisk file(GetParam().capacity);
    diskRoom room(file, [&] { return file.Room(); }, fileOnDisk::mp3BytesPerSecond);
    Hear(room, GetParam().piecesThatFit);
    EXPECT_FALSE(room.Full());
    Hear(room, 5);

    EXPECT_TRUE(room.Full());
    EXPECT_EQ(file.pieces, GetParam().piecesThatFit);
    const std::uint64_t reserve = 2 * fileOnDisk::mp3BytesPerSecond;
    EXPECT_GE(*file.Room(), std::min(reserve, GetParam().capacity)) << "the end of the file still has room";
}

// A piece costs 32,000 bytes, a tenth of a second's worth more for a frame
// held back, and the reserve is 32,000.
INSTANTIATE_TEST_SUITE_P(
    Capacities, diskRoomTest,
    ::testing::Values(roomCase{"RoomForNothing", 1000, 0}, roomCase{"JustShortOfOnePiece", 65599, 0},
                      roomCase{"OnePieceExactly", 65600, 1}, roomCase{"TenPieces", 9 * 32000 + 65600, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(diskRoomTimeTest, TheTimeLeftIsTheRoomPastTheReserveAtTheTakesRate) {
    std::optional<std::uint64_t> room = 16000 * 62 + 32000;  // a minute and two seconds, and the reserve
    fileOnDisk file(0);
    diskRoom guard(file, [&] { return room; }, fileOnDisk::mp3BytesPerSecond);
    EXPECT_EQ(guard.TimeLeft(), std::chrono::seconds(62));
    room = 1000;
    EXPECT_EQ(guard.TimeLeft(), std::chrono::seconds(0));
    room.reset();
    EXPECT_EQ(guard.TimeLeft(), std::nullopt);
}

TEST(diskRoomTimeTest, AFileSystemThatDoesNotSayLetsEverythingThrough) {
    fileOnDisk file(0);
    diskRoom room(file, [] { return std::optional<std::uint64_t>(); }, fileOnDisk::mp3BytesPerSecond);
    Hear(room, 3);
    EXPECT_FALSE(room.Full());
    EXPECT_EQ(file.pieces, 3);
}
