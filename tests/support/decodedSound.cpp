/*
 * Decodes MP3 bytes held in memory into interleaved 16-bit samples through libmpg123. A file is
 * first loaded whole; the library then pulls the bytes through a pair of callbacks that keep a
 * position, and its output is drained block by block into the result. The first format the library
 * reports fixes the rate and channel count for the rest. A failure to open or decode comes back as
 * error text with ok left false, so samples decoded before a fault may still be present.
 */
#include "tests/support/decodedSound.h"

#include <mpg123.h>
#include <sys/types.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

// The bytes libmpg123 reads through its replaceable reader.
struct memoryReader {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;

    // Gives at most what is left: with 10 bytes left and 4096 asked for, it copies 10 and returns
    // 10. The next call returns 0, which tells the library the stream has ended.
    static ssize_t Read(void* handle, void* buffer, size_t count) {
        auto* self = static_cast<memoryReader*>(handle);
        const std::size_t left = self->bytes.size() - self->position;
        const std::size_t taken = std::min(count, left);
        std::copy_n(self->bytes.data() + self->position, taken, static_cast<std::uint8_t*>(buffer));
        self->position += taken;
        return static_cast<ssize_t>(taken);
    }

    // Follows lseek: returns the new position, or -1 with the position unchanged when the target
    // lies outside the bytes. The end itself is allowed, so offset 0 from SEEK_END yields the
    // size.
    static off_t Seek(void* handle, off_t offset, int whence) {
        auto* self = static_cast<memoryReader*>(handle);
        const off_t base = whence == SEEK_SET   ? 0
                           : whence == SEEK_CUR ? off_t(self->position)
                                                : off_t(self->bytes.size());
        const off_t target = base + offset;
        if (target < 0 || target > off_t(self->bytes.size())) return -1;
        self->position = std::size_t(target);
        return target;
    }
};

// Lets every early return release the handle; unique_ptr does not call it for a null one.
struct handleCloser {
    void operator()(mpg123_handle* handle) const {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};
using handlePtr = std::unique_ptr<mpg123_handle, handleCloser>;

decodedSound Failure(std::string why) {
    decodedSound sound;
    sound.error = std::move(why);
    return sound;
}

// 16-bit output at the stream's own rate and channel count.
bool AcceptSigned16(mpg123_handle* handle) {
    // Drops the formats accepted by default, so that only those added below remain. DecodeAll
    // relies on this when it reads the block as int16_t.
    if (mpg123_format_none(handle) != MPG123_OK) return false;
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i)
        if (mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16) !=
            MPG123_OK)
            return false;
    return true;
}

handlePtr NewStrictDecoder(std::string& error) {
    mpg123_init();  // needed by older libmpg123, harmless in newer
    int result = MPG123_OK;
    handlePtr handle(mpg123_new(nullptr, &result));
    if (!handle) {
        error = std::string("mpg123_new: ") + mpg123_plain_strerror(result);
        return nullptr;
    }
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_NO_RESYNC, 0.0);
    if (!AcceptSigned16(handle.get())) {
        error = "libmpg123 refused 16-bit output";
        return nullptr;
    }
    return handle;
}

// A sampleRate of 0 means no format has been taken yet. Later reports must repeat the first: 44100
// Hz followed by 48000 Hz returns false, since one samples vector can have only one time line.
bool TakeFormat(mpg123_handle* handle, decodedSound& sound) {
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK) return false;
    if (sound.sampleRate != 0 && (rate != sound.sampleRate || channels != sound.channels)) {
        sound.error = "the format changed within the stream";
        return false;
    }
    sound.sampleRate = rate;
    sound.channels = channels;
    return true;
}

void DecodeAll(mpg123_handle* handle, decodedSound& sound) {
    std::vector<unsigned char> block(65536);
    for (;;) {
        std::size_t done = 0;
        const int result = mpg123_read(handle, block.data(), block.size(), &done);
        const auto* pcm = reinterpret_cast<const std::int16_t*>(block.data());
        // done counts bytes, so 4608 of them append 2304 samples. They are appended before result
        // is examined, because the call that reports the end or an error may also have delivered
        // sound.
        sound.samples.insert(sound.samples.end(), pcm, pcm + done / sizeof(std::int16_t));
        if (result == MPG123_DONE) break;
        if (result == MPG123_NEW_FORMAT && TakeFormat(handle, sound)) continue;
        if (result == MPG123_OK) continue;
        // Also reached when TakeFormat refuses a new format; its own message, if it left one, is
        // kept over the library's.
        if (sound.error.empty()) sound.error = mpg123_strerror(handle);
        return;
    }
    // An end reached with no format reported means nothing was decoded, which must not pass as a
    // valid sound of zero length.
    if (sound.sampleRate == 0) {
        sound.error = "no MPEG audio frame found";
        return;
    }
    sound.ok = true;
}

}  // namespace

decodedSound decodedSound::FromFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return Failure("cannot open " + path);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    return FromBytes(bytes);
}

decodedSound decodedSound::FromBytes(std::span<const std::uint8_t> bytes) {
    memoryReader reader{bytes};  // outlives the handle that reads it
    std::string error;
    handlePtr handle = NewStrictDecoder(error);
    if (!handle) return Failure(error);
    // The callbacks have to be in place before the open, which already reads through them. The
    // null cleanup function fits a reader that lives on the stack and needs no freeing.
    if (mpg123_replace_reader_handle(handle.get(), &memoryReader::Read, &memoryReader::Seek,
                                     nullptr) != MPG123_OK ||
        mpg123_open_handle(handle.get(), &reader) != MPG123_OK)
        return Failure(std::string("libmpg123 cannot open the bytes: ") +
                       mpg123_strerror(handle.get()));
    decodedSound sound;
    DecodeAll(handle.get(), sound);
    return sound;
}
