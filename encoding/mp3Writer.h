#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>

#include "encoding/IReceiver.h"
#include "encoding/mp3Encoder.h"
#include "encoding/mp3TagWriter.h"
#include "platform/captureFormat.h"
#include "platform/engineFault.h"

// One recording's MP3 file: encodes every buffer it receives and appends the
// encoder's bytes to the file. Closed and destroyed only after the device
// feeding it has stopped. A file already at the path is replaced only once
// the take begins (its first write, or its close); a take abandoned before
// it began leaves that file byte for byte.
//
// One file, one take. The writer holds an exclusive advisory lock (flock) on
// its file from the open to the close, taken before anything of the file
// changes: a second writer onto the same file, in this process or another,
// is refused (fileInUse) and leaves the file and its take untouched.
//
// Every Receive's bytes reach the kernel before Receive returns (the file is
// not buffered by the runtime library), so a process that is killed loses
// only the sound it had not yet been handed.
//
// Write failures. The first write to the file that fails (a full disk, a
// quota, a removed drive) is remembered with its errno, and from then on
// nothing more is encoded or written. The file is cut back to the end of the
// last write that succeeded whole, so it holds whole frames only and plays up
// to the failure. It is cut through its open descriptor: the file written is
// the one cut, even if it was moved or another took its name meanwhile.
//
// Encoder failures. The first encoder call that fails (a chunk, or the
// held-back end at the close) is remembered with the library's result, and
// is handled as a failed write: what that call reports producing is not
// written, and from then on nothing more is encoded or written. The file
// keeps the whole frames of the calls before it. Only the first failure of
// either kind is kept.
//
// A file removed under the take. Its sound would go on into a file nobody
// can open again, and the take be lost whole. KeepAtPath notices that the
// path no longer leads to the open file, writes everything so far again at
// the path (its folder made again where it went too), read back from the
// still-open file, and goes on into the new one. A path that leads to
// another file meanwhile is left alone: that is somebody else's.
//
// How the recording control uses it, on the user-interface thread:
//
//   device.Start(&writer);              // the capture thread calls Receive
//   every second or so, while recording:
//     if (int error = writer.WriteError())   // safe while Receive runs
//         stop the recording; tell the user std::strerror(error)
//     if (writer.EncodeError() != BE_ERR_SUCCESSFUL)
//         stop the recording; tell the user the encoder failed
//     writer.KeepAtPath();              // tell the user if TimesWrittenAgain grew
//   at the end:
//     device.Stop();
//     writer.Close();                   // the held-back end, then fclose
//     WriteError(), EncodeError() ...   // both may fail there too
//     destroy the writer
class mp3Writer final : public IReceiver {
public:
    // path: UTF-8, read during construction only. Raises engineError:
    // fileInUse when another take holds the file, else fileNotCreated.
    mp3Writer(std::uint32_t bitRate, const char* path, std::uint32_t sampleRate);
    // Closes the file if Close has not.
    ~mp3Writer();
    mp3Writer(const mp3Writer&) = delete;
    mp3Writer& operator=(const mp3Writer&) = delete;

    void Receive(const std::uint8_t* data, std::uint32_t byteCount) override;

    // The take's tag, before the first Receive: its room opens the file
    // where the take begins, and Close writes it again in place with the
    // marks EndTag hands over. Without it the file holds frames only. The
    // encoder's text gains the library's: "Sonavel 1.0.0.1 with libmp3lame
    // 3.100".
    void Tag(takeTags tags);
    void EndTag(std::vector<std::chrono::milliseconds> marks, std::chrono::milliseconds length) {
        if (tag) tag->End(std::move(marks), length);
    }

    // Whether this writer's open made the file (it was not there before).
    bool CreatedFile() const noexcept { return created; }

    // Writes what the encoder still holds back, then closes the file. Only
    // after the last Receive; later calls do nothing.
    void Close();
    // Closes the file of a take that never began (its device did not
    // start), writing nothing: an earlier file at the path keeps every
    // byte. Later calls, and Close, do nothing.
    void Abandon();

    // Writes the take again at its path when the file there was removed; a
    // file that cannot be made again is a failed write. Any thread; it never
    // waits for a write under way (it tries again at the next call). Close
    // looks once more.
    void KeepAtPath() noexcept;
    // How often the file was written again. Any thread may ask at any time.
    int TimesWrittenAgain() const noexcept { return writtenAgain.load(); }

    // The errno of the first failed write, flush or close of the file; 0
    // while every byte has reached the file, or when the encoder failed
    // first. Any thread may ask at any time.
    int WriteError() const noexcept { return writeError.load(); }
    // The library's result of the first encoder call that failed;
    // BE_ERR_SUCCESSFUL while every call has succeeded, or when a write
    // failed first. Any thread may ask at any time.
    BE_ERR EncodeError() const noexcept { return encodeError.load(); }
    // The bytes the file holds so far (whole writes only). Any thread may ask
    // at any time; the answer may lag the capture thread by one write.
    std::uint64_t BytesWritten() const noexcept {
        return bytesWritten.load(std::memory_order_relaxed);
    }

private:
    // The most a caller hands over at once: two seconds of capture.
    static constexpr std::uint32_t maxRunBytes = captureFormat::bufferBytes;

    void EncodeRun(const std::uint8_t* data, std::uint32_t byteCount);
    void WriteHeldBackOutput();
    void WriteOutput(std::uint32_t outputBytes);
    std::optional<engineFault> OpenForTake(const char* path);
    static bool HoldForTheTake(int descriptor) noexcept;
    void ReplaceEarlierFile() noexcept;
    bool StillAtPath() const noexcept;
    void WriteAgainAtPath() noexcept;
    int CopyWrittenInto(int descriptor) const noexcept;
    void WriteTagRoom() noexcept;
    void RewriteTag() noexcept;
    void CutToWholeWrites() noexcept;
    void NoteFailure(int error) noexcept;
    void NoteEncoderFailure(BE_ERR result) noexcept;
    bool Failed() const noexcept {
        return writeError.load() != 0 || encodeError.load() != BE_ERR_SUCCESSFUL;
    }

    mp3Encoder encoder;
    // Where the file is to be, as opened (relative paths as the process
    // stood then).
    std::string path;
    // Held by whoever writes the file or puts a new one in its place: the
    // capture thread in Receive, the closing thread, KeepAtPath.
    std::mutex fileLock;
    std::FILE* file = nullptr;
    bool created = false;
    // Whether the file's earlier bytes are gone; one thread at a time
    // writes, as for the rest of the file.
    bool replaced = false;
    // The file's size after the last whole write; written by the thread that
    // writes, read by any.
    std::atomic<std::uint64_t> bytesWritten{0};
    std::atomic<int> writeError{0};
    std::atomic<BE_ERR> encodeError{BE_ERR_SUCCESSFUL};
    std::atomic<int> writtenAgain{0};
    std::optional<mp3TagWriter> tag;
    // Whether the file begins with the tag's room, so the stop may write
    // over it.
    bool tagInFile = false;
    bool tagTried = false;
    // Where the encoder puts the bytes of one run, and the held-back bytes at
    // the end. A member rather than a local of Receive: Receive never
    // overlaps itself, and the capture thread's stack, sized by whichever
    // backend made the thread, need not hold 172 KiB.
    std::array<std::uint8_t, maxRunBytes / 2> outputArea;
};
