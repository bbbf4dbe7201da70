#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// One stream of 16-bit interleaved sound to the sound server's default
// output. Used by one thread at a time.
class IPlaybackStream {
public:
    virtual ~IPlaybackStream() = default;
    // Blocks while the server has no room, so the writer is paced by the
    // output. False when the stream failed, with why.
    virtual bool Write(const std::int16_t* samples, std::size_t frames, std::string& why) = 0;
    // Throws away what was written and not yet heard, for a pause or a
    // seek that must be heard at once.
    virtual void Discard() = 0;
    // Waits until everything written has been heard.
    virtual void Finish() = 0;
};

class IPlaybackService {
public:
    virtual ~IPlaybackService() = default;
    // Nothing, with why, where no output can be opened.
    virtual std::unique_ptr<IPlaybackStream> Open(int sampleRate, int channels, std::string& why) = 0;
};
