#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "encoding/IReceiver.h"

// Watches the room left on the disk of a take's file and stops the take's
// sound short of filling it: once what the next piece of sound costs would
// leave less than the reserve, nothing more passes and the room counts as
// full, so the file is ended whole (its encoder's tail fits in the reserve)
// instead of failing a write. Any other failure of a write is left to the
// writer.
//
// Receive runs on the capture thread (or the thread that bridges a gap);
// Full and TimeLeft may be asked from any thread.
class diskRoom final : public IReceiver {
public:
    // The bytes the file system still grants, or nothing when it does not
    // say; asked once for every piece of sound, so it must not allocate.
    using spaceFunction = std::function<std::optional<std::uint64_t>()>;
    // What stays free for the end of the file: the encoder's held-back frames
    // and the last partly filled blocks.
    static constexpr std::chrono::seconds reserve{2};

    // The space of the file system file is on, as it grants it to this
    // process.
    static spaceFunction SpaceOf(const std::filesystem::path& file);

    // mp3BytesPerSecond: what a second of the take costs on disk.
    diskRoom(IReceiver& next, spaceFunction space, std::uint32_t mp3BytesPerSecond);
    diskRoom(const diskRoom&) = delete;
    diskRoom& operator=(const diskRoom&) = delete;

    void Receive(const std::uint8_t* data, std::uint32_t byteCount) override;

    bool Full() const { return full.load(); }
    // Bytes of sound let through to the file so far.
    std::uint64_t Passed() const { return passed.load(); }
    // How much more of the take the disk has room for, the reserve left
    // out; nothing when the file system does not say.
    std::optional<std::chrono::seconds> TimeLeft() const;

private:
    std::uint64_t CostOf(std::uint32_t soundBytes) const;
    std::uint64_t ReserveBytes() const;

    IReceiver& next;
    spaceFunction space;
    std::uint32_t mp3BytesPerSecond;
    std::atomic<bool> full{false};
    std::atomic<std::uint64_t> passed{0};
};
