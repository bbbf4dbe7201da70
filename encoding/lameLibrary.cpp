#include "encoding/lameLibrary.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/engineError.h"
#include "platform/process.h"

namespace {

constexpr const char* libraryFileName = "liblame_enc.so";

// The library shipped with the program lies beside its executable. Empty when
// the executable cannot be found.
std::string BesideExecutable() {
    std::error_code failed;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) return {};
    return (executable.parent_path() / libraryFileName).string();
}

template <typename Entry>
Entry* Lookup(void* library, const char* name) {
    return reinterpret_cast<Entry*>(GetProcAddress(library, name));
}

}  // namespace

void lameLibrary::Load() {
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (loaded) return;
    void* library = OpenLibrary();
    if (!library) throw engineError("Error loading lame_enc.DLL");
    BindEntryPoints(library);
    if (!RequiredEntryPointsBound()) {
        FreeLibrary(library);
        throw engineError("Unable to get LAME interfaces");
    }
    loaded = true;
}

// Beside the executable first, then the system's ordinary search for a bare
// name, which never looks in the current directory.
void* lameLibrary::OpenLibrary() {
    const std::string beside = BesideExecutable();
    if (!beside.empty())
        if (void* library = LoadLibrary(beside.c_str())) return library;
    return LoadLibrary(libraryFileName);
}

void lameLibrary::BindEntryPoints(void* library) {
    beInitStream = Lookup<beInitStreamFn>(library, "beInitStream");
    beEncodeChunk = Lookup<beEncodeChunkFn>(library, "beEncodeChunk");
    beDeinitStream = Lookup<beDeinitStreamFn>(library, "beDeinitStream");
    beCloseStream = Lookup<beCloseStreamFn>(library, "beCloseStream");
    beVersion = Lookup<beVersionFn>(library, "beVersion");
    beWriteVBRHeader = Lookup<beWriteVBRHeaderFn>(library, "beWriteVBRHeader");
    beWriteInfoTag = Lookup<beWriteInfoTagFn>(library, "beWriteInfoTag");
}

bool lameLibrary::RequiredEntryPointsBound() {
    return beInitStream && beEncodeChunk && beDeinitStream && beCloseStream && beVersion &&
           beWriteVBRHeader;
}
