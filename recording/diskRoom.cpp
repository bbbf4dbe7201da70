#include "recording/diskRoom.h"

#include <system_error>

#include "platform/captureFormat.h"

// Asked of the file itself, which the writer has made by the time sound
// comes.
diskRoom::spaceFunction diskRoom::SpaceOf(const std::filesystem::path& file) {
    return [file]() -> std::optional<std::uint64_t> {
        std::error_code error;
        const std::filesystem::space_info info = std::filesystem::space(file, error);
        if (error || info.available == static_cast<std::uintmax_t>(-1))
            return std::nullopt;
        return info.available;
    };
}

diskRoom::diskRoom(IReceiver& next, spaceFunction space, std::uint32_t mp3BytesPerSecond)
    : next(next), space(std::move(space)), mp3BytesPerSecond(mp3BytesPerSecond) {}

void diskRoom::Receive(const std::uint8_t* data, std::uint32_t byteCount) {
    if (full)
        return;
    const std::optional<std::uint64_t> room = space();
    if (room && *room < CostOf(byteCount) + ReserveBytes()) {
        full = true;
        return;
    }
    next.Receive(data, byteCount);
    passed += byteCount;
}

std::optional<std::chrono::seconds> diskRoom::TimeLeft() const {
    const std::optional<std::uint64_t> room = space();
    if (!room || mp3BytesPerSecond == 0)
        return std::nullopt;
    const std::uint64_t usable = *room > ReserveBytes() ? *room - ReserveBytes() : 0;
    return std::chrono::seconds(usable / mp3BytesPerSecond);
}

// Rounded up, and a frame's worth more: the encoder may hand out a frame it
// held back from the piece before.
std::uint64_t diskRoom::CostOf(std::uint32_t soundBytes) const {
    const std::uint64_t bytes =
        (std::uint64_t{soundBytes} * mp3BytesPerSecond + captureFormat::bytesPerSecond - 1) / captureFormat::bytesPerSecond;
    return bytes + mp3BytesPerSecond / 10;
}

std::uint64_t diskRoom::ReserveBytes() const {
    return std::uint64_t{mp3BytesPerSecond} * reserve.count();
}
