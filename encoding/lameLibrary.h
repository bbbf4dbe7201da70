#pragma once
#include <mutex>
#include <string>

#include "encoding/encoderInterface.h"

// The process-wide binding of the encoder library's entry points. Load binds
// them once per process; the library then stays loaded until the process
// ends. A failed Load leaves nothing bound, so a later Load tries afresh.
//
// The entry points are set only by Load, under its lock, and never change
// once Load has succeeded: call them only after Load has returned normally,
// from any thread, without the lock.
class lameLibrary {
public:
    // Raises engineError(encoderNotLoaded) when the library cannot be
    // loaded (its Detail the loader's reason), engineError(encoderEntryMissing) when one of the six required
    // entry points is missing (the library is unloaded again).
    // Take no other lock of the engine while calling it.
    static void Load();

    static inline beInitStreamFn* beInitStream = nullptr;
    static inline beEncodeChunkFn* beEncodeChunk = nullptr;
    static inline beDeinitStreamFn* beDeinitStream = nullptr;
    static inline beCloseStreamFn* beCloseStream = nullptr;
    static inline beVersionFn* beVersion = nullptr;
    static inline beWriteVBRHeaderFn* beWriteVBRHeader = nullptr;
    static inline beWriteInfoTagFn* beWriteInfoTag = nullptr;  // optional: may stay null

private:
    // why: the loader's reason, when nothing loaded.
    static void* OpenLibrary(std::string& why);
    static void BindEntryPoints(void* library);
    static bool RequiredEntryPointsBound();

    static inline std::recursive_mutex lock;
    static inline bool loaded = false;
};
