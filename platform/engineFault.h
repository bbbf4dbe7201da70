#pragma once

// Every way the engine fails, by kind: code decides by the kind, people read
// its fixed text (FaultText). The texts are the ones users have always been
// shown, so a kind never changes its text.
enum class engineFault {
    // The capture device and its start.
    deviceNotFound,
    deviceNotOpened,
    threadNotCreated,
    bufferNotAllocated,
    firstHeaderNotPrepared,
    secondHeaderNotPrepared,
    firstHeaderNotQueued,
    secondHeaderNotQueued,
    recordNotStarted,
    // The device's mixer.
    mixerNotOpened,
    lineNotFound,
    // The encoder library and the MP3 file.
    encoderNotLoaded,
    encoderEntryMissing,
    encoderNotStarted,
    fileNotCreated,
    // Another take, in this process or another, is writing the file.
    fileInUse,
    // A take that cannot go on (recordingControl::TakeFault).
    writeFailed,
    encoderFailed,
    diskFull,
    deviceStopped,
    // A write past the process's file size limit (EFBIG): the take ends as
    // on a full disk, the file whole up to it.
    fileTooLarge,
    // The process lacks the system's means for what it was asked
    // (systemShortage): memory or address space, or file descriptors.
    outOfMemory,
    outOfDescriptors,
};

// The kind's fixed text, there for the whole run. A failed write's text is
// the beginning of what is told: the system's text for its errno follows.
const char* FaultText(engineFault kind) noexcept;
