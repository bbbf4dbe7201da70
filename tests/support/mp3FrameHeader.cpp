/*
 * Turns raw bytes into checked frame headers. Parse unpacks the bit fields of four bytes, looks
 * the rates up in the tables and derives the frame's length from them; ReadAll uses that length to
 * step from one header to the next, so a wrong length would show as a missing header at the next
 * step. ReadFile works out how long a leading ID3v2 tag is and hands ReadAll what follows it.
 * Parse answers a bad header with nullopt, while the two readers explain it in error.
 */
#include "tests/support/mp3FrameHeader.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

using version = mp3FrameHeader::version;

// kbit/s by bit-rate index 1..14; index 0 (free format) and 15 are not sizes.
constexpr int mpeg1Rates[3][15] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // layer I
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // layer II
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // layer III
};
// Serves MPEG-2.5 as well as MPEG-2; Parse picks mpeg1Rates for MPEG-1 alone.
constexpr int mpeg2Rates[3][15] = {
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},  // layer I
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},       // layer II
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},       // layer III
};
// In the order of the header's two-bit index. Index 3 has no entry, so Parse must refuse it before
// SampleRate looks here.
constexpr int mpeg1SampleRates[3] = {44100, 48000, 32000};

bool DecodeVersion(unsigned bits, version& out) {
    switch (bits) {
        case 3: out = version::mpeg1; return true;
        case 2: out = version::mpeg2; return true;
        case 0: out = version::mpeg25; return true;
        default: return false;  // 1 is reserved
    }
}

// The lower versions halve and quarter the MPEG-1 rate of the same index: 44100 becomes 22050 in
// MPEG-2 and 11025 in MPEG-2.5.
int SampleRate(version v, unsigned index) {
    const int base = mpeg1SampleRates[index];
    return v == version::mpeg1 ? base : v == version::mpeg2 ? base / 2 : base / 4;
}

// Needs version, layer, both rates and padding already set. The divisions drop the fraction: 128
// kbit/s at 44100 Hz in MPEG-1 layer III gives 144 * 128000 / 44100 = 417 bytes.
std::size_t FrameLength(const mp3FrameHeader& h) {
    const std::size_t bits = std::size_t(h.bitRate) * 1000;
    const std::size_t pad = h.padding ? 1 : 0;
    if (h.layer == 1) return (12 * bits / h.sampleRate + pad) * 4;
    // These frames hold 576 samples instead of 1152, hence half the factor: 64 kbit/s at 11025 Hz
    // gives 417 bytes.
    if (h.layer == 3 && h.mpegVersion != version::mpeg1) return 72 * bits / h.sampleRate + pad;
    return 144 * bits / h.sampleRate + pad;
}

// The first field of the side information: 9 bits in MPEG-1, 8 in MPEG-2
// and 2.5. The side information follows the header and its CRC, if any.
int MainDataBegin(std::span<const std::uint8_t> bytes, const mp3FrameHeader& h) {
    const std::size_t at = h.offset + 4 + (h.crc ? 2 : 0);
    // Two bytes are asked for in every version, although MPEG-2 and 2.5 use just the first.
    if (h.layer != 3 || at + 2 > bytes.size()) return -1;
    // The shifts bind tighter than the |: bytes AB 80 give 0x156 | 1 = 343.
    if (h.mpegVersion == version::mpeg1) return bytes[at] << 1 | bytes[at + 1] >> 7;
    return bytes[at];
}

std::string Hex(const std::uint8_t* at, std::size_t count) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += digits[at[i] >> 4];
        text += digits[at[i] & 15];
        text += ' ';
    }
    return text;
}

}  // namespace

int mp3FrameHeader::SamplesPerFrame() const {
    if (layer == 1) return 384;
    if (layer == 3 && mpegVersion != version::mpeg1) return 576;
    return 1152;
}

