/*
 * Puts itself in place of the process services and hands calls on to the real ones, changing only
 * which file a request for the encoder library opens. The constructor installs the object and the
 * destructor uninstalls it, so it must outlive the calls made through it. One lock guards target,
 * mode and logs, and the readers return copies, so a test can look while other threads load. A new
 * target or mode affects later loads only.
 */
#include "tests/encoding/redirectingProcessService.h"

#include "platform/platformServices.h"

namespace {

// Forwarding has to name the real service: the installed one is this object, and calling that
// would come straight back here.
IProcessService& Real() { return platformServices::RealProcess(); }

bool NamesEncoderLibrary(const std::string& name) {
    const std::string file = "liblame_enc.so";
    // The slash makes this a match on the whole file name: bin/liblame_enc.so matches,
    // myliblame_enc.so does not.
    return name == file || name.ends_with("/" + file);
}

}  // namespace

redirectingProcessService::redirectingProcessService(std::string target)
    : target(std::move(target)) {
    platformServices::InstallProcess(this);
}

redirectingProcessService::~redirectingProcessService() { platformServices::InstallProcess(nullptr); }

void redirectingProcessService::UseSystemSearchOnly() {
    std::lock_guard<std::mutex> guard(lock);
    systemSearchOnly = true;
}

void redirectingProcessService::RedirectTo(std::string path) {
    std::lock_guard<std::mutex> guard(lock);
    target = std::move(path);
}

std::vector<std::string> redirectingProcessService::RequestedNames() {
    std::lock_guard<std::mutex> guard(lock);
    return requested;
}

int redirectingProcessService::LibraryCalls() {
    std::lock_guard<std::mutex> guard(lock);
    return libraryCalls;
}

std::vector<void*> redirectingProcessService::Freed() {
    std::lock_guard<std::mutex> guard(lock);
    return freed;
}

std::vector<void*> redirectingProcessService::Loaded() {
    std::lock_guard<std::mutex> guard(lock);
    return loaded;
}

bool redirectingProcessService::CreateThread(THREAD_START_ROUTINE routine, void* parameter,
                                             DWORD* threadId) {
    return Real().CreateThread(routine, parameter, threadId);
}

void* redirectingProcessService::AllocatePages(std::size_t byteCount) {
    return Real().AllocatePages(byteCount);
}

void redirectingProcessService::FreePages(void* address) { Real().FreePages(address); }

void* redirectingProcessService::LoadLibrary(const char* fileName) {
    // Held across the real call as well, so the order of both logs is the order of the loads.
    std::lock_guard<std::mutex> guard(lock);
    ++libraryCalls;
    // A null name is logged as an empty string, since a std::string cannot be built from null. The
    // real loader still gets the null itself.
    const std::string name = fileName ? fileName : "";
    requested.push_back(name);
    void* library = nullptr;
    // System search mode is tested before target and so overrides it: a path with a slash gets
    // null without reaching the loader, and the bare name goes through unchanged.
    if (!NamesEncoderLibrary(name))
        library = Real().LoadLibrary(fileName);
    else if (systemSearchOnly)
        library = name.find('/') == std::string::npos ? Real().LoadLibrary(fileName) : nullptr;
    else
        library = Real().LoadLibrary(target.empty() ? fileName : target.c_str());
    loaded.push_back(library);
    return library;
}

void* redirectingProcessService::GetProcAddress(void* library, const char* name) {
    std::lock_guard<std::mutex> guard(lock);
    ++libraryCalls;
    return Real().GetProcAddress(library, name);
}

void redirectingProcessService::FreeLibrary(void* library) {
    std::lock_guard<std::mutex> guard(lock);
    ++libraryCalls;
    // Logged before the real call, whatever comes of it.
    freed.push_back(library);
    Real().FreeLibrary(library);
}
