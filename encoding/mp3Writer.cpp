#include "encoding/mp3Writer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/engineError.h"

mp3Writer::mp3Writer(std::uint32_t bitRate, const char* path, std::uint32_t sampleRate)
    : encoder(bitRate, sampleRate) {
    if (const std::optional<engineFault> refused = OpenForTake(path)) {
        encoder.Close();
        throw engineError(*refused);
    }
    // Unbuffered: each write goes to the kernel whole or fails, and no bytes
    // wait in the runtime library for a later flush that could land after a
    // failure.
    std::setvbuf(file, nullptr, _IONBF, 0);
}

mp3Writer::~mp3Writer() { Close(); }

// Created if missing, but an existing file keeps its bytes until the take
// begins: a take that never begins leaves the earlier one as it was, and a
// take refused the lock has changed nothing of another's file. The file
// counts as this writer's own only when this open made it, so a refused or
// failed start never removes a file another take made in the meantime.
std::optional<engineFault> mp3Writer::OpenForTake(const char* path) {
    if (!path)
        return engineFault::fileNotCreated;
    this->path = path;
    // Readable too, so a file removed under the take can be read back.
    int descriptor = ::open(path, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    created = descriptor >= 0;
    if (!created && errno == EEXIST)
        descriptor = ::open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0 && errno == EACCES)
        descriptor = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return engineFault::fileNotCreated;
    if (!HoldForTheTake(descriptor)) {
        ::close(descriptor);
        created = false;
        return engineFault::fileInUse;
    }
    file = ::fdopen(descriptor, "wb");
    if (file)
        return std::nullopt;
    if (created)
        ::unlink(path);  // still held by this open: no other take is in it
    ::close(descriptor);
    created = false;
    return engineFault::fileNotCreated;
}

// An exclusive lock on the open file, held until its close: a second take
// into the file, from this process or another, is refused. Only a lock
// another holds refuses the take; a file system that keeps no locks records
// all the same, unguarded. A device (/dev/null) is no take's file, and any
// number of writers may share it.
bool mp3Writer::HoldForTheTake(int descriptor) noexcept {
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && !S_ISREG(status.st_mode))
        return true;
    return ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

void mp3Writer::Tag(takeTags tags) {
    if (const std::string library = mp3Encoder::LibraryText(); !library.empty())
        tags.encoder += tags.encoder.empty() ? library : " with " + library;
    tag.emplace(std::move(tags));
}

void mp3Writer::Abandon() {
    const std::lock_guard<std::mutex> guard(fileLock);
    if (!file) return;
    std::fclose(file);
    file = nullptr;
}

// The earlier file goes once the take has begun: at its first write, or at
// the close of a take that wrote nothing. Like a cut, it has nothing to do
// on a file that is not a regular one.
void mp3Writer::ReplaceEarlierFile() noexcept {
    if (replaced) return;
    replaced = true;
    [[maybe_unused]] const int emptied = ftruncate(fileno(file), 0);
}

// Before the first frame; a take that wrote none stays an empty file, as
// it was before tags. Counted as written, so a cut after a failed write
// keeps the tag whole.
void mp3Writer::WriteTagRoom() noexcept {
    if (!tag || tagTried) return;
    tagTried = true;
    const std::vector<std::uint8_t> room = tag->Reserved();
    if (room.empty()) return;
    if (std::fwrite(room.data(), room.size(), 1, file) != 1) {
        NoteFailure(errno);
        CutToWholeWrites();
        return;
    }
    tagInFile = true;
    bytesWritten.store(room.size(), std::memory_order_relaxed);
}

// In place, over the room: no byte of the audio moves, and a full disk has
// room for it all the same.
void mp3Writer::RewriteTag() noexcept {
    if (!tagInFile) return;
    if (const int error = tag->WriteInPlace(fileno(file)))
        NoteFailure(error);
}

// The encoder holds back the last frames of the recording until asked for
// them; they go into the file before it is closed.
void mp3Writer::Close() {
    KeepAtPath();
    const std::lock_guard<std::mutex> guard(fileLock);
    if (!file) return;
    ReplaceEarlierFile();
    if (!Failed()) WriteHeldBackOutput();
    RewriteTag();
    if (std::fclose(file) != 0) NoteFailure(errno);
    file = nullptr;
}

// A run longer than the callers' limit is encoded piece by piece, so the
// output area always suffices; every run up to the limit is one encoder call.
// Once a write or an encoder call has failed, nothing more is encoded.
void mp3Writer::Receive(const std::uint8_t* data, std::uint32_t byteCount) {
    const std::lock_guard<std::mutex> guard(fileLock);
    if (!file || Failed()) return;
    do {
        const std::uint32_t piece = std::min(byteCount, maxRunBytes);
        EncodeRun(data, piece);
        data += piece;
        byteCount -= piece;
    } while (byteCount > 0 && !Failed());
}