std::optional<mp3FrameHeader> mp3FrameHeader::Parse(std::span<const std::uint8_t> bytes,
                                                    std::size_t offset) {
    if (offset + 4 > bytes.size()) return std::nullopt;
    const std::uint8_t* b = bytes.data() + offset;
    // Only eleven sync bits are tested, because MPEG-2.5 clears the twelfth: its second byte may
    // be E3.
    if (b[0] != 0xFF || (b[1] & 0xE0) != 0xE0) return std::nullopt;

    mp3FrameHeader h;
    h.offset = offset;
    if (!DecodeVersion((b[1] >> 3) & 3, h.mpegVersion)) return std::nullopt;
    const unsigned layerBits = (b[1] >> 1) & 3;
    if (layerBits == 0) return std::nullopt;
    // The field counts backwards: 3 is layer I, 2 is layer II and 1 is layer III.
    h.layer = 4 - int(layerBits);
    // A cleared protection bit means that a CRC follows the header.
    h.crc = (b[1] & 1) == 0;
    const unsigned rateIndex = b[2] >> 4, frequencyIndex = (b[2] >> 2) & 3;
    // These refusals keep the table lookups in range and the sample rate and length above zero.
    if (rateIndex == 0 || rateIndex == 15 || frequencyIndex == 3) return std::nullopt;
    const auto& rates = h.mpegVersion == version::mpeg1 ? mpeg1Rates : mpeg2Rates;
    h.bitRate = rates[h.layer - 1][rateIndex];
    h.sampleRate = SampleRate(h.mpegVersion, frequencyIndex);
    h.padding = (b[2] >> 1) & 1;
    h.privateBit = b[2] & 1;
    h.mode = channelMode(b[3] >> 6);
    h.modeExtension = (b[3] >> 4) & 3;
    h.copyright = (b[3] >> 3) & 1;
    h.original = (b[3] >> 2) & 1;
    h.emphasis = b[3] & 3;
    // Both calls read fields of h, so they come after everything else is filled in.
    h.length = FrameLength(h);
    h.mainDataBegin = MainDataBegin(bytes, h);
    return h;
}

std::vector<mp3FrameHeader> mp3FrameHeader::ReadAll(std::span<const std::uint8_t> bytes,
                                                    std::string& error) {
    error.clear();
    std::vector<mp3FrameHeader> frames;
    std::size_t offset = 0;
    // Each step advances by at least 24 bytes, the shortest frame the tables allow, so the loop
    // ends. Empty input gives no frames and no error.
    while (offset < bytes.size()) {
        const auto frame = Parse(bytes, offset);
        if (!frame) {
            // Near the end fewer than four bytes may be left, and Hex does not check bounds
            // itself.
            const std::size_t shown = std::min<std::size_t>(4, bytes.size() - offset);
            error = "no frame header at byte " + std::to_string(offset) + " (" +
                    Hex(bytes.data() + offset, shown) + ") after " +
                    std::to_string(frames.size()) + " frames";
            return frames;
        }
        // Checked before the frame is stored, so a cut-off frame is never among those returned.
        if (offset + frame->length > bytes.size()) {
            error = "frame " + std::to_string(frames.size()) + " at byte " +
                    std::to_string(offset) + " is cut off: " + std::to_string(frame->length) +
                    " bytes expected, " + std::to_string(bytes.size() - offset) + " present";
            return frames;
        }
        frames.push_back(*frame);
        offset += frame->length;
    }
    return frames;
}

std::vector<mp3FrameHeader> mp3FrameHeader::ReadFile(const std::string& path,
                                                     std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path;
        return {};
    }
    // The extra parentheses keep this from being read as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    // "ID3", version, revision, flags (bit 4: a footer of 10 more bytes),
    // then the size after the header in four 7-bit bytes.
    std::size_t tag = 0;
    if (bytes.size() >= 10 && bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3') {
        // Size bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the tag takes 267 bytes with its
        // header.
        tag = 10 + ((std::size_t(bytes[6]) << 21) | (std::size_t(bytes[7]) << 14) |
                    (std::size_t(bytes[8]) << 7) | bytes[9]);
        if (bytes[5] & 0x10) tag += 10;
        if (tag > bytes.size()) {
            error = "an ID3v2 tag of " + std::to_string(tag) + " bytes in a file of " +
                    std::to_string(bytes.size());
            return {};
        }
    }
    // Offsets in the frames and in error count from the end of the tag, not from the start of the
    // file.
    return ReadAll(std::span(bytes).subspan(tag), error);
}
