#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What a simulated microphone hears, as 16-bit stereo little-endian frames at
// 44100 Hz. Frame positions count from the opening of a capture handle, so a
// source is a pure function of the position: buffers filled one after another
// join up without a seam.
//
//   Pattern()   frame n holds n as a 32-bit little-endian number (left channel
//               the low 16 bits, right the high 16). Every frame of the first
//               2^32 (27 hours) is distinct, so a lost, repeated or reordered
//               frame shows; PatternFrameIndex reads a frame back.
//   Tone(f, a)  a sine of f Hz on both channels, peak a (0..1) of full scale.
//   Silence()   zeros.
//   Clicks(r)   a click (a few frames at full scale, both channels) once a
//               second of a clock that runs r frames a second: at the first
//               frame at or after every whole second. Two sources on clocks
//               of different rates click at the same moments of real time.
//   Wav(path)   a RIFF WAVE file of 16-bit PCM at 44100 Hz, mono (heard on
//               both channels) or stereo, once; silence after its end. Throws
//               std::runtime_error when the file cannot be read or has
//               another format.
class simSource {
public:
    static simSource Pattern();
    static simSource Tone(double frequency, double amplitude = 0.5);
    static simSource Silence();
    static simSource Clicks(double framesPerSecond);
    static simSource Wav(const std::string& path);

    // Writes frames [firstFrame, firstFrame + frameCount) to out, 4 bytes each.
    void Fill(std::uint64_t firstFrame, std::uint8_t* out, std::uint32_t frameCount) const;

    static std::uint32_t PatternFrameIndex(const std::uint8_t* frame);

private:
    enum class kind { pattern, tone, silence, wav, clicks };
    explicit simSource(kind k) : kind_(k) {}

    void FillPattern(std::uint64_t firstFrame, std::uint8_t* out, std::uint32_t frameCount) const;
    void FillTone(std::uint64_t firstFrame, std::uint8_t* out, std::uint32_t frameCount) const;
    void FillClicks(std::uint64_t firstFrame, std::uint8_t* out, std::uint32_t frameCount) const;
    void FillWav(std::uint64_t firstFrame, std::uint8_t* out, std::uint32_t frameCount) const;

    kind kind_;
    double frequency_ = 0;
    double amplitude_ = 0;
    // Interleaved stereo samples of a WAV source, shared by every copy.
    std::shared_ptr<const std::vector<std::int16_t>> wavSamples_;
};
