#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engineFault.h"
#include "recording/diskRoom.h"
#include "recording/recordingRequest.h"

class mp3Writer;
class takeSource;
class waveInDevice;
class waveInDeviceList;
struct soundPath;

// Starts and stops recordings: prepares the chosen line, creates the writer,
// runs the capture device into it, and takes everything down again. Used on
// the user-interface thread only.
class recordingControl {
public:
    // How long the stop waits between the device's stop and the writer's end.
    static constexpr std::chrono::milliseconds stopPause{2000};
    using pauseFunction = std::function<void(std::chrono::milliseconds)>;
    using clockFunction = std::function<std::chrono::steady_clock::time_point()>;

    // How far a take has gone: the time recorded since its successful start
    // (its pauses left out), the bytes its file holds, whether it is paused
    // now, and how much of what was heard never reached the file because it
    // was not written fast enough.
    struct takeProgress {
        std::chrono::steady_clock::duration elapsed{};
        std::uint64_t bytes = 0;
        bool paused = false;
        std::chrono::milliseconds lost{};
        // While the source is away: the take's time when it went.
        std::optional<std::chrono::steady_clock::duration> inputLostAt;
        // Once it is back: how long it was away the last time, and where
        // that absence lay: recorded (the file keeps it as silence), in a
        // pause (the file leaves it out), or partly each.
        std::optional<std::chrono::milliseconds> inputBackAfter;
        bool absenceRecorded = false;
        bool absencePaused = false;
        // The take's health: its gaps (the source away, sound lost) and
        // their length, and how much of it clipped.
        int gaps = 0;
        std::chrono::milliseconds gapTime{};
        std::chrono::milliseconds clipped{};
        // The device took the speakers' echo out of the microphone.
        bool echoCancelled = false;
        // Its steady background noise was reduced.
        bool noiseReduced = false;
        // While recording: how much more of the take the disk has room for,
        // where the file system says.
        std::optional<std::chrono::seconds> diskLeft;
        // How often the file was removed under the take and written again
        // at its path.
        int fileWrittenAgain = 0;
        // The moments marked in the take so far.
        int marks = 0;
        // The take has ended; these are its final figures.
        bool ended = false;
    };

    // Why a take cannot go on: its kind, to decide by, and its text, to tell.
    struct takeFault {
        engineFault kind;
        std::string text;
        bool operator==(const takeFault&) const = default;
    };

    explicit recordingControl(waveInDeviceList& devices);
    // A recording still running is stopped first.
    ~recordingControl();
    recordingControl(const recordingControl&) = delete;
    recordingControl& operator=(const recordingControl&) = delete;

    // Raises engineError and then leaves nothing running: no writer, every
    // capture device released, and a file this start created removed. The
    // line keeps what was prepared. A path that names something other than a
    // regular file is refused (fileNotCreated) before it is opened, and a
    // file another take is writing (fileInUse) before a byte of it changes;
    // neither is removed.
    void Start(const recordingRequest& request);
    // Stops the device that was started, waits stopPause, ends the writer
    // and releases every capture device. What the source had not delivered
    // by the click goes into the file as silence, so the file lasts as long
    // as the take's time. Raises nothing. A writer stuck in
    // a write (a file system that holds it up) does not hold the stop up
    // past the device's wait limit: the take then ends in name, and its
    // writer and devices are finished by FinishLateTake.
    void Stop();
    // The stop in its two halves, for a caller that waits stopPause on a
    // timer of its own rather than here: BeginStop stops the device and
    // fixes the take's length; EndStop ends the writer and releases the
    // devices. Between them the take still counts as recording, and
    // Stopping() is true; EndStop without BeginStop runs both.
    void BeginStop();
    void EndStop();
    bool Stopping() const { return stopping.has_value(); }
    // Ends the writer of a take stopped while stuck, once its capture thread
    // has handed over the last of the sound, waiting at most limit for
    // that; true when no such take is left. The user-interface thread asks
    // about once a second; a Start waits a little for it.
    bool FinishLateTake(std::chrono::milliseconds limit = {});
    bool IsRecording() const { return recording; }
    // About once a second while recording: a file removed under the take is
    // written again at its path (mp3Writer::KeepAtPath); a source that
    // stopped delivering is waited for, its absence written as silence as time goes, and taken
    // back into the same file once it is there again (takeSource). A source
    // away past the gap limit is given up, and TakeFault says so.
    void CheckTake();
    // Whether the running take's source is away (gone, or stalled): while
    // it is, CheckTake is cheap and is best called ten times a second, so
    // that the source is taken back as soon as the server lists it again.
    bool SourceAway() const;
    // How long a source may be away; takeSource::defaultGapLimit unless
    // replaced, from the next start on.
    void SetGapLimit(std::chrono::seconds limit) { gapLimit = limit; }
    // While paused the device goes on capturing but nothing reaches the
    // file; a resume goes on in the same file from where the pause came,
    // without a gap in the capture or a broken frame. Each cuts the take at
    // the sound the device heard at that moment. Neither does anything out
    // of place (no take, already paused, not paused); Stop ends a paused
    // take as any other.
    void PauseTake();
    void ResumeTake();
    bool IsPaused() const { return paused; }
    // Marks the take's time now, its pauses left out (a mark while paused
    // lands where the pause began); a mark at the time of the last one is
    // that one. The stop writes the marks as the file's chapters, and
    // beside it as its label file (markLabelFile). Only while recording,
    // before the stop.
    void Mark();
    // The marks of the running take, or of the one that ended last (as its
    // chapters have them), until the next start.
    const std::vector<std::chrono::milliseconds>& Marks() const { return marks; }
    // Whether a writer (an open MP3 file) exists: from a successful start to
    // the end of the stop.
    bool HasWriter() const { return writer != nullptr; }
    // Why the take cannot go on, or why it ended short: writeFailed, its
    // text followed by the system's text for the errno of the writer's first
    // failed write; encoderFailed once an encoder call has failed; diskFull
    // once the disk had no room for more than the file's end (diskRoom); or
    // deviceStopped once the source has been away too long to wait for.
    // Nothing while all is well. While recording it tells
    // of the take under way, and the user-interface thread asks about once a
    // second, so a failure is seen soon, not only at the stop; after Stop it
    // tells of the take that ended (a failure of its last write or close
    // included) until the next Start.
    std::optional<takeFault> TakeFault() const;