void mp3Writer::EncodeRun(const std::uint8_t* data, std::uint32_t byteCount) {
    const std::uint32_t sampleCount = byteCount / 2;  // an odd last byte is no sample
    std::uint32_t outputBytes = 0;
    const BE_ERR result = encoder.Encode(sampleCount, reinterpret_cast<const std::int16_t*>(data),
                                         outputArea.data(), &outputBytes);
    if (result != BE_ERR_SUCCESSFUL) {
        NoteEncoderFailure(result);
        return;
    }
    WriteOutput(outputBytes);
}

void mp3Writer::WriteHeldBackOutput() {
    std::uint32_t outputBytes = 0;
    const BE_ERR result = encoder.Finish(outputArea.data(), &outputBytes);
    if (result != BE_ERR_SUCCESSFUL) {
        NoteEncoderFailure(result);
        return;
    }
    WriteOutput(outputBytes);
}

// One element of outputBytes bytes: nothing produced, nothing written. A count
// beyond the area is cut to it rather than read past its end. The encoder
// hands over whole frames, so a write that fails part-way is cut off again:
// what stays is whole frames.
void mp3Writer::WriteOutput(std::uint32_t outputBytes) {
    const std::size_t bytes = std::min<std::size_t>(outputBytes, outputArea.size());
    if (bytes == 0) return;
    ReplaceEarlierFile();
    WriteTagRoom();
    if (Failed()) return;
    if (std::fwrite(outputArea.data(), bytes, 1, file) == 1) {
        // One thread writes: a plain store, no read-modify-write on the
        // capture thread.
        const std::uint64_t held = bytesWritten.load(std::memory_order_relaxed);
        bytesWritten.store(held + bytes, std::memory_order_relaxed);
        return;
    }
    NoteFailure(errno);
    CutToWholeWrites();
}

// A file that cannot be cut (not a regular file, such as /dev/full) has
// nothing to cut: the result is not needed.
void mp3Writer::CutToWholeWrites() noexcept {
    const auto whole = static_cast<off_t>(bytesWritten.load(std::memory_order_relaxed));
    [[maybe_unused]] const int cut = ftruncate(fileno(file), whole);
}

// The first failure is the one the user hears about. One thread at a time
// encodes and writes (the capture thread, then the closing one), so the two
// kinds never race.
void mp3Writer::NoteFailure(int error) noexcept {
    if (encodeError.load() != BE_ERR_SUCCESSFUL) return;
    int none = 0;
    writeError.compare_exchange_strong(none, error != 0 ? error : EIO);
}

void mp3Writer::NoteEncoderFailure(BE_ERR result) noexcept {
    if (writeError.load() != 0) return;
    BE_ERR none = BE_ERR_SUCCESSFUL;
    encodeError.compare_exchange_strong(none, result);
}

void mp3Writer::KeepAtPath() noexcept {
    const std::unique_lock<std::mutex> guard(fileLock, std::try_to_lock);
    if (!guard.owns_lock() || !file || Failed() || StillAtPath()) return;
    WriteAgainAtPath();
}

// Only a path that leads nowhere has lost the file: a device is no file to
// lose, and another file at the path is not this take's.
bool mp3Writer::StillAtPath() const noexcept {
    struct stat open {};
    if (::fstat(fileno(file), &open) != 0 || !S_ISREG(open.st_mode)) return true;
    struct stat named {};
    if (::stat(path.c_str(), &named) == 0) return true;
    return errno != ENOENT && errno != ENOTDIR;
}

// The new file is taken (made, locked, filled) before it replaces the old
// descriptor, so the writes that follow go on at its end, and a failure on
// the way leaves nothing half made at the path.
void mp3Writer::WriteAgainAtPath() noexcept {
    std::error_code ignored;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
    const int fresh = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fresh < 0) {
        NoteFailure(errno);
        return;
    }
    if (const int error = HoldForTheTake(fresh) ? CopyWrittenInto(fresh) : EWOULDBLOCK) {
        ::unlink(path.c_str());
        ::close(fresh);
        NoteFailure(error);
        return;
    }
    const bool moved = ::dup2(fresh, fileno(file)) >= 0;
    const int error = errno;
    if (!moved) ::unlink(path.c_str());
    ::close(fresh);
    if (!moved) {
        NoteFailure(error);
        return;
    }
    ++writtenAgain;
}

// The errno of the first failure, or 0 once every byte written so far is in
// the new file.
int mp3Writer::CopyWrittenInto(int descriptor) const noexcept {
    const std::uint64_t whole = bytesWritten.load(std::memory_order_relaxed);
    std::array<std::uint8_t, 64 * 1024> piece;
    std::uint64_t copied = 0;
    while (copied < whole) {
        const std::size_t want = std::min<std::uint64_t>(piece.size(), whole - copied);
        const ssize_t got = ::pread(fileno(file), piece.data(), want, off_t(copied));
        if (got <= 0) return got < 0 ? errno : EIO;
        for (ssize_t put = 0; put < got;) {
            const ssize_t wrote = ::write(descriptor, piece.data() + put, std::size_t(got - put));
            if (wrote < 0) return errno;
            put += wrote;
        }
        copied += std::uint64_t(got);
    }
    return 0;
}
