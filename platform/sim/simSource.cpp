/*
 * Produces the sound of a simulated microphone for any range of frames. A factory function picks
 * the kind and stores its settings, and Fill then hands the range to that kind's routine. The
 * routines keep no state between calls and work out each frame from its position alone, so a range
 * gives the same bytes however it is split into buffers. WAV files are read and checked once, when
 * the source is made.
 */
#include "platform/sim/simSource.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>

namespace {
constexpr double sampleRate = 44100.0;
constexpr std::size_t frameBytes = 4;

// Writes the low byte first whatever the machine's byte order: -2 is 0xFFFE and goes out as FE FF.
void PutSample(std::uint8_t* out, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    out[0] = static_cast<std::uint8_t>(bits & 0xFF);
    out[1] = static_cast<std::uint8_t>(bits >> 8);
}

// Starts from the highest byte and shifts down to the lowest, so 44 AC 00 00 reads as 0xAC44, or
// 44100. Nothing is checked here: the caller must know that at + width lies within bytes.
std::uint32_t ReadLe(const std::vector<std::uint8_t>& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
    return value;
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open " + path);
    // Stream buffer iterators take the bytes unformatted, so none that look like white space are
    // skipped.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct wavFormat {
    std::uint32_t tag = 0, channels = 0, rate = 0, bits = 0;
};

// Walks the RIFF chunks, checking every size against the file before reading
// inside it; a data chunk that claims more than the file holds is cut short.
std::vector<std::int16_t> ParseWav(const std::vector<std::uint8_t>& bytes, const std::string& path) {
    // The length test comes first because the comparisons read up to byte 12.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw std::runtime_error(path + " is not a RIFF WAVE file");
    wavFormat format;
    std::size_t dataAt = 0, dataSize = 0;
    bool haveFormat = false, haveData = false;
    // The condition guarantees a whole eight-byte chunk header, which also keeps bytes.size() -
    // body from going below zero.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::size_t size = ReadLe(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        const std::size_t available = std::min(size, bytes.size() - body);
        // The fields read here end at byte 16 of the chunk. A shorter format chunk is passed over
        // like an unknown one, and the file is then refused unless another serves.
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && available >= 16) {
            format = {ReadLe(bytes, body, 2), ReadLe(bytes, body + 2, 2), ReadLe(bytes, body + 4, 4),
                      ReadLe(bytes, body + 14, 2)};
            haveFormat = true;
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            dataAt = body;
            dataSize = available;
            haveData = true;
        }
        // RIFF chunks are padded to an even length, so a body of 5 bytes moves on by 6. The step
        // is at least the header's 8 bytes, so the loop ends even on chunks of size zero.
        at = body + available + (available & 1);
    }
    // Tag 1 is plain PCM. The extensible format has another tag and is refused even when it
    // carries 16-bit PCM.
    if (!haveFormat || !haveData || format.tag != 1 || format.bits != 16 || format.rate != 44100 ||
        (format.channels != 1 && format.channels != 2))
        throw std::runtime_error(path + " is not 16-bit PCM at 44100 Hz, mono or stereo");

    // Division drops an incomplete last frame: 10 bytes of stereo data give 2 frames.
    const std::size_t frames = dataSize / (2 * format.channels);
    std::vector<std::int16_t> stereo(frames * 2);
    for (std::size_t frame = 0; frame < frames; ++frame)
        for (std::size_t channel = 0; channel < 2; ++channel) {
            // Mono has only channel 0, which is read for both sides.
            const std::size_t source = format.channels == 2 ? channel : 0;
            const std::size_t at = dataAt + (frame * format.channels + source) * 2;
            stereo[frame * 2 + channel] = static_cast<std::int16_t>(ReadLe(bytes, at, 2));
        }
    return stereo;
}
}  // namespace

simSource simSource::Pattern() { return simSource(kind::pattern); }

simSource simSource::Tone(double frequency, double amplitude) {
    simSource source(kind::tone);
    source.frequency_ = frequency;
    // Keeps the peak within 32767, so that FillTone's samples fit in 16 bits.
    source.amplitude_ = std::clamp(amplitude, 0.0, 1.0);
    return source;
}

simSource simSource::Silence() { return simSource(kind::silence); }

simSource simSource::Clicks(double framesPerSecond) {
    simSource source(kind::clicks);
    // The clock rate shares the field that Tone uses for its pitch. It must be above zero, since
    // FillClicks divides by it.
    source.frequency_ = framesPerSecond;
    return source;
}