    // While recording, the take under way; after Stop, the take that ended,
    // its length up to the Stop and its file's final size, until the next
    // Start. Nothing before the first take and after a failed start.
    std::optional<takeProgress> TakeProgress() const;

    // The wait of the stop; Sleep unless replaced.
    void SetPause(pauseFunction pause);
    // Where the take's time is read; the steady clock unless replaced.
    void SetClock(clockFunction clock);
    // Where the room on the take's disk is read from the next start on; the
    // file system of the take's file unless replaced.
    void SetDiskSpace(diskRoom::spaceFunction space);

    // The path in the file system's encoding: UTF-8, and the bytes a name
    // given as bytes held beyond it (utf16Text::ToFileName). A path that has
    // no such form (a lone surrogate that stands for no byte) or holds a
    // zero would name another file, so it names none: raises fileNotCreated.
    static std::string FileSystemPath(const std::u16string& path);

private:
    void OpenWriter(const recordingRequest& request);
    void EndMarks(std::chrono::milliseconds length);
    void StartDevice(waveInDevice& device, const recordingRequest& request);
    void EndHealth(takeProgress& ended, std::uint64_t position);
    void BridgeLostSound();
    void UndoStart();
    void EndWriter(std::unique_ptr<mp3Writer>& ending, takeProgress& ended);
    waveInDevice* StillDelivering() const;
    // The device the running take captures from (null while its source is
    // away); the stop stops it, whatever device is chosen by then.
    waveInDevice* RecordingDevice() const;
    void LeaveWriterToFinishLate(takeProgress& ended, waveInDevice& late);
    static std::chrono::milliseconds StreamTime(std::uint64_t bytes);
    std::chrono::steady_clock::duration Recorded(std::chrono::steady_clock::time_point at) const;
    std::uint64_t StreamPosition(std::chrono::steady_clock::time_point at) const;
    void StopAtExit();
    static void StopActiveTakeAtExit();

    // The control whose take is running, for the whole process: what exit()
    // has to stop. Null while no take runs.
    static recordingControl* activeTake;

    waveInDeviceList& devices;
    // The writer of the recording in progress; null while none has one.
    std::unique_ptr<mp3Writer> writer;
    // What the device hands its sound to, on its way to the writer.
    std::unique_ptr<soundPath> path;
    // The source of the running take, followed while it comes and goes.
    std::unique_ptr<takeSource> source;
    // A stopped take's writer still stuck in a write, with its sound path
    // and the device whose capture thread will yet hand it sound.
    std::unique_ptr<mp3Writer> lateWriter;
    std::unique_ptr<soundPath> latePath;
    waveInDevice* lateDevice = nullptr;
    pauseFunction pause;
    clockFunction now;
    diskRoom::spaceFunction diskSpace;
    std::chrono::seconds gapLimit;
    // While the source is away: the take's time when it went.
    std::optional<std::chrono::steady_clock::duration> inputLostAt;
    // The sound lost on the way so far that the time line holds as silence.
    std::uint64_t lostBridged = 0;
    // Whether the last absence met recorded time, and a pause.
    bool absenceRecorded = false;
    bool absencePaused = false;
    std::chrono::steady_clock::time_point startedAt{};
    bool paused = false;
    std::chrono::steady_clock::time_point pausedAt{};
    // The pauses of the take so far that have ended.
    std::chrono::steady_clock::duration pausedBefore{};
    // The running take's marks, and its file by the file system's name.
    std::vector<std::chrono::milliseconds> marks;
    std::string takeFileName;
    // The ending take's figures from BeginStop to EndStop.
    std::optional<takeProgress> stopping;
    // The last take's figures once it has ended.
    std::optional<takeProgress> endedTake;
    bool recording = false;
    // The file the start created, when it did not exist before.
    std::string createdFile;
    // What went wrong with the take that ended last.
    int endedWriteError = 0;
    bool endedEncoderFailed = false;
    bool endedDeviceStopped = false;
    bool endedDiskFull = false;
};
