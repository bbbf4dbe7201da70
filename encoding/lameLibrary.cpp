#include "encoding/lameLibrary.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/engineError.h"
#include "platform/process.h"

namespace {

constexpr const char* libraryFileName = "liblame_enc.so";

// Where the program's own copy of the library lies: beside the executable in
// a build folder, in the private library folder of an installation
// (<prefix>/bin/sonavel finds <prefix>/lib/sonavel/liblame_enc.so). Both are
// absolute, so neither depends on the current directory; empty when the
// executable cannot be found.
std::vector<std::string> ProgramLibraryPaths() {
    std::error_code failed;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) return {};
    const auto folder = executable.parent_path();
    return {(folder / libraryFileName).string(),
            (folder.parent_path() / "lib" / "sonavel" / libraryFileName).string()};
}

template <typename Entry>
Entry* Lookup(void* library, const char* name) {
    return reinterpret_cast<Entry*>(GetProcAddress(library, name));
}

}  // namespace

void lameLibrary::Load() {
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (loaded) return;
    std::string why;
    void* library = OpenLibrary(why);
    if (!library) throw engineError(engineFault::encoderNotLoaded, why);
    BindEntryPoints(library);
    if (!RequiredEntryPointsBound()) {
        FreeLibrary(library);
        throw engineError(engineFault::encoderEntryMissing);
    }
    loaded = true;
}

// The program's own copies first, then the system's ordinary search for a
// bare name, which never looks in the current directory. Why none loaded is
// the reason of a copy that is there (it may lack a library it needs), else
// the search's.
void* lameLibrary::OpenLibrary(std::string& why) {
    for (const std::string& path : ProgramLibraryPaths()) {
        if (void* library = LoadLibrary(path.c_str())) return library;
        std::error_code unknown;
        const std::string reason = LoadLibraryError();
        if (why.empty() && std::filesystem::exists(path, unknown)) why = reason;
    }
    if (void* library = LoadLibrary(libraryFileName)) return library;
    if (why.empty()) why = LoadLibraryError();
    return nullptr;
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
