#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// One MPEG audio frame header, read straight from the bytes (ISO 11172-3 and
// 13818-3, with the MPEG-2.5 extension for 8, 11.025 and 12 kHz).
//
//   std::string error;
//   auto frames = mp3FrameHeader::ReadFile(path, error);
//   ASSERT_TRUE(error.empty()) << error;
//   for (const auto& frame : frames) EXPECT_EQ(frame.bitRate, 128);
struct mp3FrameHeader {
    enum class version { mpeg1, mpeg2, mpeg25 };
    enum class channelMode { stereo = 0, jointStereo = 1, dualChannel = 2, mono = 3 };

    std::size_t offset = 0;  // of the header's first byte
    std::size_t length = 0;  // of the whole frame, header and padding included
    version mpegVersion = version::mpeg1;
    int layer = 0;           // 1, 2 or 3
    int bitRate = 0;         // kbit/s
    int sampleRate = 0;      // Hz
    channelMode mode = channelMode::stereo;
    int modeExtension = 0;
    bool padding = false;
    bool crc = false;        // the frame carries a CRC (protection bit 0)
    bool privateBit = false;
    bool copyright = false;
    bool original = false;
    int emphasis = 0;
    // Layer III: how many bytes before this frame's side information its
    // main data begins; only ever 0 when the bit reservoir is off. -1 when
    // not layer III or the side information is cut off.
    int mainDataBegin = -1;

    int SamplesPerFrame() const;  // per channel

    // The header at bytes[offset..offset+3]; nothing when those bytes are not
    // a header of a frame this reader can size (free format is not).
    static std::optional<mp3FrameHeader> Parse(std::span<const std::uint8_t> bytes,
                                               std::size_t offset);

    // Every frame of the bytes, which must be frames back to back from the
    // first byte to the last: anything else (a tag, junk, a cut-off last
    // frame) sets error to what was found where, and the frames before it
    // are returned.
    static std::vector<mp3FrameHeader> ReadAll(std::span<const std::uint8_t> bytes,
                                               std::string& error);
    // The file's frames, as ReadAll reads them, behind the ID3v2 tag a take
    // begins with, if it has one: the tag's length is read from its
    // header, and the frames must begin right where the tag ends.
    static std::vector<mp3FrameHeader> ReadFile(const std::string& path, std::string& error);
};