simSource simSource::Wav(const std::string& path) {
    simSource source(kind::wav);
    // Parsing here means a bad file throws when the source is made and not during Fill.
    source.wavSamples_ = std::make_shared<const std::vector<std::int16_t>>(ParseWav(ReadFile(path), path));
    return source;
}

// out must have room for frameCount * 4 bytes.
void simSource::Fill(std::uint64_t firstFrame, std::uint8_t* out, std::uint32_t frameCount) const {
    switch (kind_) {
    case kind::pattern: FillPattern(firstFrame, out, frameCount); break;
    case kind::tone: FillTone(firstFrame, out, frameCount); break;
    case kind::silence: std::memset(out, 0, std::size_t{frameCount} * frameBytes); break;
    case kind::wav: FillWav(firstFrame, out, frameCount); break;
    case kind::clicks: FillClicks(firstFrame, out, frameCount); break;
    }
}

std::uint32_t simSource::PatternFrameIndex(const std::uint8_t* frame) {
    // Each byte is widened before the shift; as a plain int, a high byte shifted by 24 could run
    // into the sign bit.
    return std::uint32_t{frame[0]} | std::uint32_t{frame[1]} << 8 | std::uint32_t{frame[2]} << 16 |
           std::uint32_t{frame[3]} << 24;
}

void simSource::FillPattern(std::uint64_t firstFrame, std::uint8_t* out, std::uint32_t frameCount) const {
    for (std::uint32_t i = 0; i < frameCount; ++i, out += frameBytes) {
        // The index wraps to 0 after 2^32 frames. Frame 0x00012345 puts 0x2345 on the left and
        // 0x0001 on the right, giving the bytes 45 23 01 00.
        const auto index = static_cast<std::uint32_t>(firstFrame + i);
        PutSample(out, static_cast<std::int16_t>(index & 0xFFFF));
        PutSample(out + 2, static_cast<std::int16_t>(index >> 16));
    }
}

void simSource::FillTone(std::uint64_t firstFrame, std::uint8_t* out, std::uint32_t frameCount) const {
    // At 441 Hz this is 0.01, so a cycle takes 100 frames and frame 25 lies on the positive peak.
    const double cyclesPerFrame = frequency_ / sampleRate;
    const double peak = amplitude_ * 32767.0;
    for (std::uint32_t i = 0; i < frameCount; ++i, out += frameBytes) {
        // Dropping whole cycles before scaling to radians keeps the phase
        // accurate hours into a recording.
        const double cycles = std::fmod(static_cast<double>(firstFrame + i) * cyclesPerFrame, 1.0);
        const double phase = 2 * std::numbers::pi * cycles;
        const auto sample = static_cast<std::int16_t>(std::lround(peak * std::sin(phase)));
        PutSample(out, sample);
        PutSample(out + 2, sample);
    }
}

void simSource::FillWav(std::uint64_t firstFrame, std::uint8_t* out, std::uint32_t frameCount) const {
    const auto& samples = *wavSamples_;
    const std::uint64_t frames = samples.size() / 2;
    for (std::uint32_t i = 0; i < frameCount; ++i, out += frameBytes) {
        // The position is 64 bits wide, so a long recording stays past the end of the file and
        // silent instead of wrapping round to its start.
        const std::uint64_t frame = firstFrame + i;
        PutSample(out, frame < frames ? samples[frame * 2] : 0);
        PutSample(out + 2, frame < frames ? samples[frame * 2 + 1] : 0);
    }
}

// A click lasts a few frames, so a resampler cannot smooth it away.
void simSource::FillClicks(std::uint64_t firstFrame, std::uint8_t* out, std::uint32_t frameCount) const {
    constexpr std::uint64_t clickFrames = 4;
    for (std::uint32_t i = 0; i < frameCount; ++i, out += frameBytes) {
        const std::uint64_t frame = firstFrame + i;
        // The first frame at or after the last whole second.
        const auto second = static_cast<std::uint64_t>(static_cast<double>(frame) / frequency_);
        const auto clickAt = static_cast<std::uint64_t>(std::ceil(static_cast<double>(second) * frequency_));
        const bool clicking = frame >= clickAt && frame < clickAt + clickFrames;
        const std::int16_t sample = clicking ? 30000 : 0;
        PutSample(out, sample);
        PutSample(out + 2, sample);
    }
}
