/*
 * Maps a fault kind to its fixed English message through a single switch with no state, and
 * engineError::what() passes the result straight on as the exception's message.
 */
#include "platform/engineFault.h"

// Each return is a string literal, so the pointer is never null, must not be freed and stays valid
// after the engineError that carried the kind is destroyed. Building a text at run time here would
// break that, and could throw inside what(), which is noexcept.
const char* FaultText(engineFault kind) noexcept {
    // There is no default label, so a compiler that checks switches over enumerations can warn
    // when a new kind has no case here.
    switch (kind) {
    case engineFault::deviceNotFound: return "Device not found.";
    case engineFault::deviceNotOpened: return "Can't open WaveIN Device.";
    case engineFault::threadNotCreated: return "Can't create WAVE recording thread.";
    case engineFault::bufferNotAllocated: return "Can't allocate memory for WAVE buffer.";
    case engineFault::firstHeaderNotPrepared: return "Error preparing WAVEHDR 1.";
    case engineFault::secondHeaderNotPrepared: return "Error preparing WAVEHDR 2.";
    case engineFault::firstHeaderNotQueued: return "Error queueing WAVEHDR 1.";
    case engineFault::secondHeaderNotQueued: return "Error queueing WAVEHDR 2.";
    case engineFault::recordNotStarted: return "Error starting record.";
    case engineFault::mixerNotOpened: return "Can't open Mixer Device.";
    case engineFault::lineNotFound: return "Mixer's line not found.";
    case engineFault::encoderNotLoaded: return "Error loading lame_enc.DLL";
    case engineFault::encoderEntryMissing: return "Unable to get LAME interfaces";
    case engineFault::encoderNotStarted: return "ERRORR in beInitStream.";
    case engineFault::fileNotCreated: return "Can't create MP3 file.";
    case engineFault::fileInUse: return "The file is being recorded by another take.";
    // The trailing colon and space are part of the text: with the system's words appended it
    // reads, for example, "Recording stopped: Input/output error". what() alone gives only this
    // beginning.
    case engineFault::writeFailed: return "Recording stopped: ";
    case engineFault::encoderFailed: return "Recording stopped: the MP3 encoder failed.";
    case engineFault::diskFull: return "Recording stopped: the disk is full";
    case engineFault::deviceStopped: return "The device stopped delivering sound.";
    case engineFault::fileTooLarge: return "Recording stopped: the file has reached the size limit";
    case engineFault::outOfMemory: return "Not enough memory.";
    case engineFault::outOfDescriptors: return "Too many open files.";
    }
    // Only a value cast from outside the enumeration gets here.
    return "";
}
